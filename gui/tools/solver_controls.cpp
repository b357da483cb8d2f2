// The step solver window's controls at their places. Positions are the
// anchors of the layout; a control that GTK needs larger than its planned
// size grows from its anchor rather than being squeezed.
#include "gui/main/bitmaps.h"
#include "gui/main/tight_controls.h"
#include "gui/tools/method_tree.h"
#include "gui/tools/solver_fields.h"
#include "gui/tools/solver_window.h"
#include "gui/tools/tool_icons.h"
#include "logic/paths.h"
#include "model/undo.h"
#include "platform/words.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>
#include <utility>
#include <cstdio>

// The pointers here only refer to the controls and never free them: the window that is their
// parent destroys them as its children. BuildControls and BuildTreeButtons fill them, and
// clear_solver_control_pointers sets them back to null, so code that may run without the window
// has to test them first.
wxStaticBitmap* smile_pictures[6] = {};
wxStaticText* auto_label = nullptr;
wxStaticText* mode_label = nullptr;
wxStaticText* found_label = nullptr;
wxStaticText* time_label = nullptr;
wxButton* save_button = nullptr;
wxButton* restore_button = nullptr;
wxBitmapButton* tree_toggle_button = nullptr;

namespace {

// The score field starts at x = 20, so 170 brings its edge to 190, just short of the solver radio
// buttons at 193. Widening it means moving that column too.
constexpr int SCORE_WIDTH = 170;

wxColour rgb(u8 r, u8 g, u8 b) { return wxColour(r, g, b); }

void anchor(wxWindow* w, int width, int height) { fit_to_label(w, width, height); }

// A caption: as wide as its text, so that it does not lie under the
// control beside it.
wxStaticText* label(wxWindow* parent, const char* text, int x, int y, int width = 0, int height = 13) {
  // fit_to_text is given only the height, so width is no more than the size at creation. Use
  // value_label where a width has to hold.
  auto* t = new wxStaticText(parent, wxID_ANY, text, wxPoint(x, y), wxSize(width, height), wxST_NO_AUTORESIZE);
  fit_to_text(t, height);
  return t;
}

// A text that changes while the window is open keeps the width it was given.
wxStaticText* value_label(wxWindow* parent, const char* text, int x, int y, int width, int height = 13) {
  // With wxST_NO_AUTORESIZE a later SetLabel leaves the size alone, so a longer text cannot push
  // the label over its neighbour. The width must therefore be chosen for the longest text
  // expected.
  auto* t = new wxStaticText(parent, wxID_ANY, text, wxPoint(x, y), wxSize(width, height), wxST_NO_AUTORESIZE);
  anchor(t, width, height);
  return t;
}

// Also records the caption in manual_labels, so that the captions of the manual settings can be
// handled as a group. When the array is full the caption is still created and returned, just not
// recorded. The count runs on from call to call, so it has to be zero before a new window is
// built.
wxStaticText* manual_label(wxWindow* parent, const char* text, int x, int y) {
  wxStaticText* t = label(parent, text, x, y);
  if (manual_label_count < SOLVER_MANUAL_LABELS) manual_labels[manual_label_count++] = t;
  return t;
}

// The box carries no text of its own; its caption is a separate static text that the caller places
// beside it, about 20 pixels to the right.
wxCheckBox* check(wxWindow* parent, int id, int x, int y) {
  auto* c = new wxCheckBox(parent, id, wxEmptyString, wxPoint(x, y), wxSize(13, 13));
  tighten_control(c);
  anchor(c, 13, 13);
  return c;
}

// wxRB_GROUP on the first button opens a new group, and the buttons created after it without the
// flag join that group. Each set must therefore be created in one run starting with first = true,
// or choosing in one set would clear the choice in another. Both sets share SW_ID_RADIO, so a
// handler has to tell the buttons apart by pointer or state, not by id.
wxRadioButton* radio(wxWindow* parent, int x, int y, bool first) {
  auto* r = new wxRadioButton(parent, SW_ID_RADIO, wxEmptyString, wxPoint(x, y), wxSize(13, 13),
                              first ? wxRB_GROUP : 0);
  tighten_control(r);
  anchor(r, 13, 13);
  return r;
}

// Null leaves that text unset. An empty string is not null and is still passed on, so callers with
// blank table entries turn them into null first.
void tip(wxWindow* w, const char* tool_tip, const char* help) {
  if (tool_tip) w->SetToolTip(tool_tip);
  if (help) w->SetHelpText(help);
}

// The id comes from the library, so a click is recognised by the button object and not by a fixed
// id.
wxButton* text_button(wxWindow* parent, const char* text, int x, int y, int width, wxColour colour) {
  auto* b = new wxButton(parent, wxID_ANY, wxEmptyString, wxPoint(x, y), wxSize(width, 20), wxBU_EXACTFIT);
  b->SetLabel(text);
  b->SetBackgroundColour(colour);
  tighten_control(b);
  anchor(b, width, 20);
  return b;
}

// The background is copied from the parent at creation so that the masked parts of the picture
// blend in. A later colour change of the parent does not reach the button by itself.
wxBitmapButton* nav_button(wxWindow* parent, int id, int x, int y, const char* normal, const char* selected) {
  auto* b = new wxBitmapButton(parent, id, load_masked_bitmap(normal), wxPoint(x, y), wxSize(24, 24),
                               wxBORDER_NONE);
  b->SetBitmapPressed(load_masked_bitmap(selected));
  b->SetBackgroundColour(parent->GetBackgroundColour());
  return b;
}

// Even two 64-bit values of 20 characters each, with the 4 characters between them and the final
// zero, need 45 bytes, so the buffer of 48 holds any pair.
void set_count_label(wxStaticText* t, long a, long b) {
  char text[48];
  std::snprintf(text, sizeof text, "%ld of %ld", a, b);
  t->SetLabel(text);
}

// Entry i belongs to solver_radios[i] and to SOLVER_TIPS[i]; reordering one table means reordering
// the others and whatever reads the radio buttons by index.
const char* const SOLVER_NAMES[4] = {"M.P.S. Native Solver", "Solve with Nrczt Chains", "Single-Step Ribbons",
                                     "Permutation Strings"};
const char* const SOLVER_TIPS[4] = {"Solve puzzle using MPS native solver (uses all solvers).",
                                    "Solve puzzle using nrczt chains.", "Solve puzzle using simple ribbons.",
                                    "Solve puzzle using the permutation solver."};
// The last two options have no tool tip; BuildControls checks for the empty string and sets none.
const char* const TOUGH_TIPS[5] = {"Try to find ALS like logic first.", "Find more logic examples if available.",
                                   "Allow Logic with Cannibalistic Eliminations.", "", ""};
const char* const TOUGH_HELP[5] = {
    "This option will spend more time looking for ALS type logic and allow ALS solutions to be longer (more "
    "truths) than other solutions for a particular grid.\n",
    "Return more solutions for each step. when solving the puzzle, the solver will have more paths to choose "
    "from. When using the [Find In Grid] button, the solver will return more paths to the grid edit buffer.\n",
    "Cannibal eliminations (elimination of candidates from truths) are normally rejected. WHen this option is "
    "set, the solver will not reject cannibal eliminations.\n",
    ".", "."};
const char* const TRUTH_TYPE_NAMES[4] = {"All Truth Types", "Single Digit", "Cell Truths Only", "Use Truth Types"};
const char* const TRUTH_TYPE_HELP[4] = {"Allow any kind of truths in the logic paths.",
                                        "Find only single digit solutions.",
                                        "Allow only truths in cells. This will produce mostly ALS type solutions.",
                                        "Allow user to select truths by type."};
const char* const HOUSE_NAMES[4] = {"Rows", "Columns", "Cells", "Boxes"};
// Entry i describes truths with i + 1 candidates, matching cand_count_checks[i].
const char* const CAND_HELP[8] = {
    "This checkbox allows truths to have 1 candidate, required to manually find singles.",
    "This checkbox allows truths to have 2 candidates, includes bi-value and bi-local truths.",
    "This checkbox allows truths to have 3 candidates.", "This checkbox allows truths to have 4 candidates.",
    "This checkbox allows truths to have 5 candidates.", "This checkbox allows truths to have 6 candidates.",
    "This checkbox allows truths to have 7 candidates.", "This checkbox allows truths to have 8 candidates."};
const char* const RANK0_TEXT =
    "Report only rank 0 type logic, such as standard fish, continous loops, naked hidden multiples, doubly "
    "linked ALS chains, and complex rank logic.";
const char* const SAVE_TEXT = "Copy Selected User Settings to Un-Selected User Settings.";
const char* const RESTORE_TEXT = "Copy Default Settings to Selected User Settings.";

}  // namespace

// Controls that the interface level rules out are created and then hidden, not left out, so their
// pointers are valid at every level and the indexes of the arrays stay the same.
void D_POP::BuildControls() {
  // Read once, so that all the tests below agree even if the level changes meanwhile.
  const u32 level = g_interface_level.load();

  mode_check = check(this, SW_ID_MODE, 16, 84);
  tip(mode_check, "Use auto settings, required for the SOLVE button.",
      "Select between auto and manual modes. The manual mode allows a number of prameters to be set by the user "
      "such as maximum path length, type of truths used, etc.");
  // The caption is split in two so that the first word can have its own colour, and so that each
  // word can be changed separately.
  auto_label = label(this, "Auto", 36, 83, 30);
  auto_label->SetForegroundColour(rgb(208, 0, 0));
  mode_label = label(this, "Mode", 61, 83, 35);
  if (level == 0) mode_check->Hide(), auto_label->Hide(), mode_label->Hide();

  for (int i = 0; i < 4; ++i) {
    const int y = 8 + 18 * i;
    solver_radios[i] = radio(this, 193, y, i == 0);
    solver_radios[i]->SetToolTip(SOLVER_TIPS[i]);
    solver_labels[i] = value_label(this, SOLVER_NAMES[i], 213, y, 130);
    // Level 0 hides all four solvers, levels 1 and 2 hide only the fourth, and from level 3 on all
    // are shown.
    const bool hidden = level == 0 || (i == 3 && level <= 2);
    if (hidden) solver_radios[i]->Hide(), solver_labels[i]->Hide();
  }

  for (int i = 0; i < 5; ++i) {
    const int y = 8 + 15 * i;
    tough_checks[i] = check(this, SW_ID_OPTIONS, 343, y);
    tip(tough_checks[i], TOUGH_TIPS[i][0] ? TOUGH_TIPS[i] : nullptr, TOUGH_HELP[i]);
    // The dashes only hold the place; the real option name is not set here.
    tough_labels[i] = value_label(this, "---", 363, y, 100);
  }

  label(this, "Score:", 6, 7, 50);
  // Wide enough for "Total=999 Most=99 (99.9)", up to the solver choice.
  score_text = new wxTextCtrl(this, wxID_ANY, "SCORE :", wxPoint(20, 24), wxSize(SCORE_WIDTH, 13), wxTE_WORDWRAP);
  tighten_control(score_text);
  score_text->SetHelpText(
      "The puzzle solution score shows three values. 1) The total number of truths used, not including singles. "
      "2)The most truths for any one step. 3) An average of the 3 longest steps ");
  anchor(score_text, SCORE_WIDTH, 13);

  found_label = value_label(this, "Found:", 30, 46, 100);
  time_label = value_label(this, "Time:", 30, 61, 100);
  found_label->SetForegroundColour(rgb(96, 96, 96));
  time_label->SetForegroundColour(rgb(96, 96, 96));
  linking_label = value_label(this, "Linking Step --", 30, 100, 100);
  linking_label->SetForegroundColour(rgb(224, 224, 224));

  // The six pictures lie on the same spot, so only one may be visible at a time. The first is
  // shown at the start; changing the face means hiding the old picture as well as showing the new
  // one. File numbers start at 1, so index 0 loads smile1.ico.
  for (int i = 0; i < 6; ++i) {
    char file[32];
    std::snprintf(file, sizeof file, "bitmaps/smile%d.ico", i + 1);
    smile_pictures[i] = new wxStaticBitmap(this, wxID_ANY, tool_icon(file, 16), wxPoint(160, 44), wxSize(16, 16));
    if (i > 0) smile_pictures[i]->Hide();
  }

  create_solver_fields(this);
  // These eight captions are recorded in this order, which fixes their indexes in manual_labels: 0
  // to 2 for the first row, 3 to 5 for the second, 6 and 7 for the third.
  manual_label(this, "Allow", 30, 108);
  manual_label(this, " to ", 85, 108);
  manual_label(this, "Truths", 130, 108);
  manual_label(this, "Perms", 30, 130);
  manual_label(this, " to ", 85, 130);
  manual_label(this, " Maximum", 130, 130);
  manual_label(this, "Link", 30, 152);
  manual_label(this, "Forward", 130, 152);

  rank0_check = check(this, SW_ID_OPTIONS, 60, 182);
  tip(rank0_check, RANK0_TEXT, RANK0_TEXT);
  label(this, "Report only Rank 0", 80, 182);

  // The second radio group, separate from the solver choice because its first button carries the
  // group flag again.
  for (int i = 0; i < 4; ++i) {
    const int y = 93 + 15 * i;
    truth_type_radios[i] = radio(this, 200, y, i == 0);
    truth_type_radios[i]->SetHelpText(TRUTH_TYPE_HELP[i]);
    label(this, TRUTH_TYPE_NAMES[i], 220, y, 100);
  }
  // The rows start at 153, which is 93 + 4 * 15, so the boxes continue the column right under "Use
  // Truth Types" and are indented from it by 21 pixels.
  for (int i = 0; i < 4; ++i) {
    const int y = 153 + 15 * i;
    house_checks[i] = check(this, SW_ID_OPTIONS, 221, y);
    label(this, HOUSE_NAMES[i], 241, y, 120);
  }
  for (int i = 0; i < 8; ++i) {
    const int y = 93 + 15 * i;
    cand_count_checks[i] = check(this, SW_ID_CAND_COUNTS, 350, y);
    cand_count_checks[i]->SetHelpText(CAND_HELP[i]);
    char text[24];
    std::snprintf(text, sizeof text, i == 0 ? "%d Cand. Truth" : "%d Cand. Truths", i + 1);
    label(this, text, 370, y, 120);
  }

  find_button = text_button(this, "Find in Grid", 130, 225, 80, rgb(200, 224, 204));
  tip(find_button, "Find logic for the current grid.",
      "This button will find one or more solutions to the grid that is selected in the solution list window. "
      "Multiple solutions are put in the edit buffer and can be viewed using the Path Number buttons at the "
      "bottom of the window.");
  apply_button = text_button(this, "Apply Path", 230, 225, 70, rgb(220, 220, 200));
  // There is no path to apply in a new window, so the button starts disabled.
  apply_button->Disable();
  tip(apply_button, "Apply eliminations and assignments from the current logic path.",
      "This button applies eliminations and assignments from the current logic path to the grid, and moves to "
      "the next step. If there are multiple paths in the edit buffer, only the currently visible one is "
      "applied.");
  solve_button = text_button(this, "Solve Puzzle ...", 320, 225, 120, rgb(204, 221, 238));
  tip(solve_button, "Solve the puzzle from the currently selected grid.",
      "This button will solve the puzzle from the currently selected step in the solution list window. This "
      "button is disabled in the manual mode.");
  save_button = text_button(this, "Save", 510, 480, 70, rgb(200, 224, 204));
  tip(save_button, SAVE_TEXT, SAVE_TEXT);
  restore_button = text_button(this, "Restore", 600, 480, 70, rgb(204, 221, 238));
  tip(restore_button, RESTORE_TEXT, RESTORE_TEXT);

  solution_text = new LTextCtrl(this, SW_ID_SOLUTION, wxPoint(10, 255), wxSize(447, 215),
                                wxTE_READONLY | wxTE_MULTILINE | wxTE_RICH | wxTE_CHARWRAP);
  solution_text->SetBackgroundColour(rgb(244, 240, 236));

  // Built by hand and not with text_button, because that would give it a background colour; this
  // one keeps the default look.
  exit_button = new wxButton(this, wxID_ANY, wxEmptyString, wxPoint(400, 480), wxSize(50, 20), wxBU_EXACTFIT);
  exit_button->SetLabel("EXIT");
  tighten_control(exit_button);
  anchor(exit_button, 50, 20);
  step_caption = label(this, "Solution Step", 25, 484, 90);
  // The step arrows first get the same pictures as the path arrows. Their normal and pressed
  // pictures are replaced further down, once all four buttons exist.
  prev_step_button = nav_button(this, SW_ID_STEP_PREV, 96, 480, "bitmaps/lbutl$.bmp", "bitmaps/lbutl$s.bmp");
  next_step_button = nav_button(this, SW_ID_STEP_NEXT, 120, 480, "bitmaps/lbutr$.bmp", "bitmaps/lbutr$s.bmp");
  step_number_label = value_label(this, "xx", 151, 484, 60);
  set_count_label(step_number_label, 0, 0);  // no run yet: no steps
  path_caption = label(this, "Path No.", 230, 484, 50);
  prev_path_button = nav_button(this, SW_ID_PATH_PREV, 280, 480, "bitmaps/lbutl$.bmp", "bitmaps/lbutl$s.bmp");
  next_path_button = nav_button(this, SW_ID_PATH_NEXT, 304, 480, "bitmaps/lbutr$.bmp", "bitmaps/lbutr$s.bmp");
  path_number_label = value_label(this, "xx", 335, 484, 60);
  // g_cur_path counts from 0 and the label from 1: path 0 of 3 shows as "1 of 3".
  set_count_label(path_number_label, static_cast<long>(g_cur_path) + 1, g_npaths);
  // The captions end before the arrows they name, however wide the font.
  for (auto [caption, arrow] : {std::pair<wxWindow*, wxWindow*>{step_caption, prev_step_button},
                                std::pair<wxWindow*, wxWindow*>{path_caption, prev_path_button}}) {
    // Example: "Path No." at x = 230 with a width of 60 has its right edge at 289, past the arrow
    // at 280, so it moves to 280 - 60 - 2 = 218 and ends at 277, two pixels clear. The lower limit
    // of 2 keeps a wide caption from starting outside the window. A caption that already fits is
    // not moved.
    const wxRect r = caption->GetRect();
    if (r.GetRight() >= arrow->GetPosition().x) caption->Move(std::max(2, arrow->GetPosition().x - r.width - 2), r.y);
  }
  // Set on all four, so that an arrow that cannot be used shows this picture in place of its
  // direction.
  for (wxBitmapButton* b : {prev_step_button, next_step_button, prev_path_button, next_path_button})
    b->SetBitmapDisabled(load_masked_bitmap("bitmaps/none.bmp"));
  prev_step_button->SetBitmapLabel(load_masked_bitmap("bitmaps/lbutu$.bmp"));
  prev_step_button->SetBitmapPressed(load_masked_bitmap("bitmaps/lbutu$s.bmp"));
  next_step_button->SetBitmapLabel(load_masked_bitmap("bitmaps/lbutd$.bmp"));
  next_step_button->SetBitmapPressed(load_masked_bitmap("bitmaps/lbutd$s.bmp"));
  tip(prev_step_button, "Select the previous solution step in the list", nullptr);
  tip(next_step_button, "Select the next solution step in the list", nullptr);
  tip(prev_path_button, "Select the previous solution path for this grid", nullptr);
  tip(next_path_button, "Select the next solution path for this grid", nullptr);

  // A left press on these reaches the window before the control.
  for (wxWindow* w : std::initializer_list<wxWindow*>{solution_text, exit_button, find_button, apply_button,
                                                      solve_button, save_button, restore_button})
    w->PushEventHandler(new D_POPEvt(this));
}

// SOLVER_SLOTS must not exceed the three pictures listed here, since the loop indexes the list by
// slot.
void D_POP::BuildTreeButtons() {
  static const char* const plain[] = {"bitmaps/tres0$.bmp", "bitmaps/tres1$.bmp", "bitmaps/tres2$.bmp"};
  for (int i = 0; i < SOLVER_SLOTS; ++i) {
    // The ids run on from SW_ID_SLOT0, so a handler gets the slot as id - SW_ID_SLOT0. With a step
    // of 60, slots 0, 1 and 2 start at 465, 525 and 585; the last ends at 635, ahead of the
    // collapse button at 645.
    slot_buttons[i] = new wxBitmapButton(this, SW_ID_SLOT0 + i, load_masked_bitmap(plain[i]),
                                         wxPoint(465 + 60 * i, 11), wxSize(50, 20), wxBORDER_NONE);
    slot_buttons[i]->SetToolTip(wxEmptyString);
  }
  const u32 level = g_interface_level.load();
  // Level 0 works with slot 2, all other levels start in slot 0. The slot is stored before the
  // next two calls so that the settings shown and the tree's profile come from the same one.
  g_settings_slot = level == 0 ? 2 : 0;
  show_settings_slot(static_cast<int>(g_settings_slot));
  PTree::UseProfile(static_cast<int>(g_settings_slot));

  // The picture matches the panel's state at this moment only; whoever shows or hides the panel
  // later has to change it too.
  tree_toggle_button =
      new wxBitmapButton(this, SW_ID_TREE_TOGGLE,
                         load_masked_bitmap(g_tree_panel_shown == 1 ? "bitmaps/opentro$.bmp" : "bitmaps/opentr$.bmp"),
                         wxPoint(432, 63), wxSize(20, 20), wxBORDER_NONE);
  if (level == 0) tree_toggle_button->Hide();
  collapse_button = nav_button(this, SW_ID_COLLAPSE, 645, 11, "bitmaps/tarplus$.bmp", "bitmaps/tarplus$s.bmp");
  collapse_button->SetToolTip("Collapse the Logic Tree");
  expand_button = nav_button(this, SW_ID_EXPAND, 669, 11, "bitmaps/tarmin$.bmp", "bitmaps/tarmin$s.bmp");
  expand_button->SetToolTip("Expand the Logic Tree");
  // Both buttons act on the tree, so they are visible only while its panel is. They exist either
  // way, and toggling the panel needs only Show.
  collapse_button->Show(g_tree_panel_shown == 1);
  expand_button->Show(g_tree_panel_shown == 1);
}

// Forgets the controls without deleting them, for when their window goes away. Members of D_POP
// are not touched. A new global pointer to a control of this window belongs in this list, or it
// would keep pointing at a destroyed control.
void clear_solver_control_pointers() {
  for (auto& p : smile_pictures) p = nullptr;
  for (auto& p : manual_labels) p = nullptr;
  // Without this reset the captions of the next window would be stored after the cleared entries,
  // or not at all once the array is full.
  manual_label_count = 0;
  auto_label = mode_label = found_label = time_label = nullptr;
  save_button = restore_button = nullptr;
  tree_toggle_button = nullptr;
  truths_min_field = truths_max_field = perms_min_field = perms_max_field = nullptr;
  link_width_field = forward_width_field = nullptr;
  solver_menu_bar = nullptr;
  settings_menu = favor_menu = print_menu = nullptr;
}
