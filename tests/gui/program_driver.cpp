#include "tests/gui/program_driver.h"

#include "tests/gui/gui_support.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace {
using clock_type = std::chrono::steady_clock;

std::string command_output(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (std::fgets(buf, sizeof(buf), p)) out += buf;
  pclose(p);
  return out;
}

// What a program that does not end is doing: the names of its windows and
// where each of its threads stands.
std::string describe_stuck(pid_t pid) {
  std::string text = "The program did not end. Its windows:\n";
  std::istringstream ids(run_xdotool("search --all --pid " + std::to_string(pid) + " --name ''"));
  for (std::string id; std::getline(ids, id);)
    if (!id.empty()) text += "  " + id + " '" + run_xdotool("getwindowname " + id) + "'\n";
  text += "Its threads:\n";
  text += command_output("timeout -k 5 60 gdb -p " + std::to_string(pid) +
                         " -batch -nx -ex 'thread apply all bt 30' 2>&1 | grep -E '^(Thread|#)'");
  return text;
}
}  // namespace

std::string run_xdotool(const std::string& args) {
  return command_output("timeout -k 2 10 xdotool " + args + " 2>/dev/null");
}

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

void type_in(const std::string& window, const std::string& text) {
  if (window.empty()) return;
  run_xdotool("windowfocus --sync " + window + " type --delay 20 '" + text + "'");
}

std::string read_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool wait_handling_events(const std::function<bool()>& pred, int timeout_ms) {
  auto next = clock_type::now();
  return pump_until(
      [&] {
        if (clock_type::now() < next) return false;
        next = clock_type::now() + std::chrono::milliseconds(50);
        return pred();
      },
      timeout_ms);
}

int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

bool program::start(const std::string& dir, const std::string& tag) {
  home = dir;
  tag_ = tag;
  std::error_code ec;
  if (!std::filesystem::exists(home + "/kemra")) {
    std::filesystem::create_hard_link(KEMRA_HOME_DIR "/kemra", home + "/kemra", ec);
    if (ec) {
      ec.clear();
      std::filesystem::copy_file(KEMRA_HOME_DIR "/kemra", home + "/kemra", ec);
    }
    if (ec) return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, (home + "/stderr" + tag_ + ".txt").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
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

int program::poll_exit() {
  int status = 0;
  if (pid <= 0 || waitpid(pid, &status, WNOHANG) != pid) return -1;
  pid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int program::wait_exit(int timeout_ms, const char* answer) {
  return wait_exit(timeout_ms, answer ? std::vector<const char*>{answer} : std::vector<const char*>{});
}

int program::wait_exit(int timeout_ms, const std::vector<const char*>& answers) {
  if (pid <= 0) return -1;
  const auto end = clock_type::now() + std::chrono::milliseconds(timeout_ms);
  while (clock_type::now() < end) {
    const int status = poll_exit();
    if (status != -1) return status;
    for (const char* answer : answers) {
      const std::string box = find_window(pid, answer);
      if (!box.empty()) press_return_in(box);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::fputs(describe_stuck(pid).c_str(), stderr);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  pid = -1;
  return -1;
}

std::string program::stderr_text() const { return read_text(home + "/stderr" + tag_ + ".txt"); }

bool program::answer_box(const char* pattern, int timeout_ms) {
  const auto end = clock_type::now() + std::chrono::milliseconds(timeout_ms);
  while (clock_type::now() < end) {
    const std::string box = find_window(pid, pattern);
    if (box.empty()) return true;
    press_return_in(box);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

bool program::wait_window(const char* pattern, bool gone, int timeout_ms) {
  const auto end = clock_type::now() + std::chrono::milliseconds(timeout_ms);
  while (clock_type::now() < end) {
    if (find_window(pid, pattern).empty() == gone) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

std::string program::open_box(const char* key, const char* pattern) {
  // A key sent while a loaded machine is still mapping the window can be
  // lost, so it is sent again while no box shows for a long while.
  const auto end = clock_type::now() + std::chrono::milliseconds(PROGRAM_CEILING_MS);
  while (clock_type::now() < end) {
    press_key_in(find_window(pid, "^KEMRA-V2"), key);
    if (wait_window(pattern, false, 15000)) return find_window(pid, pattern);
  }
  return std::string();
}

program::~program() {
  if (pid > 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}
