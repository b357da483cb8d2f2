// The engine-to-GUI bridge, driven by small engine bodies on the real
// engine thread: frames, the square image, status labels, log lines,
// questions and the coalescing of repeated requests.
#include "engine/frame.h"
#include "engine/raster/pixels.h"
#include "engine/view_state.h"
#include "gui/main/app.h"
#include "gui/main/bridge.h"
#include "gui/main/bridge_close.h"
#include "gui/main/engine_control.h"
#include "gui/main/globals.h"
#include "gui/main/grid_panel.h"
#include "gui/main/gui_thread.h"
#include "gui/main/main_frame.h"
#include "model/settings.h"
#include "model/status_table.h"
#include "platform/engine_lock.h"
#include "platform/engine_thread.h"
#include "platform/window_services.h"
#include "platform/words.h"
#include "tests/gui/gui_support.h"

#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

std::atomic<int> g_body_step{0};
std::atomic<int> g_body_result{0};

// Waits at the engine's idle pace until the thread is asked to quit.
void idle_until_quit() {
  while (!engine_quit_requested()) engine_sleep_unlocked(5);
}

void fill_frame(u32 colour) {
  for (u32 i = 0; i < FRAME_BYTES; i += 3) store_pixel(g_frame + i, colour);
}

wxColour pixel(const wxBitmap& bmp, int x, int y) {
  const wxImage img = bmp.ConvertToImage();
  return wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y));
}

std::string label_text(wxStaticText* label) { return std::string(label->GetLabelText().utf8_str().data()); }

using BridgeTest = MainWindowTest;

}  // namespace

void body_present_one_frame() {
  relayout_frame(1);
  fill_frame(0xA05020);
  g_view_3d.store(0);
  present_frame();
  g_body_step.store(1);
  idle_until_quit();
}

TEST_F(BridgeTest, PresentedFrameReachesThePanel) {
  g_body_step.store(0);
  start_engine(body_present_one_frame);
  ASSERT_TRUE(pump_until([] { return g_body_step.load() == 1 && g_grid_panel->frame_bitmap().IsOk(); }));
  const wxBitmap& bmp = g_grid_panel->frame_bitmap();
  EXPECT_EQ(bmp.GetWidth(), PANEL_W);
  EXPECT_EQ(bmp.GetHeight(), PANEL_H);
  EXPECT_EQ(pixel(bmp, 100, 100), wxColour(0xA0, 0x50, 0x20));
  EXPECT_EQ(pixel(bmp, PANEL_W - 1, PANEL_H - 1), wxColour(0xA0, 0x50, 0x20));
  // The engine's first show request mapped the frame.
  EXPECT_TRUE(pump_until([] { return g_main_frame->IsShown(); }));
}

void body_square_image() {
  g_square_side = 37;
  g_grid_px = 36;
  for (u32 i = 0; i < 37u * 37u * 3u; i += 3) store_pixel(g_square_rgb + i, 0x102030);
  g_body_result.store(show_square_image_wait(0));
  g_body_step.store(1);
  idle_until_quit();
}

TEST_F(BridgeTest, SquareImageIsPaintedAndReleasesTheEngine) {
  g_body_step.store(0);
  g_body_result.store(-1);
  start_engine(body_square_image);
  ASSERT_TRUE(pump_until([] { return g_body_step.load() == 1; }));
  EXPECT_EQ(g_body_result.load(), IMAGE_SHOWN);
  EXPECT_EQ(g_image_pending.load(), 0u);
  const wxBitmap& bmp = g_grid_panel->square_bitmap();
  ASSERT_TRUE(bmp.IsOk());
  EXPECT_EQ(bmp.GetWidth(), 37);
  EXPECT_EQ(pixel(bmp, 5, 30), wxColour(0x10, 0x20, 0x30));
}

void body_status_texts() {
  std::snprintf(g_status_labels[0], STATUS_TEXT, "Alpha");
  std::snprintf(g_status_values[0], STATUS_TEXT, "42");
  gui_callback2(GUI_EVT_STATUS_LABELS, 3);
  g_body_step.store(1);
  while (g_body_step.load() != 2) engine_sleep_unlocked(2);
  // The blit after a frame applies the dirty tables and clears their bits.
  std::snprintf(g_status_values[1], STATUS_TEXT, "7");
  g_status_dirty.fetch_or(STATUS_DIRTY_VALUES);
  present_frame();
  g_body_step.store(3);
  while (g_body_step.load() != 4) engine_sleep_unlocked(2);
  // In the compact layout the table is hidden: the bits stay for later.
  g_options |= 0x0800;
  std::snprintf(g_status_values[2], STATUS_TEXT, "9");
  g_status_dirty.fetch_or(STATUS_DIRTY_VALUES);
  present_frame();
  g_body_step.store(5);
  idle_until_quit();
}

TEST_F(BridgeTest, StatusLabelsFollowTheEngineTables) {
  const u16 options = g_options;
  g_body_step.store(0);
  g_status_dirty.store(0);
  start_engine(body_status_texts);
  ASSERT_TRUE(pump_until([] { return label_text(g_status_value_labels[0]) == "42"; }));
  EXPECT_EQ(label_text(g_status_name_labels[0]), "Alpha");
  ASSERT_TRUE(pump_until([] { return g_body_step.load() == 1; }));
  g_body_step.store(2);
  ASSERT_TRUE(pump_until([] { return label_text(g_status_value_labels[1]) == "7"; }));
  EXPECT_TRUE(pump_until([] { return g_body_step.load() == 3; }));
  EXPECT_EQ(g_status_dirty.load() & STATUS_DIRTY_VALUES, 0u);
  g_body_step.store(4);
  ASSERT_TRUE(pump_until([] { return g_body_step.load() == 5; }));
  pump_for(50);
  EXPECT_NE(label_text(g_status_value_labels[2]), "9");
  EXPECT_EQ(g_status_dirty.load() & STATUS_DIRTY_VALUES, STATUS_DIRTY_VALUES);
  gui_engine_thread_ctl(2);
  g_options = options;
  g_status_dirty.store(0);
}

TEST_F(BridgeTest, UnknownCallbackIsLogged) {
  gui_callback2(999, 5);
  EXPECT_NE(log_text().find("No callback=999,5!\n"), std::string::npos);
}

constexpr int LOG_LINES = 3000;

void body_many_log_lines() {
  char line[32];
  for (int i = 0; i < LOG_LINES; ++i) {
    std::snprintf(line, sizeof(line), "n=%d\n", i);
    log_msg(line, LOG_PLAIN);
    if (i % 500 == 0) engine_sleep_unlocked(1);
  }
  g_body_step.store(1);
  idle_until_quit();
}

TEST_F(BridgeTest, EngineLogLinesArriveInOrder) {
  g_body_step.store(0);
  start_engine(body_many_log_lines);
  char last[32];
  std::snprintf(last, sizeof(last), "n=%d\n", LOG_LINES - 1);
  ASSERT_TRUE(pump_until([&] { return log_text().find(last) != std::string::npos; }));
  const std::string text = log_text();
  size_t at = 0;
  for (int i = 0; i < LOG_LINES; ++i) {
    char line[32];
    std::snprintf(line, sizeof(line), "n=%d\n", i);
    const size_t found = text.find(line, at);
    ASSERT_NE(found, std::string::npos) << "line " << i << " missing or out of order";
    at = found + std::strlen(line);
  }
}

void body_ask_question() {
  g_body_result.store(gui_ask([] { return on_gui_thread() ? 42 : -7; }, -1));
  g_body_step.store(1);
  idle_until_quit();
}

TEST_F(BridgeTest, QuestionIsAnsweredOnTheGuiThread) {
  g_body_step.store(0);
  start_engine(body_ask_question);
  ASSERT_TRUE(pump_until([] { return g_body_step.load() == 1; }));
  EXPECT_EQ(g_body_result.load(), 42);
}

void body_ask_unanswered() {
  g_body_step.store(1);
  g_body_result.store(gui_ask([] { return 42; }, -1));
  g_body_step.store(2);
  idle_until_quit();
}

TEST_F(BridgeTest, ClosingAnswersCancelToAWaitingQuestion) {
  g_body_step.store(0);
  g_body_result.store(0);
  start_engine(body_ask_unanswered);
  // No events are processed: the question stays unanswered until the close.
  ASSERT_TRUE(wait_without_events([] { return g_body_step.load() != 0; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(gui_engine_thread_ctl(2), 0);
  EXPECT_EQ(g_body_step.load(), 2);
  EXPECT_EQ(g_body_result.load(), -1);
  EXPECT_EQ(engine_thread_running(), 0);
}

void body_repeated_requests() {
  g_body_result.store(static_cast<int>(bridge_queued_requests()));
  for (int i = 0; i < 1000; ++i) sync_menu_checks(1);
  for (int i = 0; i < 1000; ++i) refresh_popups();
  g_body_step.store(1);
  idle_until_quit();
}

TEST_F(BridgeTest, RepeatedRequestsAreQueuedOnce) {
  g_body_step.store(0);
  start_engine(body_repeated_requests);
  ASSERT_TRUE(wait_without_events([] { return g_body_step.load() != 0; }));
  // Nothing was processed meanwhile: one request per kind (and one log drain).
  const u64 queued = bridge_queued_requests() - static_cast<u64>(g_body_result.load());
  EXPECT_LE(queued, 3u);
  EXPECT_GE(queued, 2u);
  pump_for(20);
}

TEST_F(BridgeTest, EngineThreadControlRefusesUnknownOperations) {
  EXPECT_EQ(gui_engine_thread_ctl(0), -1);
  EXPECT_EQ(gui_engine_thread_ctl(5), -1);
  EXPECT_EQ(engine_thread_ctl(0), -1);
}

void body_long_job() {
  g_body_step.store(1);
  // A search: holds the engine lock and only polls the stop flag.
  g_stop_search.store(0);
  while (!g_stop_search.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  g_body_step.store(2);
  idle_until_quit();
}

TEST_F(BridgeTest, MouseActionIsRefusedWhileTheEngineIsBusy) {
  g_body_step.store(0);
  start_engine(body_long_job);
  ASSERT_TRUE(wait_without_events([] { return g_body_step.load() != 0; }));
  EXPECT_EQ(run_mouse_action(MA_LEFT_DOWN), -1);
  EXPECT_NE(log_text().find("The engine is busy: mouse action ignored\n"), std::string::npos);
  // A wheel turned over another control reaches the panel's handler through
  // the application, and is refused the same way.
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.m_wheelRotation = -120;
  wheel.m_wheelDelta = 120;
  wheel.SetEventObject(g_grid_panel->log_control());
  g_grid_panel->log_control()->GetEventHandler()->ProcessEvent(wheel);
  EXPECT_NE(log_text().find("The engine is busy: wheel ignored\n"), std::string::npos);
  g_stop_search.store(1);
}

TEST_F(BridgeTest, ClosingDuringALongJobEndsWithinTwoSecondsAndSavesTheSettings) {
  const kept_home_state kept;  // the check below loads that home's settings
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
  const std::string home = make_home(0);
  ASSERT_EQ(check_home(home.c_str()), -1);
  g_body_step.store(0);
  start_engine(body_long_job);
  ASSERT_TRUE(wait_without_events([] { return g_body_step.load() != 0; }));
  g_exit_confirmed = 1;  // as after the Exit command: no question
  const auto t0 = std::chrono::steady_clock::now();
  g_main_frame->Close(true);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // The close waits for the engine a bounded time (about 2 s): an engine
  // still running after it was not joined in time. The close's own time is
  // checked only against a hang, since a loaded machine adds to it.
  EXPECT_EQ(engine_thread_running(), 0);
  EXPECT_LT(seconds, PUMP_CEILING_MS / 1000.0);
  EXPECT_EQ(g_body_step.load(), 2);
  EXPECT_FALSE(bridge_is_open());
  ASSERT_TRUE(pump_until([] { return g_main_frame == nullptr; }));
  save_settings_at_exit(false);
  EXPECT_EQ(file_size(home + "/kemra.dfs"), 808);
  ASSERT_EQ(chdir(cwd), 0);
}

void body_asks_to_close() {
  gui_callback2(GUI_EVT_CLOSE_REQUEST, 0);
  idle_until_quit();
}

TEST_F(BridgeTest, EngineCloseRequestClosesTheMainWindow) {
  g_exit_confirmed = 1;
  start_engine(body_asks_to_close);
  ASSERT_TRUE(pump_until([] { return g_main_frame == nullptr; }));
  EXPECT_EQ(engine_thread_running(), 0);
}
