#pragma once
// The per-task processor-time bound: one long-lived thread that watches the
// processor clock of the thread that runs the jobs and calls a stop action
// once a task has had its time. Knows nothing of tasks or of the pool.
#include "platform/types.h"

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <thread>

// One thread for the whole run watches the processor clock of the thread
// that runs the jobs; starting one per task would cost more than a short
// task. stop() is called under the lock that disarm() takes, so never once
// the task has returned. arm() does not read the clock (a system call worth
// more than a short task): the watchdog takes the task's start when it
// first sees it, at most one period late, which the bound then allows extra.
struct watchdog {
  std::mutex m;
  std::condition_variable cv;
  std::thread thread;
  clockid_t clock{};
  double limit = 0;
  void (*stop)() = nullptr;
  u64 task = 0;        // counts arm(); the task now or last armed
  u64 timed_task = 0;  // the task begin belongs to
  u64 fired_task = 0;  // the task stop() was called for
  double begin = 0;
  bool armed = false;
  bool resting = false;  // in a wait without a timeout: arm() must wake it
  bool quit = false;

  static constexpr auto PERIOD = std::chrono::milliseconds(15);

  // Watches the calling thread from now on.
  watchdog(double seconds, void (*on_spent)());
  ~watchdog();

  void arm();
  void disarm();

 private:
  void run();
};
