// The Chaotic Search Navigator window. Its controls sit at fixed places, as
// one table; the handlers store one setting each (under the engine lock, as
// the search reads them) or request a run through the shared words alone,
// so a running search can always be stopped.
#include "gui/tools/navigator_window.h"

#include "engine/raster/colours.h"
#include "gui/main/colour.h"
#include "gui/main/engine_access.h"
#include "gui/main/tight_controls.h"
#include "gui/main/globals.h"
#include "gui/main/tool_state.h"
#include "gui/main/window_place.h"
#include "gui/tools/navigator_fields.h"
#include "model/puzzle_settings.h"
#include "model/set_names.h"
#include "platform/engine_commands.h"
#include "platform/words.h"
#include "solvers/chaos_run.h"
#include "solvers/chaos_select.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <cstdio>

namespace {

// The kind decides which control Build creates for a table row and which member keeps the pointer
// to it. LINE, LABEL and FRAME_BOX rows are decoration, and no member keeps them.
enum control_kind : u8 { LINE, LABEL, CHECK, NUMBER, BUTTON, ORDER_BOX, FRAME_BOX, SET_FIELD, RADIO, CODE_FIELD };

// As both width and height it equals wxDefaultSize, so the control takes its natural size; as a
// label's width or height it lets the text decide.
constexpr int D = -1;  // the library's default size

// One control as built, with the static text that labels it (if any).
// slot: the option bit of a check box (-1 "Use Marks"), the index of a
// field, radio button or radio box.
struct nav_control {
  control_kind kind;
  int id;
  const char* text;
  int x, y, w, h;
  int slot = 0;
  // The state of a check box when it is created. ShowSettings overwrites it from the stored
  // options, so it stays in view just when the engine lock could not be had.
  bool ticked = false;
  // A null label creates no static text. The check boxes and radio buttons are built with empty
  // texts of their own, so their captions come from here.
  const char* label = nullptr;
  int lx = 0, ly = 0, lw = D;
};

// GTK's entry padding leaves a 30-pixel field no room for three digits and a
// 50-pixel one none for five: they take 40 and 58, which still end before
// the next control.
constexpr int FIELD_W = 40, WIDE_W = 58;
// Rows are created in this order, which is also the order the Tab key follows. The three RADIO
// rows must stay together with slot 0 first, because that one opens the group and the next two
// join it. All option check boxes and radio buttons share one id, so the slot alone tells which
// option bit a row stands for.
const nav_control controls[] = {
    {.kind = LINE, .id = -1, .text = "", .x = 0, .y = 0, .w = 400, .h = D},
    {.kind = LABEL, .id = -1, .text = "Search Limits:", .x = 20, .y = 20, .w = D, .h = D},
    {.kind = CHECK, .id = NAV_ID_OPTION, .text = "", .x = 25, .y = 45, .w = 13, .h = 13, .ticked = true},
    {.kind = NUMBER, .id = 2014, .text = "2", .x = 55, .y = 45, .w = WIDE_W, .h = 18,
     .label = "Time, ms.", .lx = 115, .ly = 45},
    {.kind = CHECK, .id = NAV_ID_OPTION, .text = "", .x = 25, .y = 67, .w = 13, .h = 13, .slot = 1, .ticked = true},
    {.kind = NUMBER, .id = 2015, .text = "2", .x = 55, .y = 67, .w = FIELD_W, .h = 18, .slot = 1,
     .label = "Length, sets", .lx = 115, .ly = 67},
    {.kind = CHECK, .id = NAV_ID_OPTION, .text = "", .x = 25, .y = 89, .w = 13, .h = 13, .slot = 2, .ticked = true},
    {.kind = NUMBER, .id = 2016, .text = "2", .x = 55, .y = 89, .w = WIDE_W, .h = 18, .slot = 2,
     .label = "Logic Size, P", .lx = 115, .ly = 89},
    {.kind = BUTTON, .id = NAV_ID_SCAN, .text = "Scan Trace", .x = 45, .y = 146, .w = 100, .h = 20},
    {.kind = BUTTON, .id = NAV_ID_TRACE_RETRACE, .text = "Trace + Retrace", .x = 45, .y = 191, .w = 100, .h = 20},
    {.kind = BUTTON, .id = NAV_ID_MARKS, .text = "T Marks", .x = 200, .y = 145, .w = 60, .h = 20},
    {.kind = BUTTON, .id = NAV_ID_SOLVE, .text = "Solve", .x = 200, .y = 191, .w = 60, .h = 20},
    {.kind = LABEL, .id = -1, .text = "Candidate Selector:", .x = 20, .y = 255, .w = D, .h = D},
    {.kind = CHECK, .id = NAV_ID_OPTION, .text = "", .x = 25, .y = 280, .w = 13, .h = 13, .slot = 6, .ticked = true,
     .label = "Allow 1 cand.", .lx = 45, .ly = 280},
    {.kind = CHECK, .id = NAV_ID_OPTION, .text = "", .x = 115, .y = 280, .w = 13, .h = 13, .slot = 7, .ticked = true,
     .label = "Use only p", .lx = 139, .ly = 280},
    {.kind = CODE_FIELD, .id = NAV_ID_ONLY_1, .text = "2", .x = 195, .y = 278, .w = FIELD_W, .h = 18},
    {.kind = CHECK, .id = NAV_ID_OPTION, .text = "", .x = 25, .y = 302, .w = 13, .h = 13, .slot = 8, .ticked = true,
     .label = "Allow N cand.", .lx = 45, .ly = 302},
    {.kind = CHECK, .id = NAV_ID_OPTION, .text = "", .x = 115, .y = 302, .w = 13, .h = 13, .slot = 9, .ticked = true,
     .label = "Use only p", .lx = 139, .ly = 302},
    {.kind = CODE_FIELD, .id = NAV_ID_ONLY_N, .text = "2", .x = 195, .y = 300, .w = FIELD_W, .h = 18, .slot = 1},
    {.kind = LABEL, .id = -1, .text = "Retrace Time Limits", .x = 20, .y = 350, .w = D, .h = D},
    {.kind = CHECK, .id = NAV_ID_OPTION, .text = "", .x = 25, .y = 375, .w = 13, .h = 13, .slot = 3, .ticked = true},
    {.kind = NUMBER, .id = 2017, .text = "2", .x = 55, .y = 375, .w = WIDE_W, .h = 18, .slot = 3,
     .label = "Time, ms.", .lx = 115, .ly = 375},
    {.kind = CHECK, .id = NAV_ID_OPTION, .text = "", .x = 25, .y = 397, .w = 13, .h = 13, .slot = 4, .ticked = true},
    {.kind = NUMBER, .id = 2018, .text = "2", .x = 55, .y = 397, .w = FIELD_W, .h = 18, .slot = 4,
     .label = "Length, sets", .lx = 115, .ly = 397},
    {.kind = CHECK, .id = NAV_ID_OPTION, .text = "", .x = 25, .y = 419, .w = 13, .h = 13, .slot = 5, .ticked = true},
    {.kind = NUMBER, .id = 2019, .text = "2", .x = 55, .y = 419, .w = WIDE_W, .h = 18, .slot = 5,
     .label = "Logic size, kP", .lx = 115, .ly = 419},
    {.kind = ORDER_BOX, .id = NAV_ID_ORDER, .text = "Order:", .x = 200, .y = 20, .w = D, .h = D},
    {.kind = FRAME_BOX, .id = -1, .text = "Search Range", .x = 285, .y = 20, .w = 100, .h = 100},
    {.kind = SET_FIELD, .id = NAV_ID_START, .text = "Texx", .x = 340, .y = 40, .w = FIELD_W, .h = 21,
     .label = "Start", .lx = 295, .ly = 45, .lw = 40},
    {.kind = SET_FIELD, .id = NAV_ID_END, .text = "Texx", .x = 340, .y = 60, .w = FIELD_W, .h = 21, .slot = 1,
     .label = "End", .lx = 295, .ly = 65, .lw = 40},
    {.kind = CHECK, .id = NAV_ID_OPTION, .text = "", .x = 340, .y = 86, .w = 13, .h = 13, .slot = 17,
     .label = "All Sets", .lx = 295, .ly = 86},
    {.kind = CHECK, .id = NAV_ID_OPTION, .text = "", .x = 340, .y = 100, .w = 13, .h = 13, .slot = 13,
     .label = "Nodes", .lx = 295, .ly = 100},
    {.kind = ORDER_BOX, .id = NAV_ID_RETRACE_ORDER, .text = "Order:", .x = 200, .y = 350, .w = D, .h = D, .slot = 1},
    // As wide as its longest choice needs ("Get All Nodes"): a fixed 95 cut
    // the choices at the frame.
    {.kind = ORDER_BOX, .id = NAV_ID_RETRACE_MODE, .text = "Retrace:", .x = 285, .y = 350, .w = D, .h = D, .slot = 2},
    {.kind = CHECK, .id = NAV_ID_USE_MARKS, .text = "", .x = 280, .y = 140, .w = 13, .h = 13, .slot = -1,
     .label = "Use Marks", .lx = 300, .ly = 140},
    {.kind = CHECK, .id = NAV_ID_OPTION, .text = "", .x = 280, .y = 158, .w = 13, .h = 13, .slot = 18,
     .label = "Marks 2X", .lx = 300, .ly = 158},
    {.kind = CHECK, .id = NAV_ID_OPTION, .text = "", .x = 280, .y = 186, .w = 13, .h = 13, .slot = 15,
     .label = "Solve True", .lx = 300, .ly = 186},
    {.kind = CHECK, .id = NAV_ID_OPTION, .text = "", .x = 280, .y = 204, .w = 13, .h = 13, .slot = 16,
     .label = "Solve False", .lx = 300, .ly = 204},
    {.kind = CHECK, .id = NAV_ID_OPTION, .text = "", .x = 242, .y = 255, .w = 13, .h = 13, .slot = 20,
     .label = "Matrix", .lx = 262, .ly = 255},
    {.kind = CHECK, .id = NAV_ID_OPTION, .text = "", .x = 242, .y = 273, .w = 13, .h = 13, .slot = 19,
     .label = "Best Minimum", .lx = 262, .ly = 273},
    {.kind = CHECK, .id = NAV_ID_OPTION, .text = "", .x = 242, .y = 291, .w = 13, .h = 13, .slot = 10,
     .label = "No Duplicates", .lx = 262, .ly = 291},
    {.kind = CHECK, .id = NAV_ID_OPTION, .text = "", .x = 242, .y = 309, .w = 13, .h = 13, .slot = 11,
     .label = "Find Assign", .lx = 262, .ly = 309},
    {.kind = CHECK, .id = NAV_ID_OPTION, .text = "", .x = 242, .y = 327, .w = 13, .h = 13, .slot = 14,
     .label = "Do Recheck", .lx = 262, .ly = 327},
    {.kind = RADIO, .id = NAV_ID_OPTION, .text = "", .x = 25, .y = 470, .w = 13, .h = 13,
     .label = "Best Length", .lx = 45, .ly = 470},
    {.kind = RADIO, .id = NAV_ID_OPTION, .text = "", .x = 25, .y = 488, .w = 13, .h = 13, .slot = 1,
     .label = "Best Perms", .lx = 45, .ly = 488},
    {.kind = RADIO, .id = NAV_ID_OPTION, .text = "", .x = 25, .y = 506, .w = 13, .h = 13, .slot = 2,
     .label = "Best Average", .lx = 45, .ly = 506},
    {.kind = BUTTON, .id = NAV_ID_EXIT, .text = "Exit", .x = 300, .y = 510, .w = 60, .h = 20},
    {.kind = BUTTON, .id = NAV_ID_RETRACE, .text = "Retrace", .x = 150, .y = 510, .w = 100, .h = 20},
};

// The position of a choice is the value stored for it, so reordering these texts changes what a
// stored setting means. Build passes a fixed count of 4 for both lists, and a list of another
// length needs that count changed too.
const wxString order_modes[] = {"Mode 0", "Mode 1", "Mode 2", "Mode 3"};
const wxString retrace_modes[] = {"Get All Nodes", "Use 1st Node", "Auto 1 Node", "Auto N Node"};

// Radio button i is bit 28 + i of the option word: "Best Length" is bit 28, "Best Perms" bit 29
// and "Best Average" bit 30.
constexpr u32 BEST_FIRST_BIT = 28;
// Check boxes cover bits 0 to 20, and "Matrix" has the highest slot, 20. A box with a higher slot
// needs this count raised, or it is neither shown nor stored.
constexpr u32 OPTION_BITS = 21;
// The "Use Marks" box shares the order word with the mode in the two bits below it: Mode 2 with
// marks is 2 + 4 = 6.
constexpr u32 MARKS_IN_ORDER = 4;
const wxColour SAVE_COLOUR(204, 221, 238);
constexpr int NAV_WIDTH = 400, NAV_HEIGHT = 580;

// The settings the window shows, copied under the engine lock.
struct nav_settings {
  // Bits 0 to 20 are the check boxes, bits 28 to 30 the radio buttons.
  u32 opts;
  u32 order, retrace_order, retrace_mode;
  // Index 0 is "Start" and 1 is "End", as in the slots of the SET_FIELD rows.
  i32 range[2];
  u32 numbers[NAV_NUMBER_FIELDS];
  i32 only[2];
};

// Copies the settings in one go, so the lock is not held while the controls are rewritten. When
// the engine is busy it returns false and leaves s unset, so the caller must not read it.
bool read_settings(nav_settings& s) {
  engine_access access;
  if (!access.ok) return false;
  s.opts = g_chaos_opts;
  s.order = g_chaos_order;
  s.retrace_order = g_chaos_retrace_order;
  s.retrace_mode = g_chaos_retrace_mode;
  s.range[0] = g_chaos_start_set;
  s.range[1] = g_chaos_end_set;
  // The order must be that of nav_number, since ShowSettings uses the same index for the value and
  // for its field.
  const u32 numbers[NAV_NUMBER_FIELDS] = {g_chaos_search_ms,  g_chaos_search_len,  g_chaos_search_size,
                                          g_chaos_retrace_ms, g_chaos_retrace_len, g_chaos_retrace_size};
  for (u32 i = 0; i < NAV_NUMBER_FIELDS; ++i) s.numbers[i] = numbers[i];
  s.only[0] = g_chaos_only_1;
  s.only[1] = g_chaos_only_n;
  return true;
}

// The GUI thread changes a setting that the engine reads: under its lock,
// or not at all.
template <typename F>
bool store_setting(F&& store) {
  // The lock object lives until the function returns, so store runs while it is held. When it
  // cannot be had, store is not called and the setting keeps its old value.
  engine_access access;
  if (!access.ok) {
    log_engine_busy("navigator setting not changed");
    return false;
  }
  store();
  return true;
}

// Expects a value already limited by nav_clamp_number. Times reach at most 60000 and lengths 200,
// so the casts to 16 bits lose nothing; the logic sizes may reach 99999, which 16 bits cannot
// hold, and are stored whole.
void store_number(int index, u32 v) {
  store_setting([index, v] {
    switch (index) {
      case NAV_SEARCH_MS: g_chaos_search_ms = static_cast<u16>(v); break;
      case NAV_SEARCH_LEN: g_chaos_search_len = static_cast<u16>(v); break;
      case NAV_SEARCH_SIZE: g_chaos_search_size = v; break;
      case NAV_RETRACE_MS: g_chaos_retrace_ms = static_cast<u16>(v); break;
      case NAV_RETRACE_LEN: g_chaos_retrace_len = static_cast<u16>(v); break;
      default: g_chaos_retrace_size = v; break;
    }
  });
}

// A field's text replaced without a text event, its caret kept.
void rewrite_field(wxTextCtrl* field, const char* text) {
  // The caret is read first because replacing the text moves it. If the new text is shorter the
  // caret goes to its end: after the sixth digit of 600000, a rewrite to 60000 leaves it at
  // position 5.
  const long caret = field->GetInsertionPoint();
  field->ChangeValue(text);
  field->SetInsertionPoint(caret < field->GetLastPosition() ? caret : field->GetLastPosition());
  field->Refresh();
}

void rewrite_number(wxTextCtrl* field, u32 value) {
  // The largest u32 has ten digits, so it fits with its closing zero.
  char text[16];
  std::snprintf(text, sizeof text, "%u", value);
  rewrite_field(field, text);
}

// GTK draws a check or radio mark no smaller than its theme's indicator
// plus padding, and complains below that: such controls take their natural
// size, which still ends before the label beside them.
wxSize gtk_size(const wxSize& size) { return size.x < 20 ? wxDefaultSize : size; }

// Both the flag and the pointer must be set. The flag is dropped as soon as closing starts, while
// the window object still exists, so from then on callers get null instead of a window that is
// going away.
D_POP6* open_navigator() {
  return g_navigator_open ? dynamic_cast<D_POP6*>(g_navigator_window) : nullptr;
}

}  // namespace

// A nonzero stop word means no search is running. During a run the request only sets that word:
// pressing "Scan Trace" then stops the search, and a second press is needed to start the scan.
void navigator_run(u32 mode) {
  if (g_stop_search.load() != 0) {
    // The mode goes first, so whoever picks up the command finds the mode that belongs to it.
    g_nav_mode.store(mode);
    g_engine_cmd.store(CMD_CHAOS_SEARCH);
  } else {
    g_stop_search.store(1);
  }
}

// --- PTextCtrl --------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(PTextCtrl, wxTextCtrl)
  EVT_KILL_FOCUS(PTextCtrl::OnKillFocus)
wxEND_EVENT_TABLE()

PTextCtrl::PTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos, const wxSize& size)
    : wxTextCtrl(parent, id, value, pos, size) {}

// A set name is read when the field loses the focus and not at each key, because a half-typed name
// would not be readable and would be replaced under the user's hands.
void PTextCtrl::OnKillFocus(wxFocusEvent& event) {
  // The owner's destructor clears the pointer before its children go.
  D_POP6* owner = open_navigator();
  // The parent test makes sure the field belongs to the window that is open now, since
  // ReadSetField compares it with that window's own fields.
  if (owner && GetParent() == owner) owner->ReadSetField(this);
  // wxWidgets needs focus events passed on, or the native control may misbehave, for instance in
  // its caret.
  event.Skip();
}

// --- D_POP6 ---------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(D_POP6, wxFrame)
  EVT_COMMAND_RANGE(NAV_ID_RETRACE, NAV_ID_EXIT, wxEVT_BUTTON, D_POP6::OnControl)
  EVT_COMMAND_RANGE(NAV_ID_ORDER, NAV_ID_ORDER, wxEVT_RADIOBOX, D_POP6::OnControl)
  EVT_COMMAND_RANGE(NAV_ID_RETRACE_ORDER, 2010, wxEVT_RADIOBOX, D_POP6::OnControl)
  EVT_COMMAND_RANGE(NAV_ID_OPTION, NAV_ID_OPTION, wxEVT_CHECKBOX, D_POP6::OnControl)
  EVT_COMMAND_RANGE(NAV_ID_USE_MARKS, NAV_ID_USE_MARKS, wxEVT_CHECKBOX, D_POP6::OnControl)
  EVT_COMMAND_RANGE(NAV_ID_OPTION, NAV_ID_OPTION, wxEVT_RADIOBUTTON, D_POP6::OnControl)
  EVT_COMMAND_RANGE(NAV_ID_NUMBER_FIRST, NAV_ID_ONLY_N, wxEVT_TEXT, D_POP6::OnControl)
  EVT_CLOSE(D_POP6::OnClose)
  EVT_LEFT_DOWN(D_POP6::OnLeftDown)
  EVT_WINDOW_CREATE(D_POP6::OnCreate)
  EVT_WINDOW_DESTROY(D_POP6::OnDestroy)
wxEND_EVENT_TABLE()

D_POP6::D_POP6(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
               long style, const wxString& name) {
  g_navigator_open = 1;
  Create(parent, id, title, pos, size, style, name);
  // Without a given size the frame takes the 400 by 580 pixels that the fixed places in the table
  // need. The position set here does not last, as CentreBoth places the window at the end.
  if (size == wxDefaultSize) {
    const wxPoint at = pos == wxDefaultPosition ? wxPoint(0, 0) : pos;
    SetSize(at.x, at.y, NAV_WIDTH, NAV_HEIGHT);
  }
  SetBackgroundColour(colour_from_ref(g_frame_colour_ref));
  Build();
  CentreBoth();
}

D_POP6::~D_POP6() {
  m_built = false;
  g_navigator_open = 0;
  // The global pointer is cleared only if it still means this window; one that already refers to
  // another window is left alone.
  if (g_navigator_window == this) g_navigator_window = nullptr;
}

void D_POP6::CentreBoth() { place_tool_window(this); }

// Creates the controls from the table and keeps pointers to those used later. The frame owns them
// as its children and destroys them, so nothing here is deleted by hand.
void D_POP6::Build() {
  SetTitle("KEMRA Chaotic Search Navigator");
  // Controls may send events while they are created and filled, when some of the pointers are not
  // set yet. The handlers return at once while this is false, so it becomes true only as the last
  // step.
  m_built = false;
  // The fixed places were drawn for a small dialog font; GTK's default
  // would run the labels into the controls beside them.
  SetFont(panel_font().IsOk() ? panel_font() : *wxSMALL_FONT);
  for (const nav_control& c : controls) {
    const wxPoint at(c.x, c.y);
    const wxSize size(c.w, c.h);
    switch (c.kind) {
      case LINE: new wxStaticLine(this, c.id, at, size, wxLI_HORIZONTAL); break;
      case LABEL: new wxStaticText(this, c.id, c.text, at); break;
      case FRAME_BOX: new wxStaticBox(this, c.id, c.text, at, size); break;
      case BUTTON: {
        auto* b = new wxButton(this, c.id, c.text, at, size);
        // Kept because the label and colour of this button change with its use.
        if (c.id == NAV_ID_SOLVE) m_solve = b;
        break;
      }
      case CHECK: {
        auto* box = new wxCheckBox(this, c.id, "", at, gtk_size(size));
        box->SetValue(c.ticked);
        // The box with slot -1 is no option bit: its state is part of the order word, and
        // StoreOrder stores it.
        if (c.slot < 0) m_use_marks = box;
        else m_option_boxes[c.slot] = box;
        break;
      }
      case RADIO:
        // wxRB_GROUP on the first button starts a new group, and the two created after it join it,
        // so choosing one clears the others.
        m_best[c.slot] = new wxRadioButton(this, c.id, "", at, gtk_size(size), c.slot == 0 ? wxRB_GROUP : 0);
        break;
      // The text from the table is only what the field starts with; ShowSettings puts the stored
      // value in its place.
      case NUMBER: m_numbers[c.slot] = new wxTextCtrl(this, c.id, c.text, at, size); break;
      case CODE_FIELD: m_only[c.slot] = new wxTextCtrl(this, c.id, c.text, at, size); break;
      case SET_FIELD: m_range[c.slot] = new PTextCtrl(this, c.id, c.text, at, size); break;
      case ORDER_BOX: {
        const wxString* choices = c.id == NAV_ID_RETRACE_MODE ? retrace_modes : order_modes;
        // One column with four rows. The list passed must have at least four texts.
        auto* box = new wxRadioBox(this, c.id, c.text, at, size, 4, choices, 1, wxRA_SPECIFY_COLS);
        (c.slot == 0 ? m_order : c.slot == 1 ? m_retrace_order : m_retrace_mode) = box;
        break;
      }
    }
    if (c.label) new wxStaticText(this, -1, c.label, wxPoint(c.lx, c.ly), wxSize(c.lw, D));
  }
  tighten_children(this);
  SetBackgroundColour(colour_from_ref(g_frame_colour_ref));
  // Must come after the loop, because it writes through the pointers that the loop has set.
  ShowSettings();
  Refresh(true);
  m_built = true;
}

// Brings the controls in line with the stored settings. If the engine is busy, the controls keep
// what they show and a message is logged.
void D_POP6::ShowSettings() {
  nav_settings s;
  if (!read_settings(s)) {
    log_engine_busy("navigator settings not shown");
    return;
  }
  // The old value is put back at the end instead of true, because Build calls this before it has
  // finished and must stay closed to events until then.
  const bool was_built = m_built;
  m_built = false;  // the rewrites below are not the user's edits
  // Masks off the marks bit: a stored 6 selects Mode 2, and the box below gets its tick from the
  // 4.
  m_order->SetSelection(static_cast<int>(s.order & 3));
  // This word carries no extra bit, so a value above 3 is not a choice; it is shown as the first
  // one, since SetSelection needs a valid index.
  m_retrace_order->SetSelection(s.retrace_order <= 3 ? static_cast<int>(s.retrace_order) : 0);
  m_retrace_mode->SetSelection(s.retrace_mode <= 3 ? static_cast<int>(s.retrace_mode) : 0);
  for (u32 bit = 0; bit < OPTION_BITS; ++bit) {
    // Not all bits have a check box: no row of the table uses slot 12.
    if (m_option_boxes[bit]) m_option_boxes[bit]->SetValue((s.opts >> bit) & 1);
  }
  m_use_marks->SetValue((s.order & MARKS_IN_ORDER) != 0);
  for (u32 i = 0; i < 3; ++i) {
    // GTK keeps one button of a group on; clearing all three is not shown.
    if ((s.opts >> (BEST_FIRST_BIT + i)) & 1) m_best[i]->SetValue(true);
  }
  for (u32 i = 0; i < 2; ++i) m_range[i]->ChangeValue(set_name(s.range[i]));
  for (u32 i = 0; i < NAV_NUMBER_FIELDS; ++i) rewrite_number(m_numbers[i], s.numbers[i]);
  // The stored code is not the number the user types, so it is translated for display;
  // StoreCandidateCode translates the other way.
  for (u32 i = 0; i < 2; ++i) rewrite_number(m_only[i], static_cast<u32>(chaos_typed_of_code(s.only[i])));
  m_built = was_built;
}

// The option controls share one id, so the event does not tell which one changed and the whole
// word is built anew. With only "Allow 1 cand." (bit 6) and "Best Perms" (bit 29) on, it is
// 0x20000040. A bit without a control, such as 12, is stored as 0.
void D_POP6::StoreOptions() {
  u32 opts = 0;
  for (u32 bit = 0; bit < OPTION_BITS; ++bit) {
    if (m_option_boxes[bit] && m_option_boxes[bit]->GetValue()) opts |= 1u << bit;
  }
  for (u32 i = 0; i < 3; ++i) {
    if (m_best[i]->GetValue()) opts |= 1u << (BEST_FIRST_BIT + i);
  }
  store_setting([opts] { g_chaos_opts = opts; });
}

void D_POP6::StoreOrder() {
  // The mode takes the low two bits and the marks box adds 4, so Mode 3 with marks is stored as 7.
  const u32 order = static_cast<u32>(m_order->GetSelection() & 3) + (m_use_marks->GetValue() ? MARKS_IN_ORDER : 0);
  store_setting([order] { g_chaos_order = static_cast<u8>(order); });
}

// Runs at each change of the text, so the setting follows the typing. In the search time field
// 70000 is stored as 60000, and in a length field -5 becomes 200.
void D_POP6::StoreNumber(wxTextCtrl* field, int index) {
  const i64 typed = leading_integer(field->GetValue().utf8_str().data());
  const u32 value = nav_clamp_number(static_cast<nav_number>(index), typed);
  store_number(index, value);
  // The field is rewritten only if the value had to be changed. An empty field reads as 0 and is
  // stored as 0 but stays empty, so the user can clear it and type a new number.
  if (typed != static_cast<i64>(value)) rewrite_number(field, value);
  field->Refresh();
}

void D_POP6::StoreCandidateCode(wxTextCtrl* field, int index) {
  const i64 typed = leading_integer(field->GetValue().utf8_str().data());
  const i16 code = chaos_code_of_typed(static_cast<i32>(typed));
  store_setting([index, code] { (index == 0 ? g_chaos_only_1 : g_chaos_only_n) = code; });
  // A number above this code is shown as the code itself; smaller entries stay as typed.
  if (typed > CHAOS_CODE_UNREADABLE) rewrite_number(field, CHAOS_CODE_UNREADABLE);
  field->Refresh();
}

// One button with three uses: it stops a running search, lets a waiting path search go on, or
// starts a new one. The running search is tested here as well as in navigator_run, so that a press
// that stops does not turn the label to "Save".
void D_POP6::PressSolve() {
  if (g_stop_search.load() == 0) {
    g_stop_search.store(1);
    return;
  }
  if (g_nav_mode.load() == NAV_PATHS_WAIT) {
    // Going on needs just the new mode; no engine command is sent.
    g_nav_mode.store(NAV_PATHS_GO);
    return;
  }
  m_solve->SetLabel("Save");
  m_solve->SetBackgroundColour(SAVE_COLOUR);
  navigator_run(NAV_PATHS);
}

// Reads a typed set name into the setting and shows the name of the set that resulted.
void D_POP6::ReadSetField(PTextCtrl* field) {
  if (!m_built) return;
  const int index = field == m_range[0] ? 0 : 1;
  i32 set = 0;
  store_setting([&] {
    // A reference to the word itself, so the old value is read and the new one written under the
    // same lock. An unreadable text gives the old value back.
    i16& word = index == 0 ? g_chaos_start_set : g_chaos_end_set;
    word = static_cast<i16>(nav_read_set(field->GetValue().utf8_str().data(), word));
    set = word;
  });
  // The field gets the set's standard name, so an unreadable entry turns back into the name of the
  // set still stored. ChangeValue sends no text event.
  field->ChangeValue(set_name(set));
}

// Handles the buttons, boxes and text fields listed in the event table.
void D_POP6::OnControl(wxCommandEvent& event) {
  if (!m_built) return;
  // Each event handled here first gives the Solve button its plain look. This has to come before
  // the switch, because PressSolve may then set "Save", which would otherwise be lost at once.
  m_solve->SetLabel("Solve");
  m_solve->SetBackgroundColour(GetBackgroundColour());
  const int id = event.GetId();
  switch (id) {
    case NAV_ID_RETRACE: navigator_run(NAV_RETRACE); break;
    case NAV_ID_SCAN: navigator_run(NAV_SCAN); break;
    case NAV_ID_TRACE_RETRACE: navigator_run(NAV_TRACE_RETRACE); break;
    case NAV_ID_MARKS: navigator_run(NAV_MARKS); break;
    case NAV_ID_SOLVE: PressSolve(); break;
    case NAV_ID_EXIT:
      // The flag goes down before Close, so a field that loses the focus during closing finds no
      // open navigator and stores nothing.
      g_navigator_open = 0;
      m_built = false;
      Close(true);
      break;
    case NAV_ID_ORDER:
    case NAV_ID_USE_MARKS: StoreOrder(); break;
    case NAV_ID_RETRACE_ORDER: {
      const u8 v = static_cast<u8>(m_retrace_order->GetSelection());
      store_setting([v] { g_chaos_retrace_order = v; });
      break;
    }
    case NAV_ID_RETRACE_MODE: {
      const u8 v = static_cast<u8>(m_retrace_mode->GetSelection());
      store_setting([v] { g_chaos_retrace_mode = v; });
      break;
    }
    case NAV_ID_OPTION: StoreOptions(); break;
    case NAV_ID_ONLY_1:
    // The difference of the ids is the index of the field, so the two ids must be consecutive.
    case NAV_ID_ONLY_N: StoreCandidateCode(m_only[id - NAV_ID_ONLY_1], id - NAV_ID_ONLY_1); break;
    default:
      // These ids must run without gaps in the order of nav_number, as the difference is used both
      // as field index and as number kind. Other ids that arrive here are ignored.
      if (id >= NAV_ID_NUMBER_FIRST && id < NAV_ID_ONLY_1) {
        StoreNumber(m_numbers[id - NAV_ID_NUMBER_FIRST], id - NAV_ID_NUMBER_FIRST);
      }
      break;
  }
}

// Once closing, no handler may reach the controls of a window on its way out.
void D_POP6::OnClose(wxCloseEvent& event) {
  m_built = false;
  // Passing the event on lets the default handler of the frame destroy the window.
  event.Skip();
}

void D_POP6::OnLeftDown(wxMouseEvent& event) { event.Skip(); }
void D_POP6::OnCreate(wxWindowCreateEvent& event) { event.Skip(); }
void D_POP6::OnDestroy(wxWindowDestroyEvent& event) { event.Skip(); }

// --- The window's entry points ------------------------------------------------

wxWindow* new_navigator_window(wxWindow* parent) {
  // The title is set by Build, and the default size makes the constructor choose its own. The
  // style has no resizable border, which suits controls at fixed places.
  return new D_POP6(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX, "dialogBox");
}

// For callers that have changed the settings elsewhere; it does nothing while no navigator is
// open.
void show_navigator_settings() {
  if (D_POP6* nav = open_navigator()) nav->ShowSettings();
}

void close_navigator_window() {
  if (!g_navigator_open || !g_navigator_window) return;
  // Cleared first, so a second call returns early while the window is still closing. The
  // destructor clears the pointer later.
  g_navigator_open = 0;
  g_navigator_window->Close(true);
}
