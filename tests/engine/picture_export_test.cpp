// The picture export of a fixed scene: the PNG picture and its thumbnail as
// libpng reads them back, the link line in the dump file, and the refusals
// and failures, each of which leaves the folder and the dump file as they
// were.
#include "engine/mouse.h"
#include "engine/picture_export.h"
#include "engine/picture_region.h"
#include "engine/raster/colours.h"
#include "engine/raster/fonts.h"
#include "model/puzzle_file.h"
#include "model/settings.h"
#include "platform/engine_lock.h"
#include "platform/window_services.h"
#include "tests/render/scene_frames.h"
#include "tests/support/png_reader.h"
#include "tests/support/recording_services.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr u32 OPT_THUMBNAIL = 0x0400;
constexpr u32 SETTINGS_FIXED_THUMB = 0x20000;

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class PictureExportTest : public ::testing::Test {
 protected:
  std::string home, folder;

  void SetUp() override {
    install_recording_services();
    set_recorded_answers(1, 0);
    clear_recorded_calls();
    ASSERT_EQ(load_fonts_from(KEMRA_HOME_DIR "/gfonts"), 0);
    g_export_active = 0;
    scenes::prepare(*scenes::find("xwing_flat"));
    g_options = OPT_THUMBNAIL;
    g_settings_flags = 0;
    g_image_background = 1;
    g_interface_level.store(2);
    g_export_no_confirm = 0;
    g_export_link_lines = 1;
    std::memset(g_image_region, 0, sizeof g_image_region);

    char tmpl[] = "/tmp/kemra_export_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    home = tmpl;
    folder = home + "/images";
    fs::create_directory(folder);
    std::snprintf(g_home_dir, sizeof g_home_dir, "%s", home.c_str());
    std::snprintf(g_image_dir, sizeof g_image_dir, "%s/", folder.c_str());
    dump_file_close();
    // The export runs as the main window runs it: holding the engine.
    engine_lock();
  }
  void TearDown() override {
    if (engine_lock_held()) engine_unlock();
    dump_file_close();
    fs::remove_all(home);
    uninstall_recording_services();
  }

  std::set<std::string> files() const {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
  }
  std::string dump() const { return read_text(home + "/kdump.txt"); }
  std::string png(const char* leaf) const { return folder + "/" + leaf; }

  // Nothing of a picture was written.
  void expect_nothing_written(const std::set<std::string>& before) {
    EXPECT_EQ(files(), before);
    EXPECT_EQ(dump(), "");
  }
};

// The frame region as R, G, B rows, as a PNG holds it.
std::vector<u8> frame_rgb(const i32 r[4]) {
  std::vector<u8> out;
  for (i32 y = r[1]; y < r[3]; ++y)
    for (i32 x = r[0]; x < r[2]; ++x) {
      const u8* p = g_frame + (static_cast<size_t>(y) * FRAME_W + x) * 3;
      out.insert(out.end(), {p[2], p[1], p[0]});
    }
  return out;
}

TEST_F(PictureExportTest, GridWithThumbnailAndLinkLine) {
  ASSERT_EQ(g_square_side, 505u);
  ASSERT_EQ(save_frame_region("p001", PLACE_GRID), EXPORT_WRITTEN);
  EXPECT_EQ(files(), (std::set<std::string>{"p001.png", "p001t.png"}));  // the BMP files are gone

  const png_read pic = read_png(png("p001.png"));
  ASSERT_TRUE(pic.ok);
  EXPECT_EQ(pic.width, 505u);
  EXPECT_EQ(pic.height, 505u);
  EXPECT_EQ(pic.bit_depth, 8);
  EXPECT_EQ(pic.colour_type, 2);  // RGB
  EXPECT_NEAR(pic.gamma, 0.45455, 1e-5);
  i32 r[4];
  picture_place_rect(PLACE_GRID, r);
  EXPECT_TRUE(pic.rgb == frame_rgb(r)) << "the picture is the frame region drawn for it";

  const png_read thumb = read_png(png("p001t.png"));
  ASSERT_TRUE(thumb.ok);
  EXPECT_EQ(thumb.width, 168u);
  EXPECT_EQ(thumb.height, 168u);
  // Its corner is plain: the mean of the 3 x 3 block the bottom-up grouping
  // gives it (505 rows: the top row of the picture is left out).
  for (int ch = 0; ch < 3; ++ch) {
    int sum = 0;
    for (int y = 1; y <= 3; ++y)
      for (int x = 0; x < 3; ++x) sum += pic.rgb[(static_cast<size_t>(y) * 505 + x) * 3 + ch];
    EXPECT_EQ(thumb.rgb[ch], sum / 9) << ch;
  }

  EXPECT_EQ(dump(), "[url=http://ROOT/p001.png][img]http://ROOT/p001t.png[/img][/url]\n");
  // The screen gets its own colours back and is drawn again.
  EXPECT_EQ(g_export_active, 0u);
  EXPECT_EQ(g_redraw.load(), 1u);
}

TEST_F(PictureExportTest, LinkLinesByOptions) {
  const std::string host = g_image_host;
  const std::string dir = g_image_dir;
  struct row {
    u32 options, interface_level, links;
    std::string dump;
    std::set<std::string> files;
  };
  const row rows[] = {
      {0, 2, 1, "[img]http://ROOT/q.png[/img]\n", {"q.png"}},
      {0, 3, 1, "[img]http://" + host + "/q.png[/img]\n", {"q.png"}},
      {OPT_THUMBNAIL, 3, 1, "[url=http://" + host + "/q.png][img]http://" + host + "/qt.png[/img][/url]\n",
       {"q.png", "qt.png"}},
      // Without link lines the dump file gets the paths of both pictures.
      {OPT_THUMBNAIL, 2, 0, dir + "q.png\n" + dir + "qt.png\n", {"q.png", "qt.png"}},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    for (const auto& f : files()) fs::remove(folder + "/" + f);
    dump_file_close();
    g_options = static_cast<u16>(rows[i].options);
    g_interface_level.store(rows[i].interface_level);
    g_export_link_lines = rows[i].links;
    ASSERT_EQ(save_frame_region("q", PLACE_BORDERED), EXPORT_WRITTEN) << i;
    EXPECT_EQ(files(), rows[i].files) << i;
    EXPECT_EQ(dump(), rows[i].dump) << i;
    EXPECT_EQ(read_png(png("q.png")).width, 513u) << i;
  }
}

TEST_F(PictureExportTest, RefusedNamesWriteNothing) {
  const std::string too_long(PICTURE_NAME_MAX + 1, 'a');
  const char* names[] = {"", "a/b", "a\\b", ".", "..", "../up", too_long.c_str()};
  const auto before = files();
  for (const char* name : names) {
    EXPECT_EQ(save_frame_region(name, PLACE_GRID), EXPORT_BAD_NAME) << name;
    EXPECT_EQ(export_image(name, g_frame, 10, 10, FRAME_W), 0) << name;
  }
  expect_nothing_written(before);
  EXPECT_FALSE(fs::exists(home + "/up.png"));
  // The longest name allowed is taken.
  const std::string longest(PICTURE_NAME_MAX, 'b');
  EXPECT_EQ(save_frame_region(longest.c_str(), PLACE_GRID), EXPORT_WRITTEN);
  EXPECT_TRUE(fs::exists(png((longest + ".png").c_str())));
}

TEST_F(PictureExportTest, FolderThatCannotTakeTheFilesWritesNothing) {
  const std::string plain_file = home + "/not_a_folder";
  std::ofstream(plain_file) << "x";
  for (const std::string& dir : {home + "/missing/", plain_file + "/"}) {
    std::snprintf(g_image_dir, sizeof g_image_dir, "%s", dir.c_str());
    clear_recorded_calls();
    EXPECT_EQ(save_frame_region("p001", PLACE_GRID), EXPORT_NO_FOLDER) << dir;
    EXPECT_TRUE(logged("Can't open output, check image directory setting\n")) << dir;
    EXPECT_FALSE(fs::exists(home + "/missing")) << dir;
  }
  EXPECT_EQ(read_text(plain_file), "x");
  EXPECT_EQ(dump(), "");
}

TEST_F(PictureExportTest, OverwriteIsAskedAndARefusalKeepsTheOldPicture) {
  std::ofstream(png("p001.png")) << "old picture";
  const auto before = files();
  set_recorded_answers(1, 0);
  EXPECT_EQ(save_frame_region("p001", PLACE_GRID), EXPORT_NOT_OVERWRITTEN);
  EXPECT_EQ(count_calls("confirm_overwrite " + png("p001.png")), 1);
  expect_nothing_written(before);
  EXPECT_EQ(read_text(png("p001.png")), "old picture");

  set_recorded_answers(1, 1);
  EXPECT_EQ(save_frame_region("p001", PLACE_GRID), EXPORT_WRITTEN);
  EXPECT_EQ(read_png(png("p001.png")).width, 505u);

  // Once accepted elsewhere, the question is not asked again.
  clear_recorded_calls();
  set_recorded_answers(1, 0);
  g_export_no_confirm = 1;
  EXPECT_EQ(save_frame_region("p001", PLACE_GRID), EXPORT_WRITTEN);
  EXPECT_EQ(count_calls("confirm_overwrite"), 0);
}

TEST_F(PictureExportTest, AFailedThumbnailConversionLeavesNoPicture) {
  // A folder where the thumbnail's PNG should go: its conversion fails.
  fs::create_directory(png("p001t.png"));
  const auto before = files();
  EXPECT_EQ(save_frame_region("p001", PLACE_GRID), EXPORT_PNG_FAILED);
  expect_nothing_written(before);
  EXPECT_EQ(g_export_active, 0u);
}

TEST_F(PictureExportTest, RegionsAreClippedAndEmptyOnesRefused) {
  const auto before = files();
  // No last region yet.
  EXPECT_EQ(save_frame_region("r", PLACE_LAST_REGION), EXPORT_EMPTY_REGION);
  // Marker points wholly outside the frame.
  g_marker_pts[0][0] = -500, g_marker_pts[0][1] = -400, g_marker_pts[1][0] = -10, g_marker_pts[1][1] = -20;
  EXPECT_EQ(save_frame_region("r", PLACE_MARKED), EXPORT_EMPTY_REGION);
  // Two pixels high: its thumbnail would be empty.
  g_marker_pts[0][0] = 100, g_marker_pts[0][1] = 100, g_marker_pts[1][0] = 200, g_marker_pts[1][1] = 102;
  EXPECT_EQ(save_frame_region("r", PLACE_MARKED), EXPORT_EMPTY_REGION);
  expect_nothing_written(before);

  // Corners given in any order, the far one beyond the frame's corner.
  clear_recorded_calls();
  g_marker_pts[0][0] = FRAME_W + 150, g_marker_pts[0][1] = FRAME_H + 90, g_marker_pts[1][0] = 1200,
  g_marker_pts[1][1] = 900;
  ASSERT_EQ(save_frame_region("r", PLACE_MARKED), EXPORT_WRITTEN);
  EXPECT_EQ(g_image_region[0], 1200);
  EXPECT_EQ(g_image_region[1], 900);
  EXPECT_EQ(g_image_region[2], FRAME_W);
  EXPECT_EQ(g_image_region[3], FRAME_H);
  EXPECT_EQ(count_calls("update_region_menu"), 1);
  png_read pic = read_png(png("r.png"));
  EXPECT_EQ(pic.width, 50u);
  EXPECT_EQ(pic.height, 50u);
  EXPECT_EQ(read_png(png("rt.png")).width, 16u);

  // The last region again, under another name.
  ASSERT_EQ(save_frame_region("s", PLACE_LAST_REGION), EXPORT_WRITTEN);
  EXPECT_EQ(read_png(png("s.png")).height, 50u);
  EXPECT_EQ(count_calls("update_region_menu"), 2);
}

TEST_F(PictureExportTest, FixedThumbnailSitsOnThePaper) {
  g_settings_flags = SETTINGS_FIXED_THUMB;
  g_image_background = 3;
  g_marker_pts[0][0] = 300, g_marker_pts[0][1] = 300, g_marker_pts[1][0] = 600, g_marker_pts[1][1] = 450;
  ASSERT_EQ(save_frame_region("f", PLACE_MARKED), EXPORT_WRITTEN);
  const png_read thumb = read_png(png("ft.png"));
  ASSERT_TRUE(thumb.ok);
  EXPECT_EQ(thumb.width, 168u);
  EXPECT_EQ(thumb.height, 168u);
  // 100 x 50 centred: the corner and the rows above it are paper 0xDEE3E8.
  EXPECT_EQ(thumb.rgb[0], 0xDE);
  EXPECT_EQ(thumb.rgb[1], 0xE3);
  EXPECT_EQ(thumb.rgb[2], 0xE8);
}

// The border around the grid shows the paper of the background choice; a
// choice outside 0..3 keeps the colour of the screen.
TEST_F(PictureExportTest, PaperByBackgroundChoice) {
  const u32 screen = g_frame_colour;
  const std::pair<i8, u32> rows[] = {{0, 0xECEAE0}, {1, 0xFFFFFC}, {2, 0xEFEFEC}, {3, 0xDEE3E8}, {7, screen}};
  for (const auto& [choice, paper] : rows) {
    g_image_background = choice;
    g_export_no_confirm = 1;
    ASSERT_EQ(save_frame_region("k", PLACE_BORDERED), EXPORT_WRITTEN);
    const png_read pic = read_png(png("k.png"));
    ASSERT_TRUE(pic.ok);
    EXPECT_EQ(pic.rgb[0], (paper >> 16) & 0xFF) << int(choice);
    EXPECT_EQ(pic.rgb[1], (paper >> 8) & 0xFF) << int(choice);
    EXPECT_EQ(pic.rgb[2], paper & 0xFF) << int(choice);
    EXPECT_EQ(g_frame_colour, screen) << int(choice);
  }
}

TEST_F(PictureExportTest, WithoutTheEngineHeldTheExportStopsItOrRefuses) {
  engine_unlock();
  // The recording services cannot stop an engine: refused, nothing written.
  const auto before = files();
  EXPECT_EQ(save_frame_region("p001", PLACE_GRID), EXPORT_ENGINE_BUSY);
  EXPECT_EQ(count_calls("engine_thread_ctl 3"), 1);
  EXPECT_EQ(count_calls("engine_thread_ctl 4"), 0);
  expect_nothing_written(before);
}

TEST_F(PictureExportTest, AnExportThatStopsTheEngineStartsItAgain) {
  engine_unlock();
  static std::vector<i32> ops;
  ops.clear();
  window_services t{};
  t.engine_thread_ctl = [](i32 op) -> i32 {
    ops.push_back(op);
    if (op == 3) engine_lock();
    if (op == 4) engine_unlock();
    return 0;
  };
  install_window_services(&t);
  EXPECT_EQ(save_frame_region("p001", PLACE_GRID), EXPORT_WRITTEN);
  EXPECT_EQ(ops, (std::vector<i32>{3, 4}));
  EXPECT_FALSE(engine_lock_held());
  EXPECT_TRUE(fs::exists(png("p001t.png")));
}

TEST(PictureLinkLine, BackslashesBecomeSlashes) {
  char line[200];
  picture_link_line(line, sizeof line, "a\\b", "p", 0);
  EXPECT_STREQ(line, "[img]http://a/b/p.png[/img]");
}

}  // namespace
