// A set selection shown for one frame: the scratch path is drawn, never
// proved, and everything it borrowed is given back.
#include "engine/set_display.h"

#include "engine/frame_loop.h"
#include "engine/grid_layers.h"
#include "engine/raster/view.h"
#include "logic/exact_cover.h"
#include "logic/paths.h"
#include "model/path_words.h"
#include "tests/render/scene_frames.h"
#include "tests/render/scenes.h"
#include "tests/support/recording_services.h"
#include "platform/words.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

// Sets with candidates in the X-wing scene.
constexpr int kRow = scenes::XWING_TRUTHS[1], kCol = scenes::XWING_LINKS[1], kBox = box_set(0, 0);

// Each test starts from the prepared X-wing scene with a zeroed mark byte for every set, then
// marks the sets it wants shown.
class SetDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    scenes::prepare(*scenes::find("xwing_flat"));
    std::memset(marks_, 0, sizeof marks_);
  }
  // Copying the list into a set drops order and duplicates, so the tests compare which sets were
  // drawn and not how often or in what sequence. An entry can carry SET_LINK_FLAG on top of its
  // set number.
  std::set<u32> drawn() const {
    std::set<u32> out;
    for (i32 i = 0; i < g_drawn_set_count; ++i) out.insert(g_drawn_set_list[i]);
    return out;
  }
  u8 marks_[NSETS];
};

TEST_F(SetDisplay, TheSelectedSetsAreDrawnAndTheCurrentPathComesBack) {
  // These values are taken before the call, since showing the selection switches to a scratch path
  // and everything must read the same afterwards.
  const u32 cur = g_cur_path;
  u8* const sets = g_sets;
  const i32 npaths = g_npaths;
  const logic_path before = g_paths[cur];
  const u32 evaluations = g_logic_evaluations;
  marks_[kRow] = 16 | 1;
  marks_[kCol] = 16 | 2;  // shown as a truth in this mode too
  marks_[kBox] = 2;       // not under test: left out
  const u16 forced_flags = g_set_flags[cell_set(0, 0)];
  EXPECT_EQ(show_sets_and_wait(marks_, 6, cell_set(0, 0), SHOW_TESTING), 0);
  // An unchanged evaluation count shows that the scratch path was drawn without being proved.
  EXPECT_EQ(g_logic_evaluations, evaluations);
  // The cell set has no mark of its own and is drawn because it was passed as the forced set. Its
  // flags must be back to their old value too.
  const std::set<u32> want{static_cast<u32>(cell_set(0, 0)), static_cast<u32>(kRow),
                           static_cast<u32>(kCol)};
  EXPECT_EQ(drawn(), want);
  EXPECT_EQ(g_cur_path, cur);
  EXPECT_EQ(g_sets, sets);
  EXPECT_EQ(g_npaths, npaths);
  EXPECT_EQ(g_set_flags[cell_set(0, 0)], forced_flags);
  EXPECT_EQ(std::memcmp(&g_paths[cur], &before, sizeof before), 0);
}

TEST_F(SetDisplay, TheStatusTextsStayFrozenWhileTheSelectionIsShown) {
  install_recording_services();
  clear_recorded_calls();
  marks_[kRow] = 16 | 1;
  show_sets_and_wait(marks_, 0, cell_set(0, 0), SHOW_TESTING);
  // The panel is handed over once while the texts are frozen, and the flag must be zero again when
  // the call returns.
  EXPECT_EQ(count_calls("blit_panel_image frozen"), 1);
  EXPECT_EQ(g_status_frozen.load(), 0u);
  uninstall_recording_services();
}

TEST_F(SetDisplay, OtherModesTakeTheirOwnSelection) {
  // This mode selects by the 4 in the mark where the testing mode uses 16. The 1 or 2 beside it
  // tells truth from link, so the column comes back with SET_LINK_FLAG, and the box, lacking the
  // 4, is left out.
  marks_[kRow] = 4 | 1;
  marks_[kCol] = 4 | 2;
  marks_[kBox] = 2;
  show_sets_and_wait(marks_, 0, 999, SHOW_MARKED_4);
  EXPECT_EQ(drawn(), (std::set<u32>{static_cast<u32>(kRow), kCol | SET_LINK_FLAG}));
  show_sets_and_wait(marks_, 0, 999, SHOW_BUT_LINKS);
  // The same marks without the links leave just the row.
  EXPECT_EQ(drawn(), (std::set<u32>{static_cast<u32>(kRow)}));
}

}  // namespace
