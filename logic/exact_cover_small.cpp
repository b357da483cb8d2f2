// Small truth/link models walked with bit masks instead of dancing links.
// Most finds of the pattern searches are a truth or two with a handful of
// links: building a matrix for them costs more than listing their few
// solutions. The model's columns (at most 64) are numbered afresh, so each
// row is one word. The walk lists the same solutions as the matrix would
// (the order may differ; no reader of the store depends on it).
#include "logic/exact_cover_small.h"

#include "logic/exact_cover_store.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// A walk that could list more than this is left to dancing links.
constexpr u64 SMALL_MAX_WALK = 1u << 14;

// Local column of each compact candidate that is a column of the model.
u8 g_local[MAX_EDIT_CANDS];

struct small_walk {
  const xc_small_model* model;
  u64 blocks[64];  // per column: every column that shares a row with it, itself included
  bool strict;     // some link has no slack
  u32 mode;
  i32 code;        // XC_TOO_MANY or XC_REF_BROKEN ends the walk; 1 the stop flag did
};

void add_row_blocks(small_walk& s, u64 row) {
  for (u64 bits = row; bits; bits &= bits - 1) s.blocks[std::countr_zero(bits)] |= row;
}

// A complete choice: every link without a slack must hold a chosen
// column; then the solution goes to the store as dlx_enumerate stores it.
void emit(small_walk& s, u64 chosen) {
  const xc_small_model& m = *s.model;
  for (i32 i = 0; s.strict && i < m.nlinks; ++i)
    if (!m.slack[i] && !(chosen & m.links[i])) return;
  if (xc_stop_requested()) {
    s.code = 1;
    return;
  }
  u32 mask[MASK_WORDS] = {};
  for (u64 bits = chosen; bits; bits &= bits - 1) mask_set(mask, m.column[std::countr_zero(bits)]);
  s.code = xc_store_solution(mask, s.mode);
}

// The extra columns from `from` on that may join the choice: each one
// taken blocks the links it lies in.
void walk_extra(small_walk& s, u32 from, u64 chosen, u64 blocked) {
  emit(s, chosen);
  u64 bits = s.model->extra & ~blocked;
  if (from >= 64) return;
  bits &= ~u64{0} << from;
  for (; bits && !s.code; bits &= bits - 1) {
    const u32 j = static_cast<u32>(std::countr_zero(bits));
    walk_extra(s, j + 1, chosen | u64{1} << j, blocked | s.blocks[j]);
  }
}

// Covers the truths from `truth` on, one column each, never two in a row.
void walk_truths(small_walk& s, i32 truth, u64 chosen, u64 blocked) {
  const xc_small_model& m = *s.model;
  while (truth < m.ntruths && (chosen & m.truths[truth])) ++truth;
  if (truth == m.ntruths) {
    walk_extra(s, 0, chosen, blocked);
    return;
  }
  for (u64 bits = m.truths[truth] & ~blocked; bits && !s.code; bits &= bits - 1) {
    const u32 j = static_cast<u32>(std::countr_zero(bits));
    walk_truths(s, truth + 1, chosen | u64{1} << j, blocked | s.blocks[j]);
  }
}

u32 words() { return std::min(g_nwords, MASK_WORDS); }

}  // namespace

bool xc_small_columns(xc_small_model& m, const u32* columns) {
  m.ncolumns = 0;
  std::memcpy(m.columns, columns, sizeof(m.columns));
  m.first_word = m.end_word = 0;
  for (u32 w = 0, nw = words(); w < nw; ++w)
    if (columns[w]) {
      if (m.end_word == 0) m.first_word = w;
      m.end_word = w + 1;
    }
  for (u32 w = m.first_word; w < m.end_word; ++w)
    for (u32 bits = columns[w]; bits; bits &= bits - 1) {
      if (m.ncolumns == 64) return false;
      const u32 k = 32 * w + static_cast<u32>(std::countr_zero(bits));
      g_local[k] = static_cast<u8>(m.ncolumns);
      m.column[m.ncolumns++] = static_cast<u16>(k);
    }
  return true;
}

u64 xc_small_row(const xc_small_model& m, const u32* mask) {
  u64 row = 0;
  for (u32 w = m.first_word; w < m.end_word; ++w)
    for (u32 bits = mask[w] & m.columns[w]; bits; bits &= bits - 1)
      row |= u64{1} << g_local[32 * w + static_cast<u32>(std::countr_zero(bits))];
  return row;
}

bool xc_small_fits(const xc_small_model& m) {
  if (m.ntruths > XC_SMALL_TRUTHS) return false;
  u64 walk = u64{1} << std::popcount(m.extra);
  for (i32 i = 0; i < m.ntruths && walk <= SMALL_MAX_WALK; ++i)
    walk *= std::max<u64>(static_cast<u64>(std::popcount(m.truths[i])), 1);
  return walk <= SMALL_MAX_WALK;
}

i32 xc_small_enumerate(const xc_small_model& m, u32 mode) {
  small_walk s{};
  s.model = &m;
  s.mode = mode;
  for (i32 i = 0; i < m.ncolumns; ++i) s.blocks[i] = 0;
  for (i32 i = 0; i < m.ntruths; ++i) add_row_blocks(s, m.truths[i]);
  for (i32 i = 0; i < m.nlinks; ++i) {
    add_row_blocks(s, m.links[i]);
    s.strict = s.strict || !m.slack[i];
  }
  walk_truths(s, 0, 0, 0);
  return s.code > 1 ? s.code : xc_enumeration_end();
}
