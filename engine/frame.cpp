#include "engine/frame.h"

#include "engine/raster/colours.h"
#include "engine/view_state.h"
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
inline const u8* frame_row(i32 y) { return g_frame + clamp_y(y) * FRAME_STRIDE; }

inline u8 clamp_byte(double v) {
  const i32 t = static_cast<i32>(v);  // truncation toward zero
  return static_cast<u8>(std::clamp(t, 0, 255));
}

inline u32 px_sum(const u8* p) { return static_cast<u32>(p[0]) + p[1] + p[2]; }

inline void copy_swapped(u8* dst, const u8* src) {
  dst[0] = src[2];
  dst[1] = src[1];
  dst[2] = src[0];
}

// One sharpened pixel (B,G,R in, R,G,B out) from its channel sum c and the
// sum of its eight neighbours' channel sums. The factor is worked out in
// doubles exactly as written, so every pixel keeps its value; the two exact
// cases skip it: a black pixel stays black, and one whose neighbours
// average its own sum has the factor 1 exactly.
inline void sharpen(u8* dst, const u8* centre, u32 c, u32 sum) {
  if (c == 0) {
    dst[0] = dst[1] = dst[2] = 0;
    return;
  }
  if (sum == 8 * c) {
    copy_swapped(dst, centre);
    return;
  }
  const double m = sum * 0.125;
  const double f = std::clamp(1.0 + 0.2 * (1.0 - m / c), 0.5, 1.5);
  dst[0] = clamp_byte(centre[2] * f);
  dst[1] = clamp_byte(centre[1] * f);
  dst[2] = clamp_byte(centre[0] * f);
}

// Beyond its edges the frame repeats its outer pixels: the window's columns
// x0 - 1 .. x0 + PANEL_W as byte offsets into a frame row, clamped.
i32 g_window_cols[PANEL_W + 2];

// Channel sums of frame rows over the window's columns; three slots, one
// per row of the filter's 3 x 3 block, tagged with their frame row.
u32 g_row_sums[3][PANEL_W + 2];
i32 g_row_sum_tag[3];

const u32* row_sums(i32 y) {
  y = clamp_y(y);
  const i32 slot = y % 3;
  u32* sums = g_row_sums[slot];
  if (g_row_sum_tag[slot] != y) {
    g_row_sum_tag[slot] = y;
    const u8* row = g_frame + y * FRAME_STRIDE;
    for (i32 k = 0; k < PANEL_W + 2; ++k) sums[k] = px_sum(row + g_window_cols[k]);
  }
  return sums;
}

void copy_window(u8* dst, bool filtered) {
  i32 x0, y0;
  view_window_origin(&x0, &y0);
  for (i32 k = 0; k < PANEL_W + 2; ++k) g_window_cols[k] = clamp_x(x0 - 1 + k) * 3;
  const i32* cols = g_window_cols + 1;  // cols[c]: the window's column c
  g_row_sum_tag[0] = g_row_sum_tag[1] = g_row_sum_tag[2] = -1;  // the frame has changed
  u32 box_cols[PANEL_W + 2];  // per column, the sum over the block's three rows
  for (i32 r = 0; r < PANEL_H; ++r) {
    const i32 y = y0 + r;
    const u8* row = frame_row(y);
    u8* out = dst + r * PANEL_STRIDE;
    if (!filtered || r == 0 || r == PANEL_H - 1) {
      for (i32 c = 0; c < PANEL_W; ++c, out += 3) copy_swapped(out, row + cols[c]);
      continue;
    }
    const u32* above = row_sums(y - 1);
    const u32* here = row_sums(y);
    const u32* below = row_sums(y + 1);
    for (i32 k = 0; k < PANEL_W + 2; ++k) box_cols[k] = above[k] + here[k] + below[k];
    for (i32 c = 0; c < PANEL_W; ++c, out += 3) {
      const u32 centre = here[c + 1];
      const u32 around = box_cols[c] + box_cols[c + 1] + box_cols[c + 2] - centre;
      sharpen(out, row + cols[c], centre, around);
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
