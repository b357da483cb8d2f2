// The program itself, started from a home directory of its own: start-up
// errors, the first window, and closing with the settings save. The boxes
// are answered with xdotool, as a user would press Return.
#include "tests/gui/gui_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using clock_type = std::chrono::steady_clock;

// The ceiling of a wait on the started program: a start under the
// sanitizers on a loaded machine can take many seconds.
constexpr int PROGRAM_CEILING_MS = 120000;

// Output of an xdotool command, or empty. A call that does not answer
// within ten seconds (a window gone while it is looked at, a focus that
// never comes) is ended: the caller's own wait goes on.
std::string run_xdotool(const std::string& args) {
  std::string out;
  FILE* p = popen(("timeout -k 2 10 xdotool " + args + " 2>/dev/null").c_str(), "r");
  if (!p) return out;
  char buf[256];
  while (std::fgets(buf, sizeof(buf), p)) out += buf;
  pclose(p);
  return out;
}

// The first visible window of the process whose name matches the pattern,
// or empty.
std::string find_window(pid_t pid, const char* pattern) {
  std::string ids = run_xdotool("search --all --onlyvisible --pid " + std::to_string(pid) + " --name '" +
                                pattern + "'");
  const size_t nl = ids.find('\n');
  return nl == std::string::npos ? ids : ids.substr(0, nl);
}

void press_key_in(const std::string& window, const char* key) {
  if (window.empty()) return;
  run_xdotool("windowfocus --sync " + window + " key " + key);
}

void press_return_in(const std::string& window) { press_key_in(window, "Return"); }

std::string read_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

struct program {
  pid_t pid = -1;
  std::string home;

  // Puts the executable into home (the program finds its home from its
  // own path), as a second name of the built one where the file system
  // allows it, and starts it there with stderr in home/stderr.txt.
  bool start(const std::string& dir) {
    home = dir;
    std::error_code ec;
    std::filesystem::create_hard_link(KEMRA_HOME_DIR "/kemra", home + "/kemra", ec);
    if (ec) {
      ec.clear();
      std::filesystem::copy_file(KEMRA_HOME_DIR "/kemra", home + "/kemra", ec);
    }
    if (ec) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, (home + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> env_text;
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0) env_text.emplace_back(*e);
    env_text.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<char*> env;
    for (auto& s : env_text) env.push_back(s.data());
    env.push_back(nullptr);
    std::string exe = home + "/kemra";
    char* argv[] = {exe.data(), nullptr};
    const int r = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    return r == 0;
  }

  // Waits for the exit, answering any box named by answer with Return.
  // Returns the exit status, or -1 on timeout (the program is killed).
  int wait_exit(int timeout_ms, const char* answer = nullptr) {
    const auto end = clock_type::now() + std::chrono::milliseconds(timeout_ms);
    while (clock_type::now() < end) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      if (answer) {
        const std::string box = find_window(pid, answer);
        if (!box.empty()) press_return_in(box);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
    return -1;
  }

  std::string stderr_text() const { return read_text(home + "/stderr.txt"); }

  // Presses Return in the box named by the pattern until it is gone (a key
  // sent while the box is still being mapped can be lost); false on timeout.
  bool answer_box(const char* pattern, int timeout_ms = PROGRAM_CEILING_MS) {
    const auto end = clock_type::now() + std::chrono::milliseconds(timeout_ms);
    while (clock_type::now() < end) {
      const std::string box = find_window(pid, pattern);
      if (box.empty()) return true;
      press_return_in(box);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  // Waits until a visible window of the program matches the pattern (or,
  // with gone, until none does); false on timeout.
  bool wait_window(const char* pattern, bool gone = false, int timeout_ms = PROGRAM_CEILING_MS) {
    const auto end = clock_type::now() + std::chrono::milliseconds(timeout_ms);
    while (clock_type::now() < end) {
      if (find_window(pid, pattern).empty() == gone) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  ~program() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
};

}  // namespace

TEST(Program, EachMissingHomeItemGivesItsOneStartupError) {
  struct {
    u32 leave_out;
    const char* text;
  } cases[] = {
      {HOME_NO_SETTINGS, "Error:Can't find the Kemra home directory."},
      {HOME_NO_LIBRARY | HOME_NO_BITMAPS, "Error:Can't find the Kemra library directory, [<kemra_dir>\\library]."},
      {HOME_NO_DEFAULT_FILE | HOME_NO_TEMPLATE,
       "Error:Can't find the Kemra default puzzle file: [<kemra_dir>\\puzzle\\kemran.sud]."},
  };
  x_input_lock lock;
  for (const auto& c : cases) {
    program p;
    ASSERT_TRUE(p.start(make_home(c.leave_out)));
    // A failed start is a failure to whoever started the program.
    EXPECT_EQ(p.wait_exit(PROGRAM_CEILING_MS, "^Startup Error$"), EXIT_FAILURE);
    const std::string err = p.stderr_text();
    EXPECT_EQ(count_of(err, "Startup Error: "), 1) << err;
    EXPECT_EQ(count_of(err, std::string("Startup Error: ") + c.text + "\n"), 1) << err;
    EXPECT_EQ(file_size(p.home + "/kemra.dfs"), -1) << "no settings are saved after a start-up error";
  }
}

TEST(Program, StartsMapsItsWindowAndClosesWithTheSettingsSaved) {
  x_input_lock lock;
  program p;
  const auto t0 = clock_type::now();
  ASSERT_TRUE(p.start(make_home(0)));
  std::string window;
  while (window.empty() && clock_type::now() - t0 < std::chrono::milliseconds(PROGRAM_CEILING_MS)) {
    window = find_window(p.pid, "^KEMRA-V2");
    if (window.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const double map_seconds = std::chrono::duration<double>(clock_type::now() - t0).count();
  ASSERT_FALSE(window.empty()) << p.stderr_text();
  // How long the start took is told, not judged: a loaded machine can take
  // any time, and only a start that never maps its window is a fault.
  RecordProperty("map_seconds", std::to_string(map_seconds));
  std::printf("window mapped after %.2f s\n", map_seconds);
  // A termination request closes the window as its close box does.
  kill(p.pid, SIGTERM);
  EXPECT_EQ(p.wait_exit(PROGRAM_CEILING_MS, "^Exit Kemra...$"), 0);
  EXPECT_EQ(file_size(p.home + "/kemra.dfs"), 808);
  const std::string err = p.stderr_text();
  EXPECT_EQ(count_of(err, "wx assertion"), 0) << err;
  EXPECT_EQ(count_of(err, "Startup Error"), 0) << err;
}

// A termination request closes the program as its close box does, with the
// settings saved: after a modal box was shown and cancelled, and while one
// is up (it is cancelled first).
TEST(Program, TerminationAfterOrDuringAModalBoxClosesWithTheSettingsSaved) {
  for (const bool box_cancelled_first : {true, false}) {
    x_input_lock lock;
    program p;
    ASSERT_TRUE(p.start(make_home(0)));
    ASSERT_TRUE(p.wait_window("^KEMRA-V2")) << p.stderr_text();
    // "Save as New Puzzle" asks for a name; Escape cancels it. A key sent
    // while a loaded machine is still mapping the window can be lost, so the
    // shortcut is sent again while no box shows for a long while.
    bool box_up = false;
    const auto end = clock_type::now() + std::chrono::milliseconds(PROGRAM_CEILING_MS);
    while (!box_up && clock_type::now() < end) {
      press_key_in(find_window(p.pid, "^KEMRA-V2"), "ctrl+a");
      box_up = p.wait_window("^Save as New Puzzle$", false, 15000);
    }
    ASSERT_TRUE(box_up) << p.stderr_text();
    if (box_cancelled_first) {
      press_key_in(find_window(p.pid, "^Save as New Puzzle$"), "Escape");
      ASSERT_TRUE(p.wait_window("^Save as New Puzzle$", true));
    }
    kill(p.pid, SIGTERM);
    EXPECT_EQ(p.wait_exit(PROGRAM_CEILING_MS, "^Exit Kemra...$"), 0) << box_cancelled_first << p.stderr_text();
    EXPECT_EQ(file_size(p.home + "/kemra.dfs"), 808) << box_cancelled_first;
  }
}

TEST(Program, AMissingFontIsNamedAndTheStartGoesOn) {
  x_input_lock lock;
  program p;
  const std::string home = make_home(0);
  ASSERT_EQ(std::remove((home + "/gfonts/helv15.sfo").c_str()), 0);
  ASSERT_TRUE(p.start(home));
  ASSERT_TRUE(p.wait_window("^Kemra Fonts$")) << p.stderr_text();
  const std::string err = p.stderr_text();
  EXPECT_EQ(count_of(err, "Font Error: "), 1) << err;
  EXPECT_EQ(count_of(err, "helv15.sfo"), 1) << err;
  EXPECT_EQ(count_of(err, "pc6x8.sfo"), 0) << err;
  ASSERT_TRUE(p.answer_box("^Kemra Fonts$")) << p.stderr_text();
  ASSERT_TRUE(p.wait_window("^KEMRA-V2")) << p.stderr_text();
  kill(p.pid, SIGTERM);
  EXPECT_EQ(p.wait_exit(PROGRAM_CEILING_MS, "^Exit Kemra...$"), 0) << p.stderr_text();
}
