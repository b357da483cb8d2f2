// The button bar: its tables, its creation and the functions through which
// the menus and the engine change its pictures, tool tips and enabled state.
#include "gui/main/button_bar.h"

#include "engine/raster/colours.h"
#include "gui/main/bitmaps.h"
#include "gui/main/colour.h"
#include "gui/main/engine_access.h"
#include "gui/main/globals.h"
#include "gui/main/list_place.h"
#include "model/path_words.h"
#include "model/settings.h"
#include "model/undo.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <wx/event.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <cstring>

wxBEGIN_EVENT_TABLE(BmpBut, wxBitmapButton)
  EVT_LEFT_DOWN(BmpBut::OnLeftDown)
wxEND_EVENT_TABLE()

BmpBut::BmpBut(wxWindow* parent, int id, const wxBitmap& bitmap, const wxPoint& pos, const wxSize& size)
    : wxBitmapButton(parent, id, bitmap, pos, size, wxBU_EXACTFIT | wxBORDER_NONE) {}

BmpBut::~BmpBut() {
  for (BmpBut*& b : g_buttons)
    if (b == this) b = nullptr;
}

void BmpBut::OnLeftDown(wxMouseEvent& event) {
  g_button_modifiers = (event.ShiftDown() ? 1u : 0u) | (event.AltDown() ? 2u : 0u) | (event.ControlDown() ? 4u : 0u);
  event.Skip();
}

namespace {
// Bitmap table indexes of the bar's pictures.
enum : i16 {
  B_NONE = 0, B_GAME8 = 1, B_OPEN_S = 3, B_MPS_S = 4, B_GAME_S = 5, B_MPS = 6, B_LBUTL = 8, B_LBUTR = 9,
  B_OPEN = 10, B_LBUTL_S = 16, B_LBUTR_S = 17, B_EXPO2 = 20, B_N1 = 21, B_NONE2 = 30, B_N1_S = 31,
  B_ARR2L_D = 40, B_N1_D = 41, B_ARR2R_D = 50, B_ARR2_L = 51, B_ARR2_R = 52, B_ARR2L_S = 53, B_ARR2R_S = 54,
  B_CAND_A = 56, B_CAND_B = 57, B_FILT_B = 60, B_FILT_C = 61, B_FILT_A = 62, B_FILT_D = 63, B_CUTEX = 69,
  B_MODEA = 70, B_MODEA_S = 71, B_MODEA_D = 72, B_MODEC = 73, B_MODEC_S = 74, B_MODEC_D = 75, B_MODET = 76,
  B_MODET_S = 77, B_MODET_D = 78, B_CUTAX_D = 79, B_FILT_BS = 85, B_FILT_CS = 86, B_FILT_AS = 87,
  B_FILT_DS = 88, B_GAME0 = 92, B_GAME1 = 93, B_GAME2 = 94, B_GAME3 = 95, B_GAME4 = 96, B_GAME5 = 97,
  B_GAME7 = 98, B_GAME9 = 99, B_GAMEPP = 100,
};

const char* const DIGIT_TIP = "Select (LeftClick), Toggle (Shift-LeftClick)";

#define DIGIT_ROW(d)                                                                                 \
  {.id = 7777 + d, .normal = B_N1 + d - 1, .selected = B_N1_S + d - 1, .disabled = B_N1_D + d - 1, \
   .tip = DIGIT_TIP, .alt_tip = "", .state = 0, .column = d}

const char* const FILTER_HELP =
    "The Cell Filter depends on the Show/Hide icon. [Hide mode]: the filter selects cells with assigned values "
    "that are set in the digit selector. [Show Mode]: the filter shows cells with candidates whose values are "
    "set in the digit selector. Both modes allow multiple digits in the digit selector.";

const char* const bar_help[BAR_BUTTONS] = {
    "The currently selected filter icon indicates which filter is currently active. Clicking the icon will also "
    "invert the currently selected digits.",
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    "Toggling the Hide/Show icon will hide or show all candidates and all logic. It is used mostly for solving "
    "puzzles manually without candidates.",
    "Pressing the Puzzle Maker icon will make a new puzzle according to the current puzzle maker settings. The "
    "number in the lower right of the icon is the currently set difficulty level. All puzzle maker settings are "
    "found in the [Settings] / [Puzzle Maker] menu.",
    "The Solver icon opens the Mostly Patient Sudoku Solver. The solver remains open until closed by the user.",
    "The C in CAT sets the logic edit mode to [Edit candidates]. In this mode, double click any candidate to add "
    "or remove it from the current logic. Kemra will automatically connect truths and link them with links.\nSee "
    "Help/Tutorials/Tutorial 1 for examples.",
    "The A in CAT sets the logic edit mode to [Edit Truths, Auto]. In this mode, clicking on any 2 candidates in "
    "the same house will place all candidates of that value in a truth. Kemra will then auto link all truths in "
    "the logic.\nSee Help/Tutorials/Tutorial 1 for examples.",
    "The T in CAT sets the logic edit mode to [Edit Truths]. In this mode, clicking on any 2 candidates in the "
    "same house will place all candidates of that value in a truth.  Truths must then be linked manually.\nSee "
    "Help/Tutorials/Tutorial 1 for examples.",
    "The Apply Logic icon is active whenever the current logic produces eliminations or assignments. Clicking the "
    "icon will apply all current eliminations and assignments to the grid. The logic will not be erased.",
    "The Loadfile icon will load or reload the puzzle currently showing in the drop down puzzle list to the left "
    "of the icon.",
    "The Eyeglass icon opens the Puzzle File Explorer. The PFE will remain open until closed by the user.",
    "The left and right direction arrows control the undo buffer. Any change to the current logic is saved in the "
    "undo buffer, including AUR markings",
    "The left and right direction arrows control the undo buffer. Any change to the current logic is saved in the "
    "undo buffer, including AUR markings",
    "The left and right arrow buttons change the edit buffer selection up and down. The edit buffer can hold up "
    "to 5000 logic paths for the current grid. The lower left status bar shows the number of paths and the "
    "selected path in the edit buffer.",
    "The left and right arrow buttons change the edit buffer selection up and down. The edit buffer can hold up "
    "to 5000 logic paths for the current grid. The lower left status bar shows the number of paths and the "
    "selected path in the edit buffer.",
};

// The last mode bits the mode buttons showed; all ones until they showed one.
u32 g_shown_mode_bits = ~0u;

BmpBut* bar_button(int position) {
  return position >= 0 && position < BAR_BUTTONS ? g_buttons[BAR_FIRST + position] : nullptr;
}

void show_bitmap(BmpBut* b, int bitmap) {
  if (!b) return;
  const wxBitmap& bmp = bar_bitmap(bitmap);
  if (bmp.IsOk()) b->SetBitmapLabel(bmp);
  b->Refresh(true);
}

// Only buttons whose state changes are touched.
void apply_enable(BmpBut* b, bool on) {
  if (!b || b->IsEnabled() == on) return;
  b->Enable(on);
  b->Refresh(true);
}

int bar_x(int p) {
  int shift = 0;
  if (p >= 2 && p <= 10) shift = -p;
  else if (p == 11) shift = -4;
  else if (p >= 19) shift = g_combo_gap;
  return 24 * g_bar_table[p].column + 3 + shift;
}

// A missing picture is left out rather than set empty.
void set_pressed(BmpBut* b, int bitmap) {
  if (bar_bitmap(bitmap).IsOk()) b->SetBitmapPressed(bar_bitmap(bitmap));
}
void set_disabled(BmpBut* b, int bitmap) {
  if (bar_bitmap(bitmap).IsOk()) b->SetBitmapDisabled(bar_bitmap(bitmap));
}
}  // namespace

bar_button_rec g_bar_table[BAR_BUTTONS] = {
    {.id = 7777, .normal = B_FILT_B, .selected = B_NONE, .disabled = B_NONE,
     .tip = "CELL Filter: Cells with All Selected Candidates", .alt_tip = "", .state = 0, .column = 0},
    DIGIT_ROW(1), DIGIT_ROW(2), DIGIT_ROW(3), DIGIT_ROW(4), DIGIT_ROW(5), DIGIT_ROW(6), DIGIT_ROW(7),
    DIGIT_ROW(8), DIGIT_ROW(9),
    {.id = 137, .normal = B_CAND_A, .selected = B_CAND_B, .disabled = B_NONE,
     .tip = "Hide Candidates and Logic ", .alt_tip = "Show Candidates and Logic", .state = 0, .column = 10},
    {.id = 240, .normal = B_GAME8, .selected = B_GAME_S, .disabled = B_NONE,
     .tip = "Make a New Puzzle", .alt_tip = "Accept Current Puzzle", .state = 0, .column = 11},
    {.id = 68, .normal = B_MPS, .selected = B_MPS_S, .disabled = B_NONE,
     .tip = "Open the Mostly Patient Solver", .alt_tip = "", .state = 0, .column = 12},
    {.id = 63, .normal = B_MODEC, .selected = B_MODEC_S, .disabled = B_MODEC_D,
     .tip = "Draw Logic as Individual Candidates", .alt_tip = "", .state = 0, .column = 13},
    {.id = 65, .normal = B_MODEA, .selected = B_MODEA_S, .disabled = B_MODEA_D,
     .tip = "Draw Logic as Truths (strong constraints), Autofill links (weak constraints)", .alt_tip = "", .state = 0,
     .column = 14},
    {.id = 64, .normal = B_MODET, .selected = B_MODET_S, .disabled = B_MODET_D,
     .tip = "Draw Logic as Truths (strong constraints) and links.", .alt_tip = "", .state = 0, .column = 15},
    {.id = 66, .normal = B_CUTEX, .selected = B_NONE2, .disabled = B_CUTAX_D,
     .tip = "Apply Visible Assignments and Eliminations", .alt_tip = "", .state = 0, .column = 16},
    {.id = 245, .normal = B_OPEN, .selected = B_OPEN_S, .disabled = B_NONE,
     .tip = "Load Puzzle From the Puzzle List", .alt_tip = "", .state = 0, .column = 17},
    {.id = 166, .normal = B_EXPO2, .selected = B_NONE, .disabled = B_NONE,
     .tip = "Open Puzzle File Explorer", .alt_tip = "", .state = 0, .column = 18},
    {.id = 241, .normal = B_ARR2_R, .selected = B_ARR2R_S, .disabled = B_ARR2R_D,
     .tip = "Undo Last Move (Ctrl Z)", .alt_tip = "Previous Method.", .state = 0, .column = 19},
    {.id = 242, .normal = B_ARR2_L, .selected = B_ARR2L_S, .disabled = B_ARR2L_D,
     .tip = "Redo Last Move (ShiftCtrl Z)", .alt_tip = "Next Method.", .state = 0, .column = 20},
    {.id = 243, .normal = B_LBUTL, .selected = B_LBUTL_S, .disabled = B_NONE,
     .tip = "Previous Logic Path in Edit Buffer", .alt_tip = "", .state = 0, .column = 21},
    {.id = 244, .normal = B_LBUTR, .selected = B_LBUTR_S, .disabled = B_NONE,
     .tip = "Next Logic Path in Edit Buffer", .alt_tip = "", .state = 0, .column = 22},
};

bar_button_rec g_filter_table[FILTER_BUTTONS] = {
    {.id = 119, .normal = B_FILT_B, .selected = B_FILT_BS, .disabled = B_NONE,
     .tip = "CELL Filter: Cells with All Selected Candidates. SHIFT KEY: Cells With Any Selected Candidate, Gray for "
            "Multiple Candidates.",
     .alt_tip = "", .state = 0, .column = 0},
    {.id = 120, .normal = B_FILT_C, .selected = B_FILT_CS, .disabled = B_NONE,
     .tip = "HATCH Filter: Highlight all Cells Seen by Assigned Digit", .alt_tip = "", .state = 0, .column = 1},
    {.id = 121, .normal = B_FILT_A, .selected = B_FILT_AS, .disabled = B_NONE,
     .tip = "HIDE Filter: Hide All Candidates Except Selected", .alt_tip = "", .state = 0, .column = 2},
    {.id = 122, .normal = B_FILT_D, .selected = B_FILT_DS, .disabled = B_NONE,
     .tip = "TRUTH Filter: Truths that have Selected Number of Candidates", .alt_tip = "", .state = 0, .column = 3},
};

BmpBut* g_buttons[FILTER_BUTTONS + BAR_BUTTONS] = {};
u32 g_button_mask = DEFAULT_BUTTON_MASK;
u32 g_filter_index = 0;
u32 g_filter_digit = 0;

void store_filter_word(u32 word) {
  g_filter_mode.store(word);
  g_digit_filter.store(word);
}

u32 filter_word() { return g_filter_mode.load(); }

void show_bar_bitmap(int position, int bitmap) { show_bitmap(bar_button(position), bitmap); }

void create_filter_buttons() {
  if (!g_grid_window) return;
  for (int k = 0; k < FILTER_BUTTONS; ++k) {
    const bar_button_rec& r = g_filter_table[k];
    auto* b = new BmpBut(g_grid_window, static_cast<int>(r.id), bar_bitmap(r.normal), wxPoint(31 * r.column + 13, 10),
                         wxSize(24, 24));
    b->SetBackgroundColour(colour_from_ref(g_frame_colour_ref));
    b->SetToolTip(r.tip);
    set_pressed(b, r.selected);
    b->SetHelpText(FILTER_HELP);
    g_buttons[r.column] = b;
  }
  gui_set_filter_button_bitmaps(0);
}

void create_button_bar() {
  if (!g_main_window) return;
  for (int p = 0; p < BAR_BUTTONS; ++p) {
    bar_button_rec& r = g_bar_table[p];
    auto* b = new BmpBut(g_main_window, static_cast<int>(r.id), bar_bitmap(r.normal), wxPoint(bar_x(p), 5),
                         wxSize(21, 21));
    b->SetBackgroundColour(colour_from_ref(g_frame_colour_ref));
    b->SetToolTip(r.tip);
    set_pressed(b, r.selected);
    set_disabled(b, r.disabled);
    r.state = 0;
    g_buttons[BAR_FIRST + p] = b;
  }
  for (int p = 0; p < BAR_BUTTONS; ++p) {
    char text[400];
    if (p >= 1 && p <= 9)
      std::snprintf(text, sizeof text,
                    "This icon selects or deselects the digit %d for use in the filters. Using Control_Click will add "
                    "or subtract the digit from the currently selected digits.",
                    p);
    else std::snprintf(text, sizeof text, "%s", bar_help[p]);
    g_buttons[BAR_FIRST + p]->SetHelpText(text);
  }
  gui_refresh_button_bitmaps(0);
}

wxWindow* bar_button_window(int index) {
  return index >= 0 && index < FILTER_BUTTONS + BAR_BUTTONS ? g_buttons[index] : nullptr;
}

void set_bar_button_bitmap(int id, const char* file) {
  const int bitmap = bitmap_index(file);
  if (bitmap < 0) return;
  for (int p = 0; p < BAR_BUTTONS; ++p)
    if (g_bar_table[p].id == static_cast<u32>(id)) show_bar_bitmap(p, bitmap);
}

void gui_set_filter_button_bitmaps(i32) {
  for (int k = 0; k < FILTER_BUTTONS; ++k)
    show_bitmap(g_buttons[k], k == 0 ? g_filter_table[k].selected : g_filter_table[k].normal);
}

void gui_refresh_button_bitmaps(i32 mask) {
  // The filter word starts afresh, and with it the filter the next click
  // moves on from.
  store_filter_word(0);
  g_filter_digit = 0;
  g_filter_index = 0;
  for (int p = 0; p < BAR_BUTTONS; ++p) {
    g_bar_table[p].state = 0;
    show_bar_bitmap(p, g_bar_table[p].normal);
  }
  // The mode buttons lost their selected picture: the next mode update
  // shows the mode again, even when no load follows.
  g_shown_mode_bits = ~0u;
  set_button_enable_mask(static_cast<u32>(mask));
}

void set_button_enable_mask(u32 mask) {
  if (mask == 0) {
    // Undo and redo stay usable while the undo ring has a step for them.
    g_button_mask = DEFAULT_BUTTON_MASK;
    engine_access access;
    if (access.ok) {
      if (g_undo_enabled) g_button_mask |= 1u << UNDO_BUTTON;
      if (g_redo_enabled) g_button_mask |= 1u << REDO_BUTTON;
    }
    mask = g_button_mask;
  }
  for (int p = 0; p < BAR_BUTTONS; ++p) apply_enable(bar_button(p), (mask >> p) & 1);
}

void gui_enable_buttons_by_mask(u32 mask) {
  for (int p = 0; p < BAR_BUTTONS; ++p)
    if ((mask >> p) & 1) apply_enable(bar_button(p), true);
}

void gui_disable_buttons_by_mask(u32 mask) {
  for (int p = 0; p < BAR_BUTTONS; ++p)
    if ((mask >> p) & 1) apply_enable(bar_button(p), false);
}

void gui_set_button_state(i32 position, i32 bitmap, i32 tip_mode) {
  if (position < 0 || position >= BAR_BUTTONS || bitmap < 0 || bitmap >= BITMAP_COUNT) return;
  BmpBut* b = bar_button(position);
  if (!b) return;
  if (tip_mode == 1) b->SetToolTip(g_bar_table[position].tip);
  else if (tip_mode == 2) b->SetToolTip(g_bar_table[position].alt_tip);
  show_bar_bitmap(position, bitmap);
}

int maker_level_bitmap(u32 level) {
  static const int by_level[10] = {B_GAME0, B_GAME1, B_GAME2, B_GAME3, B_GAME4,
                                   B_GAME5, B_GAME7, B_GAME7, B_GAME9, B_GAME9};
  if (level < 10) return by_level[level];
  return level < 16 ? B_GAME0 : B_GAMEPP;
}

void gui_update_maker_button() {
  u32 level = 0;
  {
    engine_access access;
    if (!access.ok) return;
    level = g_maker_opts & MAKER_LEVEL_MASK;
  }
  show_bar_bitmap(MAKER_BUTTON, maker_level_bitmap(level));
}

void update_mode_buttons() {
  u32 opts = 0;
  {
    engine_access access;
    if (!access.ok) return;
    opts = g_logic_opts;
  }
  const u32 bits = opts & LOPT_DRAW_MODES;
  if (bits == g_shown_mode_bits && !g_puzzle_loaded.load()) return;
  g_shown_mode_bits = bits;
  const bool truths = opts & LOPT_TRUTHS, autol = opts & LOPT_AUTO_LINKS;
  const bool c = (opts & LOPT_CANDIDATES) && !truths;
  const bool a = truths && autol;
  const bool t = truths && !autol;
  const int positions[3] = {13, 14, 15};
  const bool on[3] = {c, a, t};
  for (int k = 0; k < 3; ++k) {
    const bar_button_rec& r = g_bar_table[positions[k]];
    show_bar_bitmap(positions[k], on[k] ? r.selected : r.normal);
  }
}
