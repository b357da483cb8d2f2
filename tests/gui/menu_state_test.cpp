// Menu and tool state: the guarded item helpers, the enable rules, the
// puzzle list's line and colour, the cursor rule and the hide toggles.
#include "gui/main/globals.h"
#include "gui/main/main_frame.h"
#include "gui/main/menu_bar.h"
#include "gui/main/menu_state.h"
#include "logic/paths.h"
#include "model/puzzle_file.h"
#include "model/puzzle_settings.h"
#include "platform/words.h"
#include "tests/gui/gui_support.h"

#include <wx/combobox.h>
#include <wx/menu.h>

namespace {

class MenuStateTest : public MainWindowTest {
 protected:
  void TearDown() override {
    g_interface_level.store(2);
    g_logic_opts = logic_opts_;
    g_view_flags = view_flags_;
    g_busy_cursor.store(0);
    MainWindowTest::TearDown();
  }
  u32 logic_opts_ = g_logic_opts;
  u32 view_flags_ = g_view_flags;
};

}  // namespace

TEST(MenuStateRules, LogicState) {
  EXPECT_EQ(logic_menu_state(LOPT_TRUTHS), 1u);
  EXPECT_EQ(logic_menu_state(LOPT_TRUTHS | LOPT_AUTO_LINKS), 1u);
  EXPECT_EQ(logic_menu_state(LOPT_CANDIDATES), 2u);
  EXPECT_EQ(logic_menu_state(LOPT_COVER_GROUPS), 4u);
  EXPECT_EQ(logic_menu_state(0), 4u);
}

TEST(MenuStateRules, ApplyButtonBitmap) {
  EXPECT_STREQ(apply_button_bitmap(false, 3, 0), "bitmaps/cutex$.bmp");
  EXPECT_STREQ(apply_button_bitmap(false, 0, 2), "bitmaps/cutax$.bmp");
  EXPECT_STREQ(apply_button_bitmap(false, 3, 2), "bitmaps/cutaex$.bmp");
  EXPECT_EQ(apply_button_bitmap(false, 0, 0), nullptr);
  EXPECT_EQ(apply_button_bitmap(true, 3, 2), nullptr);
}

TEST(MenuStateRules, ListLineToShow) {
  const struct {
    i32 restore, sel, count, line;
  } cases[] = {
      {2, 0, 5, 2}, {-1, 3, 5, 3}, {-1, 5, 5, 5}, {-1, -1, 5, 5}, {7, 9, 5, 5}, {7, 1, 5, 1}, {0, 0, 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(list_line_to_show(c.restore, c.sel, c.count), c.line) << c.restore;
}

TEST(MenuStateRules, CursorByTheFirstRuleThatHolds) {
  const u32 hide_both = 0x8000800;
  const struct {
    cursor_inputs in;
    mode_cursor want;
  } cases[] = {
      {{true, true, true, true, LOPT_CANDIDATES, hide_both, true}, CUR_BUSY},
      {{false, true, true, true, LOPT_CANDIDATES, 0, false}, CUR_SPRAY},
      {{false, true, false, true, 0, 0, false}, CUR_CROSS},
      {{false, false, false, true, LOPT_COVER_GROUPS, 0, false}, CUR_HAND},
      {{false, false, false, false, LOPT_COVER_GROUPS | LOPT_CANDIDATES, hide_both, true}, CUR_MAGNIFIER},
      {{false, false, false, false, LOPT_CANDIDATES, hide_both, true}, CUR_RIGHT_ARROW},
      {{false, false, false, false, LOPT_TRUTHS, hide_both, true}, CUR_PENCIL},
      {{false, false, false, false, LOPT_TRUTHS, 0x800, true}, CUR_CUSTOM},
      {{false, false, false, false, LOPT_TRUTHS, 0x8000000, false}, CUR_ARROW},
  };
  for (const auto& c : cases) EXPECT_EQ(choose_mode_cursor(c.in), c.want) << int(c.want);
}

TEST_F(MenuStateTest, MenusByMaskLeaveEditAndHelpDuringTheEditor) {
  gui_enable_menus_by_mask(0xFFF, 0xC04);
  for (size_t pos = 0; pos < 11; ++pos) EXPECT_EQ(g_menu_bar->IsEnabledTop(pos), pos == 2 || pos == 10) << pos;
  gui_enable_menus_by_mask(0xFFF, 0xFFF);
  for (size_t pos = 0; pos < 11; ++pos) EXPECT_TRUE(g_menu_bar->IsEnabledTop(pos)) << pos;
  gui_enable_edit_menu(1);
  for (int id : {54, 55, 56}) EXPECT_TRUE(menu_is_enabled(id)) << id;
  for (int id : {52, 53}) EXPECT_FALSE(menu_is_enabled(id)) << id;
  gui_enable_edit_menu(0);
  for (int id : {54, 55, 56}) EXPECT_FALSE(menu_is_enabled(id)) << id;
  for (int id : {52, 53}) EXPECT_TRUE(menu_is_enabled(id)) << id;
}

TEST_F(MenuStateTest, SimpleInterfaceItemsThatDoNotExistAreLeftAlone) {
  g_interface_level.store(0);
  g_main_frame->BuildMenuBar(1);
  // Full-only items, the missing "Assume" menu and bar positions beyond the
  // bar: none raises an assertion (the fixture counts them).
  enable_resave_items(false);
  gui_enable_undo(0);
  menu_check(212, true);
  menu_check(216, true);
  menu_enable(180, true);
  enable_cover_edit_items(true);
  gui_enable_menus_by_mask(0xFFF, 0xC04);
  // Bit 10 still names "Help", now at position 9.
  EXPECT_TRUE(g_menu_bar->IsEnabledTop(9));
  EXPECT_TRUE(g_menu_bar->IsEnabledTop(2));
  EXPECT_FALSE(g_menu_bar->IsEnabledTop(3));
  gui_enable_menus_by_mask(0xFFF, 0xFFF);
  EXPECT_FALSE(menu_is_enabled(223)) << "items that do exist change";
  EXPECT_FALSE(menu_is_enabled(241));
  menu_check(241, true);  // a normal item cannot be checked: left alone
  EXPECT_FALSE(menu_is_checked(241));
}

TEST_F(MenuStateTest, LogicItemsFollowTheDrawingMode) {
  const struct {
    u32 opts;
    bool assume, tools;
  } cases[] = {
      {LOPT_TRUTHS, true, true}, {LOPT_CANDIDATES, true, false}, {LOPT_COVER_GROUPS, false, false}};
  for (const auto& c : cases) {
    g_logic_opts = c.opts;
    enable_logic_menu_items();
    EXPECT_EQ(menu_is_enabled(182), c.assume);
    EXPECT_EQ(menu_is_enabled(183), c.assume);
    for (int id : {33, 24, 25}) EXPECT_EQ(menu_is_enabled(id), c.tools) << id;
  }
  g_logic_opts = LOPT_REV;
  sync_ignore_singles_check();
  EXPECT_TRUE(menu_is_checked(96));
  g_logic_opts = 0;
  sync_ignore_singles_check();
  EXPECT_FALSE(menu_is_checked(96));
}

TEST_F(MenuStateTest, ItemGroups) {
  enable_resave_items(false);
  enable_file_items(false);
  enable_draw_mode_controls(false);
  for (int id : {223, 224, 225, 222, 217, 220, 219, 218, 59, 60, 61}) EXPECT_FALSE(menu_is_enabled(id)) << id;
  enable_resave_items(true);
  enable_file_items(true);
  enable_draw_mode_controls(true);
  for (int id : {223, 224, 225, 222, 217, 220, 219, 218, 59, 60, 61}) EXPECT_TRUE(menu_is_enabled(id)) << id;
  gui_enable_redo(0);
  EXPECT_FALSE(menu_is_enabled(242));
  gui_enable_redo(1);
  EXPECT_TRUE(menu_is_enabled(242));
}

TEST_F(MenuStateTest, ListColourShowsWhetherTheSelectionIsTheLoadedCase) {
  g_list_sel = 1;
  g_case_restore = 1;
  update_list_colour();
  EXPECT_EQ(g_puzzle_list->GetBackgroundColour(), wxColour(238, 238, 238));
  g_list_sel = 2;
  update_list_colour();
  EXPECT_EQ(g_puzzle_list->GetBackgroundColour(), wxColour(238, 204, 170));
}

TEST_F(MenuStateTest, HideToggles) {
  g_view_flags = 0x800;  // only the logic hidden: the button hides both
  toggle_option_flags(2);
  EXPECT_EQ(g_view_flags & 0x8000800, 0x8000800u);
  EXPECT_TRUE(menu_is_checked(98));
  EXPECT_TRUE(menu_is_checked(136));
  toggle_option_flags(2);  // candidates hidden: the button shows both
  EXPECT_EQ(g_view_flags & 0x8000800, 0u);
  EXPECT_FALSE(menu_is_checked(136));
  toggle_option_flags(1);
  EXPECT_EQ(g_view_flags & 0x8000800, 0x8000000u);
  EXPECT_TRUE(menu_is_checked(136));
  EXPECT_FALSE(menu_is_checked(98));
}

TEST_F(MenuStateTest, BusyCursorOnAndOff) {
  g_redraw.store(0);
  gui_update_mode_cursor(1);
  EXPECT_EQ(g_busy_cursor.load(), 1u);
  EXPECT_EQ(g_redraw.load(), 1u);
  gui_update_mode_cursor(0);
  EXPECT_EQ(g_busy_cursor.load(), 1u);
  gui_update_mode_cursor(2);
  EXPECT_EQ(g_busy_cursor.load(), 0u);
}
