// The display lock between test processes: a process that waits for it
// still answers for the clipboard it owns.
#include "tests/gui/gui_support.h"
#include "tests/gui/program_driver.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using clock_type = std::chrono::steady_clock;

constexpr char HELPER_WORD[] = "KEMRA_LOCK_HELPER";
constexpr char HELPER_TEXT[] = "owned by a process that waits for the display";
constexpr int HELPER_CEILING_MS = 60000;

// This test binary again, running only the named test with the helper's
// word set to the path of its ready file.
pid_t start_helper(const std::string& test, const std::string& ready, const std::string& log) {
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string filter = "--gtest_filter=" + test;
  std::vector<std::string> env_text;
  for (char** e = environ; *e; ++e) env_text.emplace_back(*e);
  env_text.push_back(std::string(HELPER_WORD) + "=" + ready);
  std::vector<char*> env, argv = {const_cast<char*>(exe.c_str()), const_cast<char*>(filter.c_str()), nullptr};
  for (auto& s : env_text) env.push_back(s.data());
  env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  const int r = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  return r == 0 ? pid : -1;
}

// False when the helper ended first, or at the ceiling.
bool wait_for_file(const std::string& path, program& helper) {
  const auto end = clock_type::now() + std::chrono::milliseconds(HELPER_CEILING_MS);
  while (clock_type::now() < end) {
    if (std::filesystem::exists(path)) return true;
    if (helper.poll_exit() != -1) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

std::string clipboard_text_now() {
  std::string text;
  if (!wxTheClipboard->Open()) return text;
  wxTextDataObject data;
  if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data))
    text = data.GetText().utf8_string();
  wxTheClipboard->Close();
  return text;
}

}  // namespace

// One process puts text on the clipboard and then waits for the display
// lock, which another holds while it reads the clipboard: the text comes at
// once, not after the toolkit has given the request up.
TEST(DisplayLock, AProcessWaitingForTheLockStillAnswersForItsClipboard) {
  if (const char* ready = std::getenv(HELPER_WORD)) {
    ASSERT_TRUE(wxTheClipboard->Open());
    ASSERT_TRUE(wxTheClipboard->SetData(new wxTextDataObject(HELPER_TEXT)));
    wxTheClipboard->Close();
    std::ofstream(ready) << "ready";
    x_input_lock lock;
    return;
  }
  const std::string dir = make_temp_dir("lock");
  const std::string ready = dir + "/ready", log = dir + "/helper.txt";
  program helper;  // killed on the way out should it still run
  {
    x_input_lock lock;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    helper.pid = start_helper(std::string(test->test_suite_name()) + "." + test->name(), ready, log);
    ASSERT_GT(helper.pid, 0);
    const bool started = wait_for_file(ready, helper);
    EXPECT_TRUE(started) << read_text(log);
    if (started) {
      EXPECT_EQ(clipboard_text_now(), HELPER_TEXT);
    }
  }
  EXPECT_EQ(helper.wait_exit(HELPER_CEILING_MS), 0) << read_text(log);
}
