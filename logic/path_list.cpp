// The steps of a solve as the step solver window lists them: each step
// keeps its record in the solver state block of the step list, so that
// stepping back shows the text that went with it.
#include "logic/path_list.h"

#include "logic/methods.h"
#include "logic/result_marks.h"
#include "logic/search_words.h"
#include "platform/window_services.h"

#include <cstdio>
#include <cstring>

char g_step_cands[STEP_NAME_SLOTS][STEP_CANDS_SIZE];
step_record g_step_record;

namespace {

constexpr u32 NO_RESULT_TEXT = 0x40000000;  // path flag bit 30: no candidate text

void fill_record(u32 path, u32 flags, i32 step) {
  const logic_path& lp = g_paths[path];
  step_record& r = g_step_record;
  r.kind = 0;
  r.nodes = lp.nnodes;
  r.truths = lp.ntruths;
  if (flags & PF_SINGLES) {
    r.kind = STEP_KIND_SINGLES;
    r.nodes = 1;
    r.truths = 1;
  }
  if (flags & PF_SOLUTION) {
    r.kind |= STEP_KIND_SOLUTION;
    r.nodes = 0;
    r.truths = 0;
  }
  r.order_flags = static_cast<u16>(method_state(static_cast<u32>(lp.method_id)));
  r.path = static_cast<u16>(path);
  r.npaths = static_cast<u16>(g_npaths);
  if (step != -1) r.step = static_cast<i16>(step);
  r.rank = lp.rank;
  r.method = static_cast<u16>(lp.method_id);
  r.saves = g_paths_saved;
  r.elims = g_elim_count;
  r.assigns = g_assign_count;
  r.cands[0] = 0;
}

// Appends text at p, up to end; the end of the copy.
char* put_cut(char* p, char* end, const char* text) {
  while (*text && p < end) *p++ = *text++;
  return p;
}

// "<kind>[<truths>] <name>. <text>" into out (STEP_TEXT_SIZE bytes), cut
// as snprintf cuts it: every step writes one, so it is put together by
// hand rather than through the format parser.
void step_text(char* out, const char* kind, i32 truths, const char* name, const char* text) {
  char number[12];
  char* n = number + sizeof number;
  *--n = 0;
  u32 v = truths < 0 ? 0u - static_cast<u32>(truths) : static_cast<u32>(truths);
  do {
    *--n = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v);
  if (truths < 0) *--n = '-';
  char* p = out;
  char* const end = out + STEP_TEXT_SIZE - 1;
  p = put_cut(p, end, kind);
  p = put_cut(p, end, "[");
  p = put_cut(p, end, n);
  p = put_cut(p, end, "] ");
  p = put_cut(p, end, name);
  p = put_cut(p, end, ". ");
  p = put_cut(p, end, text);
  *p = 0;
}

void publish_record() { std::memcpy(g_solver_state, &g_step_record, sizeof g_step_record); }

// Back to the paths of the pass's start, with a fresh path open.
void end_step() {
  clear_result_marks();
  g_npaths = g_pass_npaths;
  new_path(1);
}

}  // namespace

bool step_record_at(u32 step, step_record* out) {
  const u8* block = step_state_at(step);
  if (!block) return false;
  std::memcpy(out, block, sizeof *out);
  return true;
}

const char* path_kind_word(u32 method) { return method == SEARCH_WHIP ? "whip" : "path"; }

void result_cands_text(char* out, u32 size) {
  u32 at = 0;
  out[0] = 0;
  for (int c = 0; c < NCANDS; ++c) {
    const u8 mark = g_logic_results[c];
    if (!(mark & 7)) continue;
    char one[16];
    const int n = std::snprintf(one, sizeof one, "%c%dr%dc%d ", (mark & 4) ? '+' : '-', cand_digit(c) + 1,
                                cand_row(c) + 1, cand_col(c) + 1);
    if (at + static_cast<u32>(n) >= size) break;
    std::memcpy(out + at, one, static_cast<size_t>(n) + 1);
    at += static_cast<u32>(n);
  }
}

char* format_path_step(u32 path, u32 flag, i32 step) {
  const logic_path& lp = g_paths[path];
  const u32 flags = lp.flags | flag;
  fill_record(path, flags, step);
  step_record& r = g_step_record;
  const char* name = path < STEP_NAME_SLOTS ? g_step_names[path] : "";
  step_text(r.text, path_kind_word(lp.search_words[0]), r.truths, g_logic_name, name);
  if ((flags & PF_NODE_PATH) && !(flags & NO_RESULT_TEXT)) result_cands_text(r.cands, STEP_CANDS_SIZE);
  publish_record();
  return r.text;
}

u32 add_path_step(const char* name, u32 flags, i32 show) {
  if (name) set_logic_name(name);
  g_paths[g_cur_path].flags |= flags;
  step_reset(g_step);
  format_path_step(g_cur_path, 0, static_cast<i32>(g_step));
  const u32 steps = step_save(1);
  end_step();
  if (show) {
    draw_solver_status(7, 0);
    step_save(0);
  } else {
    draw_solver_status(3, 0);
  }
  return steps;
}

u32 print_path_list(u32 which) {
  const u32 path = g_cur_path;
  const logic_path& lp = g_paths[path];
  fill_record(path, lp.flags, static_cast<i32>(g_step));
  step_record& r = g_step_record;
  const char* kind = path_kind_word(lp.search_words[0]);
  if (path < STEP_NAME_SLOTS) {
    std::snprintf(r.text, STEP_TEXT_SIZE, "%s[%d] %s. ", kind, r.truths, g_path_names[path]);
    std::snprintf(r.cands, STEP_CANDS_SIZE, "%s", g_step_cands[path]);
  } else {
    std::snprintf(r.text, STEP_TEXT_SIZE, "%s[%d] *** ", kind, r.truths);
  }
  publish_record();
  const u32 steps = step_save(1);
  const u8* marks = which ? g_cand_hilite : g_logic_results;
  for (int c = 0; c < NCANDS; ++c) {
    if (!(g_grid[c] & GB_PRESENT)) continue;
    if (marks[c] & 3) g_grid[c] = 0;
    else if (marks[c] & 4) g_grid[c] = 1;
  }
  end_step();
  return steps;
}
