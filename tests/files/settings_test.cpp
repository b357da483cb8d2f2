// The settings file, the method-order file and the dump file.
#include "tests/files/file_fixture.h"

#include "model/le_bytes.h"

#include <cstring>
#include <functional>
#include <random>

namespace {

// A settings file as the program saves it: with the constant at 208.
bytes settings_image(u16 options) {
  // Bytes not set here stay zero, which is not a legal value for every field: a load still has to
  // raise the link widths and the permutation limits to 1.
  bytes image(SETTINGS_SIZE, 0);
  put_u32(image.data() + SR_CONSTANT, SETTINGS_CONSTANT);
  put_u16(image.data() + SR_OPTIONS, options);
  std::strcpy(reinterpret_cast<char*>(image.data() + SR_IMAGE_DIR), "./shots/");
  return image;
}

// The settings are globals that outlive a test, so each test starts from a zeroed record and a
// known image folder. The folder text matters, as one test expects a refused folder to leave it in
// place.
class SettingsTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    g_settings = settings_record{};
    std::strcpy(g_image_dir, "./images/");
  }
};

TEST_F(SettingsTest, FallsBackToTheBackupSettingsWhenTheMainFileIsMissingOrShort) {
  // With neither settings file present the load returns 0; one readable file, main or backup, is
  // enough for 1.
  EXPECT_EQ(load_settings(), 0);
  write_bytes(path("kemrabak.dfs"), settings_image(0x10));
  ASSERT_EQ(load_settings(), 1);
  EXPECT_EQ(g_options, 0x10);

  // One byte under the 808 of a full record. Its options differ from the backup's, so the value of
  // g_options tells which file was used.
  bytes short_main = settings_image(0x20);
  short_main.resize(807);
  write_bytes(path("kemra.dfs"), short_main);
  ASSERT_EQ(load_settings(), 1);
  EXPECT_EQ(g_options, 0x10) << "a short file counts as missing";

  save_settings();
  EXPECT_EQ(read_bytes(path("kemra.dfs")).size(), 808u);
  EXPECT_EQ(read_bytes(path("kemrabak.dfs")), settings_image(0x10)) << "the backup is only read";
  // With both files complete the main one wins, so the options change from 0x10 to 0x20.
  write_bytes(path("kemra.dfs"), settings_image(0x20));
  ASSERT_EQ(load_settings(), 1);
  EXPECT_EQ(g_options, 0x20);
}

TEST_F(SettingsTest, ImageFolderWithoutTerminatorKeepsTheDefault) {
  bytes image = settings_image(0);
  // Both texts fill their field with no terminator, and the load treats them differently: the
  // image folder is refused as a whole, while the browser text is kept and cut to 199 characters.
  std::memset(image.data() + SR_IMAGE_DIR, 'a', SETTINGS_TEXT_SIZE);
  std::memset(image.data() + SR_BROWSER, 'b', SETTINGS_TEXT_SIZE);
  write_bytes(path("kemra.dfs"), image);
  ASSERT_EQ(load_settings(), 1);
  EXPECT_STREQ(g_image_dir, "./images/");
  EXPECT_EQ(std::strlen(g_settings.browser), 199u);

  // Backslashes in a stored folder become forward slashes on load; the space is kept.
  put_text(image.data() + SR_IMAGE_DIR, SETTINGS_TEXT_SIZE, ".\\my pictures\\");
  write_bytes(path("kemra.dfs"), image);
  ASSERT_EQ(load_settings(), 1);
  EXPECT_STREQ(g_image_dir, "./my pictures/");
}

TEST_F(SettingsTest, SavedRecordCarriesTheConstantAndClearedTail) {
  // A fill of 0xEE makes each kind of byte recognisable after the save: the constant is written
  // afresh, the tail from SR_CLEARED becomes zero, and byte 500 comes back as it was read.
  bytes image(SETTINGS_SIZE, 0xEE);
  write_bytes(path("kemra.dfs"), image);
  ASSERT_EQ(load_settings(), 1);
  save_settings();
  bytes saved = read_bytes(path("kemra.dfs"));
  ASSERT_EQ(saved.size(), 808u);
  EXPECT_EQ(get_u32(saved.data() + SR_CONSTANT), SETTINGS_CONSTANT);
  EXPECT_EQ(bytes(saved.begin() + SR_CLEARED, saved.end()), bytes(SETTINGS_SIZE - SR_CLEARED, 0));
  EXPECT_EQ(saved[500], 0xEE) << "reserved bytes travel unchanged";
}

TEST_F(SettingsTest, LoadRulesBringWordsIntoRange) {
  // The image carries the constant, so its options are taken from the file and lose just the bits
  // of 0x4042: 0xFFFF becomes 0xBFBD.
  bytes image = settings_image(0xFFFF);
  // An index above 9999 goes back to 0; it is not clamped to 9999.
  put_u16(image.data() + SR_IMAGE_INDEX, 12000);
  put_u16(image.data() + SR_SOLVER_FLAGS, 0x0F00);
  put_u16(image.data() + SR_SOLVER_FLAGS2, 0x00F7);
  image[SR_LINK_WIDTH] = 0;
  // Widths are signed bytes, so 0xFF reads as -1 and is raised to 1, just as the 0 above is.
  image[SR_FORWARD_WIDTH] = 0xFF;
  put_i16(image.data() + SR_PERMS_MAX, -5);
  put_i16(image.data() + SR_PERMS_MIN, 0);
  write_bytes(path("kemra.dfs"), image);
  ASSERT_EQ(load_settings(), 1);
  EXPECT_EQ(g_options, 0xFFFF & ~0x4042);
  EXPECT_EQ(g_image_index, 0);
  EXPECT_EQ(g_settings.solver_flags, SF_HOUSES | SF_AUTO);
  EXPECT_EQ(g_settings.solver_flags2, 0x0000) << "solver type cleared, truth-type choice 7 out of range";
  EXPECT_EQ(g_settings.solver_link_width, 1);
  EXPECT_EQ(g_settings.solver_forward_width, 1);
  EXPECT_EQ(g_settings.solver_perms_max, 1);
  EXPECT_EQ(g_settings.solver_perms_min, 1);
}

// Every field the program interprets is within the range it can use.
void expect_usable_settings(const std::string& where) {
  // The checks are EXPECTs, so one bad record reports each field that is out of range, and the
  // text in where tells which input caused it.
  const settings_record& r = g_settings;
  EXPECT_LE(r.image_index, 9999) << where;
  EXPECT_EQ(r.options & 0x4042, 0) << where;
  EXPECT_LE(g_base_colour, 0xFFFFFFu) << where;
  EXPECT_LE(g_shade_colour, 0xFFFFFFu) << where;
  EXPECT_LT(std::strlen(g_image_dir), SETTINGS_TEXT_SIZE) << where;
  // strnlen stops at the end of the field, where strlen would run past it if the load had left the
  // text without a terminator.
  EXPECT_LT(strnlen(r.browser, SETTINGS_TEXT_SIZE), SETTINGS_TEXT_SIZE) << where;
  // The low half is a number from 0 to 20; above it just bits 16 to 18 may be set.
  EXPECT_LE(g_maker_opts & 0xFFFF, 20u) << where;
  EXPECT_EQ(g_maker_opts & ~0x7FFFFu, 0u) << where;
  EXPECT_EQ(r.settings_flags & ~0x60000u, 0u) << where;
  // Bit 0 must be set and bit 15 clear, whatever the file held.
  EXPECT_EQ(r.solver_flags & 0x8001, 0x0001) << where;
  EXPECT_LE(r.solver_flags2, 0x0003) << where << ": solver type cleared, truth-type choice 0..3";
  EXPECT_GE(r.solver_truths_max, 0) << where;
  EXPECT_LE(r.solver_truths_max, 40) << where;
  EXPECT_GE(r.solver_truths_min, 0) << where;
  EXPECT_LE(r.solver_truths_min, 39) << where;
  EXPECT_GE(r.image_background, 0) << where;
  EXPECT_LE(r.image_background, 3) << where;
  for (i8 w : {r.solver_link_width, r.solver_forward_width}) {
    EXPECT_GE(w, 1) << where;
    EXPECT_LE(w, 5) << where;
  }
  EXPECT_GE(r.solver_perms_max, 1) << where;
  EXPECT_LE(r.solver_perms_max, 500) << where;
  EXPECT_GE(r.solver_perms_min, 1) << where;
  EXPECT_LE(r.solver_perms_min, 50) << where;
  for (u16 w : r.solver_opt_words) EXPECT_EQ(w & ~SF_OPTION_BITS, 0) << where;
  for (i16 p : {r.main_x, r.main_y, r.solver_win_x, r.solver_win_y}) EXPECT_GE(p, 0) << where;
}

TEST_F(SettingsTest, RandomBytesGiveUsableSettings) {
  for (u32 seed = 1; seed <= 1500; ++seed) {
    std::mt19937 rng(seed);
    bytes image(SETTINGS_SIZE);
    for (u8& b : image) b = static_cast<u8>(rng());
    // Odd seeds keep their random bytes where the constant belongs, so they stand for a file from
    // elsewhere.
    const bool signed_file = seed % 2 == 0;  // as if the program had saved it
    if (signed_file) put_u32(image.data() + SR_CONSTANT, SETTINGS_CONSTANT);
    write_bytes(path("kemra.dfs"), image);
    clear_recorded_calls();
    ASSERT_EQ(load_settings(), 1);
    const std::string where = "seed " + std::to_string(seed);
    expect_usable_settings(where);
    EXPECT_FALSE(logged_with_style(LOG_FAULT).empty()) << where << ": repairs are logged";
    if (signed_file) {
      EXPECT_EQ(g_options, get_u16(image.data() + SR_OPTIONS) & ~0x4042) << where << ": every option is a choice";
    } else {
      // Not saved by the program: the words whose every value is a legal
      // choice are not trusted.
      EXPECT_EQ(g_options, 0x0110) << where;
      EXPECT_EQ(g_settings.main_x, 40) << where;
      EXPECT_EQ(g_settings.main_y, 40) << where;
      EXPECT_EQ(g_settings.solver_flags, SF_HOUSES | SF_AUTO) << where;
      EXPECT_TRUE(logged("the settings file was not saved by Kemra")) << where;
    }
  }
}

TEST_F(SettingsTest, EachFieldIsClampedOnItsOwn) {
  // Numbers go to the nearer limit: 9999 gives 500, and 0xFFFE read as signed is -2 and gives 0.
  // Choices fall back instead: background 7 becomes 0, and 0x00010063 has 99 in its low half,
  // which becomes 3 while bit 16 stays.
  struct field_case {
    u32 offset, width;
    u32 stored;
    std::function<long()> value;
    long want;
  } cases[] = {
      {SR_TRUTHS_MAX, 2, 0x7FFF, [] { return g_settings.solver_truths_max; }, 40},
      {SR_TRUTHS_MIN, 2, 0xFFFE, [] { return g_settings.solver_truths_min; }, 0},
      {SR_PERMS_MAX, 2, 9999, [] { return g_settings.solver_perms_max; }, 500},
      {SR_PERMS_MIN, 2, 77, [] { return g_settings.solver_perms_min; }, 50},
      {SR_LINK_WIDTH, 1, 12, [] { return g_settings.solver_link_width; }, 5},
      {SR_FORWARD_WIDTH, 1, 0x80, [] { return g_settings.solver_forward_width; }, 1},
      {SR_IMAGE_BACKGROUND, 1, 7, [] { return g_image_background; }, 0},
      {SR_MAIN_X, 2, 0xFFF0, [] { return g_settings.main_x; }, 0},
      {SR_SOLVER_WIN_Y, 2, 0x8000, [] { return g_settings.solver_win_y; }, 0},
      {SR_BASE_COLOUR, 4, 0xFF123456, [] { return static_cast<long>(g_base_colour); }, 0x123456},
      {SR_MAKER_OPTS, 4, 0x00010063, [] { return static_cast<long>(g_maker_opts); }, 0x10003},
      {SR_SETTINGS_FLAGS, 4, 0xFFFFFFFF, [] { return static_cast<long>(g_settings_flags); }, 0x60000},
      {SR_SOLVER_FLAGS, 2, 0xFFFE, [] { return g_settings.solver_flags; }, 0x7FFF},
      {SR_TOUGH_WORDS + 4, 2, 0xFFFF, [] { return g_settings.solver_opt_words[2]; }, 0x70DC},
  };
  for (const field_case& fc : cases) {
    // Each case starts from a record that needs no repair, so the single logged fault can come
    // just from the patched field, and an earlier case leaves nothing behind.
    settings_defaults();
    bytes image(SETTINGS_SIZE);
    settings_encode(image.data());
    // Stores the value low byte first, as the record does: 0x00010063 with width 4 becomes 63 00
    // 01 00.
    for (u32 i = 0; i < fc.width; ++i) image[fc.offset + i] = static_cast<u8>(fc.stored >> (8 * i));
    write_bytes(path("kemra.dfs"), image);
    clear_recorded_calls();
    ASSERT_EQ(load_settings(), 1);
    EXPECT_EQ(fc.value(), fc.want) << "offset " << fc.offset;
    EXPECT_EQ(logged_with_style(LOG_FAULT).size(), 1u) << "offset " << fc.offset << ": one repair, logged";
    EXPECT_EQ(g_options, 0x0110) << "offset " << fc.offset << ": the other fields stay";
  }
}

TEST_F(SettingsTest, TheDefaultSettingsNeedNoRepair) {
  settings_defaults();
  u8 image[SETTINGS_SIZE];
  settings_encode(image);
  write_bytes(path("kemra.dfs"), bytes(image, image + SETTINGS_SIZE));
  // Wipes the record, so that the 500 and the 40 expected below must have come from the file.
  g_settings = settings_record{};
  ASSERT_EQ(load_settings(), 1);
  EXPECT_TRUE(logged_with_style(LOG_FAULT).empty());
  EXPECT_EQ(g_options, 0x0110);
  EXPECT_EQ(g_settings.solver_perms_max, 500);
  EXPECT_EQ(g_settings.main_x, 40);
}

TEST_F(SettingsTest, MissingOrBrokenMethodOrderGivesTheDefaultOrder) {
  write_bytes(path("kemra.dfs"), settings_image(0));
  ASSERT_EQ(load_settings(), 1);
  // A missing method file does not fail the load. Entry i of each default table is 1 + 64 * i, so
  // entry 3 is 193.
  for (const u16* table : {g_method_default, g_method_order, g_method_user1, g_method_user2}) {
    EXPECT_EQ(table[3], 193);
    EXPECT_EQ(table[255], 1 + 64 * 255);
  }

  // The tables follow an 8-byte header: four of 256 words, with the row in the bits from 6 up.
  // Rows run backwards here, so entry 0 is 255 * 64 + 2 = 16322 and can't be mistaken for a
  // default.
  bytes methods(METHOD_FILE_SIZE, 0);
  for (u32 t = 0; t < 4; ++t)
    for (u32 i = 0; i < 256; ++i) put_u16(methods.data() + 8 + (t * 256 + i) * 2, (255 - i) << 6 | 2);
  // Entry 9 of the third table, at byte 1050, gets row 300 where 255 is the last. That one entry
  // costs the whole table its order, while the other tables keep theirs.
  put_u16(methods.data() + 8 + (2 * 256 + 9) * 2, 300 << 6);  // a row beyond the table
  write_bytes(path("klogic.set"), methods);
  ASSERT_EQ(load_settings(), 1);
  EXPECT_EQ(g_method_order[0], 255 << 6 | 2);
  EXPECT_EQ(g_method_user2[0], 255 << 6 | 2);
  EXPECT_EQ(g_method_user1[3], 193) << "a table with a bad row gets the default";

  // The header and four tables need 2056 bytes. At 2000 the file is dropped whole, including
  // tables that lie entirely within what is left.
  methods.resize(2000);
  write_bytes(path("klogic.set"), methods);
  ASSERT_EQ(load_settings(), 1);
  EXPECT_EQ(g_method_order[3], 193) << "a short file counts as missing";
}

TEST_F(SettingsTest, DumpsAppendWithinARunAndStartAnewInTheNext) {
  write_bytes(path("kdump.txt"), bytes{'o', 'l', 'd'});
  // Closing ends the run, so the next write replaces the old text instead of adding to it. The
  // second argument of write_dump decides whether a newline follows, which is how "second" and "
  // part" share a line.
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

  // The folder does not exist, so the file can't be opened. Two writes are lost but the fault is
  // logged once, not once per write.
  std::strcpy(g_home_dir, "/nonexistent-kemra-folder");
  write_dump("lost", 1);
  write_dump("lost too", 1);
  EXPECT_EQ(logged_with_style(LOG_FAULT), std::vector<std::string>{"Can't open dumpfile\n"});
  dump_file_close();
}

}  // namespace
