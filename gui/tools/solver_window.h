#pragma once
// The step solver window ("Mostly Patient Sudoku Solver"): its frame, the
// child controls that the settings, navigation and status code reach, and
// the window state kept beside it. This module builds, lays out and tears
// the window down; what the controls do when used lives in the settings,
// navigation and status files, which define the handlers declared here.
#include "gui/tools/solver_state.h"
#include "platform/types.h"

#include <wx/frame.h>
#include <wx/textctrl.h>

#include <optional>

class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxMenu;
class wxMenuBar;
class wxRadioButton;
class wxStaticBitmap;
class wxStaticText;
class PTree;
class STextCtrl;

// Command ids of the window (menus, buttons, control groups).
enum : int {
  SW_ID_RADIO = 3333,        // solver choice and truth-type radios
  SW_ID_PATH_PREV = 3335, SW_ID_PATH_NEXT = 3336,
  SW_ID_STEP_PREV = 3337, SW_ID_STEP_NEXT = 3338,
  SW_ID_SOLUTION = 3339,
  SW_ID_UNCHECKED_LAST = 3342, SW_ID_UNCHECKED_SKIP = 3343, SW_ID_PRINT = 3344,
  SW_ID_NOTATION = 4444, SW_ID_SKIP_IDENTICAL = 4445, SW_ID_MULTI_ELIM = 4447,
  SW_ID_MENU_4448 = 4448, SW_ID_LOGIC_SETTINGS = 4449,
  SW_ID_SLOT0 = 4460, SW_ID_SLOT1 = 4461, SW_ID_SLOT2 = 4462,
  SW_ID_COLLAPSE = 4465, SW_ID_EXPAND = 4466, SW_ID_TREE_TOGGLE = 4467,
  SW_ID_FAVOR_SMALLER = 4469,
  SW_ID_OPTIONS = 12290,     // option check boxes (houses, rank 0, tough options)
  SW_ID_CAND_COUNTS = 12292, // candidate-count check boxes
  SW_ID_MODE = 12294,        // the Auto/Mode check box
  SW_ID_CHECK_FIRST = 12289, SW_ID_CHECK_LAST = 12801,
};

constexpr int SOLVER_MANUAL_LABELS = 8;
constexpr int SOLVER_WIN_NARROW = 475, SOLVER_WIN_WIDE = 710;
constexpr int SOLVER_WIN_MIN_H = 560, SOLVER_WIN_MAX_H = 1060;

// The solution text: a read-only rich text whose clicks and keys walk the
// steps (handlers in the navigation code).
class LTextCtrl : public wxTextCtrl {
 public:
  LTextCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
  void OnLeftUp(wxMouseEvent& event);    // navigation code
  void OnKeyDown(wxKeyEvent& event);     // navigation code
  void OnKillFocus(wxFocusEvent& event);
  u8 flag = 0;

 private:
  wxDECLARE_EVENT_TABLE();
};

class D_POP : public wxFrame {
 public:
  D_POP(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
        long style, const wxString& name);
  ~D_POP() override;

  void Build();
  virtual void ShowWindow();
  virtual void OnSize(wxSizeEvent& event);
  void ShowPermControls(bool show);

  // Settings code: stored settings into the controls and back (which: 0
  // all, also the number fields; 1 options; 3 candidate counts), the
  // enabling of the manual block and the option labels of the solver choice.
  void SettingsToControls(int which);
  void ControlsToSettings(int which);
  void ReloadControls();
  void UpdateControls(bool auto_mode);
  void LabelSolverOptions(bool changed);
  void EnableManualControls();
  void OnCheckOrText(wxCommandEvent& event);
  // Navigation code: run buttons, step and path buttons, slot buttons,
  // keys, presses on the action buttons, closing.
  void UpdateRunButtons(bool idle, bool apply);
  void SetSolveFromStepLabel();
  void OnButton(wxCommandEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnActionButtonDown(wxMouseEvent& event);
  void OnCloseWindow(wxCloseEvent& event);
  // Status code: the menus, and the ticker that shows a run's time, paths
  // and steps while it lasts.
  void OnMenu(wxCommandEvent& event);
  void StartLifeTicker();
  void StopLifeTicker();

  void OnCreate(wxWindowCreateEvent& event);
  void OnDestroy(wxWindowDestroyEvent& event);
  // F1 shows the help text of the control under the pointer (GTK has no
  // caption help button).
  void OnCharHook(wxKeyEvent& event);

  wxStaticText* step_number_label = nullptr;
  wxStaticText* path_number_label = nullptr;
  wxStaticText* step_caption = nullptr;
  wxStaticText* path_caption = nullptr;
  wxTextCtrl* score_text = nullptr;
  wxBitmapButton* collapse_button = nullptr;
  wxBitmapButton* expand_button = nullptr;
  LTextCtrl* solution_text = nullptr;
  wxButton* exit_button = nullptr;
  wxButton* find_button = nullptr;
  wxButton* apply_button = nullptr;
  wxButton* solve_button = nullptr;
  wxBitmapButton* prev_step_button = nullptr;
  wxBitmapButton* next_step_button = nullptr;
  wxBitmapButton* prev_path_button = nullptr;
  wxBitmapButton* next_path_button = nullptr;
  wxCheckBox* cand_count_checks[8] = {};
  wxCheckBox* house_checks[4] = {};
  wxCheckBox* mode_check = nullptr;
  wxCheckBox* rank0_check = nullptr;
  wxCheckBox* tough_checks[5] = {};
  wxStaticText* tough_labels[5] = {};
  wxStaticText* linking_label = nullptr;
  wxRadioButton* truth_type_radios[4] = {};
  wxRadioButton* solver_radios[4] = {};
  wxStaticText* solver_labels[4] = {};

 private:
  void BuildControls();
  void BuildMenus();
  void PlaceWindow();
  void BuildTrees();
  void BuildTreeButtons();

  // Where the window stood when it was asked to close. Once it is hidden the
  // toolkit reports the places the window manager passes it through, not
  // the one the user left it at.
  std::optional<wxPoint> closing_place_;

  wxDECLARE_EVENT_TABLE();
};

// Passes a left press on an action button or the solution text to the
// window first.
class D_POPEvt : public wxEvtHandler {
 public:
  explicit D_POPEvt(D_POP* owner) : owner_(owner) {}
  void OnLeftDown(wxMouseEvent& event);

 private:
  D_POP* owner_;
  wxDECLARE_EVENT_TABLE();
};

// --- Window state, one set per process --------------------------------------
// (the words that the window's parts read are in solver_state.h)
extern wxStaticText* manual_labels[SOLVER_MANUAL_LABELS];  // "Allow" .. "Forward"
extern int manual_label_count;
constexpr int perm_rows_first = 3, perm_rows_end = 8;
extern int perm_rows_shown;  // -1 before the first ShowPermControls
extern wxBitmapButton* slot_buttons[SOLVER_SLOTS];
extern wxStaticBitmap* smile_pictures[6];
extern wxStaticText* auto_label;
extern wxStaticText* mode_label;
extern wxStaticText* found_label;
extern wxStaticText* time_label;
extern wxButton* save_button;
extern wxButton* restore_button;
extern wxBitmapButton* tree_toggle_button;
extern wxMenuBar* solver_menu_bar;
extern wxMenu* settings_menu;  // " Settings "
extern wxMenu* favor_menu;     // " Favor " (not in the bar at the simple interface)
extern wxMenu* print_menu;     // " Print "

// Nulls the pointers above when the window goes.
void clear_solver_control_pointers();
// The open window, or null.
D_POP* solver_frame();
// Creates the window over parent (the opener shows it).
wxWindow* new_solver_window(wxWindow* parent);
void enable_method_trees(bool enable);
// Shows the tree and selected bitmap of the slot (trees and slot buttons
// hidden while the tree panel is closed); Save and Restore only for a
// user slot.
void show_settings_slot(int slot);
// Moves the solution text below the manual block in manual mode.
void layout_solution_text();
// The window position for a stored one on a screen of the size: negative
// values become 0, values beyond the size minus 40 that limit.
wxPoint clamp_solver_position(int x, int y, int screen_w, int screen_h);
