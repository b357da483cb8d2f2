// Handing pictures to the GUI: the present step's copy, filter and byte
// order on synthetic frames, the double display buffer, and the square
// image hand-over with its time limit.
#include "engine/frame.h"
#include "engine/raster/colours.h"
#include "engine/raster/pixels.h"
#include "engine/view_state.h"
#include "platform/engine_thread.h"
#include "platform/words.h"
#include "tests/engine/wait_helpers.h"
#include "tests/support/recording_services.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace {

struct rgb {
  u8 r, g, b;
  bool operator==(const rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

void put(i32 x, i32 y, rgb c) {
  u8* p = g_frame + (y * FRAME_W + x) * 3;
  p[0] = c.b;
  p[1] = c.g;
  p[2] = c.r;
}

rgb frame_at(i32 x, i32 y) {
  const u8* p = g_frame + (y * FRAME_W + x) * 3;
  return {p[2], p[1], p[0]};
}

rgb panel_at(i32 c, i32 r) {
  const u8* p = panel_begin_read() + (r * PANEL_W + c) * 3;
  const rgb v{p[0], p[1], p[2]};
  panel_end_read();
  return v;
}

void fill(rgb c) {
  for (i32 y = 0; y < FRAME_H; ++y)
    for (i32 x = 0; x < FRAME_W; ++x) put(x, y, c);
}

// A 3 x 3 block: centre and eight equal neighbours.
void block(i32 x, i32 y, rgb centre, rgb around) {
  for (i32 dy = -1; dy <= 1; ++dy)
    for (i32 dx = -1; dx <= 1; ++dx) put(x + dx, y + dy, (dx || dy) ? around : centre);
}

struct present : ::testing::Test {
  i32 x0 = 0, y0 = 0;
  void SetUp() override {
    install_recording_services();
    clear_recorded_calls();
    g_view_x.store(0);
    g_view_y.store(0);
    g_export_active = 0;
    view_window_origin(&x0, &y0);
  }
  void TearDown() override {
    g_view_3d.store(0);
    g_view_y.store(0);
    g_export_active = 0;
    uninstall_recording_services();
  }
};

}  // namespace

TEST_F(present, TurnedViewCopiesTheWindowWithRedAndBlueSwapped) {
  for (i32 y = 0; y < FRAME_H; ++y)
    for (i32 x = 0; x < FRAME_W; ++x) put(x, y, {static_cast<u8>(x + y), static_cast<u8>(y), static_cast<u8>(x)});
  g_view_3d.store(1);
  present_frame();
  EXPECT_EQ(count_calls("blit_panel_image"), 1);
  const u8* p = panel_begin_read();
  i32 bad = 0;
  for (i32 r = 0; r < PANEL_H; ++r)
    for (i32 c = 0; c < PANEL_W; ++c) {
      const u8* q = p + (r * PANEL_W + c) * 3;
      const rgb want = frame_at(x0 + c, y0 + r);
      bad += !(rgb{q[0], q[1], q[2]} == want);
    }
  panel_end_read();
  EXPECT_EQ(bad, 0);
}

TEST_F(present, FlatViewSharpensPixelByPixel) {
  struct filter_case {
    rgb centre, around, out;
  };
  // f = 1 + 0.2 (1 - mean of the neighbours' sums / centre's sum), kept to
  // 0.5 .. 1.5; each channel times f, truncated, at most 255.
  const filter_case cases[] = {
      {{100, 100, 100}, {50, 50, 50}, {110, 110, 110}},    // f 1.1
      {{50, 50, 50}, {100, 100, 100}, {40, 40, 40}},       // f 0.8
      {{10, 10, 10}, {250, 250, 250}, {5, 5, 5}},          // f kept at 0.5
      {{200, 200, 200}, {0, 0, 0}, {240, 240, 240}},       // f 1.2
      {{250, 250, 250}, {0, 0, 0}, {255, 255, 255}},       // capped at 255
      {{0, 0, 0}, {200, 200, 200}, {0, 0, 0}},             // black stays black
      {{77, 77, 77}, {77, 77, 77}, {77, 77, 77}},          // a flat area keeps its value
      {{90, 60, 30}, {90, 60, 30}, {90, 60, 30}},          // channels keep their places
  };
  fill({128, 128, 128});
  i32 c = 10;
  for (const filter_case& k : cases) {
    block(x0 + c, y0 + 10, k.centre, k.around);
    c += 4;
  }
  // The first and the last row of the window are copied plain.
  put(x0 + 5, y0, {250, 10, 10});
  put(x0 + 5, y0 + PANEL_H - 1, {10, 250, 10});
  present_frame();
  c = 10;
  for (const filter_case& k : cases) {
    const rgb got = panel_at(c, 10);
    EXPECT_TRUE(got == k.out) << "case at column " << c << ": " << int(got.r) << "," << int(got.g) << "," << int(got.b);
    c += 4;
  }
  EXPECT_TRUE(panel_at(5, 0) == (rgb{250, 10, 10}));
  EXPECT_TRUE(panel_at(5, PANEL_H - 1) == (rgb{10, 250, 10}));

  // The export asks for the filtered pixels in the frame itself.
  g_export_active = 1;
  block(x0 + 10, y0 + 10, {100, 100, 100}, {50, 50, 50});
  present_frame();
  EXPECT_TRUE(frame_at(x0 + 10, y0 + 10) == (rgb{110, 110, 110}));
}

TEST_F(present, WindowRowsPastTheFrameRepeatItsLastRow) {
  for (i32 y = 0; y < FRAME_H; ++y)
    for (i32 x = 0; x < FRAME_W; ++x) put(x, y, {static_cast<u8>(y), static_cast<u8>(y >> 8), 7});
  g_view_y.store(300);  // the window now ends 50 rows below the frame
  view_window_origin(&x0, &y0);
  ASSERT_GT(y0 + PANEL_H, FRAME_H);
  for (u32 turned = 0; turned < 2; ++turned) {
    g_view_3d.store(turned);
    present_frame();
    EXPECT_TRUE(panel_at(20, PANEL_H - 1) == frame_at(x0 + 20, FRAME_H - 1)) << turned;
    EXPECT_TRUE(panel_at(20, FRAME_H - 1 - y0) == frame_at(x0 + 20, FRAME_H - 1)) << turned;
  }
}

// The filter pixel by pixel as its rule reads, beyond the frame's edges
// taking the nearest frame pixel; the present must give these bytes exactly
// wherever the window lies, on a noisy picture with flat patches.
rgb filtered_at(i32 x, i32 y) {
  auto at = [](i32 px, i32 py) {
    px = px < 0 ? 0 : px >= FRAME_W ? FRAME_W - 1 : px;
    py = py < 0 ? 0 : py >= FRAME_H ? FRAME_H - 1 : py;
    return frame_at(px, py);
  };
  auto sum = [](rgb p) { return static_cast<u32>(p.r) + p.g + p.b; };
  const rgb centre = at(x, y);
  const u32 c = sum(centre);
  if (c == 0) return {0, 0, 0};
  u32 around = 0;
  for (i32 dy = -1; dy <= 1; ++dy)
    for (i32 dx = -1; dx <= 1; ++dx)
      if (dx || dy) around += sum(at(x + dx, y + dy));
  double f = 1.0 + 0.2 * (1.0 - around * 0.125 / c);
  f = f < 0.5 ? 0.5 : f > 1.5 ? 1.5 : f;
  auto channel = [f](u8 v) {
    const i32 t = static_cast<i32>(v * f);
    return static_cast<u8>(t > 255 ? 255 : t);
  };
  return {channel(centre.r), channel(centre.g), channel(centre.b)};
}

TEST_F(present, FilterGivesEveryPixelOfItsRuleWhereverTheWindowLies) {
  u32 seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0xFF; };
  for (i32 y = 0; y < FRAME_H; ++y)
    for (i32 x = 0; x < FRAME_W; ++x) {
      const bool patch = ((x / 16) + (y / 16)) % 3 == 0;  // even areas, black ones among them
      const u8 v = patch ? static_cast<u8>(((x / 16) % 4) * 60) : 0;
      put(x, y, patch ? rgb{v, v, v} : rgb{static_cast<u8>(next()), static_cast<u8>(next()), static_cast<u8>(next())});
    }
  const struct {
    i32 view_x, view_y;
  } windows[] = {{0, 0}, {0, 300}, {-700, -600}, {800, 0}};
  for (const auto& w : windows) {
    g_view_x.store(static_cast<u32>(w.view_x));
    g_view_y.store(static_cast<u32>(w.view_y));
    view_window_origin(&x0, &y0);
    present_frame();
    i32 bad = 0;
    for (i32 r = 1; r + 1 < PANEL_H; ++r)
      for (i32 c = 0; c < PANEL_W; ++c) bad += !(panel_at(c, r) == filtered_at(x0 + c, y0 + r));
    EXPECT_EQ(bad, 0) << w.view_x << "," << w.view_y;
  }
  g_view_x.store(0);
}

TEST_F(present, ThePresentFillsTheBufferTheGuiIsNotReading) {
  g_view_3d.store(1);
  fill({1, 1, 1});
  present_frame();
  const u8* held = panel_begin_read();  // the GUI paints the newest buffer
  const u32 front = g_panel_front.load();
  fill({2, 2, 2});
  present_frame();
  EXPECT_NE(g_panel_front.load(), front);
  EXPECT_EQ(held[0], 1);  // the held buffer was left alone
  panel_end_read();
  EXPECT_EQ(panel_at(0, 0).r, 2);
}

namespace {

struct square : ::testing::Test {
  void SetUp() override {
    install_recording_services();
    clear_recorded_calls();
    g_image_pending.store(0);
    g_mouse_buttons.store(0);
    g_image_wait_steps = 333;
    clear_quit_request();
  }
  void TearDown() override {
    g_image_wait_steps = 333;
    uninstall_recording_services();
  }
};

}  // namespace

TEST_F(square, PostCopiesTheImageForTheGui) {
  const i32 side = static_cast<i32>(g_square_side);
  for (i32 i = 0; i < side * side; ++i) {
    g_square_rgb[i * 3] = 1;       // B
    g_square_rgb[i * 3 + 1] = 2;   // G
    g_square_rgb[i * 3 + 2] = static_cast<u8>(i);  // R
  }
  post_square_image();
  EXPECT_EQ(g_image_pending.load(), 1u);
  EXPECT_EQ(count_calls("gui_callback2 102 3"), 1);
  const i32 last = side * side - 1;
  EXPECT_EQ(g_square_gui[last * 3], static_cast<u8>(last));
  EXPECT_EQ(g_square_gui[last * 3 + 1], 2);
  EXPECT_EQ(g_square_gui[last * 3 + 2], 1);
}

TEST_F(square, WaitEndsOnlyAfterTheGuiPaintedAndButtonsAreUp) {
  g_mouse_buttons.store(1);
  std::atomic<i32> result{-1};
  std::thread engine_side([&] { result.store(show_square_image_wait(1)); });
  ASSERT_TRUE(eventually([] { return count_calls("gui_callback2 102 3") == 1; }));
  pause_ms(30);
  EXPECT_EQ(result.load(), -1);
  g_image_pending.store(0);  // the GUI's paint handler
  pause_ms(30);
  EXPECT_EQ(result.load(), -1);  // a button is still held
  g_mouse_buttons.store(0);
  engine_side.join();
  EXPECT_EQ(result.load(), IMAGE_SHOWN);
}

TEST_F(square, WaitGivesUpWithoutThePaint) {
  g_image_wait_steps = 5;
  EXPECT_EQ(show_square_image_wait(0), IMAGE_TIMED_OUT);
  EXPECT_TRUE(logged("Square image not painted"));

  g_image_wait_steps = 100000;
  engine_thread_request_quit();
  EXPECT_EQ(show_square_image_wait(0), IMAGE_QUIT);
  clear_quit_request();
}
