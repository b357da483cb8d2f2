// The grid's right-click menu: the builder's three cases with their items,
// enables and checks, and each command run through the menu's handler.
#include "engine/view_state.h"
#include "gui/main/globals.h"
#include "gui/main/grid_menu.h"
#include "gui/main/grid_panel.h"
#include "gui/main/main_frame.h"
#include "gui/main/menu_pictures.h"
#include "logic/paths.h"
#include "model/cursor.h"
#include "model/grid.h"
#include "model/path_words.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "platform/engine_commands.h"
#include "platform/words.h"
#include "tests/gui/gui_support.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr u32 HIDE_CANDIDATES = 0x08000000;
constexpr u16 WARN_ON_ERRORS = 0x10;

class GridMenuTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    std::memcpy(grid_, g_grid, sizeof grid_);
    std::memcpy(colours_, g_cell_colours, sizeof colours_);
    // Cell r2c3 (row 1, column 2): candidates 1, 4 and 8; everything else
    // in the grid stays as it is.
    for (int d = 0; d < 9; ++d) g_grid[(1 * 9 + 2) * 9 + d] = (d == 0 || d == 3 || d == 7) ? GB_PRESENT : 0;
    point_at(1, 2, 3);
    std::memset(g_cell_colours, 0, sizeof g_cell_colours);
    std::memset(g_cell_marks, 0, NCELLS);
    std::memset(g_cand_marks, 0, NCANDS);
    g_key_modifiers.store(0);
    g_logic_opts = (logic_ & ~(LOPT_EDIT_MODES | LOPT_AUTO_LINKS | LOPT_COVER_GROUPS)) | LOPT_TRUTHS;
    g_view_flags = view_ & ~HIDE_CANDIDATES;
    g_options = static_cast<u16>(options_ & ~WARN_ON_ERRORS);
    g_view_3d.store(0);
  }
  void TearDown() override {
    std::memcpy(g_grid, grid_, sizeof grid_);
    std::memcpy(g_cell_colours, colours_, sizeof colours_);
    std::memset(g_cell_marks, 0, NCELLS);
    std::memset(g_cand_marks, 0, NCANDS);
    g_logic_opts = logic_;
    g_view_flags = view_;
    g_options = options_;
    g_key_modifiers.store(0);
    g_engine_cmd.store(0);
    MainWindowTest::TearDown();
  }
  void point_at(u32 row, u32 col, u32 digit) {
    g_cur_row = row, g_cur_col = col, g_cur_digit = digit;
    g_cur_cand = (row * 9 + col) * 9 + digit;
    u32 bits = 0;
    bool placed = false;
    for (int d = 0; d < 9; ++d) {
      const u8 b = g_grid[(row * 9 + col) * 9 + d];
      if (b & GB_PRESENT) bits |= 1u << (d + 1);
      placed = placed || b == GB_PLACED;
    }
    g_cur_cell_bits = bits | (placed ? CELL_BITS_PLACED : 0);
  }
  u8 grid_[NCANDS];
  u8 colours_[NCELLS];
  u32 logic_ = g_logic_opts, view_ = g_view_flags;
  u16 options_ = g_options;
};

// The items of a menu as "label" or "-label" (disabled), separators "|".
// GTK shows a menu's title as its first item and a separator: they are
// left out, after checking that the title item carries the title.
std::vector<std::string> items(wxMenu* m) {
  std::vector<std::string> out;
  const wxMenuItemList& all = m->GetMenuItems();
  size_t skip = 0;
  if (!all.empty() && !m->GetTitle().empty() && all.front()->GetItemLabelText() == m->GetTitle()) skip = 2;
  for (wxMenuItem* it : all) {
    if (skip) {
      --skip;
      continue;
    }
    if (it->IsSeparator()) {
      out.push_back("|");
      continue;
    }
    out.push_back((it->IsEnabled() ? "" : "-") + std::string(it->GetItemLabelText().utf8_str().data()));
  }
  return out;
}

std::vector<std::string> digits_of(wxMenu* top, const char* label) {
  for (wxMenuItem* it : top->GetMenuItems())
    if (it->GetItemLabelText() == label && it->GetSubMenu()) return items(it->GetSubMenu());
  return {"no submenu " + std::string(label)};
}

using V = std::vector<std::string>;

}  // namespace

TEST_F(GridMenuTest, CandidateMenuInTruthMode) {
  grid_menu_set s = make_grid_context_menu(GB_PRESENT);
  EXPECT_EQ(items(s.top.get()), (V{"Set Candidate", "Clear Candidate", "Toggle Candidate Mark", "|", "Add/Sub Truth",
                                   "Add/Sub Link", "Add/Sub Plane of Truths", "|", "Toggle in Virtual Set",
                                   "Clear the Virtual Set", "|", "Toggle AUR Corner", "Clear AUR Corners", "|",
                                   "Clear All Logic"}));
  EXPECT_EQ(s.top->GetTitle(), "Candidate 4r2c3");
  EXPECT_EQ(s.base_sets, nullptr) << "attached: the top menu owns it";
  EXPECT_NE(s.digits_to_set, nullptr) << "unattached: still ours";
  EXPECT_EQ(digits_of(s.top.get(), "Add/Sub Truth"), (V{"Row", "Column", "Cell", "Box", "Clear All"}));
  EXPECT_EQ(digits_of(s.top.get(), "Add/Sub Plane of Truths"), (V{"RC  Plane", "RCB Plane", "RN  Plane", "CN  Plane"}));
}

TEST_F(GridMenuTest, LinkAndPlaneItemsFollowTheDrawingMode) {
  struct { u32 mode; bool link, plane; } cases[] = {
      {LOPT_TRUTHS, true, true}, {LOPT_TRUTHS | LOPT_AUTO_LINKS, false, true}, {LOPT_CANDIDATES, false, false}};
  for (const auto& c : cases) {
    g_logic_opts = (logic_ & ~(LOPT_EDIT_MODES | LOPT_AUTO_LINKS | LOPT_COVER_GROUPS)) | c.mode;
    grid_menu_set s = make_grid_context_menu(GB_PRESENT);
    EXPECT_EQ(s.top->FindItem(20)->IsEnabled(), c.link) << c.mode;
    EXPECT_EQ(s.top->FindItem(21)->IsEnabled(), c.plane) << c.mode;
  }
}

TEST_F(GridMenuTest, SeveralMarkedCandidatesAndCoverGroupMode) {
  g_cand_marks[g_cur_cand] = 1;
  g_cand_marks[g_cur_cand - 3] = 1;
  g_logic_opts = (g_logic_opts & ~LOPT_TRUTHS) | LOPT_COVER_GROUPS;
  grid_menu_set s = make_grid_context_menu(GB_PRESENT);
  EXPECT_EQ(items(s.top.get()), (V{"-Set Candidate", "-Clear Candidates", "Toggle Candidate Marks", "|",
                                   "-Add/Sub Multiple Truths", "-Add/Sub Multiple Links", "|", "Build Virtual Set",
                                   "Clear the Virtual Set", "|", "Toggle AUR Corners", "Clear AUR Corners", "|",
                                   "-Clear All Logic"}));
  EXPECT_EQ(s.top->GetTitle(), "2 Candidates");
  EXPECT_NE(s.planes, nullptr) << "no plane item: the plane menu stays ours";
}

TEST_F(GridMenuTest, ShiftOrHiddenCandidatesGiveTheCellMenu) {
  g_key_modifiers.store(1);
  EXPECT_EQ(grid_menu_case_for(GB_PRESENT), GM_ONE_CELL);
  g_key_modifiers.store(0);
  g_view_flags |= HIDE_CANDIDATES;
  EXPECT_EQ(grid_menu_case_for(GB_PRESENT), GM_ONE_CELL);
  g_view_flags &= ~HIDE_CANDIDATES;
  EXPECT_EQ(grid_menu_case_for(0), GM_ONE_CELL);
  g_cell_marks[3] = g_cell_marks[4] = 1;
  EXPECT_EQ(grid_menu_case_for(0), GM_SEVERAL_CELLS);
}

TEST_F(GridMenuTest, OneEmptyCellMenu) {
  grid_menu_set s = make_grid_context_menu(0);
  EXPECT_EQ(items(s.top.get()), (V{"Set Digit", "Add Candidate", "|", "Mark Hatch", "-Unmark Cell",
                                   "-Unmark This Color", "|", "Mark Cell", "Mark Cell", "Mark Cell", "Mark Cell",
                                   "Mark Cell"}));
  EXPECT_EQ(s.top->GetTitle(), "Cell r2c3");
  EXPECT_EQ(digits_of(s.top.get(), "Set Digit"),
            (V{"Digit 1", "Digit 2", "Digit 3", "Digit 4", "Digit 5", "Digit 6", "Digit 7", "Digit 8", "Digit 9"}));
  EXPECT_EQ(digits_of(s.top.get(), "Add Candidate"), (V{"Digit 2", "Digit 3", "Digit 5", "Digit 6", "Digit 7", "Digit 9"}));
  EXPECT_EQ(s.swatches, nullptr);
  EXPECT_EQ(s.top->FindItem(403)->GetMenu()->GetMenuItemCount(), 5u);
}

TEST_F(GridMenuTest, WarnOnErrorsOffersOnlyTheCandidatesAndCoverGroupsGreyTheFirstItem) {
  g_options |= WARN_ON_ERRORS;
  g_logic_opts = (g_logic_opts & ~LOPT_TRUTHS) | LOPT_COVER_GROUPS;
  grid_menu_set s = make_grid_context_menu(0);
  EXPECT_EQ(digits_of(s.top.get(), "Set Digit"), (V{"Digit 1", "Digit 4", "Digit 8"}));
  EXPECT_EQ(items(s.top.get())[0], "-Set Digit");
  EXPECT_EQ(items(s.top.get())[1], "Add Candidate");
}

TEST_F(GridMenuTest, PlacedDigitOffersOnlyItsRemoval) {
  for (int d = 0; d < 9; ++d) g_grid[(1 * 9 + 2) * 9 + d] = d == 5 ? GB_PLACED : 0;
  point_at(1, 2, 5);
  grid_menu_set s = make_grid_context_menu(0);
  EXPECT_EQ(items(s.top.get())[0], "Remove Given");
  EXPECT_EQ(items(s.top.get())[1], "|");
  EXPECT_EQ(digits_of(s.top.get(), "Remove Given"), (V{"Digit 6"}));
}

TEST_F(GridMenuTest, UnmarkItemsFollowTheColoursByTheirLowFourBits) {
  g_cell_colours[1 * 9 + 2] = 0x23;  // colour 3 with a high mark bit
  g_cell_colours[40] = 0x13;         // the same colour, another high bit
  {
    grid_menu_set s = make_grid_context_menu(0);
    EXPECT_TRUE(s.top->FindItem(289)->IsEnabled());
    EXPECT_TRUE(s.top->FindItem(290)->IsEnabled());
  }
  g_cell_colours[40] = 0x14;
  {
    grid_menu_set s = make_grid_context_menu(0);
    EXPECT_TRUE(s.top->FindItem(289)->IsEnabled());
    EXPECT_FALSE(s.top->FindItem(290)->IsEnabled()) << "no other cell has colour 3";
  }
  g_cell_colours[1 * 9 + 2] = 0x20;  // marks only, no colour
  {
    grid_menu_set s = make_grid_context_menu(0);
    EXPECT_FALSE(s.top->FindItem(289)->IsEnabled());
  }
}

TEST_F(GridMenuTest, SeveralCellsMenu) {
  g_cell_marks[3] = g_cell_marks[4] = g_cell_marks[5] = 1;
  {
    grid_menu_set s = make_grid_context_menu(0);
    EXPECT_EQ(items(s.top.get()), (V{"|", "Mark Hatchs", "-Unmark Cells", "-Unmark Color", "|", "Mark Cell",
                                     "Mark Cell", "Mark Cell", "Mark Cell", "Mark Cell"}));
    EXPECT_EQ(s.top->GetTitle(), " 3 Cells");
  }
  g_cell_colours[70] = 0x12;
  grid_menu_set s = make_grid_context_menu(0);
  EXPECT_TRUE(s.top->FindItem(289)->IsEnabled());
  EXPECT_TRUE(s.top->FindItem(290)->IsEnabled());
}

TEST_F(GridMenuTest, CountingEliminationsRequestsNoAnalysis) {
  g_engine_cmd.store(0);
  grid_menu_set s = make_grid_context_menu(GB_PRESENT);
  EXPECT_EQ(g_engine_cmd.load(), 0u);
}

TEST_F(GridMenuTest, EveryCommandRunsThroughTheHandlerAndClearsTheMarks) {
  std::vector<int> ids = {278, 279, 280, 282, 283, 284, 285, 286, 287, 288, 289, 290, 301};
  for (int id = 302; id <= 306; ++id) ids.push_back(id);
  for (int id = 403; id <= 407; ++id) ids.push_back(id);
  for (int id = 246; id <= 255; ++id) ids.push_back(id);
  for (int id = 266; id <= 269; ++id) ids.push_back(id);
  for (int id = 535; id <= 543; ++id) ids.push_back(id);
  for (int id = 556; id <= 564; ++id) ids.push_back(id);
  for (int id : ids) {
    grid_menu_set s = make_grid_context_menu(GB_PRESENT);
    point_at(1, 2, 3);
    g_cell_marks[7] = 1;
    g_cand_marks[100] = 1;
    g_redraw.store(7);
    wxCommandEvent e(wxEVT_MENU, id);
    EXPECT_TRUE(s.top->ProcessEvent(e)) << id;
    EXPECT_EQ(g_cell_marks[7], 0) << id;
    EXPECT_EQ(g_cand_marks[100], 0) << id;
    EXPECT_NE(g_redraw.load(), 7u) << id;
    if (id >= 535 && id <= 543) {
      EXPECT_EQ(g_cur_digit, static_cast<u32>(id - 535));
    }
    if (id >= 556 && id <= 564) {
      EXPECT_EQ(g_cur_digit, static_cast<u32>(id - 556));
    }
  }
}

TEST_F(GridMenuTest, TruthAndLinkItemsAskForANewAnalysis) {
  for (int id : {246, 247, 248, 249, 251, 252, 253, 254, 250, 255, 266}) {
    grid_menu_set s = make_grid_context_menu(GB_PRESENT);
    g_engine_cmd.store(0);
    wxCommandEvent e(wxEVT_MENU, id);
    s.top->ProcessEvent(e);
    EXPECT_EQ(g_engine_cmd.load(), CMD_ANALYSE) << id;
  }
}

TEST_F(GridMenuTest, ClearAllLogicIsLogged) {
  grid_menu_set s = make_grid_context_menu(GB_PRESENT);
  wxCommandEvent e(wxEVT_MENU, 301);
  s.top->ProcessEvent(e);
  EXPECT_TRUE(pump_until([this] { return log_text().find("Clear All Logic") != std::string::npos; }));
}

TEST_F(GridMenuTest, PositionIsInFrameCoordinates) {
  g_view_3d.store(1);
  g_mouse_x.store(100);
  g_mouse_y.store(50);
  ASSERT_EQ(g_grid_panel->GetParent(), g_main_frame);
  const wxPoint panel = g_grid_panel->GetPosition();
  EXPECT_EQ(grid_menu_position(), wxPoint(120, 50) + panel);
  // 2-D: right of the clicked cell's column, at the pointer's height.
  g_view_3d.store(0);
  const i32 blit_x = word_i32(g_blit_x), view_x = word_i32(g_view_x);
  g_cur_col = 4;
  const wxPoint want(g_grid_px / 2 + blit_x - view_x - 48 + 5 * g_cell_px, 50);
  EXPECT_EQ(grid_menu_position(), want + panel);
}

// GTK hides menu pictures unless the desktop asks for them; the colour
// items say their colour only through theirs, so those always show.
TEST_F(GridMenuTest, ColourItemsShowTheirColourWhateverTheDesktopSays) {
  in_home_dir home;  // the colour pictures
  grid_menu_set s = make_grid_context_menu(0);
  for (int id = 302; id <= 306; ++id) {
    wxMenuItem* item = s.top->FindItem(id);
    ASSERT_NE(item, nullptr) << id;
    EXPECT_TRUE(item->GetBitmap().IsOk()) << id;
    EXPECT_TRUE(picture_always_shown(item)) << "Mark Cell " << id;
  }
  for (int id = 403; id <= 407; ++id) {
    wxMenuItem* item = s.top->FindItem(id);
    ASSERT_NE(item, nullptr) << id;
    EXPECT_TRUE(picture_always_shown(item)) << "Mark Hatch swatch " << id;
  }
}
