// The per-task processor-time bound: the watchdog thread's loop and the
// arm/disarm handshake with the thread that runs the jobs.
#include "cli/watchdog.h"

#include <pthread.h>

namespace {

double cpu_seconds(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace

watchdog::watchdog(double seconds, void (*on_spent)()) : limit(seconds), stop(on_spent) {
  pthread_getcpuclockid(pthread_self(), &clock);
  thread = std::thread([this] { run(); });
}

watchdog::~watchdog() {
  {
    std::lock_guard lock(m);
    quit = true;
  }
  cv.notify_one();
  thread.join();
}

void watchdog::arm() {
  bool wake;
  {
    std::lock_guard lock(m);
    ++task;
    armed = true;
    wake = resting;
  }
  if (wake) cv.notify_one();
}

void watchdog::disarm() {
  std::lock_guard lock(m);
  armed = false;
}

void watchdog::run() {
  std::unique_lock lock(m);
  while (!quit) {
    if (!armed || fired_task == task) {
      resting = true;
      cv.wait(lock);
      resting = false;
      continue;
    }
    const double now = cpu_seconds(clock);
    if (timed_task != task) {
      timed_task = task;
      begin = now;
    } else if (now - begin >= limit) {
      if (stop) stop();
      fired_task = task;
      continue;
    }
#if defined(__SANITIZE_THREAD__)
    // ThreadSanitizer does not see the wait on the steady clock.
    cv.wait_until(lock, std::chrono::system_clock::now() + PERIOD);
#else
    cv.wait_for(lock, PERIOD);
#endif
  }
}
