// The pool behind the list commands: runs tasks in this process or in
// worker processes that talk to it over pipes, writes results in task order
// through a bounded window, and owns the per-task processor-time bound, the
// progress line and the stop on SIGINT, SIGTERM or a closed output.
#include "cli/pool.h"

#include "platform/words.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// --- Stop signals -----------------------------------------------------------

// The handler stores the engine's stop flag, so it must not take a lock.
static_assert(shared_word::is_always_lock_free, "the stop signal handler stores g_stop_search");

volatile sig_atomic_t s_signal = 0;       // the stop signal received, 0 none
volatile sig_atomic_t s_stop_engine = 0;  // in-process: the signal ends the running search too
volatile sig_atomic_t s_wake_fd = -1;     // with workers: wakes the parent's poll

extern "C" void on_stop_signal(int sig) {
  const int saved = errno;
  s_signal = sig;
  if (s_stop_engine) g_stop_search.store(1);
  if (s_wake_fd >= 0) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t n = write(s_wake_fd, &byte, 1);
  }
  errno = saved;
}

// Installs the stop handlers for one run and puts the caller's back after
// it. SIGPIPE is ignored so that a reader going away shows as EPIPE.
struct signal_guard {
  struct sigaction old_int{}, old_term{}, old_pipe{};

  signal_guard() {
    s_signal = 0;
    struct sigaction sa{};
    sa.sa_handler = on_stop_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: a wait in poll, read or write returns EINTR
    sigaction(SIGINT, &sa, &old_int);
    sigaction(SIGTERM, &sa, &old_term);
    struct sigaction ign{};
    ign.sa_handler = SIG_IGN;
    sigemptyset(&ign.sa_mask);
    sigaction(SIGPIPE, &ign, &old_pipe);
  }
  ~signal_guard() {
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGTERM, &old_term, nullptr);
    sigaction(SIGPIPE, &old_pipe, nullptr);
    s_stop_engine = 0;
    s_wake_fd = -1;
  }
};

// --- Writes -----------------------------------------------------------------

constexpr int WRITE_CUT = -1;  // a stop signal came: the rest was not written

// Writes all of data. With whole_lines, once a stop signal has come only the
// line in progress is finished, so the reader never sees half a line.
// Returns 0, WRITE_CUT or the errno of the failure.
int write_all(int fd, const char* data, size_t size, bool whole_lines) {
  size_t done = 0;
  while (done < size) {
    if (whole_lines && s_signal) {
      if (done == 0 || data[done - 1] == '\n') return WRITE_CUT;
      const void* end = std::memchr(data + done, '\n', size - done);
      if (end) size = static_cast<size_t>(static_cast<const char*>(end) - data) + 1;
    }
    const ssize_t n = write(fd, data + done, size - done);
    if (n >= 0) {
      done += static_cast<size_t>(n);
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // A descriptor someone else made non-blocking: wait until it takes more.
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, -1);
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

// --- Output and the progress line ---------------------------------------------

using steady = std::chrono::steady_clock;
constexpr auto GATHER_TIME = std::chrono::milliseconds(10);

// Where results go: consecutive standard output texts are gathered into one
// write until a task has standard error text, so the two streams keep the
// order the tasks gave them.
struct sink {
  bool progress = false;
  bool out_on_terminal = false;  // standard output shares the screen with the progress line
  bool drawn = false;  // the line is on the screen now
  bool shown = false;  // it has been drawn in this run
  u64 total = 0;
  steady::time_point start, last_draw;
  std::string out;
  int error = 0;  // of standard output: errno, or WRITE_CUT
  cli_pool_stats* stats = nullptr;
  u64 gathered = 0;      // tasks whose text is in out
  u64 gathered_bad = 0;  // of them, bad lines

  static constexpr size_t GATHER = CLI_POOL_GATHER;

  void clear_line() {
    if (!drawn) return;
    drawn = false;
    static const char clear[] = "\r\033[K";
    write_all(2, clear, sizeof clear - 1, false);
  }

  // Counts a task as done once all of its text is written.
  bool flush() {
    if (error) return false;
    if (!out.empty()) {
      if (out_on_terminal) clear_line();
      error = write_all(1, out.data(), out.size(), true);
      out.clear();
      if (error) return false;
    }
    stats->done += gathered;
    stats->bad += gathered_bad;
    gathered = gathered_bad = 0;
    return true;
  }

  // False when standard output failed or a stop signal cut a write.
  bool put(const cli_result& r) {
    if (!r.err.empty()) {
      if (!flush()) return false;
      clear_line();
      // A standard error that cannot be written loses its messages, not the run.
      if (write_all(2, r.err.data(), r.err.size(), true) == WRITE_CUT) {
        error = WRITE_CUT;
        return false;
      }
    }
    out += r.out;
    ++gathered;
    if (r.bad) ++gathered_bad;
    return out.size() < GATHER || flush();
  }

  // Drawn once the first task is done, then redrawn at most five times a
  // second.
  void draw(u64 done) {
    if (!progress || done == 0) return;
    const steady::time_point now = steady::now();
    if (shown && now - last_draw < std::chrono::milliseconds(200)) return;
    shown = true;
    last_draw = now;
    const double seconds = std::chrono::duration<double>(now - start).count();
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    char text[160];
    int n = total ? std::snprintf(text, sizeof text, "\r%llu of %llu puzzles", static_cast<unsigned long long>(done),
                                  static_cast<unsigned long long>(total))
                  : std::snprintf(text, sizeof text, "\r%llu puzzles", static_cast<unsigned long long>(done));
    if (rate > 0) {
      n += std::snprintf(text + n, sizeof text - static_cast<size_t>(n), "  %.1f/s", rate);
      if (total > done) {
        const u64 left = static_cast<u64>(static_cast<double>(total - done) / rate + 0.5);
        if (left >= 3600)
          n += std::snprintf(text + n, sizeof text - static_cast<size_t>(n), "  %llu:%02u:%02u left",
                             static_cast<unsigned long long>(left / 3600), static_cast<unsigned>(left / 60 % 60),
                             static_cast<unsigned>(left % 60));
        else
          n += std::snprintf(text + n, sizeof text - static_cast<size_t>(n), "  %u:%02u left",
                             static_cast<unsigned>(left / 60), static_cast<unsigned>(left % 60));
      }
    }
    n += std::snprintf(text + n, sizeof text - static_cast<size_t>(n), "\033[K");
    write_all(2, text, static_cast<size_t>(n), false);
    drawn = true;
  }

  void message(const std::string& text) {
    if (!flush()) return;
    clear_line();
    write_all(2, text.data(), text.size(), false);
  }
};

// --- The time bound -------------------------------------------------------------

double cpu_seconds(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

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
  cli_stop stop = nullptr;
  u64 task = 0;        // counts arm(); the task now or last armed
  u64 timed_task = 0;  // the task begin belongs to
  u64 fired_task = 0;  // the task stop() was called for
  double begin = 0;
  bool armed = false;
  bool resting = false;  // in a wait without a timeout: arm() must wake it
  bool quit = false;

  static constexpr auto PERIOD = std::chrono::milliseconds(15);

  watchdog(double seconds, cli_stop on_spent) : limit(seconds), stop(on_spent) {
    pthread_getcpuclockid(pthread_self(), &clock);
    thread = std::thread([this] { run(); });
  }
  ~watchdog() {
    {
      std::lock_guard lock(m);
      quit = true;
    }
    cv.notify_one();
    thread.join();
  }

  void arm() {
    bool wake;
    {
      std::lock_guard lock(m);
      ++task;
      armed = true;
      wake = resting;
    }
    if (wake) cv.notify_one();
  }

  void disarm() {
    std::lock_guard lock(m);
    armed = false;
  }

  void run() {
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
};

cli_result run_task(const cli_task& task, cli_job job, watchdog* dog) {
  if (!dog) return job(task);
  dog->arm();
  cli_result r = job(task);
  dog->disarm();
  return r;
}

// --- Frames between the parent and a worker ---------------------------------------
//
// Each frame is a u64 size and that many bytes, integers in the machine's
// own order (both ends are the same program):
//   task:   seq, line, source size, source, text
//   result: seq, bad, nanoseconds the job took, err size, err, out

void put_u64(std::string* b, u64 v) { b->append(reinterpret_cast<const char*>(&v), sizeof v); }

u64 get_u64(std::string_view* b) {
  u64 v = 0;
  if (b->size() < sizeof v) return 0;
  std::memcpy(&v, b->data(), sizeof v);
  b->remove_prefix(sizeof v);
  return v;
}

std::string_view get_bytes(std::string_view* b, u64 size) {
  const size_t n = static_cast<size_t>(std::min<u64>(size, b->size()));
  std::string_view v = b->substr(0, n);
  b->remove_prefix(n);
  return v;
}

void put_task(std::string* b, const cli_task& t) {
  put_u64(b, 3 * sizeof(u64) + t.source.size() + t.text.size());
  put_u64(b, t.seq);
  put_u64(b, t.line);
  put_u64(b, t.source.size());
  b->append(t.source);
  b->append(t.text);
}

void put_result(std::string* b, u64 seq, const cli_result& r, u64 ns) {
  put_u64(b, 4 * sizeof(u64) + r.err.size() + r.out.size());
  put_u64(b, seq);
  put_u64(b, r.bad ? 1 : 0);
  put_u64(b, ns);
  put_u64(b, r.err.size());
  b->append(r.err);
  b->append(r.out);
}

// Bytes read from a pipe, taken a frame at a time.
struct inbox {
  std::string buf;
  size_t pos = 0;

  bool take(std::string_view* body) {
    std::string_view rest(buf.data() + pos, buf.size() - pos);
    if (rest.size() < sizeof(u64)) return false;
    u64 size = 0;
    std::memcpy(&size, rest.data(), sizeof size);
    if (rest.size() - sizeof size < size) return false;
    *body = rest.substr(sizeof size, static_cast<size_t>(size));
    pos += sizeof size + static_cast<size_t>(size);
    return true;
  }
  // Drops what was taken before more is read in; the views it gave end here.
  void compact() {
    buf.erase(0, pos);
    pos = 0;
  }
};

// --- A worker process ----------------------------------------------------------

[[noreturn]] void worker_main(int task_fd, int result_fd, const cli_pool_options& opts, cli_job job, cli_stop stop) {
  {
    std::unique_ptr<watchdog> dog;
    if (opts.max_seconds > 0) dog = std::make_unique<watchdog>(opts.max_seconds, stop);
    inbox in;
    std::string out;
    std::vector<char> chunk(64 * 1024);
    cli_task t;
    for (;;) {
      std::string_view body;
      in.compact();
      while (in.take(&body)) {
        t.seq = get_u64(&body);
        t.line = get_u64(&body);
        const u64 source_size = get_u64(&body);
        t.source = get_bytes(&body, source_size);
        t.text = body;
        const steady::time_point begin = steady::now();
        const cli_result r = run_task(t, job, dog.get());
        const u64 ns = static_cast<u64>(std::chrono::nanoseconds(steady::now() - begin).count());
        // Each result goes back at once, though several at a time would
        // cost fewer writes: results held here would die with the worker
        // if a later task crashed it.
        out.clear();
        put_result(&out, t.seq, r, ns);
        if (write_all(result_fd, out.data(), out.size(), false) != 0) _exit(1);
      }
      const ssize_t n = read(task_fd, chunk.data(), chunk.size());
      if (n == 0) break;  // the parent closed the pipe: no more tasks
      if (n < 0) {
        if (errno == EINTR) continue;
        _exit(1);
      }
      in.buf.append(chunk.data(), static_cast<size_t>(n));
    }
  }
  // Not exit(): the parent's atexit handlers, stdio buffers and static
  // objects are its own, not the worker's.
  _exit(0);
}

// Tasks a worker holds at once. Short tasks need a deep queue, so that the
// worker never waits for the parent. A long task goes only to an idle
// worker: the wait for the next one is small beside it, and no task sits
// queued behind a long one while another worker idles. Until its first
// result a worker gets one task, as if they were long.
constexpr u32 DEPTH_MAX = 64;
constexpr double QUEUE_NS = 2e6;  // the work a queue of short tasks holds
constexpr double LONG_NS = 20e6;

struct worker {
  pid_t pid = -1;
  int task_fd = -1;    // parent's end, non-blocking
  int result_fd = -1;  // parent's end, non-blocking
  std::string outbox;  // task frames not yet taken by the pipe
  size_t out_pos = 0;
  inbox in;
  std::deque<u64> running;  // seqs given to it, oldest first; it answers in that order
  bool ended = false;       // its result pipe closed
  double task_ns = 0;       // running mean of its jobs' times, 0 before the first
  u32 depth = 1;

  void took(u64 ns) {
    task_ns = task_ns == 0 ? static_cast<double>(ns) : task_ns + (static_cast<double>(ns) - task_ns) / 8;
    if (task_ns >= LONG_NS)
      depth = 1;
    else
      depth = static_cast<u32>(std::clamp(QUEUE_NS / std::max(task_ns, 1.0), 2.0, double{DEPTH_MAX}));
  }
};

void close_fd(int* fd) {
  if (*fd >= 0) close(*fd);
  *fd = -1;
}

void set_nonblocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Forks one worker. The child keeps only its own two pipe ends: a task
// pipe held open by a later worker would never tell its worker to end.
bool start_worker(std::vector<worker>* workers, size_t index, const int wake[2], const cli_pool_options& opts,
                  cli_job job, cli_stop stop, std::string* why) {
  int task[2], result[2];
  if (pipe2(task, O_CLOEXEC) != 0) {
    *why = std::strerror(errno);
    return false;
  }
  if (pipe2(result, O_CLOEXEC) != 0) {
    *why = std::strerror(errno);
    close(task[0]);
    close(task[1]);
    return false;
  }
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    *why = std::strerror(errno);
    close(task[0]);
    close(task[1]);
    close(result[0]);
    close(result[1]);
    return false;
  }
  if (pid == 0) {
    // The parent decides what a stop signal means; a worker whose parent
    // died ends with it.
    signal(SIGINT, SIG_IGN);
    signal(SIGTERM, SIG_IGN);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(1);
    s_signal = 0;
    s_stop_engine = 0;
    s_wake_fd = -1;
    close(wake[0]);
    close(wake[1]);
    for (size_t i = 0; i < index; ++i) {
      close((*workers)[i].task_fd);
      close((*workers)[i].result_fd);
    }
    close(task[1]);
    close(result[0]);
    worker_main(task[0], result[1], opts, job, stop);
  }
  close(task[0]);
  close(result[1]);
  worker& w = (*workers)[index];
  w.pid = pid;
  w.task_fd = task[1];
  w.result_fd = result[0];
  set_nonblocking(w.task_fd);
  set_nonblocking(w.result_fd);
  return true;
}

void reap(pid_t pid) {
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// Ends every worker: by closing its task pipe when the run is complete (it
// then exits by itself), by SIGKILL when the run is cut short.
void end_workers(std::vector<worker>* workers, bool kill_them) {
  for (worker& w : *workers) {
    if (w.pid > 0 && kill_them) kill(w.pid, SIGKILL);
    close_fd(&w.task_fd);
  }
  for (worker& w : *workers) {
    if (w.pid > 0) reap(w.pid);
    w.pid = -1;
    close_fd(&w.result_fd);
  }
}

// A slot of the window: the task's place for the death message while it
// runs, then its result until its turn to be written.
struct slot {
  bool ready = false;
  cli_result result;
  std::string source;
  u64 line = 0;
};

std::string where(const slot& s) {
  if (s.line == 0) return s.source;
  return s.source + ":" + std::to_string(s.line);
}

cli_pool_end stopped_by(const sink& out, cli_pool_stats* stats, const char* what) {
  if (out.error == WRITE_CUT || s_signal) {
    stats->signal = s_signal ? s_signal : SIGINT;
    return POOL_STOPPED;
  }
  if (out.error == EPIPE) {
    stats->signal = SIGPIPE;
    return POOL_STOPPED;
  }
  const std::string text = std::string("kemra-cli: cannot write ") + what + ": " + std::strerror(out.error) + "\n";
  write_all(2, text.data(), text.size(), false);
  return POOL_FAILED;
}

cli_pool_end run_here(const cli_pool_options& opts, cli_feed feed, void* ctx, cli_job job, cli_stop stop, sink* out,
                      cli_pool_stats* stats) {
  s_stop_engine = 1;
  std::unique_ptr<watchdog> dog;
  if (opts.max_seconds > 0) dog = std::make_unique<watchdog>(opts.max_seconds, stop);
  u64 seq = 0;
  cli_task task;
  steady::time_point last_flush = steady::now();
  for (;;) {
    if (s_signal) break;
    // Lines typed one at a time are answered before the wait for the next.
    if (opts.feed_fd >= 0 && !out->out.empty()) {
      pollfd ready{opts.feed_fd, POLLIN, 0};
      if (poll(&ready, 1, 0) == 0 && !out->flush()) return stopped_by(*out, stats, "the output");
    }
    // A signal can end feed's wait for input early; its answer is then not used.
    task = cli_task{};
    const bool more = feed(&task, ctx);
    if (s_signal || !more) break;
    task.seq = seq++;
    const cli_result r = run_task(task, job, dog.get());
    // The task a signal came during may have been cut short: its result is dropped.
    if (s_signal) break;
    if (!out->put(r)) return stopped_by(*out, stats, "the output");
    // Short tasks' lines go out together, a write every few milliseconds
    // rather than one a task; lines wait at most that long (or behind the
    // one task that runs then).
    const steady::time_point now = steady::now();
    if (now - last_flush >= GATHER_TIME) {
      if (!out->flush()) return stopped_by(*out, stats, "the output");
      last_flush = now;
    }
    out->draw(stats->done);
  }
  // The lines of the tasks that ended before a stop are whole: they go out.
  if (!out->flush() && !s_signal) return stopped_by(*out, stats, "the output");
  if (s_signal) {
    stats->signal = s_signal;
    return POOL_STOPPED;
  }
  return POOL_DONE;
}

cli_pool_end run_workers(const cli_pool_options& opts, cli_feed feed, void* ctx, cli_job job, cli_stop stop, sink* out,
                         cli_pool_stats* stats) {
  int wake[2];
  if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    out->message(std::string("kemra-cli: cannot start the workers: ") + std::strerror(errno) + "\n");
    return POOL_FAILED;
  }
  s_wake_fd = wake[1];
  std::vector<worker> workers(opts.jobs);
  const auto finish = [&](cli_pool_end end, bool kill_them) {
    end_workers(&workers, kill_them);
    s_wake_fd = -1;
    close(wake[0]);
    close(wake[1]);
    return end;
  };
  for (size_t i = 0; i < workers.size(); ++i) {
    std::string why;
    if (!start_worker(&workers, i, wake, opts, job, stop, &why)) {
      workers.resize(i);
      out->message("kemra-cli: cannot start a worker: " + why + "\n");
      return finish(POOL_FAILED, true);
    }
  }

  const u64 window = static_cast<u64>(CLI_POOL_WINDOW) * opts.jobs;
  std::vector<slot> slots(static_cast<size_t>(window));
  u64 next = 0;     // seq the next task gets
  u64 written = 0;  // tasks before this one were written
  u64 running = 0;  // tasks given to workers and not yet answered
  bool input_done = false;
  bool feed_ready = opts.feed_fd < 0;
  constexpr u64 NONE = std::numeric_limits<u64>::max();
  u64 failed_at = NONE;  // the run ends once every task before this one is written
  std::string failure;
  const auto fail = [&](u64 seq, std::string text) {
    if (seq >= failed_at) return;
    failed_at = seq;
    failure = std::move(text);
  };
  cli_task task;
  std::vector<pollfd> fds;
  std::vector<char> chunk(64 * 1024);

  for (;;) {
    if (s_signal) break;

    // Write the results whose turn has come.
    while (written < next && written < failed_at) {
      slot& s = slots[static_cast<size_t>(written % window)];
      if (!s.ready) break;
      if (!out->put(s.result)) break;
      s.ready = false;
      s.result = cli_result{};
      ++written;
    }
    if (!out->flush()) return finish(stopped_by(*out, stats, "the output"), true);
    if (s_signal) break;
    out->draw(stats->done);
    if (written == failed_at) {
      out->message(failure);
      return finish(POOL_FAILED, true);
    }
    if (input_done && written == next) break;

    // Give out tasks while a worker has room and the window is not full.
    while (!input_done && failed_at == NONE && next - written < window && (feed_ready || running == 0)) {
      worker* best = nullptr;
      size_t best_room = 0;
      for (worker& w : workers) {
        const size_t room = w.ended ? 0 : w.depth - std::min<size_t>(w.depth, w.running.size());
        if (room > best_room) {
          best = &w;
          best_room = room;
        }
      }
      if (!best) break;
      task = cli_task{};
      const bool more = feed(&task, ctx);
      if (s_signal) break;
      if (!more) {
        input_done = true;
        break;
      }
      // One line per sign of input: a second read could wait for the
      // user while this line's answer is ready.
      if (opts.feed_fd >= 0) feed_ready = false;
      task.seq = next;
      slot& s = slots[static_cast<size_t>(next % window)];
      s.source = task.source;
      s.line = task.line;
      put_task(&best->outbox, task);
      best->running.push_back(next);
      ++running;
      ++next;
    }
    if (s_signal) break;
    if (input_done && written == next) continue;  // writes what is left, then ends

    // Hand the task frames to the pipes, as much as each takes now.
    for (worker& w : workers) {
      while (w.task_fd >= 0 && w.out_pos < w.outbox.size()) {
        const ssize_t n = write(w.task_fd, w.outbox.data() + w.out_pos, w.outbox.size() - w.out_pos);
        if (n > 0) {
          w.out_pos += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
          continue;
        } else {
          // EAGAIN: the pipe is full. Anything else: the worker is gone,
          // which its result pipe reports.
          if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) close_fd(&w.task_fd);
          break;
        }
      }
      if (w.out_pos == w.outbox.size()) {
        w.outbox.clear();
        w.out_pos = 0;
      }
    }

    fds.clear();
    fds.push_back({wake[0], POLLIN, 0});
    for (const worker& w : workers) {
      fds.push_back({w.ended ? -1 : w.result_fd, POLLIN, 0});
      // A task pipe whose worker is gone reports POLLERR; the next write
      // then fails and drops it.
      fds.push_back({w.task_fd >= 0 && w.out_pos < w.outbox.size() ? w.task_fd : -1, POLLOUT, 0});
    }
    const bool want_input = !input_done && failed_at == NONE && !feed_ready && opts.feed_fd >= 0;
    fds.push_back({want_input ? opts.feed_fd : -1, POLLIN, 0});
    const int timeout = out->progress ? 200 : -1;
    if (poll(fds.data(), fds.size(), timeout) < 0) {
      if (errno == EINTR) continue;
      out->message(std::string("kemra-cli: poll: ") + std::strerror(errno) + "\n");
      return finish(POOL_FAILED, true);
    }
    if (fds[0].revents) {
      char drain[64];
      while (read(wake[0], drain, sizeof drain) > 0) {
      }
    }
    if (fds.back().revents) feed_ready = true;

    for (size_t i = 0; i < workers.size(); ++i) {
      worker& w = workers[i];
      if (w.ended || !fds[1 + 2 * i].revents) continue;
      bool closed = false;
      for (;;) {
        const ssize_t n = read(w.result_fd, chunk.data(), chunk.size());
        if (n > 0) {
          w.in.buf.append(chunk.data(), static_cast<size_t>(n));
          continue;
        }
        if (n == 0) closed = true;
        else if (errno == EINTR) continue;
        else if (errno != EAGAIN && errno != EWOULDBLOCK) closed = true;
        break;
      }
      std::string_view body;
      while (!w.ended && w.in.take(&body)) {
        const u64 seq = get_u64(&body);
        const bool bad = get_u64(&body) != 0;
        w.took(get_u64(&body));
        const u64 err_size = get_u64(&body);
        if (w.running.empty() || seq != w.running.front()) {
          // Not the answer it owed: treat it as a worker that ended.
          closed = true;
          break;
        }
        slot& s = slots[static_cast<size_t>(seq % window)];
        s.result.bad = bad;
        s.result.err = get_bytes(&body, err_size);
        s.result.out = body;
        s.ready = true;
        w.running.pop_front();
        --running;
      }
      w.in.compact();
      if (closed) {
        w.ended = true;
        close_fd(&w.task_fd);
        if (!w.running.empty()) {
          const slot& s = slots[static_cast<size_t>(w.running.front() % window)];
          fail(w.running.front(), "kemra-cli: worker ended while solving " + where(s) + "\n");
          running -= w.running.size();
          w.running.clear();
        } else if (!input_done) {
          // Between tasks: nothing was lost, but the run cannot go on as asked.
          fail(next, "kemra-cli: a worker ended unexpectedly\n");
        }
      }
    }
  }

  if (s_signal) {
    stats->signal = s_signal;
    return finish(POOL_STOPPED, true);
  }
  return finish(POOL_DONE, false);
}

}  // namespace

cli_pool_end run_pool(const cli_pool_options& opts, cli_feed feed, void* ctx, cli_job job, cli_stop stop,
                      cli_pool_stats* stats) {
  *stats = cli_pool_stats{};
  // What the caller printed through stdio goes before the results.
  std::fflush(stdout);
  std::fflush(stderr);
  signal_guard signals;
  sink out;
  out.progress = opts.progress;
  out.out_on_terminal = opts.progress && isatty(1);
  out.total = opts.total;
  out.stats = stats;
  out.start = steady::now();
  cli_pool_end end;
  if (opts.jobs <= 1)
    end = run_here(opts, feed, ctx, job, stop, &out, stats);
  else
    end = run_workers(opts, feed, ctx, job, stop, &out, stats);
  out.clear_line();
  return end;
}

u32 cli_cores() {
  for (int size = 1024; size <= 1 << 16; size *= 2) {
    cpu_set_t* set = CPU_ALLOC(size);
    if (!set) return 1;
    const size_t bytes = CPU_ALLOC_SIZE(size);
    CPU_ZERO_S(bytes, set);
    if (sched_getaffinity(0, bytes, set) == 0) {
      const int n = CPU_COUNT_S(bytes, set);
      CPU_FREE(set);
      return n > 0 ? static_cast<u32>(n) : 1;
    }
    CPU_FREE(set);
    if (errno != EINVAL) break;
  }
  return 1;
}

bool cli_stop_requested() { return s_signal != 0; }
