// Key translation, modifier words and the mouse dispatch table.
#include "gui/main/grid_panel.h"
#include "gui/main/keys.h"

#include <gtest/gtest.h>

#include <wx/defs.h>

TEST(KeyCodes, TranslateToEngineCodes) {
  struct {
    int wx;
    u32 engine;
  } cases[] = {
      {WXK_LEFT, 316}, {WXK_UP, 317}, {WXK_RIGHT, 318}, {WXK_DOWN, 319},
      {WXK_NUMPAD_LEFT, 316}, {WXK_NUMPAD_UP, 317}, {WXK_NUMPAD_RIGHT, 318}, {WXK_NUMPAD_DOWN, 319},
      {'A', 'A'}, {'S', 'S'}, {'1', '1'}, {WXK_ESCAPE, 27}, {WXK_RETURN, 13}, {WXK_BACK, 8},
      {WXK_TAB, 9}, {WXK_DELETE, 127}, {WXK_NUMPAD5, '5'}, {WXK_NUMPAD_ENTER, 13},
      {WXK_F1, 0}, {WXK_SHIFT, 0}, {WXK_HOME, 0}, {WXK_PAGEDOWN, 0}, {0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(engine_key_code(c.wx), c.engine) << "wx key " << c.wx;
}

TEST(KeyCodes, ModifierKeysReportTheirOwnState) {
  // GTK reports a modifier key's own press without it and its release with it.
  EXPECT_EQ(key_modifiers_after(WXK_SHIFT, true, false, false, false), MOD_SHIFT);
  EXPECT_EQ(key_modifiers_after(WXK_SHIFT, false, true, false, false), 0u);
  EXPECT_EQ(key_modifiers_after(WXK_CONTROL, false, true, false, true), MOD_SHIFT);
  EXPECT_EQ(key_modifiers_after(WXK_ALT, true, false, false, true), MOD_ALT | MOD_CTRL);
  EXPECT_EQ(key_modifiers_after('A', true, true, true, true), MOD_SHIFT | MOD_ALT | MOD_CTRL);
}

TEST(MouseDispatch, ModifiersChooseTheEngineCall) {
  const u32 S = MOD_SHIFT, A = MOD_ALT, C = MOD_CTRL;
  struct {
    u32 mods;
    mouse_action left_down, left_up, left_dclick, right_down, right_dclick;
  } rows[] = {
      {0, MA_LEFT_DOWN, MA_LEFT_UP, MA_LEFT_DCLICK, MA_RIGHT_DOWN, MA_RIGHT_DCLICK},
      {S, MA_LEFT_DOWN, MA_LEFT_UP, MA_LEFT_DOWN, MA_RIGHT_DOWN, MA_NONE},
      {A, MA_LEFT_DOWN, MA_LEFT_UP, MA_LEFT_DOWN, MA_RIGHT_DOWN, MA_NONE},
      {C, MA_LEFT_DOWN, MA_LEFT_UP, MA_LEFT_DOWN, MA_RIGHT_DOWN, MA_NONE},
      {A | C, MA_DRAG_DOWN, MA_DRAG_UP, MA_NONE, MA_NONE, MA_NONE},
      {S | A, MA_NONE, MA_NONE, MA_NONE, MA_NONE, MA_NONE},
      {S | C, MA_NONE, MA_NONE, MA_NONE, MA_NONE, MA_NONE},
      {S | A | C, MA_NONE, MA_NONE, MA_NONE, MA_NONE, MA_NONE},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(mouse_dispatch(MK_LEFT_DOWN, r.mods), r.left_down) << r.mods;
    EXPECT_EQ(mouse_dispatch(MK_LEFT_UP, r.mods), r.left_up) << r.mods;
    EXPECT_EQ(mouse_dispatch(MK_LEFT_DCLICK, r.mods), r.left_dclick) << r.mods;
    EXPECT_EQ(mouse_dispatch(MK_RIGHT_DOWN, r.mods), r.right_down) << r.mods;
    EXPECT_EQ(mouse_dispatch(MK_RIGHT_DCLICK, r.mods), r.right_dclick) << r.mods;
    EXPECT_EQ(mouse_dispatch(MK_OTHER, r.mods), MA_NONE) << r.mods;
  }
}
