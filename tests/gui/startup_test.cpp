// The start-up checks of the home directory and the frame position.
#include "gui/main/app.h"
#include "gui/main/globals.h"
#include "gui/main/layout.h"
#include "model/settings.h"
#include "model/puzzle_file.h"
#include "platform/words.h"
#include "tests/gui/gui_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

TEST(FramePosition, KeptOnTheScreen) {
  struct {
    int x, y, want_x, want_y;
  } cases[] = {
      {-30, 5000, 0, 984}, {100, 200, 100, 200}, {1270, -1, 1240, 0}, {1240, 984, 1240, 984},
  };
  for (const auto& c : cases) {
    const frame_position p = clamp_frame_position(c.x, c.y, 1280, 1024);
    EXPECT_EQ(p.x, c.want_x);
    EXPECT_EQ(p.y, c.want_y);
  }
}

TEST(StartupMessages, TextsByCode) {
  EXPECT_STREQ(startup_messages[0], "Error:Can't find the Kemra home directory.");
  EXPECT_STREQ(startup_messages[2], "Error:Can't find the Kemra library directory, [<kemra_dir>\\library].");
  EXPECT_STREQ(startup_messages[5],
               "Error:Can't find the Kemra default puzzle file: [<kemra_dir>\\puzzle\\kemran.sud].");
}

TEST(CheckHome, FirstMissingItemGivesItsCode) {
  const kept_home_state kept;  // each check loads that home's settings
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
  struct {
    u32 leave_out;
    int code;
  } cases[] = {
      {0, -1},
      {HOME_NO_SETTINGS, 0},
      {HOME_NO_PUZZLE, 1},
      {HOME_NO_LIBRARY | HOME_NO_BITMAPS, 2},
      {HOME_NO_BITMAPS, 3},
      {HOME_NO_BITMAPS | HOME_NO_GFONTS, 3},
      {HOME_NO_GFONTS, 4},
      {HOME_NO_DEFAULT_FILE | HOME_NO_TEMPLATE, 5},
  };
  for (const auto& c : cases) {
    const std::string home = make_home(c.leave_out);
    EXPECT_EQ(check_home(home.c_str()), c.code) << "left out " << c.leave_out;
  }
  EXPECT_EQ(check_home("/nonexistent/kemra"), 0);
  EXPECT_EQ(check_home(""), 0);
  const std::string too_long(DIR_TEXT_SIZE, 'x');
  EXPECT_EQ(check_home(("/" + too_long).c_str()), 0);
  ASSERT_EQ(chdir(cwd), 0);
}

TEST(CheckHome, DefaultFileRebuiltFromItsTemplate) {
  const kept_home_state kept;  // each check loads that home's settings
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
  const std::string home = make_home(HOME_NO_DEFAULT_FILE);
  g_new_puzzle_file.store(0);
  EXPECT_EQ(check_home(home.c_str()), -1);
  EXPECT_EQ(g_new_puzzle_file.load(), 1u);
  EXPECT_GT(file_size(home + "/puzzle/kemran.sud"), 0);
  EXPECT_STREQ(g_home_dir, home.c_str());
  EXPECT_EQ(std::string(g_puzzle_dir), home + "/puzzle");
  EXPECT_EQ(std::string(g_library_dir), home + "/library");
  EXPECT_EQ(std::string(g_explorer_dir), home + "/puzzle");
  EXPECT_STREQ(g_puzzle_file_name, "kemran.sud");
  ASSERT_EQ(chdir(cwd), 0);
}

// A settings file that is there but cannot be used, with no backup: the
// start-up goes on with the default settings, says why once, and the exit
// writes a good settings file in its place. With no settings file at all
// the home-directory error stays.
TEST(CheckHome, UnusableSettingsFileStartsWithDefaults) {
  const kept_home_state kept_home;  // each check starts with the defaults: maker, options, paths
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
  const settings_record kept = g_settings;
  struct {
    const char* kind;
    const char* why;
  } cases[] = {{"short", "holds 500 bytes, not 808"},
               {"fifo", "is not a regular file"},
               {"folder", "is a folder, not a file"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string home = make_home(HOME_NO_SETTINGS);
    const std::string dfs = home + "/kemra.dfs";
    if (c.kind[0] == 's') {
      std::vector<u8> image(500, 0x5A);
      FILE* f = std::fopen(dfs.c_str(), "wb");
      ASSERT_NE(f, nullptr);
      ASSERT_EQ(std::fwrite(image.data(), 1, image.size(), f), image.size());
      std::fclose(f);
    } else if (c.kind[1] == 'i') {
      ASSERT_EQ(mkfifo(dfs.c_str(), 0644), 0);
    } else {
      ASSERT_EQ(mkdir(dfs.c_str(), 0755), 0);
    }
    g_settings.options = 0;
    ASSERT_EQ(check_home(home.c_str()), -1);
    EXPECT_EQ(g_options, 0x0110) << "the default option word";
    EXPECT_EQ(g_settings.main_x, 40);
    EXPECT_NE(std::strstr(settings_fault(), c.why), nullptr) << settings_fault();
    EXPECT_NE(std::strstr(settings_fault(), "default settings"), nullptr) << settings_fault();
    save_settings();
    if (c.kind[1] == 'o') {
      struct stat st;
      EXPECT_TRUE(stat(dfs.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) << "a folder is never replaced";
      continue;
    }
    EXPECT_EQ(file_size(dfs), static_cast<long>(SETTINGS_SIZE));
    ASSERT_EQ(load_settings(), 1);
    EXPECT_STREQ(settings_fault(), "");
  }
  EXPECT_EQ(check_home(make_home(HOME_NO_SETTINGS).c_str()), 0) << "no settings file at all";
  g_settings = kept;
  ASSERT_EQ(chdir(cwd), 0);
}

// A settings file of random bytes still opens the window on the screen, at
// its default place when the file is not one the program saved, and a
// stale scratch file beside the puzzle file is gone after the start-up check.
TEST(CheckHome, RandomSettingsAndStaleScratchFiles) {
  const kept_home_state kept;  // each check loads that home's settings
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
  const std::string home = make_home(0);
  for (u32 seed = 1; seed <= 300; ++seed) {
    std::vector<u8> image(SETTINGS_SIZE);
    u32 x = seed * 2654435761u;
    for (u8& b : image) b = static_cast<u8>((x = x * 1664525u + 1013904223u) >> 24);
    FILE* f = std::fopen((home + "/kemra.dfs").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(image.data(), 1, image.size(), f), image.size());
    std::fclose(f);
    const std::string stale = home + "/puzzle/kemran.sud.tmpQ1w2E3", foreign = home + "/puzzle/kemran.sud.tmp";
    for (const std::string& name : {stale, foreign}) std::fclose(std::fopen(name.c_str(), "wb"));
    ASSERT_EQ(check_home(home.c_str()), -1) << seed;
    EXPECT_EQ(g_settings.main_x, 40) << seed;
    EXPECT_EQ(g_settings.main_y, 40) << seed;
    const frame_position p = clamp_frame_position(g_settings.main_x, g_settings.main_y, 1280, 1024);
    EXPECT_EQ(p.x, 40);
    EXPECT_EQ(p.y, 40);
    EXPECT_EQ(layout_index(), 0) << seed << ": the default layout, not one squeezed at random";
    EXPECT_NE(access(stale.c_str(), F_OK), 0) << seed;
    EXPECT_EQ(access(foreign.c_str(), F_OK), 0) << seed;
  }
  ASSERT_EQ(chdir(cwd), 0);
}
