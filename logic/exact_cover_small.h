#pragma once
// Small truth/link models walked with bit masks instead of dancing links
// (the exact-cover tests use them when a model is small enough).
#include "model/compact.h"
#include "platform/types.h"

// A small model as bit masks: its columns (at most 64 candidates, the
// truths' and the reference candidates in its links) numbered afresh, and
// per row of a truth or link (each holding at most one true candidate; a
// truth exactly one, a link without a slack too) the columns it holds.
constexpr i32 XC_SMALL_TRUTHS = 24;
struct xc_small_model {
  u32 columns[MASK_WORDS];
  u32 first_word, end_word;  // the words of columns that hold any
  u16 column[64];  // compact candidate of each column
  i32 ncolumns;
  u64 truths[XC_SMALL_TRUTHS];
  i32 ntruths;
  u64 links[NSETS];
  bool slack[NSETS];
  i32 nlinks;
  u64 extra;  // the columns outside the truths
};
// Numbers the candidates of the mask as the model's columns; false when
// there are more than 64.
bool xc_small_columns(xc_small_model& m, const u32* columns);
// The columns of the model among the candidates of a mask.
u64 xc_small_row(const xc_small_model& m, const u32* mask);
// Whether a model is small enough to walk.
bool xc_small_fits(const xc_small_model& m);
// Lists the model's solutions into the store as dlx_enumerate does (the
// same solutions, results and codes, for the modes without assumptions,
// AUR tests or a virtual set).
i32 xc_small_enumerate(const xc_small_model& m, u32 mode);
