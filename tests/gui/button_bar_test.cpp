// The button bar: the generated pictures, the bar's tables and states, and
// bar clicks reaching the engine as their requests.
#include "gui/main/bitmaps.h"
#include "gui/main/button_bar.h"
#include "gui/main/globals.h"
#include "gui/main/main_frame.h"
#include "model/path_words.h"
#include "model/settings.h"
#include "model/status_table.h"
#include "model/undo.h"
#include "platform/engine_commands.h"
#include "platform/words.h"
#include "tests/gui/gui_support.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include <unistd.h>

#include <array>

#include <cstring>
#include <string>

namespace {

// Builds the main window in the built home directory, so the real
// pictures load.
class BarTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    g_engine_cmd.store(0);
    g_engine_cmd2.store(0);
    history_reset(1);  // no undo or redo yet, as after a load
  }
  void TearDown() override {
    g_engine_started.store(0);
    g_engine_cmd.store(0);
    g_engine_cmd2.store(0);
    g_button_modifiers = 0;
    MainWindowTest::TearDown();
  }
  in_home_dir home_;  // entered before SetUp, left after TearDown
};

BmpBut* bar(int p) { return g_buttons[BAR_FIRST + p]; }

// A click as the button sends it: the command event from the button, which
// travels up to the frame's table.
void click(int p, u32 modifiers = 0) {
  g_button_modifiers = modifiers;
  wxCommandEvent e(wxEVT_BUTTON, bar(p)->GetId());
  e.SetEventObject(bar(p));
  bar(p)->GetEventHandler()->ProcessEvent(e);
}

bool same_picture(const wxBitmap& a, const wxBitmap& b) {
  if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return false;
  const wxImage x = a.ConvertToImage(), y = b.ConvertToImage();
  return std::memcmp(x.GetData(), y.GetData(), static_cast<size_t>(x.GetWidth() * x.GetHeight() * 3)) == 0;
}

u32 digits_selected() { return (g_filter_mode.load() >> 6) & 0x1FF; }

}  // namespace

TEST_F(BarTest, EveryGeneratedPictureAndIconLoadsWithItsMask) {
  for (int i = 0; i < BITMAP_COUNT; ++i) {
    const wxBitmap& b = bar_bitmap(i);
    ASSERT_TRUE(b.IsOk()) << bitmap_files[i];
    EXPECT_NE(b.GetMask(), nullptr) << bitmap_files[i];
    // Transparent exactly where the file shows the key colour of its name.
    const wxImage shown = b.ConvertToImage();
    wxImage file;
    ASSERT_TRUE(file.LoadFile(bitmap_files[i], wxBITMAP_TYPE_BMP)) << bitmap_files[i];
    const bool dollar = std::strchr(bitmap_files[i], '$') != nullptr;
    const unsigned char key_r = dollar ? 64 : 192, key_g = dollar ? 128 : 192, key_b = 192;
    int keyed = 0, wrong = 0;
    for (int y = 0; y < file.GetHeight(); ++y) {
      for (int x = 0; x < file.GetWidth(); ++x) {
        const bool key = file.GetRed(x, y) == key_r && file.GetGreen(x, y) == key_g && file.GetBlue(x, y) == key_b;
        keyed += key;
        wrong += key != shown.IsTransparent(x, y);
      }
    }
    EXPECT_GT(keyed, 0) << bitmap_files[i];
    EXPECT_EQ(wrong, 0) << bitmap_files[i];
  }
  EXPECT_NE(custom_mode_cursor(), nullptr);
  for (const char* icon : {"m_mps", "m_dead2", "m_explor", "m_lib", "m_lib2", "mondrian", "mps", "explore2",
                           "table", "yield", "smile1", "smile6", "tree0", "tree3", "rtree0", "rtree4"}) {
    wxImage img;
    const std::string path = std::string("bitmaps/") + icon + ".ico";
    ASSERT_TRUE(img.LoadFile(path, wxBITMAP_TYPE_ICO)) << path;
    EXPECT_EQ(img.GetWidth(), 32) << path;
  }
}

TEST_F(BarTest, BarAndFilterButtonsStandWhereTheyShould) {
  const int xs[17] = {3, 27, 49, 72, 95, 118, 141, 164, 187, 210, 233, 263, 291, 315, 339, 363, 387};
  for (int p = 0; p < 17; ++p) {
    ASSERT_NE(bar(p), nullptr);
    EXPECT_EQ(bar(p)->GetPosition().x, xs[p]) << p;
    EXPECT_EQ(bar(p)->GetId(), static_cast<int>(g_bar_table[p].id));
  }
  EXPECT_EQ(bar(19)->GetToolTipText(), "Undo Last Move (Ctrl Z)");
  EXPECT_EQ(bar(14)->GetToolTipText(),
            "Draw Logic as Truths (strong constraints), Autofill links (weak constraints)");
  for (int k = 0; k < FILTER_BUTTONS; ++k) EXPECT_EQ(g_buttons[k]->GetPosition().x, 31 * k + 13);
  EXPECT_TRUE(bar(0)->GetHelpText().StartsWith("The currently selected filter icon"));
  EXPECT_TRUE(bar(5)->GetHelpText().Contains("the digit 5 for use"));
}

TEST_F(BarTest, DefaultMaskKeepsUndoAndRedoAsTheirStateFunctionsLeftThem) {
  set_button_enable_mask(0);
  for (int p = 0; p < BAR_BUTTONS; ++p) {
    if (p != UNDO_BUTTON && p != REDO_BUTTON) {
      EXPECT_TRUE(bar(p)->IsEnabled()) << p;
    }
  }
  EXPECT_FALSE(bar(UNDO_BUTTON)->IsEnabled());
  EXPECT_FALSE(bar(REDO_BUTTON)->IsEnabled());
  g_undo_enabled = 1;
  set_button_enable_mask(0);
  g_undo_enabled = 0;
  EXPECT_TRUE(bar(UNDO_BUTTON)->IsEnabled()) << "an available undo stays usable";
  EXPECT_FALSE(bar(REDO_BUTTON)->IsEnabled());
  set_button_enable_mask(0x1);
  EXPECT_TRUE(bar(0)->IsEnabled());
  EXPECT_FALSE(bar(1)->IsEnabled());
  gui_enable_buttons_by_mask(0x6);
  EXPECT_TRUE(bar(1)->IsEnabled() && bar(2)->IsEnabled());
  EXPECT_FALSE(bar(3)->IsEnabled());
  gui_disable_buttons_by_mask(0x1);
  EXPECT_FALSE(bar(0)->IsEnabled());
  EXPECT_TRUE(bar(1)->IsEnabled());
}

TEST_F(BarTest, ButtonStateRefusesBadPositionsAndPictures) {
  const wxBitmap before = bar(10)->GetBitmapLabel();
  const wxString tip = bar(10)->GetToolTipText();
  for (auto args : {std::array<int, 2>{10, 116}, {10, -1}, {-1, 57}, {23, 57}}) {
    gui_set_button_state(args[0], args[1], 2);
  }
  EXPECT_EQ(bar(10)->GetToolTipText(), tip);
  EXPECT_TRUE(same_picture(bar(10)->GetBitmapLabel(), before));
  gui_set_button_state(10, 57, 2);
  EXPECT_EQ(bar(10)->GetToolTipText(), "Show Candidates and Logic");
  EXPECT_TRUE(same_picture(bar(10)->GetBitmapLabel(), bar_bitmap(57)));
  gui_set_button_state(10, 56, 1);
  EXPECT_EQ(bar(10)->GetToolTipText(), "Hide Candidates and Logic ");
}

TEST_F(BarTest, MakerButtonFollowsTheLevel) {
  const u32 saved = g_maker_opts;
  struct { u32 level; const char* file; } cases[] = {
      {0, "bitmaps/game0$.bmp"}, {5, "bitmaps/game5$.bmp"}, {6, "bitmaps/game7$.bmp"}, {7, "bitmaps/game7$.bmp"},
      {9, "bitmaps/game9$.bmp"}, {12, "bitmaps/game0$.bmp"}, {20, "bitmaps/gamepp$.bmp"}};
  for (const auto& c : cases) {
    g_maker_opts = (saved & 0xFFFF0000u) | c.level;
    gui_update_maker_button();
    EXPECT_TRUE(same_picture(bar(MAKER_BUTTON)->GetBitmapLabel(), bar_bitmap(bitmap_index(c.file)))) << c.level;
  }
  g_maker_opts = saved;
}

TEST_F(BarTest, ModeButtonsShowTheModeAgainAfterARefresh) {
  const u32 saved = g_logic_opts;
  g_puzzle_loaded.store(0);
  g_logic_opts = (saved & ~(LOPT_CANDIDATES | LOPT_AUTO_LINKS | LOPT_COVER_GROUPS)) | LOPT_TRUTHS;
  update_mode_buttons();
  EXPECT_TRUE(same_picture(bar(15)->GetBitmapLabel(), bar_bitmap(g_bar_table[15].selected)));
  EXPECT_TRUE(same_picture(bar(14)->GetBitmapLabel(), bar_bitmap(g_bar_table[14].normal)));
  // A refresh on a (failed) load shows every normal picture; the same mode
  // word must still bring the mode back.
  gui_refresh_button_bitmaps(0);
  update_mode_buttons();
  EXPECT_TRUE(same_picture(bar(15)->GetBitmapLabel(), bar_bitmap(g_bar_table[15].selected)));
  g_logic_opts = saved;
}

TEST_F(BarTest, FilterButtonCyclesAndStartsAfreshAfterALoad) {
  const char* names[] = {"Hatch", "Hide", "Truth", "Cell"};
  for (int i = 0; i < 4; ++i) {
    click(0);
    EXPECT_EQ(g_filter_mode.load() & 7, static_cast<u32>((i + 1) % 4));
    EXPECT_STREQ(g_status_values[0], names[i]);
    EXPECT_EQ(g_status_value_labels[0]->GetLabel(), names[i]);
  }
  click(0);
  click(0);  // Hide
  gui_refresh_button_bitmaps(0);  // a puzzle was loaded
  click(0);
  EXPECT_EQ(g_filter_mode.load() & 7, 1u) << "the cycle starts again from Cell";
  EXPECT_EQ(bar(0)->GetToolTipText(), g_filter_table[1].tip);
}

TEST_F(BarTest, DigitSelectorPlainAndCtrlClicks) {
  click(2, 4);
  click(7, 4);
  EXPECT_EQ(digits_selected(), (1u << 1) | (1u << 6));
  click(5);
  EXPECT_EQ(digits_selected(), 1u << 4) << "a plain click leaves only 5";
  EXPECT_EQ(g_filter_digit, 5u);
  click(5);
  EXPECT_EQ(digits_selected(), 0u) << "a second plain click clears it";
  EXPECT_EQ(g_filter_digit, 0u);
  click(3, 4);
  EXPECT_EQ(digits_selected(), 1u << 2);
  EXPECT_EQ(g_redraw.load(), 1u);
  EXPECT_EQ(g_digit_filter.load(), g_filter_mode.load()) << "the puzzle keeps the filter word";
}

TEST_F(BarTest, BarClicksReachTheEngineAsTheirRequests) {
  g_engine_started.store(1);
  g_stop_search.store(1);
  click(MAKER_BUTTON);
  EXPECT_EQ(g_engine_cmd2.load(), CMD2_MAKE_PUZZLE) << "Make a New Puzzle";
  g_engine_cmd2.store(0);
  const u32 saved = g_logic_opts;
  g_logic_opts = (saved & ~LOPT_EDIT_MODES) | LOPT_CANDIDATES;
  click(15);  // T mode through the option commands
  EXPECT_TRUE(g_logic_opts & LOPT_TRUTHS);
  EXPECT_FALSE(g_logic_opts & LOPT_AUTO_LINKS);
  g_logic_opts = saved;
}

// A real pointer click under the X server: the button records the
// modifier keys of the press and the click reaches the frame.
TEST_F(BarTest, SimulatedClickSelectsADigit) {
  x_input_lock lock;
  g_main_frame->Show(true);
  g_main_frame->Raise();
  ASSERT_TRUE(pump_until([] { return bar(4)->IsShownOnScreen(); }));
  // The lock keeps other tests' windows off the display; once the button
  // sees the pointer, one click lands on it (a second would clear the digit).
  const wxSize size = bar(4)->GetClientSize();
  ASSERT_TRUE(move_pointer_onto(bar(4), wxPoint(size.x / 2, size.y / 2)));
  wxUIActionSimulator sim;
  sim.MouseClick();
  EXPECT_TRUE(pump_until([] { return digits_selected() == (1u << 3); })) << digits_selected();
}
