// Stored steps read into what the step list shows, and the list's score.
#include "solvers/step_lines.h"

#include "logic/methods.h"
#include "model/undo.h"
#include "solvers/solve_check.h"
#include "solvers/step_solver.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// A text of a record that may lack its terminator.
void copy_field(char* dst, const char* src, u32 size) {
  const size_t n = strnlen(src, size - 1);
  std::memcpy(dst, src, n);
  dst[n] = 0;
}

}  // namespace

void read_step_line(u32 i, step_line* s) {
  const u8* block = step_state_at(i);
  if (!block) return;
  step_record r;
  std::memcpy(&r, block, sizeof r);
  s->written = true;
  s->uncounted = r.kind & STEP_KIND_SINGLES;
  s->solved = r.kind & STEP_KIND_SOLUTION;
  s->red = (r.order_flags & METHOD_STATE_MASK) == 2;
  s->number = r.step + 1;
  s->truths = r.truths;
  s->first = static_cast<i32>(r.assigns);
  s->second = static_cast<i32>(r.elims);
  s->method = r.method;
  copy_field(s->name, r.text, STEP_TEXT_SIZE);
  copy_field(s->result, r.cands, STEP_CANDS_SIZE);
}

u32 step_list_end() {
  const u32 last = std::min<u32>(g_step_last, STEP_SLOTS - 1);
  if (last == 0) return 0;
  step_line s;
  read_step_line(last - 1, &s);
  return s.written && s.solved ? last - 1 : last;
}

void count_step(const step_line& s, bool scored, score_totals* t) {
  t->perms += s.perms;
  if (s.uncounted || !scored) return;
  const i32 bucket = std::clamp(s.truths, 0, SCORE_HISTOGRAM - 1);
  ++t->histogram[bucket];
  t->truths += bucket;
  ++t->counted;
  t->longest = std::max(t->longest, s.truths);
}

double score_average(const score_totals& t) { return histogram_average(t.histogram, 3); }

void step_line_text(const step_line& s, char* out, u32 size) {
  std::snprintf(out, size, "%2d [%d.%d] %s %s", s.number, s.first, s.second, s.name, s.solved ? "Solved" : s.result);
}
