// The step solver's settings: the controls' values to and from the solver
// fields of the settings record, and the words the solve loop reads. Every
// user change is written back at once, so the record and the controls stay
// equal while the window is open.
#include "gui/tools/solver_settings.h"

#include "gui/tools/solver_state.h"
#include "logic/search_words.h"
#include "model/path_words.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "platform/words.h"
#include "solvers/solve_setup.h"
#include "solvers/step_solver.h"

#include <algorithm>

namespace {

// The option boxes in the order of their bits in solver_flags.
constexpr u16 OPTION_BITS[SOLVER_OPTION_BOXES] = {SF_OPTION_1, SF_OPTION_2, SF_OPTION_3, SF_OPTION_4, SF_OPTION_5};
// A value and its negative share only the lowest set bit, so this picks the first house bit: a
// mask of binary 11110000 would give 00010000. The shifts by 0 to 3 elsewhere need the four bits
// to be adjacent.
constexpr u16 HOUSE_BIT0 = SF_HOUSES & -SF_HOUSES;  // rows; columns, cells and boxes follow

bool simple_interface() { return g_interface_level.load() == 0; }

// Starts from zero, so a bit not set here is lost from the record. The last three flags come from
// the global words, not from the controls struct, so those words must be up to date before the
// call.
u16 flags_from_controls(const solver_controls& c) {
  u16 f = 0;
  if (c.auto_mode) f |= SF_AUTO;
  if (c.rank0) f |= SF_RANK0;
  for (i32 i = 0; i < SOLVER_OPTION_BOXES; ++i)
    if (c.options[i]) f |= OPTION_BITS[i];
  if (c.notation) f |= SF_NOTATION;
  for (i32 i = 0; i < 4; ++i)
    if (c.houses[i]) f = static_cast<u16>(f | (HOUSE_BIT0 << i));
  if (g_skip_unchecked) f |= SF_SKIP_UNCHECKED;
  if (g_tree_panel_shown) f |= SF_TREE_PANEL;
  if (g_favor_smaller) f |= SF_FAVOR_SMALLER;
  return f;
}

void set_logic_bit(u32 bit, bool on) {
  if (on) g_logic_opts |= bit;
  else g_logic_opts &= ~bit;
}

}  // namespace

// Limits the choice on reading and leaves the record alone: a stored 3 with a maximum of 2 gives
// 2. A negative maximum counts as 0.
i32 stored_solver_choice(u16 flags2) {
  if (simple_interface()) return 0;
  const i32 choice = (flags2 & SF2_SOLVER_CHOICE) >> SF2_SOLVER_SHIFT;
  return std::min(choice, std::max(g_max_solver_choice, 0));
}

// Returns a reference into the record, so assigning to the result changes the setting. A choice
// out of range lands on the nearest word.
u16& solver_option_word(i32 choice) {
  return g_settings.solver_opt_words[std::clamp(choice, 0, SOLVER_OPTION_WORDS - 1)];
}

// An unknown selector changes nothing. The six number fields are not written here; they are stored
// by solver_field_store.
void solver_controls_to_settings(const solver_controls& c, i32 which) {
  if (which != SETTINGS_ALL && which != SETTINGS_FLAGS && which != SETTINGS_SIZES) return;
  if (which != SETTINGS_FLAGS) {
    u16 sizes = 0;
    // Box i goes to bit i + 1 and bit 0 stays clear: boxes 0 and 2 alone give 2 + 8 = 10.
    for (i32 i = 0; i < 8; ++i)
      if (c.sizes[i]) sizes = static_cast<u16>(sizes | (1u << (i + 1)));
    g_truth_sizes = sizes;
  }
  if (which == SETTINGS_SIZES) return;
  settings_record& s = g_settings;
  s.solver_flags = flags_from_controls(c);
  // The option boxes still show the choice in force before this change:
  // they belong to its word, and a newly picked choice brings its own.
  solver_option_word(static_cast<i32>(g_solver_type)) = static_cast<u16>(s.solver_flags & SF_OPTION_BITS);
  i32 choice = c.solver_choice < 0 ? 0 : c.solver_choice;
  if (simple_interface()) choice = 0;
  const i32 type = c.truth_type < 0 ? 0 : c.truth_type;
  // The whole word is rebuilt from the type and the choice. A negative type, which
  // solver_settings_to_controls uses for an unknown one, is stored as 0.
  s.solver_flags2 = static_cast<u16>(type | (choice << SF2_SOLVER_SHIFT));
  // The switch must come after the old choice's boxes are filed. Going from 0 to 2 writes the
  // boxes to word 0, then loads word 2 into g_tough_flags; the other order would overwrite the
  // options of choice 2.
  g_solver_type = static_cast<u32>(choice);
  g_tough_flags = solver_option_word(choice);
}

// Fills only the selected group and leaves the other members of the struct untouched, except for
// the two logic menu values at the end, which are filled on every call.
void solver_settings_to_controls(solver_controls* c, i32 which) {
  const settings_record& s = g_settings;
  if (which == SETTINGS_ALL) {
    c->fields[0] = s.solver_truths_min;
    c->fields[1] = s.solver_truths_max;
    c->fields[2] = s.solver_perms_min;
    c->fields[3] = s.solver_perms_max;
    c->fields[4] = s.solver_link_width;
    c->fields[5] = s.solver_forward_width;
  }
  if (which == SETTINGS_ALL || which == SETTINGS_SIZES)
    for (i32 i = 0; i < 8; ++i) c->sizes[i] = (g_truth_sizes >> (i + 1)) & 1;
  if (which == SETTINGS_ALL || which == SETTINGS_FLAGS) {
    const u16 type = s.solver_flags2 & SF2_TRUTH_TYPE;
    c->truth_type = type < TRUTH_TYPES ? type : -1;
    c->solver_choice = stored_solver_choice(s.solver_flags2);
    // The options come from the word of the choice, not from solver_flags, whose option bits may
    // still belong to the choice in force before the last change.
    const u16 opts = solver_option_word(c->solver_choice);
    c->auto_mode = s.solver_flags & SF_AUTO;
    c->rank0 = s.solver_flags & SF_RANK0;
    for (i32 i = 0; i < SOLVER_OPTION_BOXES; ++i) c->options[i] = opts & OPTION_BITS[i];
    c->notation = s.solver_flags & SF_NOTATION;
    for (i32 i = 0; i < 4; ++i) c->houses[i] = s.solver_flags & (HOUSE_BIT0 << i);
    c->skip_unchecked = s.solver_flags & SF_SKIP_UNCHECKED;
    c->tree_panel = s.solver_flags & SF_TREE_PANEL;
    c->favor_smaller = s.solver_flags & SF_FAVOR_SMALLER;
    // Uses the mode and truth type just read above, so it has to stay after them.
    c->houses_enabled = !c->auto_mode && c->truth_type == TRUTH_TYPE_BY_HOUSE && !simple_interface();
  }
  c->skip_box_line = g_logic_opts & LOPT_SKIP_BOXLINE;
  c->favor_multi = g_logic_opts & LOPT_SCORE_RESULTS;
}

// The panel word is loaded because flags_from_controls writes it back: left stale, it would
// replace the stored flag at the next change.
void solver_words_from_settings() {
  solver_words_from_record(simple_interface() ? 0 : g_max_solver_choice);
  g_tree_panel_shown = (g_settings.solver_flags & SF_TREE_PANEL) ? 1 : 0;
}

// Changes just these two bits of g_logic_opts; the rest of the word is kept.
void solver_logic_menus_to_words(const solver_controls& c) {
  set_logic_bit(LOPT_SKIP_BOXLINE, c.skip_box_line);
  set_logic_bit(LOPT_SCORE_RESULTS, c.favor_multi);
}

// Lifts zero or negative values to 1, the low end these four have in the field table. The truth
// limits are left out because 0 is valid for them.
void solver_settings_raise_limits() {
  settings_record& s = g_settings;
  s.solver_perms_min = std::max<i16>(s.solver_perms_min, 1);
  s.solver_perms_max = std::max<i16>(s.solver_perms_max, 1);
  s.solver_link_width = std::max<i8>(s.solver_link_width, 1);
  s.solver_forward_width = std::max<i8>(s.solver_forward_width, 1);
}

// Reads the record, not the controls, so a change of the auto box counts only after
// solver_controls_to_settings has stored it.
bool solver_manual_mode() { return !simple_interface() && !(g_settings.solver_flags & SF_AUTO); }

bool solver_solve_allowed() { return !solver_manual_mode() && !g_shown_solved; }

// The conditions build on each other: the permutation fields need manual mode and solver choice 3,
// and each width field also needs its own bit in g_tough_flags. Call it after the settings are
// stored, since it mixes the controls with the record and the global words.
solver_enables solver_manual_enables(const solver_controls& c) {
  const bool manual = solver_manual_mode();
  const bool perms = manual && g_solver_type == 3;
  solver_enables e{};
  e.truth_fields = manual;
  e.perm_fields = perms;
  e.link_field = perms && (g_tough_flags & 0x40);
  e.forward_field = perms && (g_tough_flags & 0x80);
  e.solve_button = solver_solve_allowed();
  e.manual_boxes = manual;
  e.houses = !c.auto_mode && c.truth_type == TRUTH_TYPE_BY_HOUSE;
  return e;
}

const solver_option_texts& solver_option_labels(i32 choice) {
  // Red is in the high byte here, while a wxColour made from a single number expects it in the low
  // byte; passing these values straight in would swap red and blue.
  constexpr u32 BLACK = 0x000000, BLUE = 0x0000C0, RED = 0xC00000;
  static const solver_option_texts texts[3] = {
      {{"Tough Puzzles", "Find More Logic", "Find Bigger Logic"},
       {BLACK, BLUE, RED},
       {"Use this for really tough puzzles SER > 9.", "Search for more paths, up to 100, for each step.",
        "Search for longer paths even when a shorter path solves the grid."},
       {"Use this for really tough puzzles SER > 9.", "Search for more paths for each step (up to 100).",
        "Find and use longer paths even when a shorter path solves the grid, if the longer paths with more "
        "eliminations or assignments."}},
      {{"Group Links", "No Internal Loops", "No Overlap Truths"},
       {BLACK, BLACK, BLACK},
       {"Allow grouped box/line links. (default off)", "Don't allow LLC[n] to see RLC[n-j] where j > 1. (default off)",
        "Don't allow any reuse of LLC or -t candidates (no overlap truths)."},
       {"Allow the use of box/line group links using multiple RLC and LLC candidates. (default off)",
        "Don't Allow internal loops that occur when an LR sees the last *and* earlier RR candidates.",
        "Don't allow any reuse of LLC or -t candidates (no overlap truths."}},
      {{"Group Links", "Internal Loops", "Overlap Truths"},
       {BLACK, BLACK, BLACK},
       {"Allow grouped box/line links. (default off)", "Allow LLC[n] to see RLC[n-j] where j > 1. (default off)",
        "Allow any reuse of LLC or -t candidates (no overlap truths)."},
       {"Allow the use of box/line group links using multiple RLC and LLC candidates. (default off)",
        "Allow internal loops that occur when an LR sees the last *and* earlier RR candidates.",
        "Allow any reuse of LLC or -t candidates (no overlap truths."}},
  };
  // Choice 3 shares the texts of choice 2, and a negative choice gets those of 0. The table is
  // static, so the returned reference stays valid.
  return texts[std::clamp(choice, 0, 2)];
}
