#pragma once
// Clears of the cell arrays and grid bits, and the bit walks of compact
// candidate masks (g_nwords words; bit k of word w is compact candidate
// 32 * w + k).
#include "platform/types.h"

// ---- Clears ---------------------------------------------------------------
void clear_cell_colours();
void clear_cell_errors();
void clear_mark_bits();          // grid bit 0x40 on all 729 candidates
void clear_grid_bits(u32 mask);  // the bits of mask on all 729 candidates

// ---- Bit operations ---------------------------------------------------------
extern u8 g_bit_count[256];
// Set bits among the first g_ncands bits of a mask (never past its words).
u32 bitset_popcount(const u32* bits);
// Lowest set bit at or after position n; -1 when none or n is past the words.
i32 bitset_next(const u32* mask, i32 n);
i32 bitset_first(const u32* mask);
// Appends "%c%d%d%d " (letter, row, column, digit, 1-based) for each of the
// first n set bits of mask.
void cand_mask_text(char* text, char letter, i32 n, const u32* mask);
