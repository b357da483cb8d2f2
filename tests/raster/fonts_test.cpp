#include "engine/raster/fonts.h"
#include "engine/raster/pixels.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tests/raster/raster_support.h"
#include "tests/support/recording_services.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

constexpr u32 INK = 0x112233;
constexpr u32 TEST_PAPER = 0x445566;
const std::map<u32, char> LEGEND = {{INK, '#'}, {TEST_PAPER, '-'}};

// Writes a tiny glyph into font 0 (8 x 8): rows of text where '#' is ink,
// '-' paper, '|' the end of the row and ' ' a byte that draws nothing.
void set_glyph(u32 code, const std::vector<std::string>& rows) {
  u8* g = g_font_glyphs[0] + code * 64;
  std::memset(g, 3, 64);
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) {
      char ch = rows[r][c];
      g[r * 8 + c] = ch == '#' ? GLYPH_INK : ch == '-' ? GLYPH_PAPER : ch == '|' ? GLYPH_END : 3;
    }
}

class Fonts : public ::testing::Test {
 protected:
  void SetUp() override {
    install_recording_services();
    clear_recorded_calls();
    for (u32 code : {'A', 'B', 'E'}) set_glyph(code, std::vector<std::string>(8, "|"));
    set_glyph('A', {"-##-|", "#--#|", "####|", "#--#|", "|", "|", "|", "|"});
    set_glyph('B', {"##|", "-#-#|", "|", "|", "|", "|", "|", "|"});
  }
  void TearDown() override { uninstall_recording_services(); }
};

}  // namespace

TEST_F(Fonts, GlyphInkPaperAndAdvance) {
  small_buffer b(8, 6);
  b.select();
  EXPECT_EQ(draw_char('A', 1, 1, INK, TEST_PAPER, 0), 4);
  std::vector<std::string> want = {"........", ".-##-...", ".#--#...", ".####...", ".#--#...", "........"};
  EXPECT_EQ(b.text(LEGEND), want);
}

TEST_F(Fonts, TransparentPaperDrawsInkOnly) {
  small_buffer b(6, 5);
  b.select();
  EXPECT_EQ(draw_char('A', 0, 0, INK, COLOUR_CLEAR, 0), 4);
  std::vector<std::string> want = {".##...", "#..#..", "####..", "#..#..", "......"};
  EXPECT_EQ(b.text(LEGEND), want);
}

TEST_F(Fonts, AdvanceComesFromTheRowsDrawn) {
  small_buffer b(8, 4);
  b.select();
  struct {
    u32 code;
    i32 y;
    i32 advance;
  } cases[] = {
      {'E', 0, 0},   // every row ends at once: nothing drawn
      {'B', 0, 4},   // the widest row counts
      {'B', -1, 4},  // the first row is above the target and does not count
      {'A', -3, 4},
      {'B', -2, 0},  // only empty rows are left
  };
  for (const auto& c : cases) EXPECT_EQ(draw_char(c.code, 0, c.y, INK, TEST_PAPER, 0), c.advance) << c.code << " " << c.y;
}

TEST_F(Fonts, CodesBeyondTheFontDrawNothing) {
  small_buffer b(20, 20);
  b.select();
  EXPECT_EQ(draw_char(128, 0, 0, INK, TEST_PAPER, 2), 0);  // font 2 has 128 glyphs
  EXPECT_EQ(draw_char(0xFFFFFFFFu, 0, 0, INK, TEST_PAPER, 0), 0);
  EXPECT_EQ(draw_char('A', 0, 0, INK, TEST_PAPER, 7), 0);  // no such font
  EXPECT_EQ(draw_string(0, 0, "\xC8\xFF", INK, TEST_PAPER, 2), 0);
  EXPECT_EQ(b.text(LEGEND), std::vector<std::string>(20, std::string(20, '.')));
}

TEST_F(Fonts, StringsAdvanceGlyphByGlyph) {
  small_buffer b(12, 3);
  b.select();
  EXPECT_EQ(draw_string(0, 0, "", INK, TEST_PAPER, 0), 0);
  EXPECT_EQ(draw_string(1, 0, "BAB", INK, COLOUR_CLEAR, 0), 12);
  EXPECT_EQ(b.text(LEGEND)[0], ".##...##.##.");
  EXPECT_EQ(draw_string_vertical(0, 0, "AB", INK, TEST_PAPER, 0), 16);
}

TEST_F(Fonts, GlyphsClipAtEveryEdge) {
  small_buffer b(3, 3);
  b.select();
  for (i32 x = -5; x <= 4; ++x)
    for (i32 y = -5; y <= 4; ++y) {
      draw_char('A', x, y, INK, TEST_PAPER, 0);
      draw_candidate_marker_a('A', x, y, INK, TEST_PAPER, 0, 0);
      draw_candidate_marker_b('A', x, y, INK, TEST_PAPER, 0, 0);
      draw_candidate_marker_c('A', x, y, INK, TEST_PAPER, 0, 0);
      draw_char_highlight('A', x, y, INK, TEST_PAPER, TEST_PAPER, 0);
    }
  SUCCEED();  // AddressSanitizer watches the writes
}

TEST_F(Fonts, FramedMarkerKeepsItsRims) {
  small_buffer b(18, 18);
  b.select();
  EXPECT_EQ(draw_candidate_marker_c('B', 5, 2, INK, TEST_PAPER, 0, 0), 4);
  EXPECT_EQ(b.at(1, 5), 0x000003u);        // left rim, the first frame
  EXPECT_EQ(b.at(4, 2), 0x000003u);        // top rim
  EXPECT_EQ(b.at(15, 8), COLOUR_WHITE);    // right rim, the second frame
  EXPECT_EQ(b.at(8, 16), COLOUR_WHITE);    // bottom rim
  EXPECT_EQ(b.at(5, 2), INK);              // the glyph over the box
  EXPECT_EQ(b.at(2, 3), TEST_PAPER);            // the box itself
}

TEST(FontFiles, MissingAndShortFilesAreFaultsAndCreateNothing) {
  install_recording_services();
  char dir[] = "/tmp/kemra_fontsXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  clear_recorded_calls();
  EXPECT_EQ(load_fonts_from(dir), NFONTS);
  EXPECT_EQ(logged_with_style(3).size(), static_cast<size_t>(NFONTS));
  char path[512];
  for (const font_desc& f : g_fonts) {
    path_join(path, sizeof(path), dir, f.name);
    EXPECT_TRUE(logged(std::string("loadfont:can't open file ") + path + "\n")) << f.name;
  }
  path_join(path, sizeof(path), dir, g_fonts[0].name);
  EXPECT_FALSE(file_exists(path));  // a read never creates the file

  // A whole font and a short one: the short one keeps what it has, the rest
  // is paper.
  std::vector<u8> whole(FONT_HEADER_BYTES + font_bytes(g_fonts[0]), GLYPH_INK);
  ASSERT_EQ(file_write_whole(path, whole.data(), whole.size()), 0);
  path_join(path, sizeof(path), dir, g_fonts[1].name);
  ASSERT_EQ(file_write_whole(path, whole.data(), FONT_HEADER_BYTES + 10), 0);
  clear_recorded_calls();
  EXPECT_EQ(load_fonts_from(dir), NFONTS - 1);
  EXPECT_EQ(g_font_glyphs[0][font_bytes(g_fonts[0]) - 1], GLYPH_INK);
  EXPECT_EQ(g_font_glyphs[1][9], GLYPH_INK);
  EXPECT_EQ(g_font_glyphs[1][10], GLYPH_PAPER);
  EXPECT_TRUE(logged("loadfont:pc8x16.sfo is short\n"));
  std::string cmd = std::string("rm -rf ") + dir;
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  uninstall_recording_services();
}

TEST(FontFiles, MissingAndShortFilesAreNamed) {
  char dir[] = "/tmp/kemra_fontsXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  char names[512];
  EXPECT_EQ(find_missing_fonts(dir, names, sizeof(names)), NFONTS);
  EXPECT_STREQ(names,
               "pc6x8.sfo, pc8x16.sfo, helv15.sfo, xm8x16b.sfo, helv29b.sfo, helv22b.sfo, cour20b.sfo");
  // Every font whole but the third, which is one byte short.
  char path[512];
  for (int f = 0; f < NFONTS; ++f) {
    std::vector<u8> bytes(FONT_HEADER_BYTES + font_bytes(g_fonts[f]) - (f == 2 ? 1 : 0), GLYPH_PAPER);
    path_join(path, sizeof(path), dir, g_fonts[f].name);
    ASSERT_EQ(file_write_whole(path, bytes.data(), bytes.size()), 0);
  }
  EXPECT_EQ(find_missing_fonts(dir, names, sizeof(names)), 1);
  EXPECT_STREQ(names, "helv15.sfo");
  // A short buffer is cut, never overrun.
  path_join(path, sizeof(path), dir, g_fonts[0].name);
  ASSERT_EQ(file_remove(path), 0);
  char small[8];
  EXPECT_EQ(find_missing_fonts(dir, small, sizeof(small)), 2);
  EXPECT_STREQ(small, "pc6x8.s");
  std::string cmd = std::string("rm -rf ") + dir;
  EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST(FontFiles, TheBuiltFontsLoadWhole) {
  char dir[600];
  path_join(dir, sizeof(dir), KEMRA_HOME_DIR, "gfonts");
  if (!dir_exists(dir)) GTEST_SKIP() << "the home directory's fonts are not built";
  EXPECT_EQ(load_fonts_from(dir), 0);
  small_buffer b(40, 20);
  b.select();
  EXPECT_GT(draw_string(0, 0, "R15", INK, COLOUR_CLEAR, 1), 12);
}
