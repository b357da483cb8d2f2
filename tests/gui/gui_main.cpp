// The window tests' entry: the library is started once for the process
// (under Xvfb), every assertion it raises fails the test that raised it.
#include "gui/main/app.h"
#include "gui/main/asserts.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>

#ifdef KEMRA_X11_CHECK
#include <X11/Xlib.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// The display named by DISPLAY answers a connection: waited for up to a
// minute (a display server just started on a loaded machine can be slow
// to listen), so that the library's own start finds it ready.
bool display_answers() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) {
    std::fprintf(stderr, "no DISPLAY: run the window tests under xvfb-run\n");
    return false;
  }
#ifdef KEMRA_X11_CHECK
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    if (Display* d = XOpenDisplay(name)) {
      XCloseDisplay(d);
      return true;
    }
    if (std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::fprintf(stderr, "the display %s did not answer within 60 s\n", name);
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

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  if (!display_answers()) return 1;
  wxApp::SetInstance(new TestApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "the window library could not start (no display?)\n");
    return 1;
  }
  install_assert_handler();
  ::testing::UnitTest::GetInstance()->listeners().Append(new AssertCheck);
  const int result = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
