#include "model/status_table.h"

#include "model/au_words.h"
#include "model/compact.h"
#include "model/grid.h"
#include "model/path_words.h"
#include "model/text_out.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <cstdio>
#include <cstring>

char g_status_labels[STATUS_ROWS][STATUS_TEXT];
char g_status_values[STATUS_ROWS][STATUS_TEXT];
u32 g_status_mode = 0xFFFFFFFFu;

u32 g_search_runs, g_search_dups, g_search_rejects, g_search_subpaths;
u32 g_search_elims, g_search_assigns;
u32 g_maker_loops, g_maker_grid_no, g_maker_cands, g_maker_assigned;
double g_maker_difficulty;

namespace {

const char* const kLabels[3][STATUS_ROWS] = {
    {"Filter Mode", "Editing Mode", "Solutions", "Assigned", "Candidates", "Eliminations",
     "Assignments", "AURs found", "Cover Group", "Virtual Cand.", ""},
    {"Filter Mode", "Editing Mode", "Searchs", "Duplicate", "Reject", "Subpaths", "Paths",
     "Eliminations", "Assignments", "Candidates", ""},
    {"Filter Mode", "Editing Mode", "Loops", "Grid no.", "Candidates", "Assigned", "Difficulty",
     "", "", "", ""},
};

// Each solve writes the table: its plain texts and numbers are copied and
// written by hand rather than through the format parser.
void put(char* row, const char* text) { copy_cut(row, STATUS_TEXT, text); }

void put_u(char* row, u32 v) {
  static_assert(STATUS_TEXT > 10);
  char digits[10];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v);
  for (int i = 0; i < n; ++i) row[i] = digits[n - 1 - i];
  row[n] = 0;
}

const char* filter_name() {
  switch (g_filter_mode.load() & 7) {
    case 0: return "Cell";
    case 1: return "Hatch";
    case 2: return "Hide";
    case 3: return "Truth";
    default: return "None";
  }
}

const char* editing_text() {
  if (!(g_logic_opts & LOPT_TRUTHS)) return (g_logic_opts & LOPT_CANDIDATES) ? "Cand." : "Cover";
  return (g_logic_opts & LOPT_AUTO_LINKS) ? "Auto" : "Truths";
}

// The candidate count; over the edit limit with the limit beside it, the
// reason logic is refused.
void cands_text(char* row) {
  if (over_edit_limit()) std::snprintf(row, STATUS_TEXT, "%u>%u", g_ncands, MAX_EDIT_CANDS);
  else put_u(row, g_ncands);
}

void cover_group_text(char* row) {
  if (!(g_logic_opts & LOPT_COVER_GROUPS)) put(row, "--");
  else if (g_cover_group_count == 0) put(row, "None");
  else if (g_logic_step == g_cover_group_count) put(row, "All");
  else std::snprintf(row, STATUS_TEXT, "%u/%u", g_logic_step + 1, g_cover_group_count);
}

// The AU row; an AU kind without a name leaves the row empty.
void au_text(char* row) {
  row[0] = 0;
  if (g_au_count == 0) {
    put(row, "--");
    return;
  }
  switch (g_au_status & 0xFF) {
    case AU_RECTS: std::snprintf(row, STATUS_TEXT, "%u URs", g_au_count); break;
    case AU_MUG: put(row, "MUG"); break;
    case AU_PMUG: put(row, "pMUG"); break;
    case AU_BUG_LITE: put(row, "BUG-Lt"); break;
    case AU_BUG: put(row, "BUG"); break;
    default: return;
  }
  if (g_au_status & AU_NO_FILLING) std::strncat(row, "-0", STATUS_TEXT - std::strlen(row) - 1);
}

}  // namespace

void set_status_labels(i32 mode) {
  if (static_cast<u32>(mode) == g_status_mode) return;
  int layout = mode >= 0 && mode <= 2 ? mode : 0;
  for (int r = 0; r < STATUS_ROWS; ++r) put(g_status_labels[r], kLabels[layout][r]);
  g_status_mode = static_cast<u32>(mode);
  g_status_dirty.fetch_or(STATUS_DIRTY_LABELS);
  gui_callback2(GUI_EVT_STATUS_LABELS, 2);
}

void set_status_values(i32 mode) {
  char (*v)[STATUS_TEXT] = g_status_values;
  for (int r = 0; r < STATUS_ROWS; ++r) v[r][0] = 0;
  put(v[0], filter_name());
  switch (mode) {
    case STATUS_SEARCH:
      put(v[1], "--");
      put_u(v[2], g_search_runs);
      put_u(v[3], g_search_dups);
      put_u(v[4], g_search_rejects);
      put_u(v[5], g_search_subpaths);
      put_u(v[6], g_npaths);
      put_u(v[7], g_search_elims);
      put_u(v[8], g_search_assigns);
      put_u(v[9], g_ncands);
      break;
    case STATUS_MAKER:
      put(v[1], "--");
      put_u(v[2], g_maker_loops);
      put_u(v[3], g_maker_grid_no);
      put_u(v[4], g_maker_cands);
      put_u(v[5], g_maker_assigned);
      std::snprintf(v[6], STATUS_TEXT, "%4.2f", g_maker_difficulty);
      break;
    default:
      put(v[1], editing_text());
      put_u(v[2], g_solution_known);
      put_u(v[3], g_digits_placed);
      cands_text(v[4]);
      put_u(v[5], g_elim_count);
      put_u(v[6], g_assign_count);
      au_text(v[7]);
      cover_group_text(v[8]);
      put_u(v[9], g_vset_count);
      break;
  }
  g_status_dirty.fetch_or(STATUS_DIRTY_VALUES);
}
