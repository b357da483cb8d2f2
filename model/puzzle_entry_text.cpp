// The entries of a puzzle file as lines of a puzzle list show them: the
// givens as 81 characters and the name. A file is read as it stands when it
// is opened; a rewrite meanwhile replaces it whole and never shows here.
#include "model/puzzle_entry_text.h"

#include "model/grid.h"
#include "model/le_bytes.h"
#include "model/puzzle_format.h"
#include "model/puzzle_io.h"
#include "platform/window_services.h"

#include <cstring>

namespace {

constexpr u32 ROW_LIMIT = 1000000000;  // nine decimal digits

// The givens the settings block keeps, when they can be trusted: the
// current layout, nine decimal digits a row, at least one given, and every
// given still placed in the grid (a grid the user went on solving keeps
// them; one whose givens are another puzzle's does not).
bool block_givens(const u8* rec, const puzzle_entry_header& h, const u8* placed, u8* out) {
  const u8* block = rec + ENTRY_BLOCK;
  if (block_layout(block, h.features) != 0) return false;
  bool any = false;
  for (i32 r = 0; r < 9; ++r) {
    u32 v = r < 8 ? get_u32(block + BLK_ORIG_ROWS + 4 * static_cast<u32>(r)) : get_u32(block + BLK_ORIG_ROW9);
    if (v >= ROW_LIMIT) return false;
    for (i32 c = 0; c < 9; ++c, v /= 10) {
      const u8 d = static_cast<u8>(v % 10);
      if (d != 0 && placed[r * 9 + c] != d) return false;
      any = any || d != 0;
      out[r * 9 + c] = d;
    }
  }
  return any;
}

}  // namespace

void entry_text(const u8* rec, puzzle_entry_text* out) {
  puzzle_entry_header h;
  entry_header_decode(rec, &h);
  out->valid = entry_is_valid(h) ? 1 : 0;
  out->marker = h.marker;
  std::memcpy(out->name, h.name, NAME_SIZE);
  u8 placed[NCELLS] = {};
  const u8* grid = rec + ENTRY_GRID;
  for (i32 cell = 0; cell < NCELLS; ++cell)
    for (i32 d = 0; d < 9 && !placed[cell]; ++d)
      if (grid[cell * 9 + d] == GB_PLACED) placed[cell] = static_cast<u8>(d + 1);
  u8 givens[NCELLS];
  const u8* shown = block_givens(rec, h, placed, givens) ? givens : placed;
  for (i32 cell = 0; cell < NCELLS; ++cell)
    out->givens[cell] = shown[cell] ? static_cast<char>('0' + shown[cell]) : '.';
  out->givens[NCELLS] = 0;
}

i32 read_puzzle_entries(const char* path, puzzle_entry_visit each, void* ctx) {
  pfile f;
  if (pfile_open(&f, path, nullptr, LOG_PLAIN) != 0) return -1;
  const i32 n = f.header.count;
  for (i32 i = 0; i < n; ++i) {
    u8 rec[RECSIZE];
    puzzle_entry_text e{};
    if (pfile_read_entry(&f, i, rec) != 0) {
      pfile_close(&f);
      return -1;
    }
    entry_text(rec, &e);
    each(i, e, ctx);
  }
  pfile_close(&f);
  return n;
}
