// The window tests' entry: the library is started once for the process
// (under Xvfb), every assertion it raises fails the test that raised it.
#include "gui/main/app.h"
#include "gui/main/asserts.h"
#include "tests/gui/gui_support.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>

#ifdef KEMRA_X11_CHECK
// The toolkit's own start (libgtk-3), which the library calls again.
extern "C" int gtk_init_check(int* argc, char*** argv);
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// Opens the display named by DISPLAY for the toolkit, before the library
// starts (which then finds it open). On a loaded machine an open can fail
// for a moment while the display server is busy with other tests'
// clients, so it is waited for, up to a minute.
bool display_opens(int* argc, char*** argv) {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) {
    std::fprintf(stderr, "no DISPLAY: run the window tests under xvfb-run\n");
    return false;
  }
#ifdef KEMRA_X11_CHECK
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + std::chrono::seconds(60);
  for (;;) {
    if (gtk_init_check(argc, argv)) {
      const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (waited > 0.5) std::fprintf(stderr, "the display %s opened after %.1f s\n", name, waited);
      return true;
    }
    if (std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::fprintf(stderr, "the display %s did not open within 60 s\n", name);
  return false;
#else
  return true;
#endif
}

// The program's application object with its event table (keys and wheel
// that no window handled), without its start-up.
class TestApp : public MyApp {
 public:
  bool OnInit() override { return true; }
};

class AssertCheck : public ::testing::EmptyTestEventListener {
  u32 before_ = 0;
  void OnTestStart(const ::testing::TestInfo&) override { before_ = gui_assert_count(); }
  void OnTestEnd(const ::testing::TestInfo&) override {
    EXPECT_EQ(gui_assert_count(), before_) << "the library raised assertions";
  }
};

// A test's temporary directories go with it: a whole run starts the
// program from hundreds of homes, and each left behind holds its copy.
class TempDirCleanup : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { remove_temp_dirs(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  if (!display_opens(&argc, &argv)) return 1;
  wxApp::SetInstance(new TestApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "the window library could not start (no display?)\n");
    return 1;
  }
  install_assert_handler();
  ::testing::UnitTest::GetInstance()->listeners().Append(new AssertCheck);
  ::testing::UnitTest::GetInstance()->listeners().Append(new TempDirCleanup);
  const int result = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
