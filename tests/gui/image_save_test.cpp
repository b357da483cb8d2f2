// Saving grid pictures from the main window (the proposed name, the index
// that counts only saved pictures), the image folder and index dialogs, the
// colour words and commands, the bad-list question and leaving the
// cover-group view.
#include "engine/raster/colours.h"
#include "engine/raster/fonts.h"
#include "engine/view_state.h"
#include "gui/main/frame_colours.h"
#include "gui/main/globals.h"
#include "gui/main/grid_panel.h"
#include "gui/main/image_save.h"
#include "gui/main/main_frame.h"
#include "gui/main/menu_bar.h"
#include "gui/main/menu_state.h"
#include "gui/main/small_dialogs.h"
#include "model/path_words.h"
#include "model/puzzle_file.h"
#include "model/settings.h"
#include "platform/engine_commands.h"
#include "platform/words.h"
#include "tests/gui/gui_support.h"
#include "tests/gui/menu_dialog_hook.h"

#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Checks picture saving, the image settings, the colour words, the bad-list question and the
// cover-group commands, by calling the functions directly or by sending menu events. The name
// table needs no window; the other tests share a fixture that builds one, aims the image folder at
// a fresh directory and sets a one-line list with a known name and index. Dialogs take their
// answers from a dialog_answers object filled beforehand, and results are read from global words,
// menu items and the files on disk.
void send(int id) {
  wxCommandEvent e(wxEVT_MENU, id);
  e.SetEventObject(g_main_frame);
  g_main_frame->ProcessWindowEvent(e);
}

// The name gives four characters, with blanks and both slashes turned into underscores and short
// names filled up with them; the index follows with at least three digits. So "a/b\cd" with 3
// becomes "a_b_" and "003", while 1234 keeps its four digits.
TEST(ImageNameProposal, FourCharactersAndTheIndex) {
  struct row {
    const char* name;
    u32 index;
    const char* want;
  } rows[] = {
      {"Easy 17", 5, "Easy005"}, {"AB", 12, "AB__012"},     {"Hard", 1234, "Hard1234"},
      {"", 0, "____000"},        {nullptr, 7, "____007"},  // the new-case line has no name
      {"a/b\\cd", 3, "a_b_003"}, {"x y", 99, "x_y_099"},
  };
  for (const row& r : rows) EXPECT_EQ(image_name_proposal(r.name, r.index), r.want) << (r.name ? r.name : "null");
}

class ImageSaveTest : public MainWindowTest {
 protected:
  std::string home;
  char kept_dir[SETTINGS_TEXT_SIZE];
  u16 kept_index;
  i32 kept_sel, kept_npuzzles;
  // The pointer is kept, not the text: set-up puts a string literal in the list's first slot, and
  // tear-down puts the old pointer back.
  const char* kept_name;

  void SetUp() override {
    MainWindowTest::SetUp();
    home = make_temp_dir("image_save");
    fs::create_directory(home + "/images");
    // The old values are taken after the base set-up has built the window and before the test's
    // own are written over them.
    std::memcpy(kept_dir, g_image_dir, sizeof kept_dir);
    kept_index = g_image_index;
    kept_sel = g_list_sel;
    kept_npuzzles = g_npuzzles;
    kept_name = g_puzzle_names[0];
    std::snprintf(g_image_dir, sizeof g_image_dir, "%s/images/", home.c_str());
    std::snprintf(g_home_dir, sizeof g_home_dir, "%s", home.c_str());
    dump_file_close();
    ASSERT_EQ(load_fonts_from(KEMRA_HOME_DIR "/gfonts"), 0);
    g_grid_unit.store(14);
    setup_view_geometry();
    g_options = 0;
    g_image_index = 5;
    g_puzzle_names[0] = "Easy 17";
    g_npuzzles = 1;
    g_list_sel = 0;
  }
  void TearDown() override {
    std::memcpy(g_image_dir, kept_dir, sizeof kept_dir);
    g_image_index = kept_index;
    g_list_sel = kept_sel;
    g_npuzzles = kept_npuzzles;
    g_puzzle_names[0] = kept_name;
    // The cover-group test leaves its view bit here and a request in the engine word below; both
    // are cleared so that a later test does not start with them.
    g_logic_opts = LOPT_TRUTHS;
    g_engine_cmd2.store(0);
    dump_file_close();
    MainWindowTest::TearDown();
  }
  bool picture(const char* name) const { return fs::exists(home + "/images/" + name + ".png"); }
};

TEST_F(ImageSaveTest, TheIndexCountsOnlySavedPictures) {
  // A box with no answer waiting counts as cancelled. The list of shown boxes grows through the
  // whole test, so a later check looks at its last entry.
  dialog_answers answers;
  // Cancelled: nothing saved, the index stays.
  save_grid_image(g_main_frame, 2);
  ASSERT_EQ(answers.shown.size(), 1u);
  EXPECT_EQ(answers.shown[0].value, "Easy005");
  EXPECT_EQ(g_image_index, 5);

  // The proposal taken as it is.
  answers.answer(wxID_OK);
  save_grid_image(g_main_frame, 2);
  EXPECT_TRUE(picture("Easy005"));
  EXPECT_EQ(g_image_index, 6);

  // A refused name saves nothing.
  for (const char* bad : {"..", "a/b", ""}) {
    answers.type(bad);
    save_grid_image(g_main_frame, 3);
    EXPECT_EQ(g_image_index, 6) << bad;
  }
  // An existing picture kept at the overwrite question: nothing counted.
  answers.type("Easy005");
  // Two boxes come up, so two answers wait in order: the name, then Cancel for the overwrite
  // question. That question needs the picture saved further up.
  answers.answer(wxID_CANCEL);
  save_grid_image(g_main_frame, 2);
  EXPECT_EQ(answers.shown.back().caption, "Overwrite Current file?");
  EXPECT_EQ(g_image_index, 6);
  // No last region yet: nothing to save.
  answers.type("region");
  save_grid_image(g_main_frame, 4);
  EXPECT_FALSE(picture("region"));
  EXPECT_EQ(g_image_index, 6);

  EXPECT_EQ(fs::directory_iterator(home + "/images")->path().filename(), "Easy005.png");
}

TEST_F(ImageSaveTest, ImageFolderAndIndexDialogs) {
  dialog_answers answers;
  const std::string before = g_image_dir;
  send(199);  // cancelled
  send(200);
  EXPECT_EQ(answers.shown.size(), 2u);
  EXPECT_EQ(g_image_dir, before);
  EXPECT_EQ(g_image_index, 5);

  // A path of the full buffer size leaves no room for the ending zero and is refused, with the old
  // folder kept; one character less fits.
  EXPECT_FALSE(set_image_dir(std::string(SETTINGS_TEXT_SIZE, 'd').c_str()));
  EXPECT_EQ(g_image_dir, before);
  EXPECT_TRUE(set_image_dir("C:\\pictures\\kemra"));
  EXPECT_STREQ(g_image_dir, "C:/pictures/kemra");
  EXPECT_TRUE(set_image_dir(std::string(SETTINGS_TEXT_SIZE - 1, 'e').c_str()));

  // A negative number is not taken and the index stays 5; 0 and 9999 both are.
  take_image_index(-1);
  EXPECT_EQ(g_image_index, 5);
  take_image_index(9999);
  EXPECT_EQ(g_image_index, 9999);
  take_image_index(0);
  EXPECT_EQ(g_image_index, 0);
}

// The frame word is red, green, blue with the low two bits of blue cleared: 31 (0x1F) becomes
// 0x1C. The shade takes 8 from each channel of that word and stops at zero, so red 5 gives 0. The
// ref word holds the uncut channels in the order blue, green, red.
TEST_F(ImageSaveTest, BackgroundColourWords) {
  struct row {
    unsigned char r, g, b;
    u32 frame, shade, ref;
  } rows[] = {
      {10, 20, 31, 0x0A141C, 0x020C14, 0x1F140A},
      {5, 200, 3, 0x05C800, 0x00C000, 0x03C805},
      {255, 255, 255, 0xFFFFFC, 0xF7F7F4, 0xFFFFFF},
  };
  for (const row& r : rows) {
    g_redraw.store(0);
    set_background_colour(wxColour(r.r, r.g, r.b), 0);
    EXPECT_EQ(g_frame_colour, r.frame);
    EXPECT_EQ(g_frame_colour_shade, r.shade);
    EXPECT_EQ(g_frame_colour_ref, r.ref);
    EXPECT_EQ(g_redraw.load(), 0u);
  }
  // Unlike the bare setter above, which left the redraw word at 0, a chosen colour also asks for a
  // redraw and reaches the panel and labels.
  take_chosen_colour(128, wxColour(10, 20, 31));
  EXPECT_EQ(g_frame_colour, 0x0A141Cu);
  EXPECT_EQ(g_redraw.load(), 1u);
  EXPECT_EQ(g_grid_panel->GetBackgroundColour(), wxColour(10, 20, 31));
  EXPECT_EQ(g_status_name_labels[0]->GetBackgroundColour(), wxColour(10, 20, 31));
  EXPECT_EQ(g_box_colour_a, 0x0A141Cu);  // the scheme followed
  // The menu titles and status texts stay readable on the new colour.
  EXPECT_NE(g_menu_bar->GetForegroundColour(), wxColour(10, 20, 31));
  EXPECT_NE(g_status_bar->GetForegroundColour(), wxColour(10, 20, 31));
}

TEST_F(ImageSaveTest, BoardAndShadowColoursGoToTheSettingsToo) {
  const u32 frame = g_frame_colour;
  const u32 shade = g_highlight_intensity.load();
  // The shadow becomes a grey of the channels' mean: (255 + 0 + 1) / 3 is 85, or 0x55, in all
  // three.
  take_chosen_colour(131, wxColour(255, 0, 1));
  EXPECT_EQ(g_shadow_colour, 0x555555u);
  EXPECT_EQ(g_shade_colour, 0x555555u);
  // The board colour is stored uncut: blue stays 3, where the frame word would make it 0.
  take_chosen_colour(130, wxColour(1, 2, 3));
  EXPECT_EQ(g_custom_grid_colour, 0x010203u);
  EXPECT_EQ(g_base_colour, 0x010203u);
  EXPECT_EQ(g_frame_colour, frame);
  EXPECT_EQ(g_highlight_intensity.load(), shade);

  // A cancelled colour dialog changes nothing.
  dialog_answers answers;
  send(130);
  EXPECT_EQ(answers.shown.size(), 1u);
  EXPECT_EQ(g_custom_grid_colour, 0x010203u);
}

TEST_F(ImageSaveTest, BadListQuestion) {
  dialog_answers answers;
  // One OK is queued for two calls: the first uses it up and returns 0 for going on, the second
  // finds none and returns 1.
  answers.answer(wxID_OK);
  EXPECT_EQ(gui_confirm_bad_list(3), 0);
  EXPECT_EQ(gui_confirm_bad_list(3), 1);  // cancelled
  ASSERT_EQ(answers.shown.size(), 2u);
  EXPECT_EQ(answers.shown[0].caption, "Confirm");
  EXPECT_EQ(answers.shown[0].message, "List has 3 bad sets or links.\n This list may not belong to this grid, continue?");
}

TEST_F(ImageSaveTest, LeavingTheCoverGroupView) {
  // The items start opposite to what leaving the view gives them, so a change made by the call
  // shows.
  const int mode_items[] = {59, 60, 61, 62};
  for (int id : mode_items) menu_enable(id, false);
  enable_cover_edit_items(true);

  // Outside the view: no request, nothing enabled.
  g_logic_opts = LOPT_TRUTHS | LOPT_AUTO_LINKS;
  g_engine_cmd2.store(0);
  gui_set_cover_edit_flags(CMD2_FILL_GROUP);
  EXPECT_EQ(g_engine_cmd2.load(), 0u);
  EXPECT_EQ(g_logic_opts, LOPT_TRUTHS | LOPT_AUTO_LINKS);
  for (int id : mode_items) EXPECT_FALSE(menu_is_enabled(id)) << id;

  for (u32 request : {CMD2_FILL_GROUP, CMD2_TRUTH_MODE, CMD2_FILL_ALL}) {
    // Set again on each pass, because the call clears the auto-links bit and disables the edit
    // items. The cover-group bit is still set after it.
    g_logic_opts = LOPT_COVER_GROUPS | LOPT_AUTO_LINKS;
    enable_cover_edit_items(true);
    gui_set_cover_edit_flags(request);
    EXPECT_EQ(g_engine_cmd2.load(), request);
    EXPECT_EQ(g_logic_opts, LOPT_COVER_GROUPS);
    for (int id : mode_items) EXPECT_TRUE(menu_is_enabled(id)) << id;
    for (int id : {28, 29, 30}) EXPECT_FALSE(menu_is_enabled(id)) << id;
  }
}

}  // namespace
