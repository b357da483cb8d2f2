// The settings file, the method-order file and the dump file.
#include "tests/files/file_fixture.h"

#include "model/le_bytes.h"

#include <cstring>

namespace {

bytes settings_image(u16 options) {
  bytes image(SETTINGS_SIZE, 0);
  put_u16(image.data() + SR_OPTIONS, options);
  std::strcpy(reinterpret_cast<char*>(image.data() + SR_IMAGE_DIR), "./shots/");
  return image;
}

class SettingsTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    g_settings = settings_record{};
    std::strcpy(g_image_dir, "./images/");
  }
};

TEST_F(SettingsTest, FallsBackToTheBackupSettingsWhenTheMainFileIsMissingOrShort) {
  EXPECT_EQ(load_settings(), 0);
  write_bytes(path("kemrabak.dfs"), settings_image(0x10));
  ASSERT_EQ(load_settings(), 1);
  EXPECT_EQ(g_options, 0x10);

  bytes short_main = settings_image(0x20);
  short_main.resize(807);
  write_bytes(path("kemra.dfs"), short_main);
  ASSERT_EQ(load_settings(), 1);
  EXPECT_EQ(g_options, 0x10) << "a short file counts as missing";

  save_settings();
  EXPECT_EQ(read_bytes(path("kemra.dfs")).size(), 808u);
  EXPECT_EQ(read_bytes(path("kemrabak.dfs")), settings_image(0x10)) << "the backup is only read";
  write_bytes(path("kemra.dfs"), settings_image(0x20));
  ASSERT_EQ(load_settings(), 1);
  EXPECT_EQ(g_options, 0x20);
}

TEST_F(SettingsTest, ImageFolderWithoutTerminatorKeepsTheDefault) {
  bytes image = settings_image(0);
  std::memset(image.data() + SR_IMAGE_DIR, 'a', SETTINGS_TEXT_SIZE);
  std::memset(image.data() + SR_BROWSER, 'b', SETTINGS_TEXT_SIZE);
  write_bytes(path("kemra.dfs"), image);
  ASSERT_EQ(load_settings(), 1);
  EXPECT_STREQ(g_image_dir, "./images/");
  EXPECT_EQ(std::strlen(g_settings.browser), 199u);

  put_text(image.data() + SR_IMAGE_DIR, SETTINGS_TEXT_SIZE, ".\\my pictures\\");
  write_bytes(path("kemra.dfs"), image);
  ASSERT_EQ(load_settings(), 1);
  EXPECT_STREQ(g_image_dir, "./my pictures/");
}

TEST_F(SettingsTest, SavedRecordCarriesTheConstantAndClearedTail) {
  bytes image(SETTINGS_SIZE, 0xEE);
  write_bytes(path("kemra.dfs"), image);
  ASSERT_EQ(load_settings(), 1);
  save_settings();
  bytes saved = read_bytes(path("kemra.dfs"));
  ASSERT_EQ(saved.size(), 808u);
  EXPECT_EQ(get_u32(saved.data() + 208), 0xC43A53E6u);
  EXPECT_EQ(bytes(saved.begin() + 768, saved.end()), bytes(40, 0));
  EXPECT_EQ(saved[500], 0xEE) << "reserved bytes travel unchanged";
}

TEST_F(SettingsTest, LoadRulesBringWordsIntoRange) {
  bytes image = settings_image(0xFFFF);
  put_u16(image.data() + SR_IMAGE_INDEX, 12000);
  put_u16(image.data() + SR_SOLVER_FLAGS, 0x0F00);
  put_u16(image.data() + SR_SOLVER_FLAGS2, 0x00F7);
  image[SR_LINK_WIDTH] = 0;
  image[SR_FORWARD_WIDTH] = 0xFF;
  put_i16(image.data() + SR_PERMS_MAX, -5);
  put_i16(image.data() + SR_PERMS_MIN, 0);
  write_bytes(path("kemra.dfs"), image);
  ASSERT_EQ(load_settings(), 1);
  EXPECT_EQ(g_options, 0xFFFF & ~0x4042);
  EXPECT_EQ(g_image_index, 0);
  EXPECT_EQ(g_settings.solver_flags, 0x0F01);
  EXPECT_EQ(g_settings.solver_flags2, 0x0000) << "solver type cleared, truth-type choice 7 out of range";
  EXPECT_EQ(g_settings.solver_link_width, 1);
  EXPECT_EQ(g_settings.solver_forward_width, 1);
  EXPECT_EQ(g_settings.solver_perms_max, 1);
  EXPECT_EQ(g_settings.solver_perms_min, 1);
}

TEST_F(SettingsTest, MissingOrBrokenMethodOrderGivesTheDefaultOrder) {
  write_bytes(path("kemra.dfs"), settings_image(0));
  ASSERT_EQ(load_settings(), 1);
  for (const u16* table : {g_method_default, g_method_order, g_method_user1, g_method_user2}) {
    EXPECT_EQ(table[3], 193);
    EXPECT_EQ(table[255], 1 + 64 * 255);
  }

  bytes methods(METHOD_FILE_SIZE, 0);
  for (u32 t = 0; t < 4; ++t)
    for (u32 i = 0; i < 256; ++i) put_u16(methods.data() + 8 + (t * 256 + i) * 2, (255 - i) << 6 | 2);
  put_u16(methods.data() + 8 + (2 * 256 + 9) * 2, 300 << 6);  // a row beyond the table
  write_bytes(path("klogic.set"), methods);
  ASSERT_EQ(load_settings(), 1);
  EXPECT_EQ(g_method_order[0], 255 << 6 | 2);
  EXPECT_EQ(g_method_user2[0], 255 << 6 | 2);
  EXPECT_EQ(g_method_user1[3], 193) << "a table with a bad row gets the default";

  methods.resize(2000);
  write_bytes(path("klogic.set"), methods);
  ASSERT_EQ(load_settings(), 1);
  EXPECT_EQ(g_method_order[3], 193) << "a short file counts as missing";
}

TEST_F(SettingsTest, DumpsAppendWithinARunAndStartAnewInTheNext) {
  write_bytes(path("kdump.txt"), bytes{'o', 'l', 'd'});
  dump_file_close();
  write_dump("first", 1);
  write_dump("second", 0);
  write_dump(" part", 1);
  std::string text(reinterpret_cast<const char*>(read_bytes(path("kdump.txt")).data()),
                   read_bytes(path("kdump.txt")).size());
  EXPECT_EQ(text, "first\nsecond part\n");
  dump_file_close();
  write_dump("next run", 1);
  bytes next = read_bytes(path("kdump.txt"));
  EXPECT_EQ(std::string(next.begin(), next.end()), "next run\n");
  dump_file_close();

  std::strcpy(g_home_dir, "/nonexistent-kemra-folder");
  write_dump("lost", 1);
  write_dump("lost too", 1);
  EXPECT_EQ(logged_with_style(LOG_FAULT), std::vector<std::string>{"Can't open dumpfile\n"});
  dump_file_close();
}

}  // namespace
