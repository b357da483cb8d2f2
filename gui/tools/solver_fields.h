#pragma once
// The six number fields of the step solver window's manual block. A value
// is taken when its field loses the focus: read as a whole number, brought
// into its range, stored in the settings record and written back clean.
#include "platform/types.h"

#include <wx/textctrl.h>

enum : int {
  FIELD_TRUTHS_MIN = 16397, FIELD_TRUTHS_MAX = 16398,
  FIELD_PERMS_MIN = 16399, FIELD_PERMS_MAX = 16400,
  FIELD_LINK_WIDTH = 16401, FIELD_FORWARD_WIDTH = 16402,
};
constexpr int SOLVER_FIELDS = 6;

class STextCtrl : public wxTextCtrl {
 public:
  STextCtrl(wxWindow* parent, int id, const wxPoint& pos);
  void OnKillFocus(wxFocusEvent& event);
  // Validates, stores and rewrites the field (nothing while the window is
  // being built).
  void Commit();
  u8 flag = 0;

 private:
  wxDECLARE_EVENT_TABLE();
};

extern STextCtrl* truths_min_field;
extern STextCtrl* truths_max_field;
extern STextCtrl* perms_min_field;
extern STextCtrl* perms_max_field;
extern STextCtrl* link_width_field;
extern STextCtrl* forward_width_field;

// A field's tool tip and help text, or null for an id that is no field.
const char* solver_field_tip(int id);
// The typed text as the field stores it under the solver choice: atoi's
// reading (saturating on long digit strings), then the field's range.
// Returns 0 and leaves *value alone for an id that is no field.
int solver_field_value(int id, const char* text, u32 solver_choice, i32* value);
// Stores a value (already in range) into the field's settings-record field.
void solver_field_store(int id, i32 value);
// Takes every field's text as if it lost the focus. The run buttons call it
// first: their press comes before the focus leaves the field being edited.
void solver_fields_commit();
// Brings the stored truth limits into the range of the solver choice and
// shows them: a limit taken under another solver may be too large for the
// native one. For the settings code, when the choice changes.
void solver_fields_reclamp(u32 solver_choice);
// Creates the six fields on the window at their places.
void create_solver_fields(wxWindow* parent);
