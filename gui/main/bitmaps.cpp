// Pictures are masked by colour, never by palette index: GTK bitmaps keep no
// palette. The generator draws '$' pictures on RGB (64, 128, 192) and the
// others on RGB (192, 192, 192), entry 7 of the classic 16-colour palette.
#include "gui/main/bitmaps.h"

#include "platform/files.h"

#include "platform/window_services.h"

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/image.h>

#include <unistd.h>

#include <cstring>
#include <memory>

const char* const bitmap_files[BITMAP_COUNT] = {
    "bitmaps/none.bmp", "bitmaps/game8$.bmp", "bitmaps/accept.bmp", "bitmaps/open_s.bmp",
    "bitmaps/mps$s.bmp", "bitmaps/game_s.bmp", "bitmaps/mps$.bmp", "bitmaps/cursor1$.bmp",
    "bitmaps/lbutl$.bmp", "bitmaps/lbutr$.bmp", "bitmaps/open.bmp", "bitmaps/xx_row.bmp",
    "bitmaps/xx_col.bmp", "bitmaps/xx_bit.bmp", "bitmaps/xx_box.bmp", "bitmaps/save.bmp",
    "bitmaps/lbutl$s.bmp", "bitmaps/lbutr$s.bmp", "bitmaps/lbutu$s.bmp", "bitmaps/lbutd$s.bmp",
    "bitmaps/expo2$.bmp", "bitmaps/n1$.bmp", "bitmaps/n2$.bmp", "bitmaps/n3$.bmp",
    "bitmaps/n4$.bmp", "bitmaps/n5$.bmp", "bitmaps/n6$.bmp", "bitmaps/n7$.bmp",
    "bitmaps/n8$.bmp", "bitmaps/n9$.bmp", "bitmaps/none.bmp", "bitmaps/n1$s.bmp",
    "bitmaps/n2$s.bmp", "bitmaps/n3$s.bmp", "bitmaps/n4$s.bmp", "bitmaps/n5$s.bmp",
    "bitmaps/n6$s.bmp", "bitmaps/n7$s.bmp", "bitmaps/n8$s.bmp", "bitmaps/n9$s.bmp",
    "bitmaps/arr2l$d.bmp", "bitmaps/n1$d.bmp", "bitmaps/n2$d.bmp", "bitmaps/n3$d.bmp",
    "bitmaps/n4$d.bmp", "bitmaps/n5$d.bmp", "bitmaps/n6$d.bmp", "bitmaps/n7$d.bmp",
    "bitmaps/n8$d.bmp", "bitmaps/n9$d.bmp", "bitmaps/arr2r$d.bmp", "bitmaps/arr2$l.bmp",
    "bitmaps/arr2$r.bmp", "bitmaps/arr2l$s.bmp", "bitmaps/arr2r$s.bmp", "bitmaps/open2$.bmp",
    "bitmaps/cand$a.bmp", "bitmaps/cand$b.bmp", "bitmaps/exp$m.bmp", "bitmaps/find2$.bmp",
    "bitmaps/filt$b.bmp", "bitmaps/filt$c.bmp", "bitmaps/filt$a.bmp", "bitmaps/filt$d.bmp",
    "bitmaps/filt$e.bmp", "bitmaps/lbutu$.bmp", "bitmaps/lbutd$.bmp", "bitmaps/dead2$.bmp",
    "bitmaps/help2$.bmp", "bitmaps/cutex$.bmp", "bitmaps/modea$.bmp", "bitmaps/modea$s.bmp",
    "bitmaps/modea$d.bmp", "bitmaps/modec$.bmp", "bitmaps/modec$s.bmp", "bitmaps/modec$d.bmp",
    "bitmaps/modet$.bmp", "bitmaps/modet$s.bmp", "bitmaps/modet$d.bmp", "bitmaps/cutax$d.bmp",
    "bitmaps/color1$.bmp", "bitmaps/color2$.bmp", "bitmaps/color3$.bmp", "bitmaps/color4$.bmp",
    "bitmaps/color5$.bmp", "bitmaps/filt$bs.bmp", "bitmaps/filt$cs.bmp", "bitmaps/filt$as.bmp",
    "bitmaps/filt$ds.bmp", "bitmaps/filt$es.bmp", "bitmaps/cutax$.bmp", "bitmaps/cutaex$.bmp",
    "bitmaps/game0$.bmp", "bitmaps/game1$.bmp", "bitmaps/game2$.bmp", "bitmaps/game3$.bmp",
    "bitmaps/game4$.bmp", "bitmaps/game5$.bmp", "bitmaps/game7$.bmp", "bitmaps/game9$.bmp",
    "bitmaps/gamepp$.bmp", "bitmaps/cm_del$.bmp", "bitmaps/tarplus$.bmp", "bitmaps/tarplus$s.bmp",
    "bitmaps/tarmin$.bmp", "bitmaps/tarmin$s.bmp", "bitmaps/tres0$.bmp", "bitmaps/tres1$.bmp",
    "bitmaps/tres2$.bmp", "bitmaps/tres3$.bmp", "bitmaps/tres4$.bmp", "bitmaps/tres5$.bmp",
    "bitmaps/tres6$.bmp", "bitmaps/tres7$.bmp", "bitmaps/opentr$.bmp", "bitmaps/opentro$.bmp",
};

u32 g_bitmaps_loaded = 0;

namespace {
// Created by the load and released before the library shuts down, so no
// bitmap outlives the toolkit.
std::unique_ptr<wxBitmap[]> g_bitmaps;
std::unique_ptr<wxCursor> g_cursor;

const wxColour KEY_DOLLAR(64, 128, 192);
const wxColour KEY_PLAIN(192, 192, 192);
}  // namespace

wxBitmap load_masked_bitmap(const char* file) {
  wxImage image;
  // A missing file would make the library assert, and a FIFO would block
  // its read for good: only a regular file is read.
  if (!file || file_kind(file) != FILE_OK || !image.LoadFile(file, wxBITMAP_TYPE_BMP)) return wxBitmap();
  const wxColour& key = std::strchr(file, '$') ? KEY_DOLLAR : KEY_PLAIN;
  image.SetMaskColour(key.Red(), key.Green(), key.Blue());
  return wxBitmap(image);
}

void load_bitmaps() {
  if (g_bitmaps_loaded) return;
  g_bitmaps = std::make_unique<wxBitmap[]>(BITMAP_COUNT);
  int missing = 0;
  for (int i = 0; i < BITMAP_COUNT; ++i) {
    g_bitmaps[i] = load_masked_bitmap(bitmap_files[i]);
    if (!g_bitmaps[i].IsOk()) ++missing;
  }
  // A set with pictures missing is read again by the next window built.
  g_bitmaps_loaded = missing == 0;
  if (missing) log_printf(LOG_FAULT, "Bitmaps: %d of %d pictures missing\n", missing, BITMAP_COUNT);
  // Without its picture the mode cursor stays the standard one.
  if (g_bitmaps[CURSOR_BITMAP].IsOk()) {
    wxImage image = g_bitmaps[CURSOR_BITMAP].ConvertToImage();
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 0);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 0);
    g_cursor = std::make_unique<wxCursor>(image);
  }
}

const wxBitmap& bar_bitmap(int index) {
  static const wxBitmap empty;
  if (!g_bitmaps || index < 0 || index >= BITMAP_COUNT) return empty;
  return g_bitmaps[index];
}

int bitmap_index(const char* file) {
  if (!file) return -1;
  for (int i = 0; i < BITMAP_COUNT; ++i)
    if (std::strcmp(bitmap_files[i], file) == 0) return i;
  return -1;
}

const wxCursor* custom_mode_cursor() { return g_cursor && g_cursor->IsOk() ? g_cursor.get() : nullptr; }

void release_bitmaps() {
  g_cursor.reset();
  g_bitmaps.reset();
  g_bitmaps_loaded = 0;
}
