// The step solver's settings from the window's controls into the settings
// record's bytes and back, for each solver choice, without a display.
#include "gui/tools/solver_settings.h"
#include "gui/tools/solver_window.h"
#include "logic/search_words.h"
#include "model/le_bytes.h"
#include "model/path_words.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "platform/words.h"
#include "solvers/step_solver.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr u16 OPTION_BOXES = SF_OPTION_1 | SF_OPTION_2 | SF_OPTION_3 | SF_OPTION_4 | SF_OPTION_5;

// The settings live in globals that outlast a test, so the record, sizes, level and logic word are
// kept and put back. Level 2 with a highest choice of 2 lets choices 0 to 2 through unchanged;
// tests of the simple interface set level 0 themselves.
class SolverSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_ = g_settings;
    kept_sizes_ = g_truth_sizes;
    kept_level_ = g_interface_level.load();
    kept_logic_ = g_logic_opts;
    g_interface_level.store(2);
    g_max_solver_choice = 2;
    g_solver_type = 0;
  }
  void TearDown() override {
    g_settings = kept_;
    g_truth_sizes = kept_sizes_;
    g_interface_level.store(kept_level_);
    g_logic_opts = kept_logic_;
    g_solver_type = 0;
    g_tough_flags = 0;
    g_skip_unchecked = g_favor_smaller = g_tree_panel_shown = 0;
  }
  settings_record kept_{};
  u16 kept_sizes_ = 0;
  u32 kept_level_ = 2;
  u32 kept_logic_ = 0;
};

// The boxes tell the choices apart: box 1 is set for each, box 0 only for choice 0 and box 2 only
// for choice 2. The gaps between the houses and between the sizes make a bit stored one place off
// show up.
solver_controls manual_controls(i32 choice, i32 truth_type) {
  solver_controls c{};
  c.auto_mode = false;
  c.rank0 = true;
  c.options[0] = choice == 0;
  c.options[1] = true;
  c.options[2] = choice == 2;
  c.houses[0] = c.houses[3] = true;
  c.sizes[0] = c.sizes[1] = c.sizes[7] = true;
  c.truth_type = truth_type;
  c.solver_choice = choice;
  c.notation = true;
  return c;
}

// Each choice keeps its option boxes in its own word; the record's bytes
// carry the layout of the settings file.
TEST_F(SolverSettingsTest, EachChoiceRoundTripsThroughTheRecordBytes) {
  const struct {
    i32 choice;
    u16 options;  // option bits the controls set
  } cases[] = {{0, SF_OPTION_1 | SF_OPTION_2}, {1, SF_OPTION_2}, {2, SF_OPTION_2 | SF_OPTION_3}};
  for (const auto& c : cases) {
    // The boxes are stored under the choice already in force, not the one in the controls. With
    // the previous case's value left here they would land in that choice's word.
    g_solver_type = static_cast<u32>(c.choice);
    // These switches reach the flags word from the globals: the controls passed in leave them
    // false, yet the bits of the two set here are expected in the record.
    g_skip_unchecked = 1;
    g_favor_smaller = 1;
    g_tree_panel_shown = 0;
    const solver_controls in = manual_controls(c.choice, 3);
    solver_controls_to_settings(in, SETTINGS_ALL);
    u8 bytes[SETTINGS_SIZE];
    settings_encode(bytes);
    const u16 flags = get_u16(bytes + SR_SOLVER_FLAGS);
    // House i is bit 8 + i, so houses 0 and 3 give 0x0100 and 0x0800. The auto bit is absent
    // because the controls are manual.
    EXPECT_EQ(flags, SF_RANK0 | c.options | SF_NOTATION | 0x0100 | 0x0800 | SF_SKIP_UNCHECKED | SF_FAVOR_SMALLER) << c.choice;
    EXPECT_EQ(get_u16(bytes + SR_SOLVER_FLAGS2), 3 | (c.choice << SF2_SOLVER_SHIFT)) << c.choice;
    EXPECT_EQ(get_u16(bytes + SR_TOUGH_WORDS + 2 * c.choice), flags & SF_OPTION_BITS) << c.choice;
    // Size i is bit i + 1: sizes 0, 1 and 7 give 0x0002 + 0x0004 + 0x0100 = 0x0106.
    EXPECT_EQ(g_truth_sizes, 0x0106);
    EXPECT_EQ(g_solver_type, static_cast<u32>(c.choice));
    EXPECT_EQ(g_tough_flags, flags & SF_OPTION_BITS);

    // Back into the controls from the record as it is in memory ...
    solver_controls out{};
    solver_settings_to_controls(&out, SETTINGS_ALL);
    EXPECT_EQ(out.solver_choice, c.choice);
    EXPECT_EQ(out.truth_type, 3);
    EXPECT_EQ(out.auto_mode, false);
    EXPECT_EQ(out.rank0, true);
    EXPECT_EQ(std::memcmp(out.options, in.options, sizeof in.options), 0) << c.choice;
    EXPECT_EQ(std::memcmp(out.houses, in.houses, sizeof in.houses), 0);
    EXPECT_EQ(std::memcmp(out.sizes, in.sizes, sizeof in.sizes), 0);
    EXPECT_TRUE(out.notation && out.skip_unchecked && out.favor_smaller && !out.tree_panel);
    EXPECT_TRUE(out.houses_enabled);

    // ... and from the file: a load turns auto on and the choice back to
    // the native solver, but every choice's word survives.
    settings_defaults();
    settings_decode(bytes);
    EXPECT_EQ(g_settings.solver_opt_words[c.choice], flags & SF_OPTION_BITS) << c.choice;
    solver_settings_to_controls(&out, SETTINGS_FLAGS);
    EXPECT_EQ(out.solver_choice, 0);
    EXPECT_TRUE(out.auto_mode);
    EXPECT_EQ(out.truth_type, 3);
  }
}

// Picking another choice stores the boxes on show under the choice in
// force, and going back brings them again.
TEST_F(SolverSettingsTest, SwitchingChoicesKeepsEachChoicesBoxes) {
  std::memset(g_settings.solver_opt_words, 0, sizeof g_settings.solver_opt_words);
  solver_controls c = manual_controls(0, 0);
  solver_controls_to_settings(c, SETTINGS_FLAGS);
  ASSERT_EQ(g_tough_flags, static_cast<u32>(SF_OPTION_1 | SF_OPTION_2));
  c.solver_choice = 2;  // the ribbons radio picked, boxes still the native ones
  // Choice 0 is still in force when this call stores, so the boxes go to word 0 and choice 2 takes
  // over afterwards. Word 2 stays 0, which is why the load below shows empty boxes.
  solver_controls_to_settings(c, SETTINGS_FLAGS);
  EXPECT_EQ(g_settings.solver_opt_words[0] & OPTION_BOXES, SF_OPTION_1 | SF_OPTION_2);
  EXPECT_EQ(g_settings.solver_opt_words[2], 0);
  solver_settings_to_controls(&c, SETTINGS_FLAGS);
  EXPECT_EQ(c.solver_choice, 2);
  EXPECT_FALSE(c.options[0] || c.options[1] || c.options[2]);
  c.options[2] = true;
  // Choice 2 is now in force, so box 2 goes to its word. The next call, with choice 0 picked,
  // stores the same boxes under 2 again before it switches, and word 0 keeps its two bits.
  solver_controls_to_settings(c, SETTINGS_FLAGS);
  c.solver_choice = 0;
  solver_controls_to_settings(c, SETTINGS_FLAGS);
  EXPECT_EQ(g_settings.solver_opt_words[2] & OPTION_BOXES, SF_OPTION_3);
  solver_settings_to_controls(&c, SETTINGS_FLAGS);
  EXPECT_TRUE(c.options[0] && c.options[1] && !c.options[2]);
}

// The truth type is in the low four bits and the choice above them. 0x30 holds choice 3, which the
// maximum cuts to 2; 0x21 holds choice 2, which level 0 turns into 0 while type 1 is kept. Types
// past 3, as in 0x04 and 0x0F, come back as -1.
TEST_F(SolverSettingsTest, StoredChoiceIsCappedAndForcedAtTheSimpleInterface) {
  const struct {
    u32 level;
    u16 flags2;
    i32 choice, truth_type;
  } cases[] = {
      {2, 0x30, 2, 0}, {2, 0x72, 2, 2}, {2, 0x11, 1, 1}, {0, 0x21, 0, 1}, {2, 0x04, 0, -1}, {2, 0x0F, 0, -1},
  };
  for (const auto& c : cases) {
    g_interface_level.store(c.level);
    g_settings.solver_flags2 = c.flags2;
    solver_controls out{};
    solver_settings_to_controls(&out, SETTINGS_FLAGS);
    EXPECT_EQ(out.solver_choice, c.choice) << std::hex << c.flags2;
    EXPECT_EQ(out.truth_type, c.truth_type) << std::hex << c.flags2;
    solver_words_from_settings();
    EXPECT_EQ(g_solver_type, static_cast<u32>(c.choice));
  }
}

TEST_F(SolverSettingsTest, ControlsAtTheSimpleInterfaceStoreTheNativeSolver) {
  g_interface_level.store(0);
  solver_controls c = manual_controls(2, 1);
  solver_controls_to_settings(c, SETTINGS_FLAGS);
  EXPECT_EQ(g_settings.solver_flags2, 1);
  EXPECT_EQ(g_solver_type, 0u);
}

// The second argument limits what is written. Sizes alone leave the auto bit standing although the
// controls are manual; flags alone clear it and leave the sizes at 0.
TEST_F(SolverSettingsTest, WhichSelectsTheParts) {
  g_settings.solver_flags = SF_AUTO;
  g_truth_sizes = 0;
  solver_controls c = manual_controls(1, 2);
  solver_controls_to_settings(c, SETTINGS_SIZES);
  EXPECT_EQ(g_settings.solver_flags, SF_AUTO);
  EXPECT_EQ(g_truth_sizes, 0x0106);
  g_truth_sizes = 0;
  solver_controls_to_settings(c, SETTINGS_FLAGS);
  EXPECT_EQ(g_truth_sizes, 0);
  EXPECT_EQ(g_settings.solver_flags & 1, 0);
  const u16 flags = g_settings.solver_flags;
  solver_controls_to_settings(c, 2);
  EXPECT_EQ(g_settings.solver_flags, flags);
}

// The four limits set below 1 come back as 1, whether they were 0 or negative, while a truth
// minimum of 0 stays. In the fields array the truth minimum and maximum come first.
TEST_F(SolverSettingsTest, LimitsAreRaisedToOneButTruthsAreNot) {
  g_settings.solver_perms_min = 0;
  g_settings.solver_perms_max = -3;
  g_settings.solver_link_width = 0;
  g_settings.solver_forward_width = -1;
  g_settings.solver_truths_min = 0;
  solver_settings_raise_limits();
  solver_controls c{};
  solver_settings_to_controls(&c, SETTINGS_ALL);
  const i32 expected[6] = {0, g_settings.solver_truths_max, 1, 1, 1, 1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(c.fields[i], expected[i]) << i;
}

// Auto mode leaves only the solve button on. In manual mode the houses need truth type 3, also at
// level 0, where the other manual fields stay off even for choice 3. Going from options 0x40 to
// 0xC0 turns on the forward field alone.
TEST_F(SolverSettingsTest, ManualControlsAreEnabledByModeChoiceAndOptions) {
  const struct {
    u32 level;
    bool auto_mode;
    u32 choice;
    u16 opts;
    i32 truth_type;
    bool truth_fields, perm_fields, link, forward, solve, houses;
  } cases[] = {
      {2, true, 0, 0, 3, false, false, false, false, true, false},
      {2, false, 0, 0, 3, true, false, false, false, false, true},
      {2, false, 0, 0, 2, true, false, false, false, false, false},
      {2, false, 3, 0x40, 0, true, true, true, false, false, false},
      {2, false, 3, 0xC0, 0, true, true, true, true, false, false},
      {0, false, 3, 0xC0, 3, false, false, false, false, true, true},
  };
  for (const auto& c : cases) {
    g_interface_level.store(c.level);
    g_settings.solver_flags = c.auto_mode ? 1 : 0;
    g_solver_type = c.choice;
    g_tough_flags = c.opts;
    solver_controls ctl{};
    // Only the mode and the truth type are passed in the controls; the choice and its option bits
    // come from the globals, which must be current before the call.
    ctl.auto_mode = c.auto_mode;
    ctl.truth_type = c.truth_type;
    const solver_enables e = solver_manual_enables(ctl);
    EXPECT_EQ(e.truth_fields, c.truth_fields);
    EXPECT_EQ(e.manual_boxes, c.truth_fields);
    EXPECT_EQ(e.perm_fields, c.perm_fields);
    EXPECT_EQ(e.link_field, c.link);
    EXPECT_EQ(e.forward_field, c.forward);
    EXPECT_EQ(e.solve_button, c.solve);
    EXPECT_EQ(e.houses, c.houses);
  }
}

// A box changes meaning with the choice: box 1 is Find More Logic for choice 0 and Internal Loops
// for choice 2, so a stored box bit can be read only together with its choice.
TEST_F(SolverSettingsTest, OptionLabelsFollowTheChoice) {
  EXPECT_STREQ(solver_option_labels(0).label[1], "Find More Logic");
  EXPECT_EQ(solver_option_labels(0).colour[1], 0x0000C0u);
  EXPECT_EQ(solver_option_labels(0).colour[2], 0xC00000u);
  EXPECT_STREQ(solver_option_labels(1).label[2], "No Overlap Truths");
  EXPECT_STREQ(solver_option_labels(2).label[0], "Group Links");
  EXPECT_STREQ(solver_option_labels(2).label[1], "Internal Loops");
  EXPECT_STREQ(solver_option_labels(3).label[2], "Overlap Truths");
}

TEST_F(SolverSettingsTest, LogicMenusSetTheirLogicBits) {
  solver_controls c{};
  c.skip_box_line = true;
  // Starting with another bit set shows that the call also clears what is unchecked. The read
  // below asks for the sizes alone and still gets the menus back.
  g_logic_opts = LOPT_SCORE_RESULTS;
  solver_logic_menus_to_words(c);
  EXPECT_EQ(g_logic_opts, static_cast<u32>(LOPT_SKIP_BOXLINE));
  solver_controls out{};
  solver_settings_to_controls(&out, SETTINGS_SIZES);
  EXPECT_TRUE(out.skip_box_line);
  EXPECT_FALSE(out.favor_multi);
}

}  // namespace
