// The grid's right-click menu. It is built from the engine's words under the
// engine lock that the right click already holds, and its commands call the
// engine's edit functions directly on the GUI thread.
#include "gui/main/grid_menu.h"

#include "engine/raster/colours.h"
#include "engine/view_state.h"
#include "gui/main/bitmaps.h"
#include "gui/main/engine_access.h"
#include "gui/main/globals.h"
#include "gui/main/grid_panel.h"
#include "gui/main/main_frame.h"
#include "gui/main/menu_pictures.h"
#include "logic/drawing.h"
#include "logic/paths.h"
#include "model/cursor.h"
#include "model/grid.h"
#include "model/grid_edits.h"
#include "model/marks.h"
#include "model/path_words.h"
#include "model/puzzle_settings.h"
#include "model/set_names.h"
#include "model/settings.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <cstdio>

namespace {
// Ids of the entries that open a submenu. None of them is in the event table of SxMenu, so they
// run no command there.
constexpr int ID_DIGIT_ITEM = 18, ID_TRUTHS = 19, ID_LINKS = 20, ID_PLANES = 21, ID_HATCH = 577;
constexpr const char* MENU_TITLE = "  KEMRA";
constexpr int MARK_PICTURE_SIDE = 14;  // the colour block inside a 20-pixel menu bitmap

// The cell a one-cell menu names, which its cell commands act on; -1 while
// no such menu is built.
int g_named_cell = -1;

// Colours compare by their low four bits: the high bits carry other marks.
u8 cell_colour(int cell) { return static_cast<u8>(g_cell_colours[cell] & 0x0F); }

// Counts the cells of the whole grid whose low four bits equal the colour. Colour 0 means
// uncoloured, so count_colour(0) == NCELLS says that no cell is coloured.
int count_colour(u8 colour) {
  int n = 0;
  for (int cell = 0; cell < NCELLS; ++cell) n += cell_colour(cell) == colour;
  return n;
}

bool hide_candidates() { return (g_view_flags & VF_HIDE_CANDS) != 0; }
bool cover_group_mode() { return (g_logic_opts & LOPT_COVER_GROUPS) != 0; }
bool digit_placed() { return (g_cur_cell_bits & CELL_BITS_PLACED) != 0; }
// Row and column count from 0, so r3c5 gives 2 * 9 + 4 = 22. The result is not range checked;
// callers compare it with NCELLS before they index with it.
int cur_cell() { return static_cast<int>(g_cur_row * 9 + g_cur_col); }

void append(wxMenu* m, int id, const char* label) { m->Append(id, label); }

// A menu item with a picture left of its text; a missing picture leaves
// the item plain.
void append_with_bitmap(wxMenu* m, int id, const char* label, const char* file) {
  auto* item = new wxMenuItem(m, id, label);
  const wxBitmap bmp = load_masked_bitmap(file);
  if (bmp.IsOk()) item->SetBitmap(bmp);
  m->Append(item);
}

// A block of cell colour k of the grid's own palette, framed in black, so
// that an item shows the colour its command gives a cell.
wxBitmap palette_block(int k, int w, int h) {
  // The palette word is 0xRRGGBB and the casts keep the low byte of each shift: 0xFF8000 gives red
  // 255, green 128, blue 0. k is not checked against the palette's size.
  const u32 rgb = g_cell_palette[k];
  wxBitmap bmp(w, h);
  {
    // The inner block destroys the memory DC before the bitmap is returned, because a bitmap
    // should not be used elsewhere while it is still selected into a DC.
    wxMemoryDC dc(bmp);
    const wxColour c(static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                     static_cast<unsigned char>(rgb));
    dc.SetBackground(wxBrush(c));
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    // With a transparent brush the rectangle draws only the black border and keeps the colour that
    // Clear laid down.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, w, h);
  }
  return bmp;
}

// A colour swatch: a block of the palette colour (GTK menus draw no item
// backgrounds, so the colour is the item's picture).
void append_swatch(wxMenu* m, int id, int k) {
  auto* item = new wxMenuItem(m, id, "    ");
  item->SetBitmap(palette_block(k, 48, 14));
  m->Append(item);
}

// A template because the set holds both plain wxMenu and SxMenu submenus. The unique_ptr is empty
// afterwards, so a submenu has to be filled and titled before it is attached, and can be attached
// only once.
template <class M>
wxMenuItem* append_sub(wxMenu* top, int id, const char* label, std::unique_ptr<M>& sub) {
  wxMenuItem* item = top->Append(id, label, sub.get());
  sub.release();  // the top menu owns it now
  return item;
}

// Gives the five items consecutive ids from first: 246 to 250 for the truths and 251 to 255 for
// the links. run_grid_menu_command subtracts 246, so both groups reach grid_click as one range, 0
// to 9.
void add_house_items(SxMenu* m, int first) {
  const char* const labels[5] = {"Row", "Column", "Cell", "Box", "Clear All"};
  for (int k = 0; k < 5; ++k) append(m, first + k, labels[k]);
}

// Fills both digit submenus for the cursor cell. Bit d of g_cur_cell_bits stands for digit d,
// while ids and grid bytes count from 0: digit 7 is bit 7, but its items are 535 + 6 = 541 and 556
// + 6 = 562.
void fill_digit_menus(grid_menu_set& s) {
  const bool warn = (g_options & OPT_CHECK_ERRORS) != 0;
  char label[16];
  for (int d = 1; d <= 9; ++d) {
    std::snprintf(label, sizeof label, "Digit %d", d);
    const bool candidate = (g_cur_cell_bits >> d) & 1;
    // With error checking on, only digits that are still candidates of the cell are offered;
    // otherwise all nine are.
    if (!warn || candidate) append(s.digits_to_set.get(), 535 + d - 1, label);
  }
  const int cell = cur_cell();
  for (int d = 1; d <= 9; ++d) {
    std::snprintf(label, sizeof label, "Digit %d", d);
    // This submenu serves two titles. In a placed cell it lists the digit whose grid byte is
    // GB_PLACED, for "Remove Given"; in an open cell it lists the digits whose candidate bit is
    // clear, for "Add Candidate". The range test comes before the grid is indexed.
    const bool show = digit_placed() ? cell < NCELLS && g_grid[cell * 9 + d - 1] == GB_PLACED
                                     : !((g_cur_cell_bits >> d) & 1);
    if (show) append(s.digits_to_add.get(), 556 + d - 1, label);
  }
}

void candidate_title(char* out, size_t cap) {
  // cand_name is given no buffer size, so this array has to be large enough for the long form of
  // the name.
  char name[16] = {};
  cand_name(name, g_cur_cand, 0, CAND_NAME_LONG);
  std::snprintf(out, cap, "Candidate %s", name);
}

// Fills the top menu for a click on a candidate. Two or more marked candidates (mc) switch labels
// and some ids to the plural form; with none or one marked, the commands concern the cursor's
// candidate. In cover group mode the entries that edit candidates or logic are greyed, while
// marks, the virtual set and AUR corners stay available.
void fill_candidate_menu(grid_menu_set& s, int mc) {
  SxMenu* top = s.top.get();
  const bool cover = cover_group_mode();
  const bool several = mc >= 2;
  top->Append(288, "Set Candidate")->Enable(!cover && !several);
  // The two ids lead to different edits: 278 runs clear_candidate on one candidate, 279 runs
  // edit_marked_candidates on the marked ones.
  top->Append(several ? 279 : 278, several ? "Clear Candidates" : "Clear Candidate")->Enable(!cover);
  // Only counting: nothing may be removed and no analysis requested.
  const u32 cmd = g_engine_cmd.load();
  const bool eliminated = remove_eliminations(0) != 0;
  g_engine_cmd.store(cmd);
  // The item is added only when the count is not zero and the solution is known; otherwise it is
  // absent rather than greyed.
  if (eliminated && g_solution_known) {
    append_with_bitmap(top, 280, "Clear Eliminations", "bitmaps/cm_del$.bmp");
    top->FindItem(280)->Enable(!cover);
  }
  append(top, 284, several ? "Toggle Candidate Marks" : "Toggle Candidate Mark");
  char title[40];
  if (several) std::snprintf(title, sizeof title, "%d Candidates", mc);
  else candidate_title(title, sizeof title);
  top->AppendSeparator();
  const u32 lo = g_logic_opts;
  append_sub(top, ID_TRUTHS, several ? "Add/Sub Multiple Truths" : "Add/Sub Truth", s.base_sets)->Enable(!cover);
  // Links can be edited by hand only while truths are on and automatic links are off.
  append_sub(top, ID_LINKS, several ? "Add/Sub Multiple Links" : "Add/Sub Link", s.cover_sets)
      ->Enable((lo & LOPT_TRUTHS) && !(lo & LOPT_AUTO_LINKS));
  // With several candidates the planes submenu is not attached; it stays in the set and is
  // destroyed with it.
  if (!several) append_sub(top, ID_PLANES, "Add/Sub Plane of Truths", s.planes)->Enable((lo & LOPT_TRUTHS) != 0);
  top->AppendSeparator();
  if (several) append(top, 287, "Build Virtual Set");
  else append(top, 282, "Toggle in Virtual Set");
  append(top, 283, "Clear the Virtual Set");
  top->AppendSeparator();
  append(top, 285, several ? "Toggle AUR Corners" : "Toggle AUR Corner");
  append(top, 286, "Clear AUR Corners");
  top->AppendSeparator();
  top->Append(301, "Clear All Logic")->Enable(!cover);
  top->set_title(title);
}

// The "Mark Cell" pictures are drawn from the palette the grid draws cells
// with, so each shows the colour it gives.
void fill_cell_tail(SxMenu* top, const char* title) {
  top->AppendSeparator();
  // Ids 302 to 306 carry colours 1 to 5, and the command gets k back by subtracting 301. Colour 0
  // is left out because it means no colour.
  for (int k = 1; k <= 5; ++k) {
    auto* item = new wxMenuItem(top, 301 + k, "Mark Cell");
    item->SetBitmap(palette_block(k, MARK_PICTURE_SIDE, MARK_PICTURE_SIDE));
    top->Append(item);
  }
  top->set_title(title);
}

// Fills the top menu for the cursor cell. A placed cell offers only the removal of its digit; an
// open cell offers setting a digit and, unless candidates are hidden, adding a candidate.
void fill_one_cell_menu(grid_menu_set& s) {
  SxMenu* top = s.top.get();
  wxMenuItem* first = nullptr;
  if (digit_placed()) {
    first = append_sub(top, ID_DIGIT_ITEM, "Remove Given", s.digits_to_add);
  } else {
    first = append_sub(top, ID_DIGIT_ITEM, "Set Digit", s.digits_to_set);
    if (!hide_candidates()) append_sub(top, ID_DIGIT_ITEM, "Add Candidate", s.digits_to_add);
  }
  if (cover_group_mode()) first->Enable(false);
  top->AppendSeparator();
  append_sub(top, ID_HATCH, "Mark Hatch", s.swatches);
  wxMenuItem* unmark = top->Append(289, "Unmark Cell");
  wxMenuItem* unmark_colour = top->Append(290, "Unmark This Color");
  // A cursor outside the grid counts as uncoloured, which greys both unmark items below.
  const u8 c = cur_cell() < NCELLS ? cell_colour(cur_cell()) : 0;
  if (c == 0) {
    unmark->Enable(false);
    unmark_colour->Enable(false);
  } else if (count_colour(c) <= 1) {
    // No other cell wears this colour, so clearing it everywhere would do no more than "Unmark
    // Cell".
    unmark_colour->Enable(false);
  }
  char title[40];
  // In the 3D view the title names the cursor's candidate; in the flat view it names the cell,
  // with row and column shown from 1.
  if (g_view_3d.load()) candidate_title(title, sizeof title);
  else std::snprintf(title, sizeof title, "Cell r%uc%u", g_cur_row + 1, g_cur_col + 1);
  fill_cell_tail(top, title);
}

// Fills the top menu for two or more marked cells. It has no digit submenus, and its colour
// commands work on the user's own marks because g_named_cell stays -1.
void fill_several_cells_menu(grid_menu_set& s, int mk) {
  SxMenu* top = s.top.get();
  top->AppendSeparator();
  append_sub(top, ID_HATCH, "Mark Hatchs", s.swatches);
  const bool none_coloured = count_colour(0) == NCELLS;
  top->Append(289, "Unmark Cells")->Enable(!none_coloured);
  top->Append(290, "Unmark Color")->Enable(!none_coloured);
  char title[40];
  std::snprintf(title, sizeof title, " %d Cells", mk);
  fill_cell_tail(top, title);
}
}  // namespace

wxBEGIN_EVENT_TABLE(SxMenu, wxMenu)
  EVT_RIGHT_DOWN(SxMenu::OnMouseDown)
  EVT_LEFT_DOWN(SxMenu::OnMouseDown)
  EVT_MENU(280, SxMenu::OnMenuCommand)
  EVT_MENU(279, SxMenu::OnMenuCommand)
  EVT_MENU(278, SxMenu::OnMenuCommand)
  EVT_MENU(284, SxMenu::OnMenuCommand)
  EVT_MENU(285, SxMenu::OnMenuCommand)
  EVT_MENU(286, SxMenu::OnMenuCommand)
  EVT_MENU(287, SxMenu::OnMenuCommand)
  EVT_MENU(281, SxMenu::OnMenuCommand)
  EVT_MENU(282, SxMenu::OnMenuCommand)
  EVT_MENU(283, SxMenu::OnMenuCommand)
  EVT_MENU(301, SxMenu::OnMenuCommand)
  EVT_MENU_RANGE(302, 310, SxMenu::OnMenuCommand)
  EVT_MENU_RANGE(403, 411, SxMenu::OnMenuCommand)
  EVT_MENU_RANGE(434, 444, SxMenu::OnMenuCommand)
  EVT_MENU_RANGE(535, 544, SxMenu::OnMenuCommand)
  EVT_MENU_RANGE(556, 565, SxMenu::OnMenuCommand)
  EVT_MENU(288, SxMenu::OnMenuCommand)
  EVT_MENU(291, SxMenu::OnMenuCommand)
  EVT_MENU(292, SxMenu::OnMenuCommand)
  EVT_MENU(300, SxMenu::OnMenuCommand)
  EVT_MENU(299, SxMenu::OnMenuCommand)
  EVT_MENU(293, SxMenu::OnMenuCommand)
  EVT_MENU(289, SxMenu::OnMenuCommand)
  EVT_MENU(290, SxMenu::OnMenuCommand)
  EVT_MENU_RANGE(246, 276, SxMenu::OnMenuCommand)
wxEND_EVENT_TABLE()

SxMenu::SxMenu(const wxString& title, long style) : wxMenu(title, style) {
  // Nothing has been appended yet, so an item present here can only come from the title given to
  // the base class. The menu must therefore be built with a title that is not empty, and set_title
  // replaces it later.
  title_item_ = GetMenuItemCount() > 0 && !FindItemByPosition(0)->IsSeparator();
}

void SxMenu::set_title(const wxString& title) {
  SetTitle(title);
  // This relies on the title item staying first, so nothing may be inserted above it.
  if (title_item_) FindItemByPosition(0)->SetItemLabel(title);
}
SxMenu::~SxMenu() = default;

void SxMenu::OnMouseDown(wxMouseEvent& event) {
  log_msg("MenuM butdown\n", LOG_PROGRESS);
  event.Skip();
}

void SxMenu::OnMenuCommand(wxCommandEvent& event) {
  // An id without a command is skipped, so that other handlers can still get the event.
  if (!run_grid_menu_command(event.GetId())) event.Skip();
}

void set_redraw_flag(u32 value) { g_redraw.store(value); }

namespace {
// A one-cell menu acts on the cell its title names, whether or not a
// Shift+click marked it first (or marked another one).
void mark_named_cell() {
  // With the menu for several cells, g_named_cell is -1 and the marks the user made stay as they
  // are.
  if (g_named_cell < 0 || g_named_cell >= NCELLS) return;
  clear_cell_marks(1);
  g_cell_marks[g_named_cell] = 1;
}

// A colour the user has just given shows at once: the grid draws cell
// colours only while this view option is on, so giving one turns it on.
void show_cell_colours() {
  // When the option is already on, the menu checks need no update.
  if (g_view_flags & VF_CELL_COLOURS) return;
  g_view_flags |= VF_CELL_COLOURS;
  sync_menu_checks(1);
}
}  // namespace

// Takes engine access for the whole command. When the engine is busy the command is logged and
// dropped, yet the result is true, so the event counts as handled and goes no further; the user's
// marks are kept in that case.
bool run_grid_menu_command(int id) {
  engine_access access;
  if (!access.ok) {
    log_engine_busy("grid menu command");
    return true;
  }
  // The flag is cleared before the edit, not after it, so that a redraw the edit asks for is not
  // lost.
  set_redraw_flag(0);
  bool known = true;
  if (id >= 535 && id <= 543) {
    // The engine counts digits from 0: id 541, "Digit 7", gives 6.
    g_cur_digit = static_cast<u32>(id - 535);
    assign_digit();
  } else if (id >= 556 && id <= 564) {
    g_cur_digit = static_cast<u32>(id - 556);
    restore_candidate();
  } else if (id >= 302 && id <= 306) {
    mark_named_cell();
    set_marked_colour(id - 301);
    show_cell_colours();
  } else if (id >= 403 && id <= 407) {
    mark_named_cell();
    // Swatch ids 403 to 407 give colours 1 to 5.
    colour_marked_houses(id - 402);
    show_cell_colours();
  } else if ((id >= 246 && id <= 255) || (id >= 266 && id <= 269)) {
    // Truths give 0 to 4, links 5 to 9 and planes 20 to 23. The menu ids and these click codes are
    // tied by the fixed offset 246, so neither can be renumbered alone.
    grid_click(id - 246);
  } else {
    switch (id) {
      case 278: clear_candidate(0); break;
      case 279: edit_marked_candidates(0); break;
      case 280: remove_eliminations(1); break;
      case 282: edit_virtual_set(0); break;
      case 283: edit_virtual_set(2); break;
      case 284: edit_marked_candidates(1); break;
      case 285: edit_marked_candidates(2); break;
      case 286: edit_virtual_set(3); break;
      case 287: edit_virtual_set(1); break;
      // Unlike ids 535 to 543, this one leaves g_cur_digit as it stands, so the current digit is
      // assigned.
      case 288: assign_digit(); break;
      case 289:
        mark_named_cell();
        clear_marked_colour();
        break;
      case 290: clear_cursor_colour(); break;
      case 301:
        reset_sets_undo(1);
        log_msg("Clear All Logic\n", LOG_TRACE);
        break;
      default: known = false;
    }
  }
  // The marks are used up by the command, so this must come after the edits that read them. It
  // also runs for an unknown id.
  clear_cell_marks(3);
  return known;
}

// A click on a present candidate gives the candidate menu unless candidates are hidden or Shift is
// down. In the other cases the number of marked cells decides, and no mark at all counts as one
// cell, the cursor's.
grid_menu_case grid_menu_case_for(u32 grid_byte) {
  const bool shift = g_key_modifiers.load() & 1;
  if ((grid_byte & GB_PRESENT) && !hide_candidates() && !shift) return GM_CANDIDATE;
  return count_marked_cells() <= 1 ? GM_ONE_CELL : GM_SEVERAL_CELLS;
}

// Builds and titles all the submenus first, whatever the case; the fill functions then attach
// those they need, and the rest are destroyed with the set.
grid_menu_set make_grid_context_menu(u32 grid_byte) {
  grid_menu_set s;
  s.swatches = std::make_unique<wxMenu>();
  for (int k = 1; k <= 5; ++k) append_swatch(s.swatches.get(), 402 + k, k);
  s.top = std::make_unique<SxMenu>(MENU_TITLE, 0);
  s.base_sets = std::make_unique<SxMenu>(MENU_TITLE, 0);
  s.digits_to_set = std::make_unique<SxMenu>(MENU_TITLE, 0);
  s.digits_to_add = std::make_unique<SxMenu>(MENU_TITLE, 0);
  s.cover_sets = std::make_unique<SxMenu>(MENU_TITLE, 0);
  s.planes = std::make_unique<SxMenu>(MENU_TITLE, 0);
  fill_digit_menus(s);
  s.digits_to_set->set_title("Digit");
  s.digits_to_add->set_title("Digit");
  add_house_items(s.base_sets.get(), 246);
  s.base_sets->set_title("Base Set");
  add_house_items(s.cover_sets.get(), 251);
  s.cover_sets->set_title("Cover set");
  const char* const planes[4] = {"RC  Plane", "RCB Plane", "RN  Plane", "CN  Plane"};
  for (int k = 0; k < 4; ++k) append(s.planes.get(), 266 + k, planes[k]);
  s.planes->set_title("Base Set Plane");
  const int mc = count_marked_cands();
  const int mk = count_marked_cells();
  // Cleared before the choice, so that a cell named by an earlier menu cannot carry over to a menu
  // for a candidate or for several cells.
  g_named_cell = -1;
  switch (grid_menu_case_for(grid_byte)) {
    case GM_CANDIDATE: fill_candidate_menu(s, mc); break;
    case GM_ONE_CELL:
      fill_one_cell_menu(s);
      if (cur_cell() < NCELLS) g_named_cell = cur_cell();
      break;
    case GM_SEVERAL_CELLS: fill_several_cells_menu(s, mk); break;
  }
  // The colour items say their colour only through their pictures.
  always_show_pictures(s.top.get());
  always_show_pictures(s.swatches.get());
  return s;
}

// In the 3D view the menu opens 20 pixels right of the mouse. In the flat view x follows the
// cursor column: with 60-pixel cells and column 2 it lies 3 * 60 - 48 = 132 pixels right of the
// grid's left origin. The parents' offsets are then added up to, but not including, the main
// frame, which gives its client coordinates.
wxPoint grid_menu_position() {
  wxPoint p;
  if (g_view_3d.load()) {
    p = wxPoint(word_i32(g_mouse_x) + 20, word_i32(g_mouse_y));
  } else {
    p = wxPoint(g_grid_px / 2 + word_i32(g_blit_x) - word_i32(g_view_x) - 48 +
                    (static_cast<i32>(g_cur_col) + 1) * g_cell_px,
                word_i32(g_mouse_y));
  }
  // Worked out on the grid panel; the menu pops up on the main frame.
  for (wxWindow* w = g_grid_panel; w && w != g_main_frame; w = w->GetParent()) p += w->GetPosition();
  return p;
}

namespace {
bool g_menu_showing = false;
}

bool grid_menu_showing() { return g_menu_showing; }

void build_grid_context_menu(u32 grid_byte) {
  // A second right click while the menu is open is ignored; building another menu would also
  // overwrite g_named_cell under the open one.
  if (!g_main_frame || g_menu_showing) return;
  grid_menu_set s = make_grid_context_menu(grid_byte);
  g_menu_showing = true;
  // PopupMenu returns only after the menu is dismissed, so the local set outlives the menu on the
  // screen.
  g_main_frame->PopupMenu(s.top.get(), grid_menu_position());
  g_menu_showing = false;
  // Forgets the cell, so that a later command cannot act on one named by a closed menu.
  g_named_cell = -1;
}

void gui_show_grid_context_menu(u8 grid_byte, i32) { build_grid_context_menu(grid_byte); }
