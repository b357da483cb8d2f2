// The window tests' entry: the library is started once for the process
// (under Xvfb), every assertion it raises fails the test that raised it.
#include "gui/main/app.h"
#include "gui/main/asserts.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>

namespace {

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
