// The task pool in this process and with worker processes: output in task
// order whatever order tasks finish in, bad lines counted, the time bound
// stopping only the task that spent it, memory held to the window, and a
// worker's death or a closed output ending the run cleanly.
#include "cli/pool.h"

#include "platform/words.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

// --- Tasks and jobs -----------------------------------------------------------

// A list given line by line, as the commands' feed does.
struct list_feed {
  std::vector<std::string> lines;
  size_t next = 0;
};

bool feed_list(cli_task* task, void* ctx) {
  auto* list = static_cast<list_feed*>(ctx);
  if (list->next == list->lines.size()) return false;
  task->source = "list.txt";
  task->line = list->next + 1;
  task->text = list->lines[list->next++];
  return true;
}

std::vector<std::string> numbers(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back(std::to_string(i));
  return lines;
}

// Early tasks take longest, so with workers they finish in reverse order.
// Every tenth is a bad line with a message.
cli_result slow_first_job(const cli_task& task) {
  const int n = std::stoi(task.text);
  if (n < 8) usleep(static_cast<useconds_t>((8 - n) * 1000));
  cli_result r;
  r.out = "puzzle " + task.text + "\n";
  if (n % 10 == 3) {
    r.bad = true;
    r.err = "bad " + task.text + "\n";
  }
  return r;
}

double thread_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void burn(double seconds) {
  const double end = thread_seconds() + seconds;
  while (thread_seconds() < end) {
  }
}

// Calls of the time bound's action in this process (in a worker, the
// worker's own count).
std::atomic<int> g_stops{0};

void count_stop() {
  g_stops.fetch_add(1);
  g_stop_search.store(1);
}

// "spin" runs until the engine is told to stop, then runs on for a few of
// the watchdog's periods to catch a second call; "burn" takes 2 ms. Each
// says how many stops came while it ran.
cli_result bounded_job(const cli_task& task) {
  const int stops_before = g_stops.load();
  g_stop_search.store(0);
  bool stopped = false;
  if (task.text == "spin") {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (g_stop_search.load() == 0 && std::chrono::steady_clock::now() < give_up) {
    }
    stopped = g_stop_search.load() != 0;
    g_stop_search.store(0);
    burn(0.06);
  } else {
    burn(0.002);
  }
  cli_result r;
  r.out = task.text + (stopped ? " stopped " : " ran ") + std::to_string(g_stops.load() - stops_before) + "\n";
  return r;
}

// One line of a fixed width per task, so the bytes written count the tasks.
// One early task is slow, so with workers the results behind it pile up.
constexpr size_t SEQ_WIDTH = 11;

cli_result seq_job(const cli_task& task) {
  if (task.seq == 1000) usleep(20 * 1000);
  char text[32];
  std::snprintf(text, sizeof text, "%010llu\n", static_cast<unsigned long long>(task.seq));
  return cli_result{text, "", false};
}

// Never ends by itself; checks that the pool holds at most `window` tasks
// between the oldest unwritten one and the newest given out.
struct window_feed {
  u64 given = 0;
  u64 limit = 0;
  u64 window = 0;
  u64 most_outstanding = 0;
};

bool feed_window(cli_task* task, void* ctx) {
  auto* f = static_cast<window_feed*>(ctx);
  if (f->given == f->limit) return false;
  struct stat st{};
  fstat(1, &st);
  const u64 written = static_cast<u64>(st.st_size) / SEQ_WIDTH;
  f->most_outstanding = std::max(f->most_outstanding, f->given - written);
  ++f->given;
  task->source = "-";
  task->line = f->given;
  task->text = "x";
  return true;
}

// Crashes its worker late in the list, when the queues are deep.
cli_result dying_job(const cli_task& task) {
  if (task.text == "1500") kill(getpid(), SIGKILL);
  return cli_result{"puzzle " + task.text + "\n", "", false};
}

// Lines typed into a pipe, read a byte at a time as from a terminal. The
// workers hold the pipe's write end too (they are forked with it open), so
// the end of the input is a line "end", not the pipe's end.
bool feed_typed(cli_task* task, void* ctx) {
  const int fd = *static_cast<int*>(ctx);
  char c;
  while (read(fd, &c, 1) == 1) {
    if (c == '\n') return task->text != "end";
    task->text += c;
  }
  return false;
}

cli_result echo_job(const cli_task& task) { return cli_result{task.text + "\n", "", false}; }

// --- The fixture ----------------------------------------------------------------

// The C library adds SA_RESTORER to an action it installs, so an action put
// back can differ from one never changed in that bit only.
bool same_action(const struct sigaction& a, const struct sigaction& b) {
  constexpr int restorer = 0x04000000;
  return a.sa_handler == b.sa_handler && (a.sa_flags & ~restorer) == (b.sa_flags & ~restorer);
}

// Standard output and error go to files of their own while the pool runs
// (and back at once, so a failure's report is seen); the stop word and the
// signal actions are put back after each test, and the pool must have
// reaped every worker it started.
class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = std::tmpfile();
    err_ = std::tmpfile();
    ASSERT_TRUE(out_ && err_);
    saved_stop_ = g_stop_search.load();
    sigaction(SIGINT, nullptr, &old_int_);
    sigaction(SIGTERM, nullptr, &old_term_);
    sigaction(SIGPIPE, nullptr, &old_pipe_);
  }

  void TearDown() override {
    std::fclose(out_);
    std::fclose(err_);
    g_stop_search.store(saved_stop_);
    g_stops.store(0);
    struct sigaction now{};
    sigaction(SIGINT, nullptr, &now);
    EXPECT_TRUE(same_action(now, old_int_));
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_TRUE(same_action(now, old_term_));
    sigaction(SIGPIPE, nullptr, &now);
    EXPECT_TRUE(same_action(now, old_pipe_));
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a worker was left unreaped";
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
  }

  // Standard output goes to out_fd, or to out() when it is -1.
  cli_pool_end run(const cli_pool_options& opts, cli_feed feed, void* ctx, cli_job job, cli_pool_stats* stats,
                   int out_fd = -1) {
    std::fflush(stdout);
    std::fflush(stderr);
    const int saved_out = dup(1);
    const int saved_err = dup(2);
    dup2(out_fd >= 0 ? out_fd : fileno(out_), 1);
    dup2(fileno(err_), 2);
    const cli_pool_end end = run_pool(opts, feed, ctx, job, count_stop, stats);
    dup2(saved_out, 1);
    dup2(saved_err, 2);
    close(saved_out);
    close(saved_err);
    return end;
  }

  static std::string contents(std::FILE* f) {
    std::string text;
    char buf[65536];
    off_t at = 0;
    ssize_t n;
    while ((n = pread(fileno(f), buf, sizeof buf, at)) > 0) {
      text.append(buf, static_cast<size_t>(n));
      at += n;
    }
    return text;
  }
  std::string out() const { return contents(out_); }
  std::string err() const { return contents(err_); }

  std::FILE* out_ = nullptr;
  std::FILE* err_ = nullptr;

 private:
  u32 saved_stop_ = 0;
  struct sigaction old_int_{}, old_term_{}, old_pipe_{};
};

cli_pool_options with_jobs(u32 jobs) {
  cli_pool_options opts;
  opts.jobs = jobs;
  return opts;
}

class PoolJobsTest : public PoolTest, public ::testing::WithParamInterface<u32> {};

INSTANTIATE_TEST_SUITE_P(InProcessAndWorkers, PoolJobsTest, ::testing::Values(1u, 4u),
                         [](const auto& info) { return "jobs" + std::to_string(info.param); });

// --- Tests ----------------------------------------------------------------------

TEST_P(PoolJobsTest, WritesInTaskOrderAndCountsBadLines) {
  list_feed list{numbers(200)};
  cli_pool_stats stats;
  ASSERT_EQ(run(with_jobs(GetParam()), feed_list, &list, slow_first_job, &stats), POOL_DONE);

  std::string want_out, want_err;
  for (int i = 0; i < 200; ++i) {
    want_out += "puzzle " + std::to_string(i) + "\n";
    if (i % 10 == 3) want_err += "bad " + std::to_string(i) + "\n";
  }
  EXPECT_EQ(out(), want_out);
  EXPECT_EQ(err(), want_err);
  EXPECT_EQ(stats.done, 200u);
  EXPECT_EQ(stats.bad, 20u);
  EXPECT_EQ(stats.signal, 0);
}

TEST_P(PoolJobsTest, TimeBoundStopsOnlyTheTaskThatSpentIt) {
  // The quick tasks together take far more than the bound, each far less.
  list_feed list;
  for (int i = 0; i < 60; ++i) list.lines.push_back(i == 30 ? "spin" : "burn");
  cli_pool_options opts = with_jobs(GetParam());
  opts.max_seconds = 0.05;
  cli_pool_stats stats;
  ASSERT_EQ(run(opts, feed_list, &list, bounded_job, &stats), POOL_DONE);

  std::string want;
  for (const std::string& line : list.lines) want += line == "spin" ? "spin stopped 1\n" : "burn ran 0\n";
  EXPECT_EQ(out(), want);
  if (GetParam() == 1) {
    EXPECT_EQ(g_stops.load(), 1);
  }
}

TEST_P(PoolJobsTest, HoldsAtMostTheWindow) {
  const u32 jobs = GetParam();
  window_feed feed;
  feed.limit = 100000;
  // In this process the window is the output gathered for one write.
  feed.window = jobs == 1 ? CLI_POOL_GATHER / SEQ_WIDTH + 2 : static_cast<u64>(CLI_POOL_WINDOW) * jobs;
  cli_pool_stats stats;
  ASSERT_EQ(run(with_jobs(jobs), feed_window, &feed, seq_job, &stats), POOL_DONE);

  EXPECT_EQ(stats.done, feed.limit);
  // Every line whole and in order.
  const std::string text = out();
  ASSERT_EQ(text.size(), feed.limit * SEQ_WIDTH);
  for (u64 i = 0; i < feed.limit; i += 997) {
    char want[32];
    std::snprintf(want, sizeof want, "%010llu\n", static_cast<unsigned long long>(i));
    ASSERT_EQ(text.compare(i * SEQ_WIDTH, SEQ_WIDTH, want), 0) << "line " << i;
  }
  // Feed is called only while fewer than the window are outstanding.
  EXPECT_LT(feed.most_outstanding, feed.window);
}

TEST_P(PoolJobsTest, ClosedOutputStopsQuietly) {
  window_feed feed;  // any length: the run must end on the first write
  feed.limit = 1000000;
  cli_pool_stats stats;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  EXPECT_EQ(run(with_jobs(GetParam()), feed_window, &feed, seq_job, &stats, fds[1]), POOL_STOPPED);
  close(fds[1]);
  EXPECT_EQ(stats.signal, SIGPIPE);
  EXPECT_EQ(stats.done, 0u);
  EXPECT_EQ(err(), "");
  EXPECT_LT(feed.given, feed.limit);
}

TEST_F(PoolTest, WorkerDeathNamesItsLineAfterEveryEarlierResult) {
  list_feed list{numbers(3000)};
  cli_pool_stats stats;
  ASSERT_EQ(run(with_jobs(3), feed_list, &list, dying_job, &stats), POOL_FAILED);

  std::string want;
  for (int i = 0; i < 1500; ++i) want += "puzzle " + std::to_string(i) + "\n";
  EXPECT_TRUE(out() == want) << "not every result before the crash, or more";
  EXPECT_EQ(stats.done, 1500u);
  EXPECT_EQ(err(), "kemra-cli: worker ended while solving list.txt:1501\n");
}

TEST_F(PoolTest, TypedLinesAreAnsweredBeforeTheNextAreRead) {
  int typed[2];
  ASSERT_EQ(pipe(typed), 0);
  // The typist pastes two lines at a time and waits for both answers before
  // the next two, as a person does; if none come it types the rest, and
  // the test fails.
  std::atomic<bool> late{false};
  std::thread typist([&] {
    for (int i = 0; i < 6; i += 2) {
      const std::string lines = std::to_string(i) + "\n" + std::to_string(i + 1) + "\n";
      EXPECT_EQ(write(typed[1], lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      struct stat st{};
      while (!late && (fstat(fileno(out_), &st), st.st_size < 2 * (i + 2))) {
        if (std::chrono::steady_clock::now() > give_up) late = true;
        usleep(1000);
      }
    }
    EXPECT_EQ(write(typed[1], "end\n", 4), 4);
  });
  cli_pool_options opts = with_jobs(2);
  opts.feed_fd = typed[0];
  cli_pool_stats stats;
  const cli_pool_end end = run(opts, feed_typed, &typed[0], echo_job, &stats);
  typist.join();
  close(typed[0]);
  close(typed[1]);
  EXPECT_EQ(end, POOL_DONE);
  EXPECT_FALSE(late) << "an answer waited for the next line";
  EXPECT_EQ(out(), "0\n1\n2\n3\n4\n5\n");
}

TEST_F(PoolTest, ProgressLineIsClearedBeforeMessages) {
  // The second task outlasts the redraw interval, so the line is drawn
  // before the third task's message.
  struct local {
    static cli_result job(const cli_task& task) {
      if (task.text == "1") usleep(250 * 1000);
      cli_result r;
      r.out = task.text + "\n";
      if (task.text == "2") r.err = "message\n";
      return r;
    }
  };
  list_feed list{numbers(3)};
  cli_pool_options opts;
  opts.progress = true;
  opts.total = 3;
  cli_pool_stats stats;
  ASSERT_EQ(run(opts, feed_list, &list, local::job, &stats), POOL_DONE);

  const std::string text = err();
  const size_t line = text.find("\r2 of 3 puzzles");
  const size_t message = text.find("message\n");
  ASSERT_NE(line, std::string::npos) << text;
  ASSERT_NE(message, std::string::npos) << text;
  EXPECT_LT(line, message);
  EXPECT_EQ(text.compare(message - 4, 4, "\r\033[K"), 0) << text;
  const bool cleared = text.ends_with("\r\033[K") || text.ends_with("message\n");
  EXPECT_TRUE(cleared) << "the line is left on the screen";
  EXPECT_EQ(out(), "0\n1\n2\n");
}

}  // namespace
