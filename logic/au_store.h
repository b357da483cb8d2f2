#pragma once
// The stored AU sets: one record and one compact mask per set, and the
// test every proof and the permutation builder apply to the solutions they
// keep. find_aurs (logic/au_sets.h) fills the store; the exact-cover tests
// read it.
#include "model/au_words.h"
#include "model/compact.h"
#include "platform/types.h"

constexpr u32 MAX_AU_CANDS = 64;
constexpr i32 MAX_AUSET = 200;   // distinct sets a marked group may meet
enum : u8 { AU_TYPE_RECT = 2, AU_TYPE_GROUP = 3 };

struct au_record {
  u16 cands[MAX_AU_CANDS];  // candidate indices
  u8 kind_counts[4];        // distinct sets met per kind: row, column, cell, box
  u8 bounds[6];             // lowest row, column, digit, then the highest
  i8 allowance;             // most candidates that may be true together
  u8 ncands;
  u8 type;                  // AU_TYPE_*
  u8 min_kind;              // the smallest of kind_counts
};

extern au_record g_au_sets[MAX_AU_SETS];
extern u32 g_au_masks[MAX_AU_SETS][MASK_WORDS];  // compact masks of the sets

// 1 when the mask (compact numbering) holds more candidates of some AU set
// than that set's allowance, else 0 (also with no AU sets).
i32 aur_test(const u32* mask);
