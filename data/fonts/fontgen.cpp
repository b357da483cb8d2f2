// Renders the renderer's seven bitmap fonts from DejaVu fonts with FreeType
// and writes them as .sfo files: a 128-byte header, then every glyph as
// `height` rows of `width` bytes (7 ink, 0 paper, 8 end of row). Each row
// ends with an 8 at the glyph's advance, so the fonts space proportionally.
//
// Usage: kemra_fontgen <output dir> <DejaVu font dir>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct font_spec {
  char name[16];
  int width, height, count;
  char face[32];
};

// Names, cells and glyph counts as the renderer's font table has them.
const font_spec FONTS[7] = {
    {"pc6x8.sfo", 8, 8, 256, "DejaVuSansMono.ttf"},
    {"pc8x16.sfo", 8, 16, 256, "DejaVuSansMono.ttf"},
    {"helv15.sfo", 16, 16, 128, "DejaVuSans.ttf"},
    {"xm8x16b.sfo", 8, 16, 256, "DejaVuSansMono-Bold.ttf"},
    {"helv29b.sfo", 22, 29, 128, "DejaVuSans-Bold.ttf"},
    {"helv22b.sfo", 16, 22, 128, "DejaVuSans-Bold.ttf"},
    {"cour20b.sfo", 16, 20, 128, "DejaVuSansMono-Bold.ttf"},
};

// The PC character set (code page 437) as Unicode, for the 256-glyph fonts;
// the 128-glyph fonts use ASCII and leave the control codes blank.
const uint16_t CP437[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640,
    0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193,
    0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026,
    0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033,
    0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x0040,
    0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D,
    0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A,
    0x005B, 0x005C, 0x005D, 0x005E, 0x005F, 0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074,
    0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC,
    0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4,
    0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF,
    0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
    0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C,
    0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584,
    0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398,
    0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7,
    0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

uint32_t code_point(const font_spec& f, int code) {
  if (f.count == 256) return CP437[code];
  return code >= 32 && code < 127 ? static_cast<uint32_t>(code) : 0;
}

struct rendered {
  std::vector<uint8_t> ink;  // width x height, 1 = ink
  int advance;
};

// Loads and renders one character in monochrome with hinting; false when
// the face has no glyph for it.
bool load_mono(FT_Face face, uint32_t cp) {
  FT_UInt index = FT_Get_Char_Index(face, cp);
  if (index == 0) return false;
  return FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0 &&
         face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
}

// Characters that must fit a cell whole. In the tiny cells only digits and
// letters without descenders must; the rest may lose a row.
bool must_fit(const font_spec& f, uint32_t cp) {
  if (f.height > 8) return cp > 32 && cp < 127;
  bool alnum = (cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z');
  return alnum && !std::strchr("gjpqyQ", static_cast<int>(cp));
}

// The rows above and below the baseline that the glyphs which must fit
// need at a pixel size.
void ascii_extent(FT_Face face, const font_spec& f, int* above, int* below) {
  *above = *below = 0;
  for (uint32_t cp = 33; cp < 127; ++cp) {
    if (!must_fit(f, cp) || !load_mono(face, cp)) continue;
    FT_GlyphSlot g = face->glyph;
    if (g->bitmap_top > *above) *above = g->bitmap_top;
    int b = static_cast<int>(g->bitmap.rows) - g->bitmap_top;
    if (b > *below) *below = b;
  }
}

bool ink_at(const FT_Bitmap& bm, int x, int y) {
  return (bm.buffer[y * bm.pitch + x / 8] >> (7 - x % 8)) & 1;
}

// Renders one glyph into a cell, with the baseline at row `baseline`.
// Glyphs wider than the cell are narrowed with a horizontal scale until
// their ink and their advance fit.
rendered render_glyph(FT_Face face, const font_spec& f, int baseline, uint32_t cp, int space_advance) {
  rendered out{std::vector<uint8_t>(static_cast<size_t>(f.width * f.height), 0), space_advance};
  if (cp == 0 || cp == 0x20 || cp == 0xA0) return out;
  for (int scale = 100; scale >= 40; scale -= 5) {
    FT_Matrix m{scale * 0x10000 / 100, 0, 0, 0x10000};
    FT_Set_Transform(face, &m, nullptr);
    bool loaded = load_mono(face, cp);
    FT_Set_Transform(face, nullptr, nullptr);
    if (!loaded) return out;
    FT_GlyphSlot g = face->glyph;
    int left = g->bitmap_left < 0 ? 0 : g->bitmap_left;
    int right = left + static_cast<int>(g->bitmap.width);
    int advance = static_cast<int>((g->advance.x + 32) >> 6);
    if (advance < right) advance = right;
    if (advance > f.width && right <= f.width) advance = f.width;
    if (right > f.width && scale > 40) continue;
    std::fill(out.ink.begin(), out.ink.end(), 0);
    for (int y = 0; y < static_cast<int>(g->bitmap.rows); ++y) {
      int row = baseline - g->bitmap_top + y;
      if (row < 0 || row >= f.height) continue;
      for (int x = 0; x < static_cast<int>(g->bitmap.width); ++x)
        if (left + x < f.width && ink_at(g->bitmap, x, y)) out.ink[static_cast<size_t>(row * f.width + left + x)] = 1;
    }
    out.advance = advance > f.width ? f.width : advance;
    return out;
  }
  return out;
}

// The largest pixel size at which the printable ASCII glyphs fit the cell's
// height; returns it and the baseline row.
int choose_size(FT_Face face, const font_spec& f, int* baseline) {
  for (int px = f.height * 2; px >= 4; --px) {
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
    int above, below;
    ascii_extent(face, f, &above, &below);
    if (f.height <= 8 && below < 1) below = 1;  // a row for the descenders
    if (above + below <= f.height) {
      *baseline = above + (f.height - above - below) / 2;
      return px;
    }
  }
  *baseline = f.height - 1;
  return 4;
}

bool write_font(const std::string& path, const font_spec& f, const std::vector<uint8_t>& glyphs) {
  uint8_t header[128] = {'K', 'S', 'F', 'O'};
  header[4] = static_cast<uint8_t>(f.width);
  header[6] = static_cast<uint8_t>(f.height);
  header[8] = static_cast<uint8_t>(f.count & 0xFF);
  header[9] = static_cast<uint8_t>(f.count >> 8);
  std::memcpy(header + 12, f.name, std::strlen(f.name));
  std::string tmp = path + ".tmp";
  FILE* fp = std::fopen(tmp.c_str(), "wb");
  if (!fp) return false;
  bool ok = std::fwrite(header, 1, sizeof(header), fp) == sizeof(header) &&
            std::fwrite(glyphs.data(), 1, glyphs.size(), fp) == glyphs.size();
  ok = std::fclose(fp) == 0 && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kemra_fontgen <output dir> <DejaVu font dir>\n");
    return 2;
  }
  FT_Library lib;
  if (FT_Init_FreeType(&lib) != 0) {
    std::fprintf(stderr, "kemra_fontgen: FreeType did not start\n");
    return 1;
  }
  int status = 0;
  for (const font_spec& f : FONTS) {
    std::string face_path = std::string(argv[2]) + "/" + f.face;
    FT_Face face;
    if (FT_New_Face(lib, face_path.c_str(), 0, &face) != 0) {
      std::fprintf(stderr, "kemra_fontgen: cannot open %s\n", face_path.c_str());
      status = 1;
      continue;
    }
    int baseline;
    int px = choose_size(face, f, &baseline);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
    int space_advance = 0;
    if (load_mono(face, ' ')) space_advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    if (space_advance > f.width) space_advance = f.width;

    std::vector<uint8_t> glyphs(static_cast<size_t>(f.count * f.height * f.width), 0);
    for (int code = 0; code < f.count; ++code) {
      rendered r = render_glyph(face, f, baseline, code_point(f, code), space_advance);
      uint8_t* g = glyphs.data() + static_cast<size_t>(code * f.height * f.width);
      for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
          uint8_t v = r.ink[static_cast<size_t>(y * f.width + x)] ? 7 : 0;
          if (x == r.advance) v = 8;  // the rest of the row is not part of the glyph
          g[y * f.width + x] = x > r.advance ? 0 : v;
        }
    }
    FT_Done_Face(face);
    std::string out = std::string(argv[1]) + "/" + f.name;
    if (!write_font(out, f, glyphs)) {
      std::fprintf(stderr, "kemra_fontgen: cannot write %s\n", out.c_str());
      status = 1;
    }
  }
  FT_Done_FreeType(lib);
  return status;
}
