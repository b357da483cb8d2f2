// The cell colours of the grid's right-click menu, in the running program:
// a colour chosen through the menu shows in the cell's picture, whether
// the cell was Shift+clicked first or only right-clicked, and stays through
// an undo, a resave and a reload of the puzzle. "Mark Hatch" leaves every
// colour drawn. A pasted, made or typed puzzle starts without colours;
// Undo brings the old puzzle back with them, Redo the new one without.
#include "engine/frame.h"
#include "engine/raster/colours.h"
#include "engine/raster/pixels.h"
#include "gui/main/globals.h"
#include "gui/main/grid_menu.h"
#include "gui/main/grid_panel.h"
#include "gui/main/main_frame.h"
#include "gui/main/puzzle_list.h"
#include "model/cell_colours.h"
#include "model/grid.h"
#include "model/puzzle_file.h"
#include "platform/words.h"
#include "tests/gui/menu_dialog_hook.h"
#include "tests/gui/running_program.h"

#include <wx/combobox.h>
#include <wx/timer.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int MAKER_MS = 120000;  // a level 0 puzzle under the sanitizers

// Not an entry of the home's puzzle file.
const char pasted[] = "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......";

struct cell_pos {
  int row, col;
};

bool sees(cell_pos a, cell_pos b) {
  return a.row == b.row || a.col == b.col || (a.row / 3 == b.row / 3 && a.col / 3 == b.col / 3);
}

// The cell's square on the grid panel, where the flat grid stands.
wxRect cell_rect(cell_pos c) {
  const int unit = word_i32(g_grid_unit), n = 36 * unit, side = 4 * unit;
  const int left = n / 2 - word_i32(g_view_x) + word_i32(g_blit_x) - 60;
  const int top = n / 2 - word_i32(g_view_y) + word_i32(g_blit_y) - 60;
  return wxRect(left + c.col * side, top + c.row * side, side, side);
}

// The share (0..1) of the cell's inner pixels in the picture the panel
// shows (the presented display buffer) that are the colour as the grid
// draws it.
double colour_share(cell_pos c, u32 rgb) {
  const wxRect r = cell_rect(c).Deflate(3);
  const int x0 = r.x - word_i32(g_blit_x), y0 = r.y - word_i32(g_blit_y);
  const int want[3] = {static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                       static_cast<int>(rgb & 0xFF)};
  int hits = 0;
  const u8* pixels = panel_begin_read();  // R, G, B
  for (int y = y0; y < y0 + r.height; ++y)
    for (int x = x0; x < x0 + r.width; ++x) {
      if (x < 0 || y < 0 || x >= PANEL_W || y >= PANEL_H) continue;
      const u8* p = pixels + (static_cast<size_t>(y) * PANEL_W + static_cast<size_t>(x)) * 3;
      hits += std::abs(p[0] - want[0]) <= 6 && std::abs(p[1] - want[1]) <= 6 && std::abs(p[2] - want[2]) <= 6;
    }
  panel_end_read();
  return static_cast<double>(hits) / (r.width * r.height);
}

bool shows_colour(cell_pos c, int k) { return colour_share(c, g_cell_tint[k]) > 0.35; }
bool shows_no_colour(cell_pos c, int k) { return colour_share(c, g_cell_tint[k]) < 0.05; }

class CellColoursTest : public RunningProgramTest {
 protected:
  void SetUp() override {
    RunningProgramTest::SetUp();
    if (HasFatalFailure()) return;
    const auto hold = idle_engine();
    ASSERT_TRUE(hold->ok);
    for (int cell = 0; cell < NCELLS; ++cell) {
      bool placed = false;
      for (int d = 0; d < 9; ++d) placed = placed || g_grid[cell * 9 + d] == GB_PLACED;
      (placed ? given_ : open_).push_back({cell / 9, cell % 9});
    }
    ASSERT_GE(given_.size(), 3u);
    ASSERT_GE(open_.size(), 3u);
  }

  // A point of the cell off its candidates' glyphs: its top-left corner.
  wxPoint corner(cell_pos c) { return cell_rect(c).GetPosition() + wxPoint(4, 4); }

  // Opens the grid menu on the cell (with Shift held when shift) and picks
  // the item that the keys reach from the menu's end: GTK's first Up takes
  // the last item.
  void pick_from_menu(cell_pos c, bool shift, const std::vector<int>& keys) {
    wait_engine_idle();
    sim_.MouseMove(g_grid_panel->ClientToScreen(corner(c)));
    pump_for(50);
    bool sent = false;
    wxTimer picker;
    picker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (sent || !grid_menu_showing()) return;
      sent = true;
      for (int key : keys) sim_.Char(key);
    });
    picker.Start(100);
    if (shift) sim_.KeyDown(WXK_SHIFT);
    sim_.MouseClick(wxMOUSE_BTN_RIGHT);
    if (shift) sim_.KeyUp(WXK_SHIFT);
    ASSERT_TRUE(pump_until([&] { return sent && !grid_menu_showing(); })) << "the grid menu did not open and close";
    picker.Stop();
  }

  // "Mark Cell" of colour k: the five are the menu's last items.
  void mark_cell(cell_pos c, bool shift, int k) {
    std::vector<int> keys(static_cast<size_t>(6 - k), WXK_UP);
    keys.push_back(WXK_RETURN);
    pick_from_menu(c, shift, keys);
  }

  // "Mark Hatch" in red on a cell without colour: from the end, five "Mark
  // Cell" items, then (both unmark items greyed) "Mark Hatch"; Right opens
  // its swatches on the first.
  void mark_hatch(cell_pos c) {
    pick_from_menu(c, false, {WXK_UP, WXK_UP, WXK_UP, WXK_UP, WXK_UP, WXK_UP, WXK_RIGHT, WXK_RETURN});
  }

  // A cell of the loaded puzzle marked red, before a new puzzle replaces it.
  cell_pos mark_red() {
    const cell_pos c = given_[0];
    mark_cell(c, false, 1);
    EXPECT_TRUE(pump_until([&] { return shows_colour(c, 1); })) << colour_share(c, g_cell_tint[1]);
    return c;
  }

  // The new puzzle shows no colour; Ctrl+Z brings back the old grid with
  // its red cell, Ctrl+Shift+Z the new grid without it.
  void expect_no_colours_and_undo_redo(cell_pos c, const std::string& old_grid, const std::string& new_grid) {
    const auto no_colour = [&] {
      for (int k = 1; k < NCELL_COLOURS; ++k)
        if (!shows_no_colour(c, k)) return false;
      return true;
    };
    EXPECT_TRUE(pump_until(no_colour)) << "the new puzzle: " << colour_share(c, g_cell_tint[1]);
    {
      const auto hold = idle_engine();
      ASSERT_TRUE(hold->ok);
      for (int cell = 0; cell < NCELLS; ++cell) EXPECT_EQ(g_cell_colours[cell] & 0x0F, 0) << "cell " << cell;
    }
    ctrl_key('z');
    EXPECT_TRUE(pump_until([&] { return grid_digits() == old_grid && shows_colour(c, 1); }, ENGINE_MS))
        << "undo: " << grid_digits() << " " << colour_share(c, g_cell_tint[1]);
    ctrl_key('z', wxMOD_SHIFT);  // redo
    EXPECT_TRUE(pump_until([&] { return grid_digits() == new_grid && no_colour(); }, ENGINE_MS))
        << "redo: " << grid_digits() << " " << colour_share(c, g_cell_tint[1]);
  }

  // Shift+click: the cell is marked, as the several-cells commands want.
  void shift_click(cell_pos c) {
    wait_engine_idle();
    sim_.MouseMove(g_grid_panel->ClientToScreen(corner(c)));
    pump_for(50);
    sim_.KeyDown(WXK_SHIFT);
    sim_.MouseClick(wxMOUSE_BTN_LEFT);
    sim_.KeyUp(WXK_SHIFT);
    ASSERT_TRUE(pump_until([&] {
      engine_access access;
      return access.ok && g_cell_marks[c.row * 9 + c.col] != 0;
    }));
  }

  std::vector<cell_pos> given_, open_;
};

}  // namespace

TEST_F(CellColoursTest, EachMarkCellColourShowsInItsCellAndStaysThroughUndoResaveAndReload) {
  // Colours 1, 3, 5 by a right click alone on a given (the menu names the
  // cell); 2 and 4 on open cells Shift+clicked first, then Shift+right-clicked.
  std::vector<cell_pos> coloured;
  for (int k = 1; k <= 5; ++k) {
    const bool alone = k % 2 == 1;
    const cell_pos c = alone ? given_[static_cast<size_t>(k / 2)] : open_[static_cast<size_t>(k / 2)];
    EXPECT_TRUE(shows_no_colour(c, k)) << "colour " << k << " before";
    if (!alone) shift_click(c);
    mark_cell(c, !alone, k);
    EXPECT_TRUE(pump_until([&] { return shows_colour(c, k); })) << "colour " << k << " at r" << c.row + 1 << "c"
                                                               << c.col + 1 << ": " << colour_share(c, g_cell_tint[k]);
    coloured.push_back(c);
  }
  const auto all_shown = [&] {
    for (int k = 1; k <= 5; ++k)
      if (!shows_colour(coloured[static_cast<size_t>(k - 1)], k)) return false;
    return true;
  };

  // An edit and its undo: the grid state saved before the edit holds them.
  const std::string before = idle_grid_digits();
  wait_engine_idle();
  g_grid_panel->SetFocusIgnoringChildren();
  pump_for(30);
  sim_.Char(WXK_F12);  // "Solve All Singles Once"
  pump_until([&] { return grid_digits() != before && !grid_digits().empty(); }, 5000);
  ctrl_key('z');
  EXPECT_TRUE(pump_until([&] { return grid_digits() == before; }, ENGINE_MS)) << grid_digits();
  EXPECT_TRUE(pump_until(all_shown)) << "after the undo";

  // Ctrl+S keeps them in the entry; loading the entry again shows them.
  const std::vector<char> file = file_bytes(path_);
  ctrl_key('s');
  ASSERT_TRUE(pump_until([&] { return file_bytes(path_) != file; }, ENGINE_MS)) << log_text();
  const i32 entry = loaded_case();
  ASSERT_GE(entry, 0);
  load_entry(entry);
  EXPECT_TRUE(pump_until(all_shown)) << "after the reload";
}

// "Mark Hatch" colours the row, column and box of the cell its menu names.
TEST_F(CellColoursTest, MarkHatchColoursTheHousesOfTheNamedCell) {
  const cell_pos c = given_[0];
  const cell_pos same_row = {c.row, (c.col + 4) % 9};
  EXPECT_TRUE(shows_no_colour(same_row, 1));
  mark_hatch(c);
  EXPECT_TRUE(pump_until([&] { return shows_colour(same_row, 1) && shows_colour(c, 1); }))
      << colour_share(same_row, g_cell_tint[1]) << " " << colour_share(c, g_cell_tint[1]);
}

// Five cells in the five "Mark Cell" colours, then "Mark Hatch" in red on
// another: every colour stays drawn. Cells outside the hatched houses keep
// theirs; inside them red stays red and another colour turns to the clash
// grey, a colour still, never the bare box.
TEST_F(CellColoursTest, EveryColourStaysDrawnAfterMarkHatch) {
  const cell_pos hatched = given_[0];
  std::vector<cell_pos> inside, outside;
  for (size_t i = 1; i < given_.size(); ++i) (sees(given_[i], hatched) ? inside : outside).push_back(given_[i]);
  ASSERT_GE(inside.size(), 3u);
  ASSERT_GE(outside.size(), 2u);
  const cell_pos cells[5] = {inside[0], inside[1], inside[2], outside[0], outside[1]};
  for (int k = 1; k <= 5; ++k) {
    const cell_pos c = cells[k - 1];
    mark_cell(c, false, k);
    ASSERT_TRUE(pump_until([&] { return shows_colour(c, k); })) << "colour " << k;
  }

  mark_hatch(hatched);
  const int want[5] = {1, COLOUR_CLASH, COLOUR_CLASH, 4, 5};
  const auto all_drawn = [&] {
    if (!shows_colour(hatched, 1)) return false;
    for (int i = 0; i < 5; ++i)
      if (!shows_colour(cells[i], want[i])) return false;
    return true;
  };
  EXPECT_TRUE(pump_until(all_drawn));
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(shows_colour(cells[i], want[i]))
        << "r" << cells[i].row + 1 << "c" << cells[i].col + 1 << " marked " << i + 1 << ", drawn as " << want[i]
        << ": " << colour_share(cells[i], g_cell_tint[want[i]]);
}

TEST_F(CellColoursTest, APastedPuzzleStartsWithoutColours) {
  const cell_pos c = mark_red();
  const std::string old_grid = idle_grid_digits();
  ASSERT_NE(old_grid, pasted);
  ASSERT_TRUE(put_clipboard_text(pasted));
  {
    dialog_answers boxes;
    boxes.answer(wxID_OK);
    ctrl_key('v');
    ASSERT_TRUE(pump_until([] { return grid_digits() == pasted; }, ENGINE_MS)) << grid_digits();
    EXPECT_EQ(boxes.shown.size(), 1u);
  }
  expect_no_colours_and_undo_redo(c, old_grid, pasted);
}

TEST_F(CellColoursTest, AMadePuzzleStartsWithoutColours) {
  const cell_pos c = mark_red();
  const std::string old_grid = idle_grid_digits();
  send_to_idle_engine(107);  // "Level 0 - Very Easy"
  wait_engine_idle();
  send_command(240, wxEVT_BUTTON);  // "Make a New Puzzle"
  const auto made = [&] {
    const std::string g = grid_digits();
    return g_maker_active.load() == 0 && !g.empty() && g != old_grid && has(log_text(), "New puzzle");
  };
  if (!pump_until(made, MAKER_MS)) {
    send_command(240, wxEVT_BUTTON);  // the second press takes the best puzzle so far
    ASSERT_TRUE(pump_until(made, ENGINE_MS));
  }
  expect_no_colours_and_undo_redo(c, old_grid, idle_grid_digits());
}

TEST_F(CellColoursTest, APuzzleTypedIntoTheClearedEditorStartsWithoutColours) {
  const cell_pos c = mark_red();
  const std::string old_grid = idle_grid_digits();
  send_to_idle_engine(53);  // "Clear and Edit New Puzzle"
  ASSERT_TRUE(pump_until([] { return g_edit_puzzle.load() == 1; }, ENGINE_MS));
  send_command(54);  // "Save and Exit (Enter)"
  ASSERT_TRUE(pump_until([] { return g_edit_puzzle.load() == 0 && has(frame_title(), "<in buffer>"); }, ENGINE_MS))
      << frame_title();
  expect_no_colours_and_undo_redo(c, old_grid, idle_grid_digits());
}
