// The step solver window's settings controls: read into and written from
// the settings record through solver_settings, the manual block shown or
// hidden, the option group relabelled per solver choice, the interface
// level followed while the window is open, and the window's option menu.
#include "gui/main/bitmaps.h"
#include "gui/main/engine_access.h"
#include "gui/tools/solver_fields.h"
#include "gui/tools/solver_settings_ui.h"
#include "gui/tools/solver_status.h"
#include "gui/tools/solver_status_ui.h"
#include "gui/tools/solver_window.h"
#include "logic/search_words.h"
#include "model/path_words.h"
#include "model/settings.h"
#include "platform/words.h"
#include "solvers/step_solver.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <cstdio>
#include <initializer_list>

namespace {

// Top edges of the action button row. UpdateControls uses 225 while the manual block is shown
// above it and 95 while that block is hidden.
constexpr int ACTION_Y_MANUAL = 225, ACTION_Y_AUTO = 95;

// A check box or radio button has no label of its own: the static text made
// right after it is its label.
wxWindow* label_of(wxWindow* control) {
  // The lookup relies on creation order: only the sibling directly after the control is looked at,
  // and it must be a static text. A control that is last, or is followed by another kind of
  // widget, has no label and gives null, so a widget inserted between a box and its text breaks
  // the pairing.
  if (!control || !control->GetParent()) return nullptr;
  const wxWindowList& children = control->GetParent()->GetChildren();
  for (auto it = children.begin(); it != children.end(); ++it) {
    if (*it != control) continue;
    ++it;
    return it != children.end() && wxDynamicCast(*it, wxStaticText) ? *it : nullptr;
  }
  return nullptr;
}

// Accepts null, so callers can run it over whole control arrays without testing each slot.
void show_with_label(wxWindow* control, bool show) {
  if (!control) return;
  control->Show(show);
  if (wxWindow* l = label_of(control)) l->Show(show);
}

// The result is the array index, which serves directly as the setting's value, so the order of a
// radio array matters. Null slots are passed over, and -1 means that nothing is selected.
template <typename T>
i32 first_selected(T* const* controls, int n) {
  for (int i = 0; i < n; ++i)
    if (controls[i] && controls[i]->GetValue()) return i;
  return -1;
}

// A missing menu or item reads as not checked. The menu is searched directly and not through the
// bar, so the Favor menu still gives its state after it has been taken out of the bar.
bool item_checked(wxMenu* menu, int id) {
  wxMenuItem* item = menu ? menu->FindItem(id) : nullptr;
  return item && item->IsChecked();
}

// "Logic Settings and Favor" is a plain item (it carries a picture, which
// GTK gives no check item): the panel's state is shown by the window's
// width, and checking the item would be refused by the library.
void check_item(wxMenu* menu, int id, bool on) {
  wxMenuItem* item = menu ? menu->FindItem(id) : nullptr;
  if (item && item->IsCheckable()) item->Check(on);
}

// SetValue sends no command event, so filling the boxes from the record does not run OnCheckOrText
// again.
void set_check(wxCheckBox* box, bool on) {
  if (box) box->SetValue(on);
}

// Keeps the insertion point while the text changes.
void write_field(wxTextCtrl* field, i32 value) {
  if (!field) return;
  const long at = field->GetInsertionPoint();
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  // ChangeValue, unlike SetValue, sends no text event, so showing a stored number is not taken for
  // typing by the user.
  field->ChangeValue(text);
  field->SetInsertionPoint(at);
}

void enable_and_paint(wxWindow* w, bool on) {
  if (!w) return;
  w->Enable(on);
  w->Refresh();
}

// Both the count and the identity are tested because callers address the menu by position 1. Once
// the Favor menu is removed, another menu sits there and would be disabled or removed in its
// place.
bool favor_menu_in_bar() {
  return solver_menu_bar && solver_menu_bar->GetMenuCount() == 3 && solver_menu_bar->GetMenu(1) == favor_menu;
}

}  // namespace

// Widgets that do not exist read as off. The number fields, tree_panel, skip_unchecked,
// favor_smaller and houses_enabled are not read and keep their zero values, so a caller must not
// take them for the window's state.
solver_controls read_solver_controls(const D_POP* w) {
  solver_controls c{};
  c.auto_mode = w->mode_check && w->mode_check->GetValue();
  c.rank0 = w->rank0_check && w->rank0_check->GetValue();
  for (int i = 0; i < SOLVER_OPTION_BOXES; ++i) c.options[i] = w->tough_checks[i] && w->tough_checks[i]->GetValue();
  for (int i = 0; i < 4; ++i) c.houses[i] = w->house_checks[i] && w->house_checks[i]->GetValue();
  for (int i = 0; i < 8; ++i) c.sizes[i] = w->cand_count_checks[i] && w->cand_count_checks[i]->GetValue();
  c.truth_type = first_selected(w->truth_type_radios, TRUTH_TYPES);
  c.solver_choice = first_selected(w->solver_radios, SOLVER_CHOICES);
  c.notation = item_checked(settings_menu, SW_ID_NOTATION);
  c.skip_box_line = item_checked(settings_menu, SW_ID_SKIP_IDENTICAL);
  c.favor_multi = item_checked(favor_menu, SW_ID_MULTI_ELIM);
  return c;
}

// Carries the window's state into the record and the engine's words. It needs engine access for
// the whole call, and a refused call changes neither.
void D_POP::ControlsToSettings(int which) {
  engine_access hold;
  if (!hold.ok) {
    // The solver reads these words while it runs: the change does not take.
    log_engine_busy("the solver settings were not changed");
    SettingsToControls(SETTINGS_FLAGS);
    return;
  }
  const solver_controls c = read_solver_controls(this);
  solver_controls_to_settings(c, which);
  // A change of truth sizes alone does not affect which controls can be used, so the enabling
  // below is left out for it.
  if (which != SETTINGS_ALL && which != SETTINGS_FLAGS) return;
  // The four house boxes matter only for truth type 3. EnableManualControls runs after this loop
  // and has the last word on them through its houses flag.
  const bool by_house = c.truth_type == TRUTH_TYPE_BY_HOUSE;
  for (wxCheckBox* box : house_checks) enable_and_paint(box, by_house);
  EnableManualControls();
}

// Works in two stages: the record is copied into c under engine access, then the widgets are
// filled from that copy after the hold has ended. If access is refused, the widgets stay as they
// are.
void D_POP::SettingsToControls(int which) {
  solver_controls c{};
  {
    // The solve loop changes the logic option word while it runs.
    engine_access hold;
    if (!hold.ok) {
      log_engine_busy("the solver settings were not shown");
      return;
    }
    // The limits are raised before the record is read, so that the number fields show the raised
    // values.
    if (which == SETTINGS_ALL) solver_settings_raise_limits();
    solver_settings_to_controls(&c, which);
    solver_words_from_settings();
  }
  if (which == SETTINGS_ALL) {
    // The order must match solver_controls::fields: truths min and max, perms min and max, link,
    // forward.
    STextCtrl* const fields[6] = {truths_min_field, truths_max_field, perms_min_field,
                                  perms_max_field,  link_width_field, forward_width_field};
    for (int i = 0; i < 6; ++i) write_field(fields[i], c.fields[i]);
  }
  if (which == SETTINGS_ALL || which == SETTINGS_SIZES)
    for (int i = 0; i < 8; ++i) set_check(cand_count_checks[i], c.sizes[i]);
  if (which == SETTINGS_ALL || which == SETTINGS_FLAGS) {
    // GTK keeps one radio of a group selected: selecting the stored one is
    // all that can be done, and a stored type of 4 or more selects none.
    if (c.truth_type >= 0 && truth_type_radios[c.truth_type]) truth_type_radios[c.truth_type]->SetValue(true);
    if (solver_radios[c.solver_choice]) solver_radios[c.solver_choice]->SetValue(true);
    set_check(mode_check, c.auto_mode);
    set_check(rank0_check, c.rank0);
    for (int i = 0; i < SOLVER_OPTION_BOXES; ++i) set_check(tough_checks[i], c.options[i]);
    for (int i = 0; i < 4; ++i) set_check(house_checks[i], c.houses[i]);
    check_item(settings_menu, SW_ID_NOTATION, c.notation);
    check_item(favor_menu, SW_ID_LOGIC_SETTINGS, c.tree_panel);
    check_item(favor_menu, c.skip_unchecked ? SW_ID_UNCHECKED_SKIP : SW_ID_UNCHECKED_LAST, true);
    check_item(favor_menu, SW_ID_FAVOR_SMALLER, c.favor_smaller);
    for (wxCheckBox* box : house_checks) enable_and_paint(box, c.houses_enabled);
  }
  if (which == SETTINGS_ALL) EnableManualControls();
  check_item(settings_menu, SW_ID_SKIP_IDENTICAL, c.skip_box_line);
  check_item(favor_menu, SW_ID_MULTI_ELIM, c.favor_multi);
  // The layout follows the stored Auto bit only at the fuller interface levels with a puzzle
  // loaded. At level 0 solver_sync_interface_mode asks for the automatic layout itself.
  if (g_puzzle_loaded.load() && g_interface_level.load() != 0) UpdateControls(g_settings.solver_flags & SF_AUTO);
}

void D_POP::ReloadControls() { SettingsToControls(SETTINGS_ALL); }

// The decisions are made in solver_manual_enables from the widgets' present values, and this
// method only applies them. Call it again after any change that those decisions depend on.
void D_POP::EnableManualControls() {
  const solver_enables e = solver_manual_enables(read_solver_controls(this));
  for (wxWindow* f : std::initializer_list<wxWindow*>{truths_min_field, truths_max_field})
    if (f) f->Enable(e.truth_fields);
  for (wxWindow* f : std::initializer_list<wxWindow*>{perms_min_field, perms_max_field})
    if (f) f->Enable(e.perm_fields);
  if (link_width_field) link_width_field->Enable(e.link_field);
  if (forward_width_field) forward_width_field->Enable(e.forward_field);
  if (solve_button) solve_button->Enable(e.solve_button);
  if (rank0_check) rank0_check->Enable(e.manual_boxes);
  for (wxRadioButton* r : truth_type_radios)
    if (r) r->Enable(e.manual_boxes);
  for (wxCheckBox* box : cand_count_checks)
    if (box) box->Enable(e.manual_boxes);
  for (wxCheckBox* box : house_checks)
    if (box) box->Enable(e.houses);
}

// Switches between the two layouts by moving and showing widgets. It does not store the mode, so
// the caller changes SF_AUTO itself where that is wanted.
void D_POP::UpdateControls(bool auto_mode) {
  const bool manual = !auto_mode;
  if (!g_solver_win_built && solution_text) {
    const wxRect r = solution_text->GetRect();
    // While the window is being built the text gets fixed geometry. Both cases end at the same
    // bottom edge: 255 + 215 and 125 + 345 are both 470.
    solution_text->SetSize(r.x, manual ? 255 : 125, r.width, manual ? 215 : 345);
  } else {
    layout_solution_text();
  }
  EnableManualControls();
  const int y = manual ? ACTION_Y_MANUAL : ACTION_Y_AUTO;
  // The label sits 12 pixels below the top of the buttons, at 237 or 107, and has to move with
  // them.
  if (linking_label) linking_label->Move(linking_label->GetPosition().x, y + 12);
  for (wxWindow* b : std::initializer_list<wxWindow*>{find_button, apply_button, solve_button}) {
    if (!b) continue;
    b->Move(b->GetPosition().x, y);
    b->Refresh();
  }
  ShowPermControls(manual && g_solver_type == 3);
  for (wxWindow* f : std::initializer_list<wxWindow*>{truths_min_field, truths_max_field})
    if (f) f->Show(manual);
  // Labels from perm_rows_first up to but not including perm_rows_end are left to
  // ShowPermControls. Showing them here would bring them back for solver types that hide the
  // permutation rows.
  for (int i = 0; i < manual_label_count && i < SOLVER_MANUAL_LABELS; ++i)
    if (manual_labels[i] && (i < perm_rows_first || i >= perm_rows_end)) manual_labels[i]->Show(manual);
  show_with_label(rank0_check, manual);
  for (wxCheckBox* box : cand_count_checks) show_with_label(box, manual);
  for (wxRadioButton* r : truth_type_radios) show_with_label(r, manual);
  for (wxCheckBox* box : house_checks) show_with_label(box, manual);
}

// Takes the choice from the record and not from the radios, so the record must be up to date
// before the call.
void D_POP::LabelSolverOptions(bool changed) {
  const i32 choice = stored_solver_choice(g_settings.solver_flags2);
  {
    engine_access hold;
    // If the engine is busy, its two words keep their values while the labels below still change
    // to the stored choice.
    if (hold.ok) {
      g_solver_type = static_cast<u32>(choice);
      g_tough_flags = solver_option_word(choice);
    }
  }
  const solver_option_texts& t = solver_option_labels(choice);
  for (int i = 0; i < 3; ++i) {
    if (tough_labels[i]) {
      tough_labels[i]->SetLabel(t.label[i]);
      // The colour is split from 0x00RRGGBB into its bytes: 0x00FF8000 gives red 255, green 128,
      // blue 0.
      tough_labels[i]->SetForegroundColour(
          wxColour((t.colour[i] >> 16) & 0xFF, (t.colour[i] >> 8) & 0xFF, t.colour[i] & 0xFF));
    }
    if (tough_checks[i]) {
      tough_checks[i]->SetToolTip(t.tip[i]);
      tough_checks[i]->SetHelpText(t.help[i]);
    }
  }
  // The label table has three entries per choice, so the boxes from index 3 on are hidden for each
  // choice.
  for (int i = 3; i < SOLVER_OPTION_BOXES; ++i) show_with_label(tough_checks[i], false);
  // The Favor menu and the method trees can be used only with solver choice 0.
  if (favor_menu_in_bar()) solver_menu_bar->EnableTop(1, choice == 0);
  enable_method_trees(choice == 0);
  // Tests the local choice and not g_solver_type, which may still hold the earlier value if access
  // was refused above.
  ShowPermControls(solver_manual_mode() && choice == 3);
  if (changed) Refresh(true, nullptr);
}

void toggle_method_panel(D_POP* w) {
  // The word is flipped first because the picture, the buttons and the width below all follow the
  // new value.
  g_tree_panel_shown ^= 1;
  const bool shown = g_tree_panel_shown != 0;
  if (shown) {
    for (wxBitmapButton* b : slot_buttons)
      if (b) b->Show();
    if (save_button) save_button->Show();
    if (restore_button) restore_button->Show();
  }
  if (tree_toggle_button) {
    tree_toggle_button->SetBitmapLabel(load_masked_bitmap(shown ? "bitmaps/opentro$.bmp" : "bitmaps/opentr$.bmp"));
    tree_toggle_button->Refresh();
  }
  const int width = shown ? SOLVER_WIN_WIDE : SOLVER_WIN_NARROW;
  const int height = w->GetSize().GetHeight();
  // Equal minimum and maximum widths let the user change only the height. The hints are replaced
  // before SetSize because the old ones would hold the window at its former width.
  w->SetSizeHints(width, SOLVER_WIN_MIN_H, width, SOLVER_WIN_MAX_H);
  w->SetSize(width, height);
  show_settings_slot(static_cast<int>(g_settings_slot));
  w->ControlsToSettings(SETTINGS_FLAGS);
}

void D_POP::OnCheckOrText(wxCommandEvent& event) {
  event.Skip();
  // Events that arrive while the window is being built are ignored, as half-filled controls must
  // not be written into the record.
  if (!g_solver_win_built) return;
  // Kept so that the end of the handler can redraw the status only if the notation bit really
  // changed.
  const u16 notation = g_settings.solver_flags & SF_NOTATION;
  switch (event.GetId()) {
    case SW_ID_RADIO: {
      // The choice is compared before and after, so relabelling is skipped when the same radio is
      // clicked again or when a busy engine refused the change.
      const u16 before = g_settings.solver_flags2 & SF2_SOLVER_CHOICE;
      ControlsToSettings(SETTINGS_FLAGS);
      // The controls are filled again from the record, so that they show what was stored and not
      // merely what was clicked.
      SettingsToControls(SETTINGS_FLAGS);
      if ((g_settings.solver_flags2 & SF2_SOLVER_CHOICE) != before) {
        LabelSolverOptions(true);
        EnableManualControls();
      }
      break;
    }
    case SW_ID_OPTIONS:
      ControlsToSettings(SETTINGS_FLAGS);
      SettingsToControls(SETTINGS_FLAGS);
      break;
    case SW_ID_CAND_COUNTS:
      ControlsToSettings(SETTINGS_SIZES);
      SettingsToControls(SETTINGS_SIZES);
      break;
    case SW_ID_MODE:
      if (g_interface_level.load() != 0 && mode_check) {
        engine_access hold;
        if (!hold.ok) {
          log_engine_busy("the solver mode was not changed");
          // The click has already changed the box, so it is set back to the stored mode when the
          // change is refused.
          mode_check->SetValue(g_settings.solver_flags & SF_AUTO);
          break;
        }
        if (mode_check->GetValue()) g_settings.solver_flags |= SF_AUTO;
        else g_settings.solver_flags &= static_cast<u16>(~SF_AUTO);
        UpdateControls(mode_check->GetValue());
      }
      break;
    default: break;
  }
  if ((g_settings.solver_flags & SF_NOTATION) != notation) gui_draw_solver_status(4, 0);
}

void solver_sync_interface_mode() {
  D_POP* w = solver_frame();
  if (!w || !g_solver_win_open.load()) return;
  const u32 level = g_interface_level.load();
  if (level == 0) {
    // The simple interface gets the automatic layout whatever SF_AUTO says. The stored bit is not
    // touched here.
    w->UpdateControls(true);
    if (w->mode_check) w->mode_check->Hide();
    // Remove takes the menu out of the bar without deleting it, so favor_menu stays valid and can
    // be inserted again below.
    if (favor_menu_in_bar()) solver_menu_bar->Remove(1);
    if (tree_toggle_button) tree_toggle_button->Hide();
    engine_access hold;
    // Only the engine's word is set to the first solver. The choice in the record is not changed.
    if (hold.ok) g_solver_type = 0;
  } else {
    if (tree_toggle_button) tree_toggle_button->Show();
    if (w->mode_check) w->mode_check->Show();
    // A count of 2 means that the Favor menu is out of the bar. The test keeps repeated calls from
    // inserting it twice.
    if (solver_menu_bar && solver_menu_bar->GetMenuCount() == 2 && favor_menu)
      solver_menu_bar->Insert(1, favor_menu, " Favor ");
  }
  if (auto_label) auto_label->Show(level != 0);
  if (mode_label) mode_label->Show(level != 0);
  for (int i = 0; i < 3; ++i) {
    if (w->solver_radios[i]) w->solver_radios[i]->Show(level != 0);
    if (w->solver_labels[i]) w->solver_labels[i]->Show(level != 0);
  }
  // The fourth solver needs level 3 or higher, while the other three appear from level 1.
  if (w->solver_radios[3]) w->solver_radios[3]->Show(level > 2);
  if (w->solver_labels[3]) w->solver_labels[3]->Show(level > 2);
}

void solver_reload_controls() {
  if (D_POP* w = solver_frame(); w && g_solver_win_built) w->ReloadControls();
}

void D_POP::OnMenu(wxCommandEvent& event) {
  event.Skip();
  const int id = event.GetId();
  const bool checked = event.IsChecked();
  switch (id) {
    case SW_ID_NOTATION:
      // A check item has already changed its state when its event arrives, so reading the controls
      // picks up the new notation setting.
      ControlsToSettings(SETTINGS_FLAGS);
      gui_draw_solver_status(DRAW_NOTATION_MENU, 0);
      return;
    case SW_ID_LOGIC_SETTINGS:
      toggle_method_panel(this);
      return;
    case SW_ID_PRINT: {
      engine_access hold;
      if (!hold.ok) {
        log_engine_busy("the solution was not printed");
        return;
      }
      write_dump("\nMPS solver solution:\n", 1);
      gui_draw_solver_status(DRAW_SOLVING, 1);
      return;
    }
    default: break;
  }
  {
    // The hold ends with this block, before ControlsToSettings asks for access of its own.
    engine_access hold;
    if (!hold.ok) {
      log_engine_busy("the solver option was not changed");
      SettingsToControls(SETTINGS_FLAGS);
      return;
    }
    switch (id) {
      case SW_ID_SKIP_IDENTICAL:
      case SW_ID_MULTI_ELIM: {
        const u32 bit = id == SW_ID_SKIP_IDENTICAL ? LOPT_SKIP_BOXLINE : LOPT_SCORE_RESULTS;
        if (checked) g_logic_opts |= bit;
        else g_logic_opts &= ~bit;
        // These two options live in g_logic_opts, so they return without going through
        // ControlsToSettings.
        return;
      }
      case SW_ID_FAVOR_SMALLER: g_favor_smaller = checked ? 1 : 0; break;
      case SW_ID_UNCHECKED_SKIP: g_skip_unchecked = 1; break;
      case SW_ID_UNCHECKED_LAST: g_skip_unchecked = 0; break;
      // An id that belongs to none of these items must not cause a write to the record.
      default: return;
    }
  }
  ControlsToSettings(SETTINGS_FLAGS);
}
