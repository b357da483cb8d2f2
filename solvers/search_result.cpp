// A complete chain of a pattern search becomes a logic path: its sets are
// the truths, its step text names the target and each set's members. The
// path store proves it before keeping it, so a chain the search got wrong
// is dropped there rather than stored.
#include "solvers/search_result.h"

#include "logic/path_list.h"
#include "logic/path_save.h"
#include "logic/paths.h"
#include "model/perm_state.h"
#include "platform/window_services.h"
#include "solvers/search_params.h"
#include "solvers/step_solver.h"

#include <cstring>

search_chain g_search_chain;
i16 g_level_members[SEARCH_LEVELS][9];

namespace {

constexpr u16 NO_END_NODE = 0xFFFF;

int position_in(int cand, int kind) {
  const int r = cand / 81, c = cand / 9 % 9;
  switch (kind) {
    case 0: return c;
    case 1: return r;
    case 2: return cand % 9;
    default: return r % 3 * 3 + c % 3;
  }
}

// Writes n in decimal at p, at least `width` wide (right-aligned with
// blanks, as "%*d" does); returns the end.
char* put_int(char* p, int n, int width = 0) {
  char digits[12];
  int len = 0;
  unsigned v = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
  do {
    digits[len++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v);
  if (n < 0) digits[len++] = '-';
  for (int i = len; i < width; ++i) *p++ = ' ';
  while (len) *p++ = digits[--len];
  return p;
}

char* put_text(char* p, const char* text) {
  while (*text) *p++ = *text++;
  return p;
}

// " <digit><house letter><number>{" for a row, column or box set, or
// " r<row>c<column>{" for a cell, then the members the level kept and "}".
// A chain of at most SEARCH_LEVELS levels stays far inside the text, so
// the groups are written in place.
char* append_set_group(char* p, int level) {
  const u16 s = g_search_chain.sets[level];
  const int kind = s / 81, slot = s % 81;
  *p++ = ' ';
  if (kind == 2) {
    *p++ = 'r';
    p = put_int(p, slot / 9 + 1);
    *p++ = 'c';
    p = put_int(p, slot % 9 + 1);
  } else {
    p = put_int(p, slot % 9 + 1);
    *p++ = kind == 0 ? 'r' : kind == 1 ? 'c' : 'b';
    p = put_int(p, slot / 9 + 1);
  }
  *p++ = '{';
  char members[24];
  format_set_members(members, kind, level, g_search_chain.masks[level]);
  p = put_text(p, members);
  *p++ = '}';
  return p;
}

// "%3d %s[%d] r%dc%d <> %d = " and the groups of the chain, written by
// hand into the step text.
void write_step_text(i32 target, u32 type) {
  const search_chain& ch = g_search_chain;
  const int step = (g_find_mode ? g_npaths : g_step_no) + 1;
  static_assert(FIND_TEXT_SIZE > 64 + SEARCH_MAX_DEPTH * 24);
  char* p = put_int(g_step_text, step, 3);
  *p++ = ' ';
  p = put_text(p, find_method_name(type));
  *p++ = '[';
  p = put_int(p, ch.depth + 1);
  p = put_text(p, "] r");
  p = put_int(p, target / 81 + 1);
  *p++ = 'c';
  p = put_int(p, target / 9 % 9 + 1);
  p = put_text(p, " <> ");
  p = put_int(p, target % 9 + 1);
  p = put_text(p, " = ");
  for (int level = 0; level <= ch.depth; ++level) p = append_set_group(p, level);
  *p = '\0';
}

}  // namespace

const char* find_method_name(u32 solver_type) { return solver_type == 1 ? "whip" : "path"; }

void format_set_members(char* out, i32 kind, i32 slot, const u32* mask) {
  char* p = out;
  *p++ = "crna"[kind & 3];
  int kept = 0;
  for (i32 k = smask_next(mask, 0); k >= 0 && k < static_cast<i32>(g_search.n); k = smask_next(mask, static_cast<u32>(k) + 1)) {
    const int cand = g_search.to_grid[k];
    if (kept < 9) {
      if (slot >= 0 && slot < static_cast<i32>(SEARCH_LEVELS)) g_level_members[slot][kept] = static_cast<i16>(cand);
      *p++ = static_cast<char>('1' + position_in(cand, kind & 3));
      ++kept;
    }
  }
  if (!kept) *p++ = '-';
  *p = '\0';
}

i32 print_search_result(i32 target, u32 flags) {
  search_chain& ch = g_search_chain;
  if (ch.depth + 1 > g_search_result) g_search_result = ch.depth + 1;
  if (g_search_mode_bits & SMODE_RATING) return 1;
  if (ch.depth + 1 > SEARCH_MAX_DEPTH) {
    log_msg("nQ=MAXQ\n", LOG_FAULT);
    ch.depth = SEARCH_MAX_DEPTH - 1;
  }
  if (!(flags & FIND_OWN_RESULTS)) {
    // A chain to a contradiction proves its target alone.
    flags |= FIND_OWN_RESULTS;
    ch.elims[0] = static_cast<u16>(target);
    ch.nelims = 1;
    ch.nassigns = 0;
  }
  u32 type = g_solver_type;
  if (type > 3) {
    log_msg("methodflag>3)\n", LOG_FAULT);
    type = 0;
  }
  // A find mode save copies the text into the step's name; elsewhere only
  // a kept find gets its text, since most finds are dropped as duplicates.
  if (g_find_mode) write_step_text(target, type);
  ch.sets[ch.depth + 1] = NO_END_NODE;
  const i32 index = g_npaths;
  const u32 kept = save_paths(ch.sets, static_cast<i32>(flags), ch.nelims, ch.depth + 1, static_cast<u16>(target),
                              static_cast<u16>(ch.depth + 1));
  if (kept && index < g_npaths) g_paths[index].target_cand = static_cast<u16>(target);
  if (kept && !g_find_mode) write_step_text(target, type);
  return static_cast<i32>(kept);
}

i32 first_digit_hit(const u16* sets, i32 n) {
  if (!g_elim_count) return -1;
  const int first = g_elim_list[0];
  if (first < 0 || first >= 729) return -1;
  for (i32 i = 0; i < n; ++i) {
    const u16 s = sets[i];
    if (s < SEARCH_SETS && smask_meets(g_search.set_mask[s], g_search.peers[first])) return s / 81;
  }
  return -1;
}
