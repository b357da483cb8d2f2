// The step solver's number fields: typing changes nothing until the field
// loses the focus; then its value is brought into range, stored in the
// settings record (saved at exit) and shown in its clean form.
#include "gui/tools/solver_fields.h"

#include "gui/main/engine_access.h"
#include "gui/tools/solver_state.h"
#include "model/settings.h"
#include "solvers/step_solver.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include <wx/tooltip.h>

// Turns six typed numbers into solver limits. The FIELDS table drives creation, lookup and range
// checks, so control, record field and range are tied together by the control id. When a field
// loses the focus, Commit reads its text through solver_field_value, stores the result under the
// engine lock with solver_field_store and rewrites the text. solver_fields_reclamp goes the other
// way: it starts from the stored truth limits and updates the controls. The field pointers are
// null until create_solver_fields has run.
STextCtrl* truths_min_field = nullptr;
STextCtrl* truths_max_field = nullptr;
STextCtrl* perms_min_field = nullptr;
STextCtrl* perms_max_field = nullptr;
STextCtrl* link_width_field = nullptr;
STextCtrl* forward_width_field = nullptr;

namespace {

// One row describes a field completely. It holds the address of the global pointer, not the
// control, so the table can be constant and exist before any control does.
struct field_rec {
  int id;
  STextCtrl** field;
  i32 low, high;  // high of the truth fields for the native solver
  i32 high_other; // ... for the other solvers
  int x, y;
  const char* tip;
};

const field_rec FIELDS[SOLVER_FIELDS] = {
    {.id = FIELD_TRUTHS_MIN, .field = &truths_min_field,
     .low = 0, .high = 23, .high_other = 39,
     .x = 65, .y = 106, .tip = "Require at least this many truths in logic paths."},
    {.id = FIELD_TRUTHS_MAX, .field = &truths_max_field,
     .low = 0, .high = 24, .high_other = SOLVER_TRUTHS_MAX,
     .x = 105, .y = 106, .tip = "Allow no more than this many truths in logic paths."},
    {.id = FIELD_PERMS_MIN, .field = &perms_min_field,
     .low = 1, .high = SOLVER_PERMS_MIN_MAX, .high_other = SOLVER_PERMS_MIN_MAX,
     .x = 65, .y = 128, .tip = "Adaptive mode, don't go below P min permutations."},
    {.id = FIELD_PERMS_MAX, .field = &perms_max_field,
     .low = 1, .high = SOLVER_PERMS_MAX, .high_other = SOLVER_PERMS_MAX,
     .x = 105, .y = 128, .tip = "Maximum number of allowed permutations."},
    {.id = FIELD_LINK_WIDTH, .field = &link_width_field,
     .low = 1, .high = SOLVER_WIDTH_MAX, .high_other = SOLVER_WIDTH_MAX,
     .x = 65, .y = 150, .tip = "The number of new candidates at each step."},
    {.id = FIELD_FORWARD_WIDTH, .field = &forward_width_field,
     .low = 1, .high = SOLVER_WIDTH_MAX, .high_other = SOLVER_WIDTH_MAX,
     .x = 105, .y = 150, .tip = "Number of new candidates to search for next link."},
};

// Searches by id, so the order of the rows does not matter; null means that the id belongs to no
// field.
const field_rec* find_field(int id) {
  for (const auto& f : FIELDS)
    if (f.id == id) return &f;
  return nullptr;
}

// atoi's reading without its undefined overflow: a long digit string
// saturates instead of wrapping.
i32 read_number(const char* text) {
  // strtol skips leading blanks and stops at the first character that does not fit: "12abc" reads
  // as 12, and empty text as 0, which the caller then lifts to the field's low end.
  const long v = std::strtol(text, nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<i32>(v);
}

}  // namespace

const char* solver_field_tip(int id) {
  const field_rec* f = find_field(id);
  return f ? f->tip : nullptr;
}

int solver_field_value(int id, const char* text, u32 solver_choice, i32* value) {
  const field_rec* f = find_field(id);
  if (!f) return 0;
  // Only the truth fields have two different upper ends: "30" typed as the minimum becomes 23
  // under choice 0 but stays 30 under another choice.
  const i32 high = solver_choice == 0 ? f->high : f->high_other;
  i32 v = read_number(text);
  if (v < f->low) v = f->low;
  if (v > high) v = high;
  *value = v;
  return 1;
}

// The casts narrow without a check, so the value must have gone through solver_field_value first;
// 300 put into an i8 width would come out as 44.
void solver_field_store(int id, i32 value) {
  switch (id) {
    case FIELD_TRUTHS_MIN: g_settings.solver_truths_min = static_cast<i16>(value); break;
    case FIELD_TRUTHS_MAX: g_settings.solver_truths_max = static_cast<i16>(value); break;
    case FIELD_PERMS_MIN: g_settings.solver_perms_min = static_cast<i16>(value); break;
    case FIELD_PERMS_MAX: g_settings.solver_perms_max = static_cast<i16>(value); break;
    case FIELD_LINK_WIDTH: g_settings.solver_link_width = static_cast<i8>(value); break;
    case FIELD_FORWARD_WIDTH: g_settings.solver_forward_width = static_cast<i8>(value); break;
    default: break;
  }
}

void solver_fields_reclamp(u32 solver_choice) {
  const struct {
    int id;
    i16* stored;
  } truths[] = {{FIELD_TRUTHS_MIN, &g_settings.solver_truths_min}, {FIELD_TRUTHS_MAX, &g_settings.solver_truths_max}};
  for (const auto& t : truths) {
    // Both ids have a row in FIELDS, so the result needs no null test here. A stored minimum of 39
    // becomes 23 when the choice changes to 0.
    const field_rec* f = find_field(t.id);
    const i32 high = solver_choice == 0 ? f->high : f->high_other;
    const i32 v = std::clamp<i32>(*t.stored, f->low, high);
    *t.stored = static_cast<i16>(v);
    // Without a control the record is still corrected; only the display step is left out.
    if (STextCtrl* field = *f->field) {
      char text[16];
      std::snprintf(text, sizeof text, "%d", v);
      field->ChangeValue(text);
    }
  }
}

void create_solver_fields(wxWindow* parent) {
  for (const auto& f : FIELDS) {
    // The parent window owns the new control and deletes it with its other children; the global
    // pointer is only a way to reach it.
    auto* field = new STextCtrl(parent, f.id, wxPoint(f.x, f.y));
    field->SetToolTip(f.tip);
    field->SetHelpText(f.tip);
    *f.field = field;
  }
}

wxBEGIN_EVENT_TABLE(STextCtrl, wxTextCtrl)
  EVT_KILL_FOCUS(STextCtrl::OnKillFocus)
wxEND_EVENT_TABLE()

STextCtrl::STextCtrl(wxWindow* parent, int id, const wxPoint& pos)
    : wxTextCtrl(parent, id, "xs", pos, wxSize(20, 20), 0) {
  flag = 0;
#ifdef __WXGTK3__
  // The theme's padding would leave a 20-pixel entry no room for its digits.
  GTKApplyCssStyle("*{padding:0 2px;min-height:0;}");
#endif
}

void STextCtrl::OnKillFocus(wxFocusEvent& event) {
  // wxWidgets needs focus events to be skipped so that the native control can finish its own focus
  // handling.
  event.Skip();
  Commit();
}

void STextCtrl::Commit() {
  // Focus can move while the controls are still being created and filled; storing then could
  // replace a setting with placeholder text.
  if (!g_solver_win_built) return;
  i32 value = 0;
  if (!solver_field_value(GetId(), GetValue().utf8_str().data(), g_solver_type, &value)) return;
  {
    // A search reads the stored limits when it starts.
    engine_access hold;
    // On refusal both the record and the typed text stay as they are, so a later commit can try
    // again.
    if (!hold.ok) {
      log_engine_busy("the solver field was not changed");
      return;
    }
    solver_field_store(GetId(), value);
  }
  // Replacing the text moves the caret, so its place is kept and capped at the new length: "0050"
  // with the caret at 4 becomes "50" with the caret at 2.
  const long at = GetInsertionPoint();
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  ChangeValue(text);
  SetInsertionPoint(at < GetLastPosition() ? at : GetLastPosition());
}

// Each field takes and releases the engine lock by itself, so one refused field does not stop the
// others from being tried.
void solver_fields_commit() {
  for (const auto& f : FIELDS)
    if (*f.field) (*f.field)->Commit();
}
