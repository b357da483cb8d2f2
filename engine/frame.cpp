#include "engine/frame.h"

#include "engine/raster/colours.h"
#include "engine/raster/view.h"
#include "platform/engine_lock.h"
#include "platform/engine_thread.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <algorithm>

u32 g_image_wait_steps = 333;  // about a second

namespace {

constexpr i32 FRAME_STRIDE = FRAME_W * 3;
constexpr i32 PANEL_STRIDE = PANEL_W * 3;

// How long present_frame waits for the GUI to finish painting the buffer it
// is about to overwrite, in 1 ms steps.
constexpr u32 READER_WAIT_STEPS = 50;

inline i32 clamp_x(i32 x) { return std::clamp(x, 0, FRAME_W - 1); }
inline i32 clamp_y(i32 y) { return std::clamp(y, 0, FRAME_H - 1); }
inline const u8* frame_px(i32 x, i32 y) { return g_frame + clamp_y(y) * FRAME_STRIDE + clamp_x(x) * 3; }

inline u8 clamp_byte(double v) {
  const i32 t = static_cast<i32>(v);  // truncation toward zero
  return static_cast<u8>(std::clamp(t, 0, 255));
}

inline u32 px_sum(const u8* p) { return static_cast<u32>(p[0]) + p[1] + p[2]; }

// One sharpened pixel from its centre and its eight neighbours (B,G,R),
// written as R,G,B.
void sharpen(u8* dst, const u8* centre, const u8* const around[8]) {
  const u32 c = px_sum(centre);
  if (c == 0) {
    dst[0] = dst[1] = dst[2] = 0;
    return;
  }
  u32 sum = 0;
  for (int i = 0; i < 8; ++i) sum += px_sum(around[i]);
  const double m = sum * 0.125;
  const double f = std::clamp(1.0 + 0.2 * (1.0 - m / c), 0.5, 1.5);
  dst[0] = clamp_byte(centre[2] * f);
  dst[1] = clamp_byte(centre[1] * f);
  dst[2] = clamp_byte(centre[0] * f);
}

inline void copy_swapped(u8* dst, const u8* src) {
  dst[0] = src[2];
  dst[1] = src[1];
  dst[2] = src[0];
}

void copy_window(u8* dst, bool filtered) {
  i32 x0, y0;
  view_window_origin(&x0, &y0);
  for (i32 r = 0; r < PANEL_H; ++r) {
    const i32 y = y0 + r;
    const bool plain_row = !filtered || r == 0 || r == PANEL_H - 1;
    u8* out = dst + r * PANEL_STRIDE;
    for (i32 c = 0; c < PANEL_W; ++c, out += 3) {
      const i32 x = x0 + c;
      const u8* centre = frame_px(x, y);
      if (plain_row) {
        copy_swapped(out, centre);
        continue;
      }
      const u8* const around[8] = {frame_px(x - 1, y - 1), frame_px(x, y - 1), frame_px(x + 1, y - 1),
                                   frame_px(x - 1, y),     frame_px(x + 1, y),     frame_px(x - 1, y + 1),
                                   frame_px(x, y + 1),     frame_px(x + 1, y + 1)};
      sharpen(out, centre, around);
    }
  }
}

// The export's picture is cut from g_frame, so it gets the filtered pixels.
void write_window_back(const u8* src) {
  i32 x0, y0;
  view_window_origin(&x0, &y0);
  for (i32 r = 0; r < PANEL_H; ++r) {
    const i32 y = y0 + r;
    if (y < 0 || y >= FRAME_H) continue;
    for (i32 c = 0; c < PANEL_W; ++c) {
      const i32 x = x0 + c;
      if (x < 0 || x >= FRAME_W) continue;
      copy_swapped(g_frame + y * FRAME_STRIDE + x * 3, src + r * PANEL_STRIDE + c * 3);
    }
  }
}

// Sleeps in 3 ms steps while cond holds; false when it gave up (steps ran
// out or the engine is quitting).
template <typename Cond>
i32 wait_while(Cond cond, u32 steps) {
  for (u32 i = 0; cond(); ++i) {
    if (engine_quit_requested()) return IMAGE_QUIT;
    if (i >= steps) return IMAGE_TIMED_OUT;
    engine_sleep_unlocked(3);
  }
  return IMAGE_SHOWN;
}

}  // namespace

void view_window_origin(i32* x, i32* y) {
  const i32 n = g_grid_px;
  *x = 685 + word_i32(g_view_x) - n;
  *y = 535 + word_i32(g_view_y) - n;
}

void present_frame() {
  g_frame_counter.fetch_add(1);
  const u32 target = 1 - (g_panel_front.load(std::memory_order_acquire) & 1);
  for (u32 i = 0; i < READER_WAIT_STEPS && g_panel_reading.load() == target + 1; ++i) engine_sleep_unlocked(1);
  const bool flat = g_view_3d.load() == 0;
  copy_window(g_panel_rgb[target], flat);
  if (flat && g_export_active) write_window_back(g_panel_rgb[target]);
  g_panel_front.store(target, std::memory_order_release);
  blit_panel_image();
}

const u8* panel_begin_read() {
  for (;;) {
    const u32 r = g_panel_front.load() & 1;
    g_panel_reading.store(r + 1);
    if ((g_panel_front.load() & 1) == r) return g_panel_rgb[r];
  }
}

void panel_end_read() { g_panel_reading.store(0); }

void post_square_image() {
  g_frame_counter.fetch_add(1);
  const i32 side = std::min(static_cast<i32>(g_square_side), SQUARE_MAX);
  const i32 bytes = side * side * 3;
  for (i32 i = 0; i < bytes; i += 3) copy_swapped(g_square_gui + i, g_square_rgb + i);
  g_image_pending.store(1, std::memory_order_release);
  gui_callback2(GUI_EVT_SQUARE_IMAGE, 3);
}

i32 show_square_image_wait(u32 wait_buttons) {
  g_image_pending.store(1);
  post_square_image();
  i32 r = wait_while([] { return g_image_pending.load(std::memory_order_acquire) != 0; }, g_image_wait_steps);
  if (r == IMAGE_TIMED_OUT) log_msg("Square image not painted\n", LOG_FAULT);
  if (r != IMAGE_QUIT && wait_buttons) {
    const i32 b = wait_while([] { return g_mouse_buttons.load() != 0; }, g_image_wait_steps * 10);
    if (b == IMAGE_QUIT) r = IMAGE_QUIT;
  }
  return r;
}
