// Option commands and check marks: every option item sets its word's bit
// or field, every mark follows its word after the synchroniser, and the
// drawing-mode switches convert the current path.
#include "engine/raster/colours.h"
#include "gui/main/globals.h"
#include "gui/main/main_frame.h"
#include "gui/main/menu_bar.h"
#include "gui/main/menu_checks.h"
#include "gui/main/menu_state.h"
#include "logic/paths.h"
#include "model/grid.h"
#include "model/path_words.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "model/undo.h"
#include "platform/engine_commands.h"
#include "platform/words.h"
#include "tests/gui/gui_support.h"
#include "tests/support/grid_fixture.h"

#include <wx/menu.h>
#include <wx/slider.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// Drives the main frame with menu and button events and compares three things: the global option
// words, the marks and grey states of the menu, and the command left for the engine. A table pairs
// check items with a word and a bit, and click() or choose() sends the event. The words are shared
// globals, so the fixture keeps them when it is built and puts them back in TearDown. Where a test
// writes a word directly and wants the marks to follow, it calls gui_sync_menu_checks before
// reading them.
enum word { OPTIONS, VIEW, LOGIC, SHOW, PERM, MAKER, SETTINGS, REQ3D };

// Widens the 8-bit, 16-bit and 32-bit words to u32, so that one table and one set of comparisons
// serves them all. REQ3D reads the requested 3D flags; a mark shows the flags in force, so the
// synchroniser test reads g_3d_flags for that row instead.
u32 read_word(word w) {
  switch (w) {
    case OPTIONS: return g_options;
    case VIEW: return g_view_flags;
    case LOGIC: return g_logic_opts;
    case SHOW: return g_show_flags;
    case PERM: return g_perm_flags;
    case MAKER: return g_maker_opts;
    case SETTINGS: return g_settings_flags;
    case REQ3D: return g_3d_flags_req.load();
  }
  // Each enumerator returns above; this gives a value for an enum that holds something else.
  return 0;
}

struct check_row {
  int id;
  word w;
  u32 bit;
  // True means that a click must leave exactly CMD_ANALYSE in g_engine_cmd, false that the command
  // must stay 0.
  bool reanalyse;
};

// Every check item (and the ids of the same kind that no item carries),
// the bit it mirrors and whether it asks the engine to analyse again.
const check_row check_rows[] = {
    {11,  OPTIONS,  OPT_LEGEND,                false},
    {31,  LOGIC,    0x2000,                    true},
    {32,  LOGIC,    LOPT_BOTH_SELECTIONS,      false},
    {39,  SHOW,     0x08,                      false},
    {40,  SHOW,     0x04,                      false},
    {42,  SHOW,     SHOW_ALL_LINKS,            false},
    {45,  PERM,     PERM_SHOW_ALS,             false},
    {46,  OPTIONS,  OPT_NO_ANIMATION,          false},
    {82,  LOGIC,    LOPT_SHOW_FINS,            false},
    {84,  VIEW,     VF_ELIM_ZONES,             true},
    {87,  OPTIONS,  OPT_AUTO_SINGLES,          true},
    {88,  OPTIONS,  OPT_SINGLES_QUIET,         false},
    {96,  LOGIC,    LOPT_REV,                  true},
    {97,  OPTIONS,  OPT_THUMBNAIL,             false},
    {98,  VIEW,     VF_HIDE_LOGIC,             false},
    {99,  VIEW,     VF_SET_LIST,               false},
    {100, VIEW,     VF_FIRST_LIST,             false},
    {116, MAKER,    MAKER_SYMMETRIC,           false},
    {117, MAKER,    MAKER_MINIMAL,             false},
    {118, MAKER,    0x20000,                   false},
    {132, VIEW,     VF_PLACED_BOXES,           false},
    {133, VIEW,     VF_CAND_BOXES,             false},
    {134, VIEW,     VF_PLACED_HIDDEN,          false},
    {135, VIEW,     VF_LITE_PLACED,            false},
    {139, VIEW,     VF_HIDE_ELIMS,             false},
    {141, VIEW,     0x2000000,                 false},
    {142, VIEW,     VF_BACK_WALL,              false},
    {147, SETTINGS, SETTINGS_NO_OVERLAP_CHECK, false},
    {164, VIEW,     VF_RESULT_MARKS,           false},
    {167, SETTINGS, SETTINGS_FIXED_THUMB,      false},
    {191, OPTIONS,  OPT_RATING_OFF,            false},
    {195, REQ3D,    D3_FLAT_CHOSEN,            false},
    {196, OPTIONS,  OPT_PRINT_COLOURS,         false},
    {197, VIEW,     VF_CELL_TILES,             false},
    {201, OPTIONS,  OPT_SHOW_AXIS,             false},
    {206, VIEW,     VF_CELL_COLOURS,           true},
    {210, LOGIC,    LOPT_LOG_EDITS,            false},
    {211, LOGIC,    LOPT_VERBOSE,              false},
    {212, LOGIC,    LOPT_VSET_FILTER,          true},
    {213, LOGIC,    LOPT_ALLOW_STRONG,         true},
    {214, OPTIONS,  OPT_CLASS_TRACE,           false},
    {216, LOGIC,    LOPT_APPLY_AURS,           true},
    {221, VIEW,     VF_PERSPECTIVE,            false},
    {233, OPTIONS,  OPT_CHECK_ERRORS,          false},
    {239, OPTIONS,  OPT_SHOW_SOLUTION,         false},
};

// Sends a menu command: an item the bar holds is clicked as the library
// does it (a check item toggles first); an id without an item comes as an
// event with the given check state.
void click(int id, bool checked_without_item = true) {
  // ProcessCommand looks the id up in the menu bar, so an id without an item needs the event built
  // below. With an item, checked_without_item has no effect: the state after the toggle counts.
  if (menu_item_exists(id)) {
    g_main_frame->ProcessCommand(id);
    return;
  }
  wxCommandEvent e(wxEVT_MENU, id);
  e.SetEventObject(g_main_frame);
  // The int of a menu event is what its IsChecked() reports, so 0 here stands for a click that
  // unchecks.
  e.SetInt(checked_without_item ? 1 : 0);
  g_main_frame->ProcessWindowEvent(e);
}

// A radio choice, as a click on an item that is not yet chosen.
void choose(int id, bool button = false) {
  // Goes straight to the frame, so nothing toggles an item first, and a button's id can be sent
  // without finding the button.
  wxCommandEvent e(button ? wxEVT_BUTTON : wxEVT_MENU, id);
  e.SetEventObject(g_main_frame);
  e.SetInt(1);
  g_main_frame->ProcessWindowEvent(e);
}

// Turns a set bitmap into the indices of its set bits, so that a test compares the whole content
// at once: a bit too many fails just like a missing one.
std::set<int> bitmap_sets(const u8* bm) {
  std::set<int> s;
  for (int i = 0; i < NSETS; ++i)
    if (bm_test(bm, i)) s.insert(i);
  return s;
}

class OptionCommandTest : public MainWindowTest {
 protected:
  void SetUp() override {
    // Copied before the base set-up runs, so that TearDown gives back the marks as they stood
    // before the test touched anything.
    std::memcpy(marks_, g_cell_marks, sizeof marks_);
    MainWindowTest::SetUp();
    start_empty_truth_path();
    g_stop_search.store(1);  // no search runs
    gui_sync_menu_checks(1);
    // Cleared last, so that a command left by the steps above is not taken for one asked for by
    // the test. Several tests read g_engine_cmd after their click without clearing it themselves.
    g_engine_cmd.store(0);
  }
  void TearDown() override {
    kept_.restore();
    g_maker_opts = maker_;
    g_settings_flags = settings_;
    g_3d_flags_req.store(req3d_);
    g_3d_flags = flags3d_;
    g_vset_truths = vset_;
    g_image_background = background_;
    g_highlight_intensity.store(intensity_);
    g_logic_visibility.store(visibility_);
    // A fixed level, not a kept one: 2 is the full interface, which the switch test also ends on.
    g_interface_level.store(2);
    g_solution_known = 0;
    std::memcpy(g_cell_marks, marks_, sizeof marks_);
    reset_paths();
    // Has to follow the restored g_highlight_intensity, because the cell tints are computed from
    // it; run earlier, it would leave the tints of the test's shade.
    setup_colours();
    MainWindowTest::TearDown();
  }
  // This and the fields below take their values when the fixture is built, which is before SetUp;
  // googletest builds a new fixture for each test.
  kept_option_words kept_;
  u32 maker_ = g_maker_opts, settings_ = g_settings_flags;
  u32 req3d_ = g_3d_flags_req.load(), flags3d_ = g_3d_flags, intensity_ = g_highlight_intensity.load();
  u32 visibility_ = g_logic_visibility.load();
  u16 vset_ = g_vset_truths;
  i8 background_ = g_image_background;
  u8 marks_[NCELLS] = {};  // the user's cell marks, which a test may set
};

}  // namespace

// 0.29f is held as slightly less than 0.29, so cutting its hundredfold can give 28 where rounding
// gives 29. The pair 0.994 and 0.996 shows the turn from 99 to 100, and -0.3 and 1.7 show that the
// result is held within 0..100.
TEST(OptionRules, SliderPositionIsTheNearestPercent) {
  const struct {
    float v;
    int pos;
  } cases[] = {{0.29f, 29}, {0.57f, 57}, {0.9f, 90}, {1.0f, 100}, {0.0f, 0}, {0.994f, 99}, {0.996f, 100},
               {-0.3f, 0}, {1.7f, 100}};
  for (const auto& c : cases) EXPECT_EQ(visibility_slider_position(c.v), c.pos) << c.v;
}

TEST_F(OptionCommandTest, EveryCheckItemSetsAndClearsItsBitAtBothLevels) {
  for (u32 level : {2u, 0u}) {
    g_interface_level.store(level);
    // The bar is built anew for the level, so an id may have an item at one level and none at the
    // other; click() then takes the other way, and the word must change alike.
    g_main_frame->BuildMenuBar(1);
    for (const check_row& r : check_rows) {
      const bool item = menu_item_exists(r.id);
      for (bool on : {true, false}) {
        const u32 before = read_word(r.w);
        g_engine_cmd.store(0);
        if (item) menu_check(r.id, !on);  // a click leaves the item in the state `on`
        click(r.id, on);
        // The bit is not prepared first, so the handler has to take the state from the event. One
        // that merely flipped the bit would fail whenever the bit already had the wanted value.
        EXPECT_EQ((read_word(r.w) & r.bit) != 0, on) << r.id << " level " << level;
        EXPECT_EQ(read_word(r.w) & ~r.bit, before & ~r.bit) << r.id << ": only its bit changes";
        EXPECT_EQ(g_engine_cmd.load(), r.reanalyse ? CMD_ANALYSE : 0u) << r.id;
        if (item) {
          EXPECT_EQ(menu_is_checked(r.id), on) << r.id;
        }
      }
    }
  }
}

// Each mask covers the whole field of a choice, so a bit left over from the previous choice fails.
// Item 79 leaves 0x0200 in the field, and item 80 must then clear it as well as set 0x2000 to give
// 0x2000 alone.
TEST_F(OptionCommandTest, RadioItemsSetTheirField) {
  const struct {
    int id;
    word w;
    u32 mask, value;
  } cases[] = {
      {78, OPTIONS, 0x2200, 0x2200}, {79, OPTIONS, 0x2200, 0x0200}, {80, OPTIONS, 0x2200, 0x2000},
      {81, OPTIONS, 0x2200, 0},      {107, MAKER, 0xFFFF, 0},       {112, MAKER, 0xFFFF, 5},
      {113, MAKER, 0xFFFF, 7},       {114, MAKER, 0xFFFF, 9},       {115, MAKER, 0xFFFF, 20},
      {144, VIEW, 0xA000, 0x2000},   {145, VIEW, 0xA000, 0},        {146, VIEW, 0xA000, 0x8000},
  };
  for (const auto& c : cases) {
    choose(c.id);
    EXPECT_EQ(read_word(c.w) & c.mask, c.value) << c.id;
  }
  // Items 102 to 106 store 0 to 4 in the low four bits, so 105 gives 3. The command is cleared in
  // each pass, so that every choice has to ask for its own analysis.
  for (int id = 102; id <= 106; ++id) {
    g_engine_cmd.store(0);
    choose(id);
    EXPECT_EQ(g_vset_truths & 0xF, static_cast<u16>(id - 102));
    EXPECT_EQ(g_engine_cmd.load(), CMD_ANALYSE);
  }
  for (int id = 160; id <= 163; ++id) {
    choose(id);
    EXPECT_EQ(g_image_background, id - 160);
  }
  // A level item is checked alone, also when it was checked before the click.
  click(112);
  click(112);
  for (int id = 107; id <= 115; ++id) EXPECT_EQ(menu_is_checked(id), id == 112) << id;
}

TEST_F(OptionCommandTest, EveryMarkFollowsItsBitAfterTheSynchroniser) {
  // Over the four patterns each bit is seen both set and clear. The two alternating ones give
  // neighbouring bits opposite values, so a mark that follows the bit next to its own is found.
  for (u32 pattern : {0xFFFFFFFFu, 0u, 0x55555555u, 0xAAAAAAAAu}) {
    g_options = static_cast<u16>(pattern);
    g_view_flags = pattern;
    // Keeps exactly one mode in the word whatever the pattern: with several or none the mode marks
    // would have no single answer, and a word without a mode is logged.
    g_logic_opts = (pattern & ~(LOPT_CANDIDATES | LOPT_COVER_GROUPS)) | LOPT_TRUTHS;
    g_show_flags = static_cast<u8>(pattern);
    g_perm_flags = static_cast<u8>(pattern);
    g_maker_opts = pattern & 0xFFFF0000u;
    g_settings_flags = pattern;
    g_3d_flags = pattern;
    g_3d_flags_req.store(~pattern);  // the mark shows the flags in force
    new_path(1);                     // two paths: "Show All Eliminates" follows its bit
    gui_sync_menu_checks(0);
    for (const check_row& r : check_rows) {
      if (!menu_item_exists(r.id)) continue;
      // The request holds the complement of the flags in force, so a mark taken from the request
      // would come out the wrong way round here.
      const u32 w = r.w == REQ3D ? g_3d_flags.load() : read_word(r.w);
      EXPECT_EQ(menu_is_checked(r.id), (w & r.bit) != 0) << r.id << " pattern " << std::hex << pattern;
    }
    EXPECT_EQ(menu_is_checked(136), (g_view_flags & 0x8000000) != 0);
    // Goes back to a single path, so that new_path in the next pass makes the second one again.
    reset_paths();
    new_path(1);
  }
}

TEST_F(OptionCommandTest, RadioChoicesAndGreyedMarksFollowTheWords) {
  const struct {
    u32 level;
    int item;  // 0: none
  } levels[] = {{0, 107}, {4, 111}, {5, 112}, {6, 113}, {7, 113}, {8, 114}, {9, 114}, {12, 0}, {20, 115}, {25, 0}};
  // The marks cover more levels than the items store: item 113 stores 7 but is also marked for 6,
  // and 114 stores 9 but is also marked for 8. Levels 12 and 25 belong to no item, so none of the
  // nine may be marked.
  for (const auto& l : levels) {
    // The bit above the low 16 is not part of the level, so a comparison with the unmasked word
    // would mark nothing.
    g_maker_opts = 0x40000 | l.level;
    gui_sync_menu_checks(0);
    for (int id = 107; id <= 115; ++id) EXPECT_EQ(menu_is_checked(id), id == l.item) << l.level << " " << id;
  }
  g_options = 0x0200;
  g_view_flags = 0x8000;
  g_vset_truths = 3;
  // 6 & 3 is 2, which marks item 160 + 2 = 162. In the same way the 3 in g_vset_truths marks 102 +
  // 3 = 105.
  g_image_background = 6;  // only the low two bits count
  g_logic_opts = LOPT_TRUTHS | LOPT_AUTO_LINKS | LOPT_APPLY_AURS;
  // Added with |=, since 0x8000 has to stay for the mark on 146.
  g_view_flags |= 0x1000000;
  g_solution_known = 2;
  set_word_float(g_logic_visibility, 0.29f);
  gui_sync_menu_checks(0);
  EXPECT_TRUE(menu_is_checked(79));
  EXPECT_TRUE(menu_is_checked(146));
  EXPECT_TRUE(menu_is_checked(105));
  EXPECT_TRUE(menu_is_checked(162));
  EXPECT_TRUE(menu_is_checked(61));
  EXPECT_FALSE(menu_is_enabled(62)) << "no cover groups from [A]";
  EXPECT_EQ(g_logic_slider->GetValue(), 29);
  // Several solutions: no AURs; one path: no "Show All Eliminates".
  EXPECT_FALSE(menu_is_checked(216));
  EXPECT_FALSE(menu_is_enabled(216));
  EXPECT_FALSE(menu_is_checked(164));
  EXPECT_FALSE(menu_is_enabled(164));
  // Only the solution state changes. LOPT_APPLY_AURS stayed set while item 216 was unchecked and
  // grey, so the mark comes back from the word itself.
  g_solution_known = 1;
  gui_sync_menu_checks(1);
  EXPECT_TRUE(menu_is_checked(216));
  EXPECT_TRUE(menu_is_enabled(216));
}

// Item 59 is marked first, so that the second synchronising has a mark to leave standing.
TEST_F(OptionCommandTest, AWordWithoutAModeIsLoggedAndLeavesTheModeItems) {
  g_logic_opts = LOPT_CANDIDATES;
  gui_sync_menu_checks(1);
  EXPECT_TRUE(menu_is_checked(59));
  g_logic_opts = 0;
  gui_sync_menu_checks(1);
  EXPECT_TRUE(menu_is_checked(59));
  EXPECT_TRUE(pump_until([&] { return log_text().find("NO MODE IN SUDW\n") != std::string::npos; }));
}

TEST_F(OptionCommandTest, TruthsToCandidatesMarksTheTruthCandidates) {
  bm_set(g_sets, cell_set(4, 4));
  click(59);
  EXPECT_EQ(g_logic_opts & (LOPT_CANDIDATES | LOPT_TRUTHS | LOPT_AUTO_LINKS), LOPT_CANDIDATES);
  for (int d = 0; d < 9; ++d) {
    const int c = cand_index(4, 4, d);
    // The mask holds 32 candidates in each word: c >> 5 picks the word and c & 31 the bit, so
    // candidate 70 is bit 6 of word 2.
    EXPECT_TRUE((g_cur_cand_mask[c >> 5] >> (c & 31)) & 1u) << d;
  }
  // The whole change of mode counts as one undo step, though it marks nine candidates.
  EXPECT_EQ(g_undo_depth, 1u);
  EXPECT_EQ(g_engine_cmd.load(), CMD_ANALYSE);
  EXPECT_FALSE(menu_is_enabled(62));
}

TEST_F(OptionCommandTest, CandidatesToAutoKeepsTheFlaggedLinksThenAutoToDrawnTakesTheSetFlags) {
  g_show_flags = 0;
  // Candidate mode keeps the truth 10 and the links 20 and 30 in the lists.
  for (int s : {10}) bm_set(g_sets, s);
  for (int s : {20, 30}) bm_set(g_lets, s);
  sets_to_lists(&g_paths[g_cur_path], 0);
  // With the bitmaps emptied, 10, 20 and 30 remain only in the path's lists, so whatever the
  // bitmaps hold after the click was read back from there.
  for (u8* bm : {g_sets, g_lets}) bm_zero(bm);
  // Only link 30 carries the flag; link 20 is listed too but must be dropped by the change to [A].
  g_set_flags[30] = SETF_LINK;
  g_logic_opts = LOPT_CANDIDATES;
  gui_sync_menu_checks(1);
  click(61);
  EXPECT_EQ(g_logic_opts & (LOPT_CANDIDATES | LOPT_TRUTHS | LOPT_AUTO_LINKS), LOPT_TRUTHS | LOPT_AUTO_LINKS);
  EXPECT_EQ(bitmap_sets(g_sets), (std::set<int>{10}));
  EXPECT_EQ(bitmap_sets(g_lets), (std::set<int>{30}));
  EXPECT_TRUE(menu_is_checked(61));
  // [A] to [T]: the listed links keep their link bits only where the set
  // flags (which the automatic linking leaves) still carry them.
  g_set_flags[30] = 0;
  g_engine_cmd.store(0);
  click(60);
  EXPECT_EQ(g_logic_opts & (LOPT_TRUTHS | LOPT_AUTO_LINKS), LOPT_TRUTHS);
  // Link 30 lost its flag and goes, while truth 10 stays although no flag was set for it: the flag
  // decides about links only.
  EXPECT_EQ(bitmap_sets(g_lets), (std::set<int>{}));
  EXPECT_EQ(bitmap_sets(g_sets), (std::set<int>{10}));
  EXPECT_EQ(g_engine_cmd.load(), CMD_ANALYSE);
  EXPECT_TRUE(menu_is_enabled(62));
}

TEST_F(OptionCommandTest, AModeAlreadyOnChangesNothing) {
  g_logic_opts = LOPT_TRUTHS | LOPT_AUTO_LINKS;
  // A value to watch: choosing the mode that is already on must leave the cell marks alone, as
  // well as the undo depth, the command and the redraw request.
  g_cell_marks[5] = 3;
  g_redraw.store(0);
  choose(65, true);  // the [A] button
  EXPECT_EQ(g_cell_marks[5], 3);
  EXPECT_EQ(g_undo_depth, 0u);
  EXPECT_EQ(g_engine_cmd.load(), 0u);
  EXPECT_EQ(g_redraw.load(), 0u);
  // [T] while in [T] still offers "*Find Cover Groups".
  g_logic_opts = LOPT_TRUTHS;
  // Greyed by hand, so that only the click can have enabled it again.
  menu_enable(62, false);
  choose(64, true);
  EXPECT_TRUE(menu_is_enabled(62));
  EXPECT_EQ(g_undo_depth, 0u);
}

TEST_F(OptionCommandTest, CoverGroupsAskForTheGroupsAndGreyTheModes) {
  click(62);
  EXPECT_EQ(g_logic_opts & (LOPT_COVER_GROUPS | LOPT_TRUTHS | LOPT_CANDIDATES), LOPT_COVER_GROUPS);
  // The request is for cover groups and not the CMD_ANALYSE that the changes between the other
  // modes leave.
  EXPECT_EQ(g_engine_cmd.load(), CMD_COVER_GROUPS);
  for (int id : {59, 60, 61, 62}) EXPECT_FALSE(menu_is_enabled(id)) << id;
  for (int id : {28, 29, 30}) EXPECT_TRUE(menu_is_enabled(id)) << id;
}

TEST_F(OptionCommandTest, DefaultSettingsKeepMinimalAndGridSizeAndRebuildTheColours) {
  // Of these bits 0x0200 and 0x0800 must survive, 0x0020 and 0x0004 must go, and 0x0010 and 0x0100
  // must be added.
  g_options = 0x0020 | 0x0004 | 0x0200 | 0x0800;
  // Only 0x40000, the minimal option, is kept; 0x10000 goes and level 12 becomes 0, which marks
  // item 107.
  g_maker_opts = 0x40000 | 0x10000 | 12;
  g_highlight_intensity.store(150);
  setup_colours();
  // Taken after the colours were built for shade 150, so that the comparison below shows they were
  // built again for 205.
  const u32 tint_150 = g_cell_tint[1];
  g_redraw.store(0);
  click(126);
  EXPECT_EQ(g_options, 0x0010 | 0x0100 | 0x0200 | 0x0800);
  EXPECT_EQ(g_maker_opts, 0x40000u);
  EXPECT_TRUE(menu_is_checked(107));
  EXPECT_TRUE(menu_is_checked(233));
  EXPECT_TRUE(menu_is_checked(201));
  EXPECT_TRUE(menu_is_checked(117));
  EXPECT_TRUE(menu_is_checked(79));
  EXPECT_EQ(g_highlight_intensity.load(), 205u);
  EXPECT_NE(g_cell_tint[1], tint_150) << "the colours follow the shade";
  EXPECT_EQ(g_logic_slider->GetValue(), 100);
  EXPECT_EQ(g_redraw.load(), 1u);
}

TEST_F(OptionCommandTest, DefaultViewsAndStyles) {
  // Starts with every bit set, so that each bit the defaults must clear is seen to change.
  g_view_flags = 0xFFFFFFFF;
  g_logic_opts = LOPT_TRUTHS | 0x0400;
  g_show_flags = 0xFF;
  g_perm_flags = 0xFF;
  click(127);
  EXPECT_EQ(g_logic_opts, LOPT_TRUTHS | 0x1000);
  EXPECT_EQ(g_view_flags & 0x840098Eu, 0u);
  EXPECT_TRUE(g_view_flags & 0x2000000);
  EXPECT_EQ(g_show_flags, 0xC0);
  // From 0xFF only 0x80 and 0x20 are cleared; in g_show_flags above, the low six bits go and 0xC0
  // stays.
  EXPECT_EQ(g_perm_flags, 0x5F);
  EXPECT_FALSE(menu_is_checked(84));
  EXPECT_TRUE(menu_is_checked(32));
  // Filled again, because the default views have just cleared some of these bits.
  g_view_flags = 0xFFFFFFFF;
  g_3d_flags_req.store(0x8);
  click(125);
  EXPECT_EQ(g_view_flags & (0x10u | 0x20 | 0x2000 | 0x8000 | 0x20000 | 0x800000 | 0x1000000 | 0x40000000 | 0x400), 0u);
  // Of the five bits in this mask only 0x100000 and 0x200 may remain.
  EXPECT_EQ(g_view_flags & 0x3C0200u, 0x100200u);
  EXPECT_EQ(g_3d_flags_req.load(), 0x4u);
  EXPECT_TRUE(menu_is_checked(145));
}

TEST_F(OptionCommandTest, TheInterfaceSwitchRebuildsTheBarAndKeepsTheCompactChoice) {
  // Starts without the compact layout, so that the way back to the full interface has to clear
  // both bits of 0x0801 that the simple one sets.
  g_options = 0;
  g_logic_opts = LOPT_TRUTHS | 0x0300;
  click(215, true);
  EXPECT_EQ(g_interface_level.load(), 0u);
  EXPECT_EQ(g_menu_bar->GetMenuCount(), 10u);
  EXPECT_EQ(g_options & 0x0801, 0x0801);
  // The simple interface also drops these two logic options, which the test set beforehand.
  EXPECT_EQ(g_logic_opts & 0x0300, 0u);
  EXPECT_EQ(g_engine_cmd.load(), CMD_ANALYSE);
  click(215, false);
  EXPECT_EQ(g_interface_level.load(), 2u);
  EXPECT_EQ(g_menu_bar->GetMenuCount(), 11u);
  EXPECT_EQ(g_options & 0x0801, 0) << "the layout was not compact before";
  EXPECT_TRUE(pump_until([&] {
    const std::string t = log_text();
    return t.find("Simple Interface\n") != std::string::npos && t.find("Full Interface\n") != std::string::npos;
  }));
}
