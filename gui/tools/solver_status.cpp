// The step solver window's status: the solution text with one line per
// step, the path list of the step on show, the counters and the score,
// built whole on every call from the step list and the solver's view.
#include "gui/tools/solver_status.h"

#include "gui/tools/solver_settings.h"
#include "logic/methods.h"
#include "logic/path_list.h"
#include "model/grid.h"
#include "model/path_words.h"
#include "model/set_names.h"
#include "model/settings.h"
#include "model/undo.h"
#include "solvers/solver_view.h"
#include "solvers/step_lines.h"
#include "solvers/step_solver.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr const char* CUT_NOTE = "... (the rest is not shown)\n";

// Appends to the text in a style, the runs merged where the style goes on.
class writer {
 public:
  writer(solver_status* out) : out_(out) {}

  // Affects only text added later. A style set and replaced with no text between leaves no run.
  void style(u32 colour, u8 flags = 0) {
    colour_ = colour;
    flags_ = flags;
  }
  void printf(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
    char buf[2048];
    va_list ap;
    va_start(ap, fmt);
    const int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    // vsnprintf returns the length it wanted, not the length it wrote. A piece of 3000 characters
    // is therefore added as the 2047 that fit the buffer.
    if (n > 0) put(buf, std::min<size_t>(static_cast<size_t>(n), sizeof buf - 1));
  }
  i32 pos() const { return static_cast<i32>(out_->text.size()); }
  bool full() const { return cut_; }

 private:
  void put(const char* s, size_t n) {
    if (cut_) return;
    // A piece that would pass the limit is dropped whole and the red note takes its place. The
    // note is added once, without a limit check, so the text may exceed STATUS_TEXT_MAX by its
    // length. All later pieces are ignored.
    if (out_->text.size() + n > STATUS_TEXT_MAX) {
      cut_ = true;
      style(ST_RED);
      s = CUT_NOTE;
      n = std::strlen(CUT_NOTE);
    }
    const u32 start = static_cast<u32>(out_->text.size());
    out_->text.append(s, n);
    if (out_->print) dump_line(s, n);
    auto& runs = out_->runs;
    // A piece extends the last run only if colour and flags match and it starts where that run
    // ends. The runs thus stay in order and cover the text without gaps.
    if (!runs.empty() && runs.back().colour == colour_ && runs.back().style == flags_ &&
        runs.back().start + runs.back().len == start) {
      runs.back().len += static_cast<u32>(n);
    } else {
      runs.push_back({start, static_cast<u32>(n), colour_, flags_});
    }
  }
  // The dump gets whole lines: pieces gather until a newline ends one.
  void dump_line(const char* s, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      line_ += s[i];
      if (s[i] == '\n') {
        out_->dump.emplace_back(line_, 0);
        line_.clear();
      }
    }
  }

  solver_status* out_;
  u32 colour_ = ST_BLACK;
  u8 flags_ = 0;
  bool cut_ = false;
  std::string line_;
};

// Maps a truth count to a face from 0 to 5: 0 and 1 give 0, 4 gives 3, and 6 or more give 5.
i32 face_for(i32 truths) { return std::min(std::max(truths - 1, 0), 5); }

// The paths of the step on show, in the order the last search sorted them.
void write_path_list(writer& w, solver_status* out, const solver_view& view) {
  status_lines& L = out->lines;
  // The smallest of the three counts keeps p inside the sorted entries and the line tables.
  const i32 listed = std::min<i32>({g_npaths, static_cast<i32>(view.nsorted), static_cast<i32>(STATUS_PATH_LINES)});
  for (i32 p = 0; p < listed; ++p) {
    const i32 path = view.sorted[p].path;
    // An entry can name a path outside the present list and is then skipped. That is why the
    // tables are filled by path_count and not by p.
    if (path < 0 || path >= g_npaths) continue;
    L.path_starts[L.path_count] = w.pos();
    L.path_paths[L.path_count] = path;
    ++L.path_count;
    const bool current = static_cast<u32>(path) == g_cur_path;
    // State 2 in the order flags wins over the current path: red first, then black for the current
    // path, grey for the rest.
    const u32 colour = (view.order_flags[p] & METHOD_STATE_MASK) == 2 ? ST_RED : current ? ST_BLACK : ST_GREY;
    w.style(ST_BLACK);
    w.printf("---- ");
    w.style(colour, current ? ST_UNDERLINE : 0);
    // Names and flags are indexed by the sorted position p, path data by the path number. The
    // number in brackets counts from 1.
    w.printf("(%d) path[%d] %.*s", path + 1, g_paths[path].ntruths, static_cast<int>(SOLVER_VIEW_NAME - 1),
             view.names[p]);
    w.style(ST_GREEN);
    const char* result = static_cast<u32>(path) < STEP_NAME_SLOTS ? g_step_cands[path] : "";
    w.printf(" => %.*s\n", static_cast<int>(STEP_CANDS_SIZE - 1), result);
    w.style(ST_BLACK);
  }
  out->path_list = L.path_count > 0;
  // Each path line ends in a newline, so the end mark is the position of the last one.
  if (out->path_list) L.path_end = w.pos() - 1;
}

void write_step(writer& w, solver_status* out, u32 i, const step_line& s, const solver_view& view, u32 shown_line) {
  const bool shown = i == shown_line;
  // A printed status is never treated as solving, even when it is asked for with DRAW_SOLVING.
  const bool solving = out->what == DRAW_SOLVING && !out->print;
  w.style(ST_BLACK);
  w.printf("%2d [%d.%d] ", s.number, s.first, s.second);
  // This line stands for the grid after the stored steps, so it gets a prompt in place of a name
  // and result.
  if (i == g_step_last) {
    w.style(solving ? ST_RED : ST_BLACK);
    w.printf("%s\n", solving ? " -- Solving" : " -- Find/Solve?");
    w.style(ST_BLACK);
  } else {
    w.style(s.red ? ST_RED : ST_BLACK, shown ? ST_UNDERLINE | ST_BOLD : 0);
    w.printf("%s ", s.name);
    // While solving, the face is left to build_solver_status, which takes it from the longest
    // step.
    if (shown && out->what != DRAW_SOLVING) out->smiley = face_for(s.truths);
    w.style(ST_BLACK);
    if (s.solved) {
      w.style(ST_RED);
      w.printf("Solved\n");
      w.style(ST_BLACK);
      // Returning here leaves out the notation and the path list, and step_finished keeps its
      // cleared value.
      return;
    }
    // A name that starts with four dashes marks a step for which nothing has been found yet.
    const bool unfound = std::strncmp(s.name, "----", 4) == 0;
    if (shown && unfound) {
      w.printf(" -- Find/Solve?\n");
    } else if (shown && !out->print) {
      w.style(ST_GREEN);
      w.printf("%s", s.result);
      w.style(ST_BLACK);
      // Apply is offered only when there is more than one path to choose from.
      w.printf("%s\n", g_npaths > 1 ? " -- Find/Apply/Solve?" : " -- Find/Solve?");
    } else {
      w.style(ST_GREEN);
      w.printf("%s\n", s.result);
      w.style(ST_BLACK);
    }
    if (shown) out->step_finished = !unfound;
    if (shown && (g_settings.solver_flags & SF_NOTATION) && (out->what != DRAW_SOLVING || out->print)) {
      char notation[1600];
      const u8* sets = step_sets_at(i);
      notation[0] = 0;
      if (sets) notation_of_sets(sets, notation, sizeof notation);
      w.style(ST_BLUE);
      w.printf("%s\n", notation);
      w.style(ST_BLACK);
    }
  }
  if (shown && g_npaths > 1) {
    write_path_list(w, out, view);
    // Apply needs at least one path line that was really written; a path count above 1 is not
    // enough.
    if (out->path_list) out->apply_allowed = true;
  }
}

// The caller must pass totals whose counted is at least 1, because the permutation average divides
// by it.
void write_report(solver_status* out, const score_totals& t, double average) {
  char line[2048];
  std::snprintf(line, sizeof line,
                "\nSCORE: Truths: total=%d, longest=%d, top 3 avg.=%3.2f Perms: total=%d avg.=%3.2f\n", t.truths,
                t.longest, average, t.perms, static_cast<double>(t.perms) / t.counted);
  out->dump.emplace_back(line, 1);
  for (u32 i = 0; i < g_step_last && i < STEP_SLOTS; ++i) {
    step_line s;
    read_step_line(i, &s);
    // Steps that were not written or that use no truths get no report line, so the printed numbers
    // can have gaps.
    if (!s.written || s.truths == 0) continue;
    char notation[1600] = "";
    if (const u8* sets = step_sets_at(i)) notation_of_sets(sets, notation, sizeof notation);
    std::snprintf(line, sizeof line, "%2d path[%2d] %s => (%s)\n", static_cast<int>(i + 1), s.truths, notation,
                  s.result);
    out->dump.emplace_back(line, 0);
  }
}

}  // namespace

// Switches units at one second: 999.5 gives "Time: 999.50ms" and 1500 gives "Time: 1.500s".
void format_time_label(double ms, char* out, u32 size) {
  if (ms < 1000) std::snprintf(out, size, "Time: %.2fms", ms);
  else std::snprintf(out, size, "Time: %.3fs", ms / 1000);
}

void format_count_label(char* out, u32 size, i32 index, i32 count) {
  if (count <= 0) {
    std::snprintf(out, size, "0 of 0");
    return;
  }
  // The index counts from 0 and is held inside the list: with 5 entries, index 2 gives "3 of 5", 7
  // gives "5 of 5" and -1 gives "1 of 5".
  std::snprintf(out, size, "%d of %d", std::clamp(index + 1, 1, count), count);
}

void format_step_label(char* out, u32 size, i32 shown, i32 end, i32 last) {
  // With 5 steps and the position at or past the end, the label is "End of 5". An empty list falls
  // through to "0 of 0".
  if (last > 0 && shown >= end) std::snprintf(out, size, "End of %d", last);
  else format_count_label(out, size, shown, last);
}

// The input is two bitmaps back to back, truths first and links SET_BITMAP_BYTES later. Two empty
// ones give "0 Truths = {} 0 Links = {}", and text that does not fit in size is cut.
void notation_of_sets(const u8* sets, char* out, u32 size) {
  std::string truths, links;
  i32 nt = 0, nl = 0;
  for (i32 s = 0; s < NSETS; ++s) {
    if (bm_test(sets, static_cast<u32>(s))) {
      truths += (nt++ ? " " : "");
      truths += set_name(s);
    }
    if (bm_test(sets + SET_BITMAP_BYTES, static_cast<u32>(s))) {
      links += (nl++ ? " " : "");
      links += set_name_lower(s);
    }
  }
  std::snprintf(out, size, "%d Truths = {%s} %d Links = {%s}", nt, truths.c_str(), nl, links.c_str());
}

void build_solver_status(solver_status* out, i32 what, i32 print) {
  *out = solver_status{};
  out->what = what;
  out->print = print;
  out->step_shown = static_cast<i32>(g_solver_step_shown);
  out->step_last = static_cast<i32>(g_step_last);
  out->npaths = g_npaths;
  out->grid_solved = placed_cells() == NCELLS;
  // A solve that placed the last digits ends the list with that step: no
  // line for the grid after it, which is the same solved grid.
  const u32 last = std::min<u32>(g_step_last, STEP_SLOTS - 1);
  const u32 end = step_list_end();
  const u32 shown_line = std::min<u32>(g_solver_step_shown, end);
  format_count_label(out->path_label, sizeof out->path_label, static_cast<i32>(g_cur_path), g_npaths);
  format_step_label(out->step_label, sizeof out->step_label, static_cast<i32>(g_solver_step_shown),
                    static_cast<i32>(end), static_cast<i32>(g_step_last));
  format_time_label(g_solve_ms, out->time_label, sizeof out->time_label);
  std::snprintf(out->found_label, sizeof out->found_label, "Found: %d paths", g_paths_found);

  auto view = std::make_unique<solver_view>();
  solver_view_read(view.get());
  writer w(out);
  score_totals t;
  // Runs up to and including last, because the grid after the stored steps has a line too. It
  // stops early once the text is cut.
  for (u32 i = 0; i <= last && !w.full(); ++i) {
    // The last line is the grid after all stored steps: its slot holds no
    // step of its own.
    step_line s;
    if (i < last) read_step_line(i, &s);
    if (!s.written) s.number = static_cast<i32>(i) + 1;
    count_step(s, i < last, &t);
    if (i < STATUS_STEP_LINES) {
      out->lines.step_starts[i] = w.pos();
      // Holds the index of the latest line, not the number of lines: with last at 3 there are four
      // starts and the count is 3.
      out->lines.step_count = static_cast<i32>(i);
    }
    // Lines past the end of the list are still counted in the totals but add no text.
    if (i <= end) write_step(w, out, i, s, *view, shown_line);
  }
  // A new list: no face of an earlier puzzle's steps.
  if (last == 0 && out->smiley < 0) out->smiley = 0;
  // With no counted step the divisor becomes 1, so the averages here and in the report do not
  // divide by zero.
  if (t.counted == 0) t.counted = 1;
  const double average = score_average(t);
  if (what == DRAW_SOLVING) out->smiley = face_for(t.longest);
  std::snprintf(out->score, sizeof out->score, "Total=%d   Most=%d  (%3.2f)", t.truths, t.longest, average);
  if (print) write_report(out, t, average);
}
