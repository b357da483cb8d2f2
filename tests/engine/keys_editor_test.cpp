// Keys on the engine thread and scripted sessions of the candidate editor,
// fed through the key mailbox as the GUI feeds them.
#include "engine/candidate_editor.h"
#include "engine/frame.h"
#include "engine/keys.h"
#include "engine/path_steps.h"
#include "logic/paths.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "model/undo.h"
#include "model/view_words.h"
#include "platform/engine_commands.h"
#include "platform/words.h"
#include "tests/engine/edit_buffer_fixture.h"
#include "tests/engine/wait_helpers.h"

#include <thread>
#include <vector>

namespace {

class KeysTest : public EditBufferTest {
 protected:
  void SetUp() override {
    EditBufferTest::SetUp();
    g_image_wait_steps = 1;  // no GUI paints the posted images here
  }
};

TEST_F(KeysTest, SteppingWithNoPathLeavesPathZero) {
  for (i32 key : std::vector<i32>{KEY_LEFT, KEY_RIGHT, 'S', 'A'}) {
    g_cur_path = 0;
    EXPECT_EQ(engine_key_action(key), 0);
    EXPECT_EQ(g_cur_path, 0u) << key;
  }
  prev_logic_path(0);
  EXPECT_EQ(g_cur_path, 0u);
}

TEST_F(KeysTest, ArrowsWrapAroundThePaths) {
  for (int k = 0; k < 3; ++k) new_path(1);
  g_cur_path = 0;
  engine_key_action(KEY_LEFT);
  EXPECT_EQ(g_cur_path, 2u);
  engine_key_action(KEY_RIGHT);
  EXPECT_EQ(g_cur_path, 0u);
  engine_key_action('S');  // 50 steps over 3 paths
  EXPECT_EQ(g_cur_path, 2u);
}

TEST_F(KeysTest, EscEndsAPickAndStillStops) {
  g_pick_mode.store(1);
  g_stop_search.store(0);
  EXPECT_EQ(engine_key_action(KEY_ESC), KEY_ESC);
  EXPECT_EQ(g_pick_mode.load(), 0u);
  EXPECT_EQ(g_stop_search.load(), 1u);
}

TEST(EditorColour, HighlightIsComputedPerChannel) {
  // Packed arithmetic would carry the red low bit into green.
  EXPECT_EQ(editor_highlight_colour(0x01FF01, 0x000000), 0x003F00u);
  EXPECT_EQ(editor_highlight_colour(0xECEAD8, 0xE4E2D0), ((0xEC / 2 + 0xE4) / 2) << 16 | ((0xEA / 2 + 0xE2) / 2) << 8 | (0xD8 / 2 + 0xD0) / 2);
}

// Feeds keys one at a time, each after the editor took the one before; an
// editor that stopped taking keys ends the feed (the test then fails on
// what the editor left).
void feed(std::vector<i32> keys) {
  for (i32 k : keys) {
    if (!eventually([] { return g_key_mailbox.load() == 0; })) return;
    g_key_mailbox.store(static_cast<u32>(k));
  }
}

TEST_F(KeysTest, TypingThenCancelPutsBackTheGridOfEntry) {
  std::vector<u8> before(g_grid, g_grid + NCANDS);
  g_grid[0] = GB_PLACED;
  before.assign(g_grid, g_grid + NCANDS);
  std::thread gui(feed, std::vector<i32>{'5', '3', KEY_ESC});
  puzzle_edit_mode(0);
  gui.join();
  EXPECT_EQ(std::vector<u8>(g_grid, g_grid + NCANDS), before);
  EXPECT_EQ(g_edit_puzzle.load(), 0u);
  EXPECT_EQ(g_engine_cmd.load(), CMD_ANALYSE);
}

TEST_F(KeysTest, TypingADigitOnAnEmptyGridThenFinishing) {
  g_key_modifiers.store(1);  // shift + Enter finishes
  std::thread gui(feed, std::vector<i32>{'5', KEY_CR});
  puzzle_edit_mode(1);
  gui.join();
  g_key_modifiers.store(0);
  // Finish made every unplaced candidate possible again.
  for (int c = 0; c < NCANDS; ++c) EXPECT_NE(g_grid[c] & (GB_PRESENT | GB_PLACED), 0) << c;
}

TEST_F(KeysTest, TheEditorHidesCellColoursAndTheDiagramAndPutsThemBack) {
  const u32 flags = 0x40000000 | 0x100 | 0x8000000 | 0x8;
  g_view_flags = flags;
  g_diagram_display = 2;
  g_options = static_cast<u16>(0x200 | 0x10);
  set_edit_mode(1);
  EXPECT_EQ(g_edit_puzzle.load(), 1u);
  EXPECT_EQ(g_view_flags, flags & ~(0x40000000u | 0x100u));
  EXPECT_EQ(g_diagram_display, 0u);
  EXPECT_EQ(g_options, 0x10);
  // What changes meanwhile in the other view bits stays; the saved ones
  // come back as they were.
  g_view_flags |= 0x4;
  set_edit_mode(0);
  EXPECT_EQ(g_edit_puzzle.load(), 0u);
  EXPECT_EQ(g_view_flags, flags | 0x4);
  EXPECT_EQ(g_diagram_display, 2u);
  EXPECT_EQ(g_options, 0x200 | 0x10);
  g_view_flags = 0;
  g_diagram_display = 0;
  g_options = static_cast<u16>(0);
}

}  // namespace
