#pragma once
// Stages of the classifier for singles and single-digit logic: singles,
// fish (basic, Franken, Mutant, finned, sashimi, reduced, complex,
// endo-fin, kraken) and the other single-digit patterns, kraken sets, and
// the fins that tell finned fish from sashimi.
#include "platform/types.h"

// Fish index f = min(truths - 2, 6) into these tables.
constexpr u32 FISH_SIZES = 7;
extern const char* const g_fish_size_name[FISH_SIZES];
enum fish_column : u32 {
  FISH_BASIC,
  FISH_FRANKEN,
  FISH_SASHIMI,
  FISH_FINNED,
  FISH_REDUCED,
  FISH_COMPLEX,
  FISH_ENDO,
  FISH_COLUMNS,
};
extern const u16 g_fish_ids[FISH_SIZES][FISH_COLUMNS];
u32 fish_index(i32 truths);

constexpr u32 FISH_TEXT_MAX = 63;
// The fish text of the current statistics: truths and needed links in
// set-list notation without blanks, then one blank; empty above 7 truths.
extern char g_fish_text[FISH_TEXT_MAX + 2];
void build_fish_text();

// final_flag 0: the only truth has one candidate; 1: every truth has one.
// 1 named, 0 when there is no single ("singset").
i32 class_single(i32 final_flag);
// Names single-digit logic; always 1.
i32 class_onedigit();
// Rank-1 and rank-2 logic in which one truth of three candidates
// branches; 1 named, 0 not.
i32 class_kraken_set();
// The fins of the current logic into g_class_stats (once per
// classification); 0 without fins or with fewer than 2 or more than
// limit truths.
i32 get_fins(i32 limit);
