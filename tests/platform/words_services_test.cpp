#include "platform/window_services.h"
#include "platform/words.h"
#include "tests/support/recording_services.h"

#include <gtest/gtest.h>

TEST(SharedWords, SignedAndFloatValuesTravelAsBits) {
  set_word_i32(g_mouse_x, -17);
  EXPECT_EQ(word_i32(g_mouse_x), -17);
  EXPECT_FLOAT_EQ(word_float(g_logic_visibility), 0.9f);
  EXPECT_FLOAT_EQ(word_float(g_nav_visibility), 1.0f);
  set_word_float(g_logic_visibility, 0.25f);
  EXPECT_FLOAT_EQ(word_float(g_logic_visibility), 0.25f);
  set_word_float(g_logic_visibility, 0.9f);
  EXPECT_EQ(g_stop_search.load(), 1u);  // no search runs at start
  EXPECT_EQ(g_interface_level.load(), 2u);
}

TEST(WindowServices, HeadlessDefaultsRefuse) {
  uninstall_recording_services();
  EXPECT_NE(confirm_bad_list(3), 0);
  EXPECT_EQ(confirm_overwrite("/tmp/x.png"), 0);
  EXPECT_EQ(engine_thread_ctl(3), -1);
  ::testing::internal::CaptureStderr();
  log_msg("to stderr\n", LOG_FAULT);
  log_printf(LOG_PLAIN, "%d cand.\n", 42);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "to stderr\n42 cand.\n");
}

TEST(WindowServices, InstalledTableReceivesEveryCall) {
  install_recording_services();
  clear_recorded_calls();
  set_recorded_answers(0, 1);
  gui_callback2(GUI_EVT_STATUS_LABELS, 2);
  enable_undo(1);
  set_frame_title("/home/k/puzzle", "kemran.sud", 3);
  EXPECT_EQ(confirm_bad_list(2), 0);
  EXPECT_EQ(confirm_overwrite("a.png"), 1);
  log_msg("hello\n", LOG_RESULT);
  auto calls = recorded_calls();
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0], "gui_callback2 104 2");
  EXPECT_EQ(calls[1], "enable_undo 1");
  EXPECT_EQ(calls[2], "set_frame_title /home/k/puzzle kemran.sud 3");
  EXPECT_EQ(logged_with_style(LOG_RESULT), std::vector<std::string>{"hello\n"});
  set_recorded_answers(1, 0);
  uninstall_recording_services();
}
