#pragma once
// The words of the edit buffer of logic paths: the path records and their
// pool of set bitmaps, the truth and link lists, the logic option word and
// the current logic's results. Undo, the puzzle settings, the status table
// and the permutation code read and write them; logic/paths.h works on them.
#include "model/grid.h"
#include "platform/types.h"

#include <bit>
#include <cstring>

// g_logic_opts: the logic option and drawing-mode word.
enum : u32 {
  LOPT_LOG_EDITS = 0x10,          // log every edit
  LOPT_VERBOSE = 0x100,           // "Log Saved Paths": the search logs as it goes
  LOPT_VSET_FILTER = 0x200,       // the virtual set 324 is a truth while it is defined
  LOPT_SHOW_FINS = 0x400,         // "Show Possible Fins"
  LOPT_BOTH_SELECTIONS = 0x1000,  // links limited to the union of both candidate selections, not the first
  LOPT_TRUTHS = 0x8000,           // logic drawn as truths "[T]"
  LOPT_PREFER_PATH_SETS = 0x20000,  // chaotic search: the current path's sets score 1 in the set choice
  LOPT_ALLOW_STRONG = 0x80000,    // "Allow Strong Links"
  LOPT_APPLY_AURS = 0x400000,     // "Apply AURs"
  LOPT_SCORE_RESULTS = 0x1000000, // scores count results / favour multi-elimination logic
  LOPT_SKIP_BOXLINE = 0x2000000,  // "Skip Identical Box/Line Constraints"
  LOPT_CANDIDATES = 0x4000000,    // candidate drawing "[C]"
  LOPT_COVER_GROUPS = 0x8000000,  // cover-group mode
  LOPT_REV = 0x10000000,          // "Rev" order / ignore singles in patterns
  LOPT_AUTO_LINKS = 0x20000000,   // automatic links "[A]"
  LOPT_EDIT_MODES = LOPT_CANDIDATES | LOPT_TRUTHS,
  LOPT_DRAW_MODES = LOPT_EDIT_MODES | LOPT_COVER_GROUPS | LOPT_AUTO_LINKS,  // the mode buttons' word
};
extern u32 g_logic_opts;

// ---- Limits -----------------------------------------------------------------
constexpr i32 MAX_PATH = 4999;        // logic paths in the edit buffer
constexpr u32 MAX_PATHS = MAX_PATH;   // the same limit, unsigned
// One record beyond the last path is kept for the temporary path that a set
// display builds past the buffer, so it exists even when the buffer is full.
constexpr u32 PATH_RECORDS = MAX_PATH + 1;
constexpr u32 MAX_LIST_SETS = 200;    // truths or links in one list
constexpr u32 NODE_PATH_MAX = 80;     // entries of a node path
constexpr u32 PATH_MASK_WORDS = 24;   // 729-bit candidate mask
constexpr u32 PATH_NAME_SIZE = 100;

// ---- Set bitmaps ----------------------------------------------------------------
// 336 bits: ten 32-bit words and one 16-bit word, 42 bytes; bit s (bit s % 8
// of byte s / 8) stands for set s, 0 <= s <= 325. Bits 326..335 stay 0.
constexpr u32 SET_BITMAP_BYTES = 42;
constexpr u32 SET_PAIR_BYTES = 2 * SET_BITMAP_BYTES;  // truth bitmap, then link bitmap

inline bool bm_test(const u8* bm, u32 s) { return (bm[s >> 3] >> (s & 7)) & 1u; }
inline void bm_set(u8* bm, u32 s) { bm[s >> 3] |= static_cast<u8>(1u << (s & 7)); }
inline void bm_clear(u8* bm, u32 s) { bm[s >> 3] &= static_cast<u8>(~(1u << (s & 7))); }
inline void bm_flip(u8* bm, u32 s) { bm[s >> 3] ^= static_cast<u8>(1u << (s & 7)); }

// The pool of bitmap pairs: path i owns the pair at byte offset i * 84.
// The record beyond the last path owns the pair after the last one.
alignas(8) extern u8 g_path_bitmaps[PATH_RECORDS * SET_PAIR_BYTES];
extern u32 g_path_pool_used;  // bytes of the pool in use

// The current truth bitmap and link bitmap: the current path's pair, the
// scratch pair or the base pair.
extern u8* g_sets;
extern u8* g_lets;
alignas(8) extern u8 g_scratch_sets[SET_PAIR_BYTES];  // truths, then links
alignas(8) extern u8 g_base_sets[SET_PAIR_BYTES];     // truths, then links

// ---- Truth and link lists -----------------------------------------------------
// Two shared work areas of i16 set numbers. A path keeps the entry index at
// which its own lists begin: PATH_LIST_START for every stored path, so the
// lists are valid only for the path last passed to sets_to_lists (or
// select_path); TEMP_LIST_START for the temporary path of a set display.
constexpr u32 PATH_LIST_START = 200;
constexpr u32 TEMP_LIST_START = 1000;
constexpr u32 LIST_AREA_ENTRIES = TEMP_LIST_START + MAX_LIST_SETS;
extern i16 g_truth_area[LIST_AREA_ENTRIES];
extern i16 g_link_area[LIST_AREA_ENTRIES];

// ---- Per-set flags of the current logic -------------------------------------------
enum : u16 {
  SETF_USER_MARK = 0x0001,  // the user's set mark
  SETF_FORCED = 0x0100,     // the forced set of the display path
  SETF_RECOMPUTE = 0x4000,  // cleared before each recompute
  SETF_LINK = 0x8000,       // a link of the current path (kept by the proof)
};
extern u16 g_set_flags[NSETS];

// ---- The path record -----------------------------------------------------------
// Path flags.
enum : u32 {
  PF_SCORED = 0x200,           // scored
  PF_MARKS_ONLY = 0x400,       // results from marks only, not proved
  PF_SOLUTION = 0x800,         // solution step of the step solver
  PF_PENDING = 0x1000,         // computation pending at the next recompute
  PF_NODE_PATH = 0x10000,      // the truth list is a node path (chain)
  PF_SINGLES = 0x20000,        // singles step of the step solver
  PF_KEEP = 0x80000,           // kept by path_clear_result with PF_NODE_PATH
  PF_BAD_ASSUMPTION = 0x200000,
  PF_STORED = 0x400000,        // made by store_path or path_from_marks
  PF_RESULTS = 0x1000000,      // results current
  PF_REMOVED_CONFIRMED = 0x2000000,
  PF_MODEL_LIMIT = 0x20000000,
  PF_ELIMINATES = 0x40000000,
  PF_ILLEGAL = 0x80000000,
  PF_CLEAR_KEEPS = PF_NODE_PATH | PF_KEEP,
};

constexpr i16 RANK_UNSET = 4096;  // rank until the classifier writes one

struct logic_path {
  u16 nodes[NODE_PATH_MAX];         // the truth list of a chain, in order
  u32 cand_mask[PATH_MASK_WORDS];   // highlighted candidates, bit c of word c / 32
  u32 flags;                        // PF_*
  u32 link_start;                   // entry index into g_link_area
  u32 truth_start;                  // entry index into g_truth_area
  u32 truth_off;                    // byte offset of the truth bitmap in the pool
  u32 link_off;                     // truth_off + 42
  i16 ntruths;
  u16 nnodes;                       // <= NODE_PATH_MAX
  i16 nlinks;
  // Written by the exact-cover check: candidates in the truths, links kept
  // (the links its proof needs), and the cover-check count.
  i16 xc_truth_cands;
  i16 xc_links_kept;
  i16 xc_cover_check;
  u16 step_word;                    // the logic step word at the last recompute
  u16 end_node;                     // the truth entry that follows the node path
  // Result counts: eliminations, assignments, removed candidates confirmed;
  // the first two feed the score.
  u16 result_counts[3];
  u16 result_word;                  // 0xFFFF after path_clear_result; classifier
  u32 result_bits;                  // cleared by path_clear_result (AUR effect bits)
  i16 rank;                         // links - truths until the classifier rewrites it
  u16 search_words[3];              // method word and two values of save_paths
  u32 class_word;                   // classifier word
  u32 score;                        // smaller is better
  u32 search_value;                 // save_paths, finds with flag 0x4000
  u32 solutions;                    // solutions counted by the exact-cover check
  u16 target_cand;                  // the candidate a found chain eliminates
  u16 class_spare;
  i16 method_id;                    // the method the classifier found
};

extern logic_path g_paths[PATH_RECORDS];
extern i32 g_npaths;      // logic paths in the edit buffer
extern u32 g_cur_path;    // index of the current path
extern u64 g_path_sig[PATH_RECORDS];              // truth-bitmap signatures
extern char g_path_names[PATH_RECORDS][PATH_NAME_SIZE];
extern u32* g_cur_cand_mask;                      // the current path's candidate mask
extern u32 g_join_as_link;  // 0: a clicked pair joins as a truth, else as a link

// Per candidate: bits 0 and 1 eliminated, bit 2 assigned, bit 3 shown among
// the removed candidates, bits 4 and 5 used by the permutation results.
extern u8 g_logic_results[NCANDS];
// Clears bits 0-3 (the results of the last logic) of every candidate's
// mark, eight marks at a time.
void clear_logic_result_bits();
// Whether a mark carried bit 4 when the results were last cleared: the
// program never sets it, so results derived onto cleared marks skip
// looking for removed candidates when it is false.
extern bool g_removed_marks_held;
// f(cand), in candidate order, for each candidate whose mark pick keeps:
// pick maps eight marks (one per byte) to at most one bit per byte. Most
// marks are clear, so they are read 64 at a time and only the blocks that
// hold a picked one are looked into. f may change the mark it is given.
template <class Pick, class F>
void for_picked_results(Pick pick, F f) {
  constexpr int WORDS = NCANDS / 8, BLOCK = 8;
  auto visit = [&f](int word, u64 bits) {
    for (; bits; bits &= bits - 1) f(8 * word + std::countr_zero(bits) / 8);
  };
  int w = 0;
  for (; w + BLOCK <= WORDS; w += BLOCK) {
    u64 marks[BLOCK];
    std::memcpy(marks, g_logic_results + 8 * w, sizeof marks);
    u64 any = 0;
    for (u64 m : marks) any |= pick(m);
    if (!any) continue;
    for (int i = 0; i < BLOCK; ++i) visit(w + i, pick(marks[i]));
  }
  for (; w < WORDS; ++w) {
    u64 marks;
    std::memcpy(&marks, g_logic_results + 8 * w, sizeof marks);
    visit(w, pick(marks));
  }
  for (int c = 8 * WORDS; c < NCANDS; ++c)
    if (pick(u64{g_logic_results[c]})) f(c);
}
// The result highlight map (assigned 4, else 2, else 1); the user's edits
// clear a removed candidate's byte.
extern u8 g_cand_hilite[NCANDS];

extern u32 g_logic_step;  // the logic step word of the current path
extern u32 g_elim_count;  // eliminations the current logic proves
extern u32 g_assign_count;  // assignments the current logic proves
extern u32 g_cover_group_count;  // cover-set groups of the current logic

// The step solver's step name texts, one per path index below 100.
constexpr u32 STEP_NAME_SLOTS = 100;
constexpr u32 STEP_NAME_SIZE = 1600;
extern char g_step_names[STEP_NAME_SLOTS][STEP_NAME_SIZE];

// Accessors.
inline u8* path_truth_bitmap(u32 p) { return g_path_bitmaps + g_paths[p].truth_off; }
inline u8* path_link_bitmap(u32 p) { return g_path_bitmaps + g_paths[p].link_off; }
inline i16* path_truth_list(const logic_path* lp) { return g_truth_area + lp->truth_start; }
inline i16* path_link_list(const logic_path* lp) { return g_link_area + lp->link_start; }
inline u32 path_index(const logic_path* lp) { return static_cast<u32>(lp - g_paths); }

// store_path results.
enum : u32 { STORE_OK = 0, STORE_DUPLICATE = 1, STORE_COVERED = 2, STORE_FULL = 3 };
