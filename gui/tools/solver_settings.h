#pragma once
// The step solver's settings as the window's controls show them, kept as
// plain values so that the mapping to the settings record and the solver's
// words can be checked without a display. The window reads its controls
// into a solver_controls, calls these, and writes the result back.
#include "model/settings.h"
#include "platform/types.h"

constexpr i32 SOLVER_OPTION_BOXES = 5;
constexpr i32 SOLVER_CHOICES = 4;
constexpr i32 TRUTH_TYPES = 4;
constexpr i32 TRUTH_TYPE_BY_HOUSE = 3;  // "Use Truth Types"
// The record keeps an option word for each of these choices; a higher
// choice shares the last one.
constexpr i32 SOLVER_OPTION_WORDS = 3;

// "which" of the read and write operations.
enum : i32 { SETTINGS_ALL = 0, SETTINGS_FLAGS = 1, SETTINGS_SIZES = 3 };

struct solver_controls {
  bool auto_mode;
  bool rank0;
  bool options[SOLVER_OPTION_BOXES];
  bool houses[4];         // Rows, Columns, Cells, Boxes
  bool sizes[8];          // "1 Cand. Truth" .. "8 Cand. Truths"
  i32 truth_type;         // the selected radio, -1 none
  i32 solver_choice;      // the selected radio, -1 none
  bool notation;          // " Settings " 4444
  bool skip_box_line;     // " Settings " 4445
  bool favor_multi;       // " Favor " 4447
  bool tree_panel;        // " Favor " 4449
  bool skip_unchecked;    // " Favor " 3343 (else 3342)
  bool favor_smaller;     // " Favor " 4469
  bool houses_enabled;    // the four truth-type boxes can be used
  // The six number fields: truths min, max, perms min, max, link, forward.
  i32 fields[6];
};

// The solver choice a stored word gives: bits 4-7 (mask 7), 0 at the simple
// interface, lowered to g_max_solver_choice.
i32 stored_solver_choice(u16 flags2);
// The option word of a choice in the record (a choice past the stored
// words reads the last one).
u16& solver_option_word(i32 choice);

// Controls into the record and the solver's words (g_solver_type,
// g_tough_flags, g_truth_sizes); which as above, others do nothing.
void solver_controls_to_settings(const solver_controls& c, i32 which);
// The record into the controls; which as above. Engine words are not
// written: see solver_words_from_settings.
void solver_settings_to_controls(solver_controls* c, i32 which);
// The solver's words from the record: g_solver_type, g_tough_flags,
// g_skip_unchecked, g_favor_smaller and the window's g_tree_panel_shown.
void solver_words_from_settings();
// The two logic options of the menus (4445, 4447) into g_logic_opts.
void solver_logic_menus_to_words(const solver_controls& c);
// Raises the permutation and width limits to at least 1.
void solver_settings_raise_limits();

// Manual settings are in force: full interface and "Auto" clear.
bool solver_manual_mode();
// The solve button may start a solve: automatic settings, and a grid on
// show that is not solved yet.
bool solver_solve_allowed();
// Which of the manual controls are enabled in the current state.
struct solver_enables {
  bool truth_fields;   // 16397, 16398
  bool perm_fields;    // 16399, 16400
  bool link_field;     // 16401
  bool forward_field;  // 16402
  bool solve_button;
  bool manual_boxes;   // "Report only Rank 0", truth-type radios, truth sizes
  bool houses;         // the four truth-type boxes
};
solver_enables solver_manual_enables(const solver_controls& c);

// The option group's labels for a solver choice.
struct solver_option_texts {
  const char* label[3];
  u32 colour[3];          // 0x00RRGGBB
  const char* tip[3];
  const char* help[3];
};
const solver_option_texts& solver_option_labels(i32 choice);
