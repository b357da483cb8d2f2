// A long kemra-cli run as a terminal user meets it: Ctrl+C (SIGINT) or a
// kill (SIGTERM) in the middle ends it with every printed line whole and
// no worker left, and the progress line shows on a terminal only.
#include "tests/cli/cli_run.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

std::string file_of(const char* name) { return std::string(KEMRA_CORPUS_DIR) + "/" + name; }

size_t tabs_in(const std::string& line) {
  size_t n = 0;
  for (char c : line) n += c == '\t';
  return n;
}

struct stop_case {
  int sig;
  int status;
};

class CliStop : public ::testing::TestWithParam<stop_case> {};

// top95 holds puzzles that take the step solver seconds: the run is still
// busy when the first lines are out.
TEST_P(CliStop, ASignalInTheMiddleLeavesWholeLinesAndNoWorker) {
  const stop_case c = GetParam();
  int out[2];
  ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    // A shell's job: a process group of its own, which the terminal's
    // Ctrl+C reaches whole.
    setpgid(0, 0);
    dup2(out[1], 1);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 2);
    execl(cli_path(), cli_path(), "solve", "--jobs", "2", file_of("top95.txt").c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  setpgid(pid, pid);
  close(out[1]);
  std::string text;
  char buf[4096];
  bool signalled = false;
  for (;;) {
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
    // The first line is out: the run is under way.
    if (!signalled && text.find('\n') != std::string::npos) {
      ASSERT_EQ(kill(-pid, c.sig), 0);
      signalled = true;
    }
  }
  close(out[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  ASSERT_TRUE(signalled);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), c.status);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  size_t lines = 0;
  for (const std::string& line : lines_of(text)) {
    EXPECT_EQ(tabs_in(line), 7u) << line;
    ++lines;
  }
  EXPECT_LT(lines, 95u);
  // No process of the run's group is left.
  EXPECT_EQ(kill(-pid, 0), -1);
  EXPECT_EQ(errno, ESRCH);
}

INSTANTIATE_TEST_SUITE_P(Signals, CliStop, ::testing::Values(stop_case{SIGINT, 130}, stop_case{SIGTERM, 143}));

TEST(CliProgress, ShowsOnATerminalAndNotInAPipe) {
  // script(1) gives the run a pseudo-terminal for all three streams.
  const std::string command =
      std::string("'") + cli_path() + "' count --jobs 2 '" + file_of("sudoku17-sample.txt") + "'";
  const cli_run_result tty = run_shell("script -qefc \"" + command + "\" /dev/null");
  EXPECT_EQ(tty.status, 0) << tty.err;
  EXPECT_NE(tty.out.find(" of 1000 puzzles"), std::string::npos) << tty.out.substr(0, 400);
  EXPECT_NE(tty.out.find("/s"), std::string::npos);
  const cli_run_result pipe = run_shell(command);
  EXPECT_EQ(pipe.status, 0);
  EXPECT_EQ(pipe.err, "");
  EXPECT_EQ(pipe.out.find('\r'), std::string::npos);
}

}  // namespace
