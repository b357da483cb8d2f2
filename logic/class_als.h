#pragma once
// ALS and AHS records inside the truths of classified logic: the other
// ways of covering the truth candidates with records in place of truths,
// the best of them (kept for the picture), and the names of the ALS
// stages of rank 0, 1 and 2 logic.
#include "platform/types.h"

constexpr u32 ALS_COVER_RECORDS = 49;  // records kept from the truths
constexpr i16 ALS_ENTRY_RECORD = 0x200;  // entry = this + index into found

// Form bits of a cover: first and further plain sets, first and further
// records.
enum : u8 { ACF_SET = 1, ACF_SETS = 2, ACF_RECORD = 4, ACF_RECORDS = 8 };

// The covers themselves are the ones dlx_limited keeps (exact_cover_limited.h):
// cover i is limited_cover(i, &length).
struct als_cover_list {
  u16 found[ALS_COVER_RECORDS];  // indices into g_als
  i32 nfound;
  i32 ncovers;
  // Summary of the best cover.
  i16 best;
  u8 records, sets;
  u8 kind_mask;   // bit = record kind (0..2 ALS, 3..5 AHS)
  u16 size_mask;  // bit = size of a plain set
  u8 form;        // ACF_*
  u8 first_size, second_size;  // of the last record counted
  // The last search, kept for repeated calls in one classification.
  u32 searched_mask;
  i32 searched_result;
  u8 refused;  // the last search passed ALS_COVER_RECORDS and gave up
};

extern als_cover_list g_als_covers;

constexpr u8 ALS_KINDS = 0x07, AHS_KINDS = 0x38;

// Writes record index (into g_als) as one line; text holds 64 bytes.
void als_name(char* text, u32 record);
// 1 when covers with records exist; mask 0 is derived from the truths.
// 0 also when the records inside the truths pass ALS_COVER_RECORDS
// (g_als_covers.refused tells that apart from no cover).
i32 find_als_covers(u32 kind_mask);
// The index of the best cover, -1 when none holds a record.
i16 best_als_cover();
// The rank-1 names by the best cover's records and kinds.
i32 class_rank1_als_rcnb();
// ALS chains, wings and the death blossom; the reduced form of the same.
i32 class_rank1_als_nn();
i32 class_rank1_als_nn_pro();
// 1 when the best cover is one stem cell with one record per candidate.
i32 death_blossom();
// Fills the picture marks from the records of a cover.
void class_picture_marks(i16 cover);
