// The pool behind the list commands: runs tasks in this process or in
// worker processes that talk to it over pipes, writes results in task order
// through a bounded window, and owns the stop on SIGINT, SIGTERM or a closed
// output.
#include "cli/pool.h"

#include "cli/frames.h"
#include "cli/pool_output.h"
#include "cli/watchdog.h"
#include "platform/words.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// --- Stop signals -----------------------------------------------------------

// The handler stores the engine's stop flag, so it must not take a lock.
static_assert(shared_word::is_always_lock_free, "the stop signal handler stores g_stop_search");

volatile sig_atomic_t s_stop_engine = 0;  // in-process: the signal ends the running search too
volatile sig_atomic_t s_wake_fd = -1;     // with workers: wakes the parent's poll

extern "C" void on_stop_signal(int sig) {
  const int saved = errno;
  set_pool_signal(sig);
  // A make ends with its best puzzle, as the stop of a make job ends it.
  if (s_stop_engine) {
    g_maker_active.store(0);
    g_stop_search.store(1);
  }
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
    set_pool_signal(0);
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

using steady = std::chrono::steady_clock;
constexpr auto GATHER_TIME = std::chrono::milliseconds(10);

cli_result run_task(const cli_task& task, cli_job job, watchdog* dog) {
  if (!dog) return job(task);
  dog->arm();
  cli_result r = job(task);
  dog->disarm();
  return r;
}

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
        put_result(&out, t.seq, r.bad, ns, r.err, r.out);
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
    set_pool_signal(0);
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
  if (out.error == WRITE_CUT || pool_signal()) {
    stats->signal = pool_signal() ? pool_signal() : SIGINT;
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
    if (pool_signal()) break;
    // Lines typed one at a time are answered before the wait for the next.
    if (opts.feed_fd >= 0 && !out->out.empty()) {
      pollfd ready{opts.feed_fd, POLLIN, 0};
      if (poll(&ready, 1, 0) == 0 && !out->flush()) return stopped_by(*out, stats, "the output");
    }
    // A signal can end feed's wait for input early; its answer is then not used.
    task = cli_task{};
    const bool more = feed(&task, ctx);
    if (pool_signal() || !more) break;
    task.seq = seq++;
    const cli_result r = run_task(task, job, dog.get());
    // The task a signal came during may have been cut short: its result is dropped.
    if (pool_signal()) break;
    if (!out->put(r.out, r.err, r.bad)) return stopped_by(*out, stats, "the output");
    // Short tasks' lines go out together, a write every few milliseconds
    // rather than one a task; lines wait at most that long (or behind the
    // one task that runs then).
    const steady::time_point now = steady::now();
    if (now - last_flush >= GATHER_TIME) {
      if (!out->flush()) return stopped_by(*out, stats, "the output");
      last_flush = now;
    }
    out->draw();
  }
  // The lines of the tasks that ended before a stop are whole: they go out.
  if (!out->flush() && !pool_signal()) return stopped_by(*out, stats, "the output");
  if (pool_signal()) {
    stats->signal = pool_signal();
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
    if (pool_signal()) break;

    // Write the results whose turn has come.
    while (written < next && written < failed_at) {
      slot& s = slots[static_cast<size_t>(written % window)];
      if (!s.ready) break;
      if (!out->put(s.result.out, s.result.err, s.result.bad)) break;
      s.ready = false;
      s.result = cli_result{};
      ++written;
    }
    if (!out->flush()) return finish(stopped_by(*out, stats, "the output"), true);
    if (pool_signal()) break;
    out->draw();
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
      if (pool_signal()) break;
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
      put_task(&best->outbox, task.seq, task.line, task.source, task.text);
      best->running.push_back(next);
      ++running;
      ++next;
    }
    if (pool_signal()) break;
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

  if (pool_signal()) {
    stats->signal = pool_signal();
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
  out.gather = CLI_POOL_GATHER;
  out.start = steady::now();
  cli_pool_end end;
  if (opts.jobs <= 1)
    end = run_here(opts, feed, ctx, job, stop, &out, stats);
  else
    end = run_workers(opts, feed, ctx, job, stop, &out, stats);
  out.clear_line();
  stats->done = out.done;
  stats->bad = out.bad;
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

bool cli_stop_requested() { return pool_signal() != 0; }
