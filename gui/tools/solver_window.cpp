// The step solver window's frame: its construction in the order the
// settings code expects, its resizing, and its teardown. The controls are
// made in solver_controls.cpp, the menus in solver_menus.cpp.
#include "gui/tools/solver_window.h"

#include "gui/main/bitmaps.h"
#include "gui/main/engine_access.h"
#include "gui/main/globals.h"
#include "gui/main/menu_state.h"
#include "gui/main/tool_state.h"
#include "gui/main/window_place.h"
#include "gui/tools/method_tree.h"
#include "gui/tools/solver_fields.h"
#include "gui/tools/solver_nav.h"
#include "gui/tools/tool_icons.h"
#include "logic/methods.h"
#include "model/settings.h"
#include "model/undo.h"
#include "platform/window_services.h"
#include "platform/words.h"
#include "solvers/step_solver.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/icon.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

wxStaticText* manual_labels[SOLVER_MANUAL_LABELS] = {};
int manual_label_count = 0;
int perm_rows_shown = -1;
wxBitmapButton* slot_buttons[SOLVER_SLOTS] = {};

namespace {

// The window colour of the settings: red 236, green 234, blue 217.
constexpr u8 SOLVER_WIN_RGB[3] = {236, 234, 217};

}  // namespace

wxBEGIN_EVENT_TABLE(D_POP, wxFrame)
  EVT_BUTTON(SW_ID_PATH_PREV, D_POP::OnButton)
  EVT_BUTTON(SW_ID_PATH_NEXT, D_POP::OnButton)
  EVT_BUTTON(SW_ID_STEP_PREV, D_POP::OnButton)
  EVT_BUTTON(SW_ID_STEP_NEXT, D_POP::OnButton)
  EVT_BUTTON(SW_ID_COLLAPSE, D_POP::OnButton)
  EVT_BUTTON(SW_ID_EXPAND, D_POP::OnButton)
  EVT_BUTTON(SW_ID_SLOT0, D_POP::OnButton)
  EVT_BUTTON(SW_ID_SLOT1, D_POP::OnButton)
  EVT_BUTTON(SW_ID_SLOT2, D_POP::OnButton)
  EVT_BUTTON(SW_ID_TREE_TOGGLE, D_POP::OnButton)
  EVT_RADIOBUTTON(SW_ID_RADIO, D_POP::OnCheckOrText)
  EVT_KEY_DOWN(D_POP::OnKeyDown)
  EVT_CHAR_HOOK(D_POP::OnCharHook)
  EVT_CLOSE(D_POP::OnCloseWindow)
  EVT_LEFT_DOWN(D_POP::OnActionButtonDown)
  EVT_WINDOW_CREATE(D_POP::OnCreate)
  EVT_WINDOW_DESTROY(D_POP::OnDestroy)
  EVT_SIZE(D_POP::OnSize)
  EVT_MENU(SW_ID_NOTATION, D_POP::OnMenu)
  EVT_MENU(SW_ID_SKIP_IDENTICAL, D_POP::OnMenu)
  EVT_MENU(SW_ID_MULTI_ELIM, D_POP::OnMenu)
  EVT_MENU(SW_ID_PRINT, D_POP::OnMenu)
  EVT_MENU(SW_ID_MENU_4448, D_POP::OnMenu)
  EVT_MENU(SW_ID_UNCHECKED_LAST, D_POP::OnMenu)
  EVT_MENU(SW_ID_UNCHECKED_SKIP, D_POP::OnMenu)
  EVT_MENU(SW_ID_FAVOR_SMALLER, D_POP::OnMenu)
  EVT_MENU(SW_ID_LOGIC_SETTINGS, D_POP::OnMenu)
  EVT_COMMAND_RANGE(SW_ID_CHECK_FIRST, SW_ID_CHECK_LAST, wxEVT_CHECKBOX, D_POP::OnCheckOrText)
  EVT_COMMAND_RANGE(SW_ID_CHECK_FIRST, SW_ID_CHECK_LAST, wxEVT_TEXT, D_POP::OnCheckOrText)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(D_POPEvt, wxEvtHandler)
  EVT_LEFT_DOWN(D_POPEvt::OnLeftDown)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(LTextCtrl, wxTextCtrl)
  EVT_LEFT_UP(LTextCtrl::OnLeftUp)
  EVT_KEY_DOWN(LTextCtrl::OnKeyDown)
  EVT_KILL_FOCUS(LTextCtrl::OnKillFocus)
wxEND_EVENT_TABLE()

LTextCtrl::LTextCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxTextCtrl(parent, id, wxEmptyString, pos, size, style) {
  flag = 0;
}

void LTextCtrl::OnKillFocus(wxFocusEvent& event) { event.Skip(); }

void D_POPEvt::OnLeftDown(wxMouseEvent& event) {
  if (owner_) owner_->OnActionButtonDown(event);
  else event.Skip();
}

D_POP::D_POP(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
             long style, const wxString& name) {
  // GTK takes a frame's decorations at creation only, so the close box and
  // the resize border are part of the style from the start.
  Create(parent, id, title, pos, size, style | wxRESIZE_BORDER | wxCLOSE_BOX, name);
  // The settings code reaches the window through the global while it builds.
  g_solver_window = this;
  const wxColour colour(SOLVER_WIN_RGB[0], SOLVER_WIN_RGB[1], SOLVER_WIN_RGB[2]);
  SetBackgroundColour(colour);
  // The layout was drawn for a small dialog font; the grid panel's font is
  // the nearest here, and the children take it over.
  SetFont(panel_font().IsOk() ? panel_font() : wxFont(wxFontInfo(8)));
  g_solver_win_colour = static_cast<u32>(colour.GetRGB());
  Build();
  ShowWindow();
}

void D_POP::ShowWindow() {
  g_solver_win_open.store(1);
  Refresh(true, nullptr);
}

void D_POP::Build() {
  g_solver_win_built = 0;
  g_favor_smaller = 0;
  g_solver_run_started = 0;
  g_list_pick.store(0);
  g_step_listed = -1;
  perm_rows_shown = -1;
  manual_label_count = 0;
  SetTitle("Mostly Patient Sudoku Solver");
  history_push(1, 1);
  solver_remember_opening();

  const u32 level = g_interface_level.load();
  g_max_solver_choice = 2;
  g_solver_type = level != 0 ? (g_settings.solver_flags2 & SF2_SOLVER_TYPE) >> SF2_SOLVER_SHIFT : 0;
  if (g_solver_type > 2) g_solver_type = 2;
  g_tough_flags = g_settings.solver_opt_words[g_solver_type];
  g_settings.solver_flags &= static_cast<u16>(~SF_NOTATION);

  BuildControls();
  solution_text->Clear();
  char line[160];
  if (g_logic_name[0] && std::strncmp(g_logic_name, "----", 4) != 0)
    std::snprintf(line, sizeof line, "[%3d] %d. %s  (Apply, All, Solve)\n", 0, 1, g_logic_name);
  else
    std::snprintf(line, sizeof line, "[--] %d. %s\n", 1, g_logic_name);
  solution_text->AppendText(line);
  BuildMenus();

  // The step list keeps nothing while the window counts as closed.
  g_solver_win_open.store(1);
  step_reset(0);
  step_save(0);

  SettingsToControls(0);
  if (level == 0) g_tree_panel_shown = 0;

  BuildTrees();
  PlaceWindow();
  enable_method_trees(g_solver_type == 0);
  BuildTreeButtons();
  update_apply_button();
  UpdateControls((g_settings.solver_flags & SF_AUTO) || level == 0);
  LabelSolverOptions(false);
  if (wxMenuItem* favor = solver_menu_bar->FindItem(SW_ID_FAVOR_SMALLER)) favor->Check(g_favor_smaller == 1);

  const wxBitmap icon = tool_icon("bitmaps/mps.ico", 32);
  if (icon.IsOk()) {
    wxIcon frame_icon;
    frame_icon.CopyFromBitmap(icon);
    SetIcon(frame_icon);
  }
  g_solver_win_built = 1;
  g_run_state = 1;
  StartLifeTicker();
  // The settings code laid the mode out before the window stood complete.
  layout_solution_text();
  Refresh(true, nullptr);
}

void D_POP::BuildTrees() {
  PTree::LoadImages();
  method_orders_check(g_method_tree_len);
  for (int i = 0; i < SOLVER_SLOTS; ++i) {
    auto* tree = new PTree(this, i, wxPoint(465, 36), wxSize(230, 433));
    method_trees[i] = tree;
    tree->SetBackgroundColour(wxColour(SOLVER_WIN_RGB[0], SOLVER_WIN_RGB[1], SOLVER_WIN_RGB[2]));
    // The tree inherits the window's font but draws its items in its own
    // copy, which only a change of font reaches.
    tree->SetFont(GetFont().Larger());
    tree->SetFont(GetFont());
    PTree::FillFromSettings(tree, static_cast<int>(g_method_tree_len), true, i);
    tree->Hide();
  }
}

wxPoint clamp_solver_position(int x, int y, int screen_w, int screen_h) {
  auto clamp = [](int v, int limit) { return v < 0 ? 0 : (v > limit ? limit : v); };
  return wxPoint(clamp(x, screen_w - 40), clamp(y, screen_h - 40));
}

void D_POP::PlaceWindow() {
  const wxPoint at = clamp_solver_position(g_settings.solver_win_x, g_settings.solver_win_y,
                                           wxSystemSettings::GetMetric(wxSYS_SCREEN_X, this),
                                           wxSystemSettings::GetMetric(wxSYS_SCREEN_Y, this));
  const int width = g_tree_panel_shown == 1 ? SOLVER_WIN_WIDE : SOLVER_WIN_NARROW;
  SetSizeHints(width, SOLVER_WIN_MIN_H, width, SOLVER_WIN_MAX_H);
  SetSize(at.x, at.y, width, SOLVER_WIN_MIN_H);
  place_tool_window(this, at);
}

void enable_method_trees(bool enable) {
  for (PTree* tree : method_trees)
    if (tree) tree->Enable(enable);
}

void show_settings_slot(int slot) {
  const bool user = g_settings_slot != 2;
  if (save_button) save_button->Enable(user);
  if (restore_button) restore_button->Enable(user);
  D_POP* w = solver_frame();
  // The tree buttons stand on the panel and go with it.
  if (w && w->collapse_button) w->collapse_button->Show(g_tree_panel_shown != 0);
  if (w && w->expand_button) w->expand_button->Show(g_tree_panel_shown != 0);
  if (g_tree_panel_shown == 0) {
    for (int i = 0; i < SOLVER_SLOTS; ++i) {
      if (method_trees[i]) method_trees[i]->Hide();
      if (slot_buttons[i]) slot_buttons[i]->Hide();
    }
    if (save_button) save_button->Hide();
    if (restore_button) restore_button->Hide();
    return;
  }
  static const char* const plain[] = {"bitmaps/tres0$.bmp", "bitmaps/tres1$.bmp", "bitmaps/tres2$.bmp"};
  static const char* const chosen[] = {"bitmaps/tres4$.bmp", "bitmaps/tres5$.bmp", "bitmaps/tres6$.bmp"};
  // What a closed panel hid comes back with it.
  if (save_button) save_button->Show();
  if (restore_button) restore_button->Show();
  for (int i = 0; i < SOLVER_SLOTS; ++i) {
    if (slot_buttons[i]) {
      slot_buttons[i]->Show();
      slot_buttons[i]->SetBitmapLabel(load_masked_bitmap(i == slot ? chosen[i] : plain[i]));
      slot_buttons[i]->Refresh();
    }
    if (method_trees[i]) method_trees[i]->Show(i == slot);
  }
}

void D_POP::ShowPermControls(bool show) {
  const int state = show ? 1 : 0;
  if (state == perm_rows_shown) return;
  for (int i = perm_rows_first; i < perm_rows_end && i < manual_label_count; ++i)
    if (manual_labels[i]) manual_labels[i]->Show(show);
  for (STextCtrl* f : {perms_min_field, perms_max_field, link_width_field, forward_width_field})
    if (f) f->Show(show);
  perm_rows_shown = state;
}

namespace {

// Manual mode at the full interface shows the manual block above the text.
bool solution_text_low() { return !(g_settings.solver_flags & SF_AUTO) && g_interface_level.load() != 0; }

// A control's height in a window of client height h that keeps `less` for
// the rest: a window the toolkit gives a passing small size (while it is
// mapped, or resized) would otherwise ask for a negative height. A scrolled
// list or text needs its borders and scroll bar besides, so none is made
// lower than a few lines.
constexpr int SOLVER_LIST_MIN_H = 60;
int room_below(int h, int less) { return std::max(SOLVER_LIST_MIN_H, h - less); }

}  // namespace

void layout_solution_text() {
  D_POP* w = solver_frame();
  if (!w || !g_solver_win_built || !w->solution_text) return;
  const int h = w->GetClientSize().GetHeight();
  const wxRect r = w->solution_text->GetRect();
  if (solution_text_low()) w->solution_text->SetSize(r.x, 255, r.width, room_below(h, 345));
  else w->solution_text->SetSize(r.x, 125, r.width, room_below(h, 215));
}

void D_POP::OnSize(wxSizeEvent&) {
  if (!g_solver_win_built) return;
  const int h = GetClientSize().GetHeight();
  for (wxWindow* w : std::initializer_list<wxWindow*>{save_button, restore_button, exit_button, prev_step_button,
                                                      next_step_button, prev_path_button, next_path_button})
    if (w) w->Move(w->GetPosition().x, h - 80);
  for (wxWindow* w : std::initializer_list<wxWindow*>{step_number_label, path_number_label, step_caption, path_caption})
    if (w) w->Move(w->GetPosition().x, h - 76);
  if (solution_text) {
    const wxRect r = solution_text->GetRect();
    solution_text->SetSize(r.x, r.y, r.width, room_below(h, solution_text_low() ? 345 : 215));
  }
  for (PTree* tree : method_trees) {
    if (!tree) continue;
    const wxRect r = tree->GetRect();
    tree->SetSize(r.x, r.y, r.width, room_below(h, 127));
  }
}

void D_POP::OnCreate(wxWindowCreateEvent& event) { event.Skip(); }
void D_POP::OnDestroy(wxWindowDestroyEvent& event) { event.Skip(); }

D_POP::~D_POP() {
  // Focus events during the teardown find the window no longer built.
  g_solver_win_built = 0;
  StopLifeTicker();
  g_solver_win_open.store(0);
  g_stop_search.store(1);
  g_solver_type = 0;
  if (closing_place_ || !IsIconized()) {
    const wxPoint at = closing_place_.value_or(GetPosition());
    g_settings.solver_win_x = static_cast<i16>(at.x);
    g_settings.solver_win_y = static_cast<i16>(at.y);
  }
  if (!(g_run_state & 1)) g_stop_search.store(1);
  for (wxWindow* w : std::initializer_list<wxWindow*>{solution_text, exit_button, find_button, save_button,
                                                      apply_button, restore_button, solve_button}) {
    if (!w) continue;
    wxEvtHandler* pushed = w->GetEventHandler();
    if (pushed != w) delete w->PopEventHandler();
  }
  for (int i = 0; i < SOLVER_SLOTS; ++i) method_trees[i] = nullptr, slot_buttons[i] = nullptr;
  clear_solver_control_pointers();
  if (g_solver_window == this) g_solver_window = nullptr;
  update_apply_button();
}

D_POP* solver_frame() { return g_solver_window ? dynamic_cast<D_POP*>(g_solver_window) : nullptr; }

wxWindow* new_solver_window(wxWindow* parent) {
  engine_access access;
  if (!access.ok) {
    log_engine_busy("the step solver window was not opened");
    return nullptr;
  }
  g_solver_window = new D_POP(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxCAPTION | wxSYSTEM_MENU | wxCENTRE, "x");
  return g_solver_window;
}
