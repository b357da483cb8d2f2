/*
 * Loads bitmap fonts into one static store and draws text and candidate markers with them.
 * load_fonts_from fills the store in table order, and glyph_pass, which every draw function here
 * ends in, reads glyphs from it through g_font_glyphs. A glyph has one byte a pixel, saying ink,
 * paper or end of row, and the draw functions differ in their passes and in the box they put
 * underneath. Fonts must be loaded before text is drawn; a font that fails to load draws as blank
 * paper.
 */
#include "engine/raster/fonts.h"

#include "engine/raster/pixels.h"
#include "engine/view_state.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/window_services.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// A font's index here is the number the draw functions take, and the order also fixes its place in
// the store. A new entry needs a matching pointer in g_font_glyphs.
constexpr font_desc g_fonts[NFONTS] = {
    {"pc6x8.sfo", 8, 8, 256, 0},     {"pc8x16.sfo", 8, 16, 256, 0},  {"helv15.sfo", 16, 16, 128, 0},
    {"xm8x16b.sfo", 8, 16, 256, 0},  {"helv29b.sfo", 22, 29, 128, 0}, {"helv22b.sfo", 16, 22, 128, 0},
    {"cour20b.sfo", 16, 20, 128, 0},
};

namespace {

constexpr u32 fonts_total() {
  u32 total = 0;
  for (const font_desc& f : g_fonts) total += font_bytes(f);
  return total;
}
// Changing the table means changing this sum: 16384 + 3 * 32768 + 81664 + 45056 + 40960.
static_assert(fonts_total() == 282368, "the font table's glyph bytes");
static_assert(fonts_total() <= GLYPH_STORE_BYTES, "the fonts fit the glyph store");

u8 g_glyph_store[GLYPH_STORE_BYTES];

// The sum of the fonts before f: font 1 starts at 16384 and font 2 at 16384 + 32768 = 49152.
constexpr u32 font_offset(int f) {
  u32 off = 0;
  for (int i = 0; i < f; ++i) off += font_bytes(g_fonts[i]);
  return off;
}

inline bool font_ok(i32 font) { return font >= 0 && font < NFONTS; }

// The bytes of a font that the file must hold; 0 when it cannot be opened.
bool font_file_whole(const char* path, const font_desc& f) {
  const int fd = file_open_read(path);
  if (fd < 0) return false;
  const i64 size = file_size(fd);
  file_close(fd);
  // Only the length is judged, not the contents. A negative size fails the comparison too.
  return size >= static_cast<i64>(FONT_HEADER_BYTES) + static_cast<i64>(font_bytes(f));
}

// Ink only leaves the pixels between the strokes as they are, for glyphs laid over a shadow or
// box.
enum pass_mode { PASS_INK_AND_PAPER, PASS_INK_ONLY };

// Draws one glyph; returns its advance (the widest extent of the rows drawn).
// Rows above the top of the target are skipped and do not count.
i32 glyph_pass(u32 code, i32 x, i32 y, u32 ink, u32 paper, i32 font, pass_mode mode) {
  if (!font_ok(font)) return 0;
  const font_desc& f = g_fonts[font];
  // A code the font lacks draws nothing and advances by 0, such as 200 in a font of 128 glyphs.
  if (code >= static_cast<u32>(f.count)) return 0;
  const u8* g = g_font_glyphs[font] + code * static_cast<u32>(f.height) * static_cast<u32>(f.width);
  bool draw_paper = mode == PASS_INK_AND_PAPER && paper != COLOUR_CLEAR;
  i32 advance = 0;
  for (i32 r = 0; r < f.height; ++r, g += f.width) {
    if (y + r < 0) continue;
    i32 c = 0;
    for (; c < f.width; ++c) {
      u8 b = g[c];
      // The end byte makes widths proportional: if the longest row of a 16-wide glyph ends at
      // column 7, the advance is 7.
      if (b == GLYPH_END) break;
      if (b == GLYPH_INK) put_pixel(x + c, y + r, ink);
      else if (b == GLYPH_PAPER && draw_paper) put_pixel(x + c, y + r, paper);
    }
    if (c > advance) advance = c;
  }
  return advance;
}

}  // namespace

u8* g_font_glyphs[NFONTS] = {
    g_glyph_store + font_offset(0), g_glyph_store + font_offset(1), g_glyph_store + font_offset(2),
    g_glyph_store + font_offset(3), g_glyph_store + font_offset(4), g_glyph_store + font_offset(5),
    g_glyph_store + font_offset(6),
};

i32 load_fonts() { return load_fonts_from("gfonts"); }

i32 load_fonts_from(const char* dir) {
  i32 failed = 0;
  u8* cursor = g_glyph_store;
  for (int f = 0; f < NFONTS; ++f) {
    u32 need = font_bytes(g_fonts[f]);
    g_font_glyphs[f] = cursor;
    // Paper is not an end byte, so glyphs of a missing font are blank but keep their full width.
    std::memset(cursor, GLYPH_PAPER, need);
    cursor += need;

    char path[4096];
    int fd = path_join(path, sizeof(path), dir, g_fonts[f].name) == 0 ? file_open_read(path) : -1;
    if (fd < 0) {
      log_printf(LOG_FAULT, "loadfont:can't open file %s\n", path);
      ++failed;
      continue;
    }
    i64 size = file_size(fd);
    i64 avail = size - static_cast<i64>(FONT_HEADER_BYTES);
    // Capped at the font's size, and 0 when the file is no longer than its header. With 10000 of
    // 16384 bytes present, the last 6384 stay paper.
    u32 have = avail <= 0 ? 0 : (avail < need ? static_cast<u32>(avail) : need);
    // A failed read may have left part of its data, so the whole font is reset to paper below.
    if (have && file_read_at(fd, FONT_HEADER_BYTES, g_font_glyphs[f], have) != 0) have = 0;
    file_close(fd);
    if (have < need) {
      // Whatever was not read stays paper.
      std::memset(g_font_glyphs[f] + have, GLYPH_PAPER, need - have);
      log_printf(LOG_FAULT, "loadfont:%s is short\n", g_fonts[f].name);
      ++failed;
    }
  }
  return failed;
}

i32 find_missing_fonts(const char* dir, char* names, size_t cap) {
  // With cap 0 the names are never touched and only the count is returned.
  if (cap) names[0] = '\0';
  i32 missing = 0;
  size_t used = 0;
  for (const font_desc& f : g_fonts) {
    char path[4096];
    if (path_join(path, sizeof(path), dir, f.name) == 0 && font_file_whole(path, f)) continue;
    ++missing;
    if (!cap) continue;
    const int n = std::snprintf(names + used, cap - used, "%s%s", missing > 1 ? ", " : "", f.name);
    // snprintf returns the length it wanted, not what fitted. The limit of cap - 1 keeps the
    // remaining size at least 1, so later names cannot write past the end.
    if (n > 0) used = std::min(cap - 1, used + static_cast<size_t>(n));
  }
  return missing;
}

i32 draw_char(u32 code, i32 x, i32 y, u32 ink, u32 paper, i32 font) {
  return glyph_pass(code, x, y, ink, paper, font, PASS_INK_AND_PAPER);
}

i32 draw_string(i32 x, i32 y, const char* text, u32 ink, u32 paper, i32 font) {
  i32 x0 = x;
  // Read as unsigned, so bytes from 0x80 up become codes 128 to 255, not huge values from sign
  // extension.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
    x += glyph_pass(*p, x, y, ink, paper, font, PASS_INK_AND_PAPER);
  return x - x0;
}

i32 draw_string_vertical(i32 x, i32 y, const char* text, u32 ink, u32 paper, i32 font) {
  // Checked here as well as in glyph_pass because the font's height is read below. Each character
  // moves down by that height, even one the font lacks.
  if (!font_ok(font)) return 0;
  i32 y0 = y;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    glyph_pass(*p, x, y, ink, paper, font, PASS_INK_AND_PAPER);
    y += g_fonts[font].height;
  }
  return y - y0;
}

i32 draw_char_highlight(u32 code, i32 x, i32 y, u32 ink, u32 shadow, u32 paper, i32 font) {
  // The shadow goes down first, one pixel right and one pixel below. The ink pass then leaves out
  // paper, which would erase the shadow; the shadow's extra column is not in the advance.
  glyph_pass(code, x + 1, y, shadow, paper, font, PASS_INK_AND_PAPER);
  glyph_pass(code, x, y + 1, shadow, paper, font, PASS_INK_AND_PAPER);
  return glyph_pass(code, x, y, ink, paper, font, PASS_INK_ONLY);
}

i32 draw_candidate_marker_a(u32 code, i32 x, i32 y, u32 ink, u32 box, u32, i32 font) {
  // The glyph sits one pixel higher than in the other markers. The unnamed colour is ignored,
  // since the box serves as the background.
  if (g_cell_size == 9) draw_rounded_box_flat(x - 3, y + 1, x + 9, y + 13, box);
  else draw_rounded_box(x - 3, y + 1, x + 9, y + 13, box);
  return glyph_pass(code, x, y - 1, ink, COLOUR_CLEAR, font, PASS_INK_ONLY);
}

i32 draw_candidate_marker_b(u32 code, i32 x, i32 y, u32 ink, u32 box, u32, i32 font) {
  draw_rounded_box_tall(x - 3, y + 1, x + 9, y + 13, box);
  return glyph_pass(code, x, y, ink, COLOUR_CLEAR, font, PASS_INK_ONLY);
}

namespace {

// Two offset frames, then the box over them: the first frame's left and top
// edges and the second's right and bottom edges stay as the rims.
i32 framed_marker(u32 code, i32 x, i32 y, u32 ink, u32 box, i32 font, u32 first, u32 second) {
  // The frames' top edges are held at row 0 when the marker starts above the target.
  draw_rect(x - 4, y < 0 ? 0 : y, x + 8, y + 12, first);
  draw_rect(x - 2, y + 2 < 0 ? 0 : y + 2, x + 10, y + 14, second);
  fill_rect(x - 3, y + 1, x + 9, y + 13, box);
  return glyph_pass(code, x, y, ink, COLOUR_CLEAR, font, PASS_INK_ONLY);
}

}  // namespace

i32 draw_candidate_marker_c(u32 code, i32 x, i32 y, u32 ink, u32 box, u32, i32 font) {
  // A dark upper left rim and a white lower right one make the box look sunken;
  // draw_candidate_marker_d swaps them, so its box looks raised.
  return framed_marker(code, x, y, ink, box, font, 0x000003, COLOUR_WHITE);
}

i32 draw_candidate_marker_d(u32 code, i32 x, i32 y, u32 ink, u32 box, u32, i32 font) {
  return framed_marker(code, x, y, ink, box, font, COLOUR_WHITE, 0x000003);
}
