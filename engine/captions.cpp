// The caption lines: path count and path caption as text, and the sets
// caption drawn as four mini-grids into the draw target.
#include "engine/captions.h"

#include "engine/raster/fonts.h"
#include "engine/raster/pixels.h"
#include "model/grid.h"
#include "model/path_words.h"
#include "model/set_names.h"
#include "model/settings.h"
#include "platform/words.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

char g_captions[NCAPTIONS][CAPTION_SIZE];

namespace {


// The sets of the last path caption, for the sets caption.
constexpr int CAPTION_SETS_MAX = 160;
u32 g_caption_sets[CAPTION_SETS_MAX];
i32 g_caption_nsets;

// Appends formatted text to a caption line, never past its end.
void caption_append(char* line, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void caption_append(char* line, const char* fmt, ...) {
  size_t len = std::strlen(line);
  if (len + 1 >= CAPTION_SIZE) return;
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(line + len, CAPTION_SIZE - len, fmt, ap);
  va_end(ap);
}

void caption_set_list(char* line, const u32* sets, i32 n, bool links) {
  i32 last = -1;
  for (i32 i = 0; i < n; ++i)
    if (((sets[i] & SET_LINK_FLAG) != 0) == links) last = i;
  for (i32 i = 0; i < n; ++i) {
    if (((sets[i] & SET_LINK_FLAG) != 0) != links) continue;
    caption_append(line, "%s%c", set_name(static_cast<i32>(sets[i])), i == last ? ' ' : '-');
  }
}

}  // namespace

void clear_captions() {
  std::memset(g_captions, 0, sizeof(g_captions));
  std::snprintf(g_captions[0], CAPTION_SIZE, "No paths");
}

void path_count_caption() {
  if (g_options & OPT_COMPACT) std::snprintf(g_captions[0], CAPTION_SIZE, "%d", static_cast<int>(g_npaths));
  else std::snprintf(g_captions[0], CAPTION_SIZE, "Paths %d", static_cast<int>(g_npaths));
}

void draw_path_caption(i32 path, const u32* sets, i32 n) {
  if (n < 0 || !sets) n = 0;
  if (n > CAPTION_SETS_MAX) n = CAPTION_SETS_MAX;
  if (n) std::memcpy(g_caption_sets, sets, static_cast<size_t>(n) * sizeof(u32));
  g_caption_nsets = n;

  if (g_options & OPT_COMPACT) std::snprintf(g_captions[0], CAPTION_SIZE, "%d/%d", path + 1, static_cast<int>(g_npaths));
  else std::snprintf(g_captions[0], CAPTION_SIZE, "Path %d/%d", path + 1, static_cast<int>(g_npaths));

  i32 truths = 0, links = 0;
  for (i32 i = 0; i < n; ++i) (sets[i] & SET_LINK_FLAG) ? ++links : ++truths;
  char* line = g_captions[1];
  line[0] = 0;
  caption_append(line, "T%d = ", truths);
  caption_set_list(line, sets, n, false);
  if (links) {
    caption_append(line, "  L%d = ", links);
    caption_set_list(line, sets, n, true);
  }
  std::snprintf(g_captions[2], CAPTION_SIZE, "%s", g_stop_search.load() ? "" : "Running...");
}

void draw_sets_caption(i32 x, i32 y) {
  static constexpr char titles[4][10] = {"Rows RN", "Cols CN", "Cells CR", "Boxes BN"};
  constexpr i32 step = 7, side = 63, gap = 26;
  draw_string(x, y, "Sets", 0x000000, COLOUR_CLEAR, 1);
  for (int kind = 0; kind < 4; ++kind) {
    i32 top = y + 20 + kind * (side + gap);
    draw_string(x, top, titles[kind], 0x000000, COLOUR_CLEAR, 0);
    i32 gy = top + 10;
    fill_rect(x, gy, x + side, gy + side, 0xFFFFFF);
    for (i32 k = 0; k < g_caption_nsets; ++k) {
      u32 set = g_caption_sets[k] & ~SET_LINK_FLAG;
      if (set / 81 != static_cast<u32>(kind)) continue;
      i32 a = static_cast<i32>(set % 81) / 9, b = static_cast<i32>(set % 9);
      u32 colour = (g_caption_sets[k] & SET_LINK_FLAG) ? 0x4080F0 : 0xF04080;
      fill_rect(x + b * step + 1, gy + a * step + 1, x + b * step + step - 1, gy + a * step + step - 1, colour);
    }
    for (i32 i = 0; i <= 9; ++i) {
      u32 colour = (i % 3 == 0) ? 0x404040 : 0xC0C0C0;
      draw_line(g_draw_target, x + i * step, gy, x + i * step, gy + side, g_draw_width, colour);
      draw_line(g_draw_target, x, gy + i * step, x + side, gy + i * step, g_draw_width, colour);
    }
  }
}
