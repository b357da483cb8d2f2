// Byte-exact fixtures: the bytes the program writes are compared with bytes
// built here from the layout tables alone.
#include "model/puzzle_ops.h"
#include "tests/files/file_fixture.h"

#include "engine/mouse.h"
#include "logic/paths.h"
#include "model/grid.h"
#include "model/le_bytes.h"
#include "platform/words.h"

#include <cmath>
#include <cstring>

namespace {

// Pins down the bytes of the puzzle file and the two settings files by comparing what the program
// writes with buffers put together from numeric offsets. set_block_words loads the globals with
// known values and expected_record lists the same values at their places in a record, so a change
// to one needs the matching change in the other. The save tests go from globals to file to
// comparison; the load tests patch bytes in a fixture file, load it and look at the globals.
struct field {
  size_t offset;
  int width;  // 1, 2 or 4 bytes, little-endian
  u64 value;
};

// The buffer must already reach past the last field, as nothing here checks or grows it. Only the
// low width bytes of a value are written, so a negative setting is listed as its two's complement
// in the field's width: -12 in two bytes is 0xFFF4, stored as F4 FF.
void place(bytes& out, size_t base, const std::vector<field>& fields) {
  for (const field& f : fields)
    for (int i = 0; i < f.width; ++i) out[base + f.offset + static_cast<size_t>(i)] = static_cast<u8>(f.value >> (8 * i));
}

void place_text(bytes& out, size_t at, const char* text) {
  std::memcpy(out.data() + at, text, std::strlen(text));
}

void place_raw(bytes& out, size_t at, const u8* data, size_t n) { std::memcpy(out.data() + at, data, n); }

// A bitmap with a few sets marked, the last one set 325.
void fill_bitmap(u8* bm, u32 first) {
  std::memset(bm, 0, SET_BITMAP_BYTES);
  // Set s is bit s % 8 of byte s / 8. With first = 3 the sets are 3, 84, 203 and 325; 84 lands in
  // byte 10, bit 4, and 325 in byte 40, bit 5. For 325 to stay the last set, first must not exceed
  // 125.
  for (u32 s : {first, first + 81, first + 200, 325u}) bm[s / 8] |= static_cast<u8>(1u << (s % 8));
}

const char URL[] = "http://example.org/puzzles/1";
const char NAME[] = "fixture entry";

// Sets every word of the settings block to a value of its own.
void set_block_words() {
  // The values have to be ones that the checks after a load leave alone, since the round-trip
  // tests expect the identical block back. The scale therefore has to lie within 0 to 1 and both
  // view offsets within -999 to 999.
  g_puzzle_kept[0] = 0x11223344;
  g_puzzle_kept[1] = 0x55667788;
  g_3d_flags = 0xA5A1;
  g_show_flags = 0x5A;
  g_perm_flags = 0x21;
  g_vset_truths = 3;
  g_puzzle_kept16 = 0xBEEF;
  g_truth_sizes = 0x01FE;
  g_display_mode = 0x12;
  g_picture_scale = 0.5f;
  g_logic_opts = 0x20009000;
  g_digit_filter.store(0x3C0);
  const u8 kept[6] = {1, 7, 8, 9, 10, 11};
  std::memcpy(g_puzzle_kept_bytes, kept, sizeof(kept));
  for (int c = 0; c < NCELLS; ++c) g_cell_colours[c] = static_cast<u8>(c % 10);
  g_view_angle = 0x01020304;
  g_view_state[0] = 0xA1;
  g_view_state[1] = 0xB2;
  g_view_state[2] = 0xC3;
  g_cur_path = 7;
  g_view_flags = 0x02100208;
  std::strcpy(g_puzzle_url, URL);
  fill_bitmap(g_sets, 3);
  fill_bitmap(g_lets, 5);
  fill_bitmap(g_base_sets, 7);
  fill_bitmap(g_base_sets + SET_BITMAP_BYTES, 11);
  g_view_offset[0] = -12;
  g_view_offset[1] = 345;
  g_chaos_opts = 0x22001;
  g_chaos_logic_size = 6;
  g_chaos_retrace_mode = 2;
  g_chaos_retrace_order = 3;
  g_chaos_order = 5;
  g_chaos_end_set = 300;
  g_chaos_start_set = 12;
  g_chaos_only_n = -3;
  g_chaos_only_1 = 100;
  g_chaos_retrace_len = 40;
  g_chaos_search_len = 288;
  g_chaos_retrace_ms = 5000;
  g_chaos_search_ms = 6000;
  g_chaos_retrace_size = 70000;
  g_chaos_search_size = 99999;
  g_diagram_display = 2;
  g_diagram_saved_rows = 3;
  g_diagram_saved_cols = 4;
  g_diagram_saved_state = 3;
  std::memset(g_diagram_row_order, 0, sizeof(g_diagram_row_order));
  std::memset(g_diagram_col_order, 0, sizeof(g_diagram_col_order));
  g_diagram_row_order[0] = 10;
  g_diagram_row_order[1] = 20;
  g_diagram_row_order[2] = 30;
  for (u16 i = 0; i < 4; ++i) g_diagram_col_order[i] = static_cast<u16>(i + 1);
}

// The expected record, built from the layout tables with record offsets.
bytes expected_record(u64 id) {
  // Starting from zero makes each byte that no table names an expectation too: the saved record
  // has to hold zero there.
  bytes rec(RECSIZE, 0);
  place(rec, 0, {{0, 4, 99998}, {4, 4, 3}, {8, 4, 63}, {16, 4, id & 0xFFFFFFFF}, {20, 4, id >> 32}});
  place_text(rec, 36, NAME);
  // The candidates are taken from the live grid, so this has to run before anything changes g_grid
  // after the save.
  place_raw(rec, 128, g_grid, NCANDS);
  // Offsets count from the start of the record, while the BLK_ constants in the load tests count
  // from the start of the settings block. That block begins at 857, after the 729 candidates at
  // 128, so g_3d_flags at 885 is offset 28 in the block.
  std::vector<field> block = {
      {873, 4, 0x11223344}, {877, 4, 0x55667788}, {885, 4, 0xA5A1},   {891, 1, 0x5A},      {893, 1, 0x21},
      {895, 2, 3},          {897, 2, 0xBEEF},     {899, 2, 0x01FE},   {933, 2, 0x12},      {985, 4, 0x3F000000},
      {989, 4, 0x20009000}, {993, 4, 0x3C0},      {997, 1, 1},        {998, 1, 7},         {999, 1, 8},
      {1000, 1, 9},         {1001, 1, 10},        {1002, 1, 11},      {1097, 4, 0x01020304}, {1101, 4, 0xA1},
      {1105, 4, 0xB2},      {1109, 4, 7},         {1113, 4, 0xC3},    {1117, 4, 0x02100208}, {1325, 2, 0xFFF4},
      {1327, 2, 345},       {1403, 1, 2},         {1414, 4, 3},       {1418, 4, 4},        {1422, 4, 3},
      {1426, 2, 10},        {1428, 2, 20},        {1430, 2, 30},      {1626, 2, 1},        {1628, 2, 2},
      {1630, 2, 3},         {1632, 2, 4},
      // chaotic-search settings at 1371
      {1371, 4, 0x22001},   {1375, 1, 6},         {1376, 1, 2},       {1377, 1, 3},        {1378, 1, 5},
      {1379, 2, 300},       {1381, 2, 12},        {1383, 2, 0xFFFD},  {1385, 2, 100},      {1387, 2, 40},
      {1389, 2, 288},       {1391, 2, 5000},      {1393, 2, 6000},    {1395, 4, 70000},    {1399, 4, 99999},
  };
  place(rec, 0, block);
  // Eight of the nine rows fill 901 to 932. The display mode follows at 933 and a set bitmap at
  // 935, and the ninth row stands apart at 977, right after that bitmap.
  for (int r = 0; r < 8; ++r) place(rec, 901 + 4 * static_cast<size_t>(r), {{0, 4, g_orig_rows[r]}});
  place(rec, 977, {{0, 4, g_orig_rows[8]}});
  for (int c = 0; c < NCELLS; ++c) rec[1016 + static_cast<size_t>(c)] = static_cast<u8>(c % 10);
  place_text(rec, 1129, URL);
  u8 bm[SET_BITMAP_BYTES];
  fill_bitmap(bm, 3);
  place_raw(rec, 935, bm, sizeof(bm));
  fill_bitmap(bm, 7);
  place_raw(rec, 1229, bm, sizeof(bm));
  fill_bitmap(bm, 11);
  place_raw(rec, 1271, bm, sizeof(bm));
  fill_bitmap(bm, 5);
  place_raw(rec, 1329, bm, sizeof(bm));
  return rec;
}

TEST_F(FileTest, NewFileIsAHeaderOfCountCaseAndVersion) {
  ASSERT_EQ(create_puzzle_file(g_puzzle_dir, "kemran.sud"), 1);
  bytes expected(128, 0);
  place(expected, 0, {{0, 4, 0}, {4, 4, 0}, {8, 4, 1}});
  EXPECT_EQ(read_bytes(puzzle_path()), expected);
  EXPECT_EQ(g_npuzzles, 0);

  EXPECT_EQ(create_puzzle_file(g_puzzle_dir, "kemran.sud"), 0);
  EXPECT_TRUE(logged("Puzzle file exists.\n"));
  EXPECT_EQ(create_puzzle_file(g_puzzle_dir, "../escape.sud"), 0);
  EXPECT_FALSE(exists(home() + "/escape.sud"));
}

TEST_F(FileTest, SavedEntryMatchesTheLayoutByteForByte) {
  ASSERT_EQ(create_puzzle_file(g_puzzle_dir, "kemran.sud"), 1);
  set_test_puzzle(0, 0);
  // Has to follow set_test_puzzle, because the cell colours written here replace the ones that
  // carry the fixture's tag.
  set_block_words();
  ASSERT_EQ(save_puzzle(-1, NAME), 1);
  EXPECT_TRUE(logged("Save 17 clues, "));

  bytes file = read_bytes(puzzle_path());
  ASSERT_EQ(file.size(), 128u + 2000u);
  bytes header(128, 0);
  place(header, 0, {{0, 4, 1}, {4, 4, 0xFFFFFFFF}, {8, 4, 1}});
  EXPECT_EQ(bytes(file.begin(), file.begin() + 128), header) << "count 1, case -1 after an append";
  ASSERT_NE(g_puzzle_id, 0u);
  bytes rec(file.begin() + 128, file.end());
  bytes want = expected_record(g_puzzle_id);
  for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(rec[i], want[i]) << "record offset " << i;
  EXPECT_EQ(g_cur_has_url, 1u);
  EXPECT_STREQ(g_puzzle_name, NAME);
}

// block_write turns the globals into block bytes, once before the wipe and once after the load, so
// equal buffers mean that the words it covers survived the file. The grid lies outside the block
// and is compared on its own.
TEST_F(FileTest, EveryBlockWordRoundTrips) {
  ASSERT_EQ(create_puzzle_file(g_puzzle_dir, "kemran.sud"), 1);
  set_test_puzzle(0, 0);
  set_block_words();
  ASSERT_EQ(save_puzzle(-1, NAME), 1);
  u8 grid[NCANDS];
  std::memcpy(grid, g_grid, sizeof(grid));
  u64 id = g_puzzle_id;
  bytes before(BLOCK_SIZE);
  block_write(before.data());

  // Without this wipe the globals would still hold the saved values, and the comparison would pass
  // even if the load read nothing.
  puzzle_settings_defaults();
  std::memset(g_grid, 0, sizeof(g_grid));
  std::memset(g_cell_colours, 0, sizeof(g_cell_colours));
  std::memset(g_sets, 0, SET_BITMAP_BYTES);
  std::memset(g_base_sets, 0, 2 * SET_BITMAP_BYTES);
  g_cur_path = 0;
  char name[NAME_SIZE] = {};
  ASSERT_EQ(load_puzzle(0, name, LOAD_WITH_SETTINGS), 1);
  EXPECT_STREQ(name, NAME);
  EXPECT_EQ(g_puzzle_id, id);
  EXPECT_EQ(std::memcmp(grid, g_grid, sizeof(grid)), 0);
  bytes after(BLOCK_SIZE);
  block_write(after.data());
  EXPECT_EQ(after, before);
  EXPECT_EQ(g_load_recompute, 0u);
  EXPECT_EQ(g_puzzle_loaded.load(), 1u);
}

// A zero at offset 28 also occurs in old entries, where it leads to a recompute. Here the entry
// comes from the current save with feature mask 63, so the same zero is plain data and nothing is
// recomputed or repaired.
TEST_F(FileTest, CurrentEntryWithZeroAtOffset28RoundTrips) {
  ASSERT_EQ(create_puzzle_file(g_puzzle_dir, "kemran.sud"), 1);
  set_test_puzzle(1, 0);
  set_block_words();
  g_3d_flags = 0;
  ASSERT_EQ(save_puzzle(-1, NAME), 1);
  bytes before(BLOCK_SIZE);
  block_write(before.data());
  puzzle_settings_defaults();
  ASSERT_EQ(load_puzzle(0, nullptr, LOAD_WITH_SETTINGS), 1);
  EXPECT_EQ(g_load_recompute, 0u);
  bytes after(BLOCK_SIZE);
  block_write(after.data());
  EXPECT_EQ(after, before);
  EXPECT_FALSE(logged("fix file"));
}

// An entry of an earlier version: feature mask below 63, offset 28 of 0 or 2.
TEST_F(FileTest, OldLayoutLoadsOnlyTruthsLinksAndColours) {
  for (u32 marker : {0u, 2u}) {
    make_file(1);
    bytes file = read_bytes(puzzle_path());
    u8* block = file.data() + 128 + ENTRY_BLOCK;
    put_u32(block + BLK_3D_FLAGS, marker);
    put_u32(file.data() + 128 + EH_FEATURES, 31);
    put_u32(block + BLK_LOGIC_OPTS, 0x0C000000);  // not to be read
    put_u32(block + BLK_VIEW_ANGLE, 77);          // not to be read
    fill_bitmap(block + BLK_TRUTHS, 1);
    block[BLK_CELL_COLOURS + 5] = 9;
    write_bytes(puzzle_path(), file);

    puzzle_settings_defaults();
    // Assigned after the defaults and before the load, so the test sees what the load changes:
    // candidates and cover groups go off, truths comes on, and bit 0x80 stays although the word in
    // the file lacks it.
    g_logic_opts = LOPT_CANDIDATES | LOPT_COVER_GROUPS | 0x80;
    g_view_angle = 5;
    ASSERT_EQ(load_puzzle(0, nullptr, LOAD_WITH_SETTINGS), 1);
    EXPECT_EQ(g_load_recompute, marker == 0 ? 1u : 2u);
    EXPECT_EQ(g_logic_opts & (LOPT_TRUTHS | LOPT_CANDIDATES | LOPT_COVER_GROUPS), LOPT_TRUTHS);
    EXPECT_EQ(g_logic_opts & 0x80, 0x80u) << "the rest of the logic word is not read";
    EXPECT_EQ(g_view_angle, 5u);
    EXPECT_EQ(g_cell_colours[5], 9);
    u8 bm[SET_BITMAP_BYTES];
    fill_bitmap(bm, 1);
    EXPECT_EQ(std::memcmp(g_sets, bm, sizeof(bm)), 0);
    EXPECT_TRUE(logged("fix file\n"));
    EXPECT_TRUE(logged("Puzzle Version 5\n"));
  }
}

TEST_F(FileTest, ChecksAfterALoadRepairOutOfRangeWords) {
  struct repair {
    float scale;
    i16 off1, off2;
    float want_scale;
    i16 want1, want2;
  };
  // A scale of 1.5, 0 or NaN becomes 1; NaN has its own row because it fails every ordered
  // comparison. The two offsets are judged together: 5 and 1000 give 0 and 0, as one value outside
  // -999 to 999 resets both.
  const repair cases[] = {
      {1.5f, 5, 1000, 1.0f, 0, 0},
      {0.0f, -999, 999, 1.0f, -999, 999},
      {std::nanf(""), -1000, 0, 1.0f, 0, 0},
      {0.9f, 3, 4, 0.9f, 3, 4},
  };
  for (const repair& c : cases) {
    make_file(1);
    bytes file = read_bytes(puzzle_path());
    u8* block = file.data() + 128 + ENTRY_BLOCK;
    put_f32(block + BLK_PICTURE_SCALE, c.scale);
    put_i16(block + BLK_VIEW_OFFSET_1, c.off1);
    put_i16(block + BLK_VIEW_OFFSET_2, c.off2);
    put_u16(block + BLK_DISPLAY_MODE, 0x37);
    put_u32(block + BLK_LOGIC_OPTS, 0x10200100 | 0x400 | LOPT_ALLOW_STRONG);
    put_u32(block + BLK_VIEW_FLAGS, 0x013C0001);
    // Cut to 16 bits, 70000 would turn into 4464 and could pass for a real path, so the load has
    // to judge the full word.
    put_u32(block + BLK_CUR_PATH, 70000);
    put_u32(block + BLK_DIAGRAM_ROWS, 101);
    block[BLK_LINKS + 40] = block[BLK_LINKS + 41] = 0xFF;  // bits past set 325
    write_bytes(puzzle_path(), file);
    ASSERT_EQ(load_puzzle(0, nullptr, LOAD_WITH_SETTINGS), 1);
    EXPECT_EQ(g_picture_scale, c.want_scale);
    EXPECT_EQ(g_view_offset[0], c.want1);
    EXPECT_EQ(g_view_offset[1], c.want2);
    EXPECT_EQ(g_display_mode, 0x31);
    EXPECT_EQ(g_logic_opts, LOPT_ALLOW_STRONG | 0x1000u);
    EXPECT_EQ(g_view_flags, 0x02100201u);
    EXPECT_EQ(g_cur_path, 0u);
    EXPECT_EQ(g_diagram_saved_rows, 0u);
    // Byte 40 holds sets 320 to 327, so its lower six bits, 0x3F, are the last valid sets up to
    // 325; the upper two bits and byte 41 are cleared.
    EXPECT_EQ(g_lets[40], 0x3F);
    EXPECT_EQ(g_lets[41], 0);
    EXPECT_TRUE(logged("Allow Strong Links=On\n"));
  }
}

// Some of these values lie outside their ranges: save_settings has to write them as they are, and
// the load repairs them. For example, -2 in solver_truths_min is stored as 0xFFFE and comes back
// as 0, and 600 in solver_perms_max comes back as 500.
TEST_F(FileTest, SettingsFileMatchesTheLayoutByteForByte) {
  g_settings = settings_record{};
  g_image_index = 123;
  g_options = 0x5276;
  g_base_colour = 0xABCDEF;
  std::strcpy(g_image_dir, "./pictures/");
  std::strcpy(g_settings.browser, "/usr/bin/firefox");
  for (int i = 0; i < 300; ++i) g_settings.reserved[i] = static_cast<u8>(i * 7);
  g_maker_opts = 0x10005;
  g_shade_colour = 0xB3B0AC;
  g_settings_flags = 0x60000;
  g_settings.solver_flags = 0x0F00;
  g_settings.solver_flags2 = 0x21;
  g_settings.solver_truths_max = 25;
  g_settings.solver_truths_min = -2;
  g_image_background = 2;
  g_settings.reserved_733 = 0x77;
  g_settings.solver_link_width = 4;
  g_settings.solver_forward_width = 5;
  g_settings.solver_perms_max = 600;
  g_settings.solver_perms_min = 7;
  for (u16 i = 0; i < TOUGH_WORDS; ++i) g_settings.solver_opt_words[i] = static_cast<u16>(0x100 + i);
  g_settings.main_x = -20;
  g_settings.main_y = 30;
  const u8 r756[4] = {1, 2, 3, 4}, r764[4] = {9, 8, 7, 6};
  std::memcpy(g_settings.reserved_756, r756, 4);
  std::memcpy(g_settings.reserved_764, r764, 4);
  g_settings.solver_win_x = 500;
  g_settings.solver_win_y = -1;
  g_method_tree_len = 0x12345678;
  for (u32 i = 0; i < 256; ++i) {
    // The index sits above the low six bits, and those bits differ from table to table, so swapped
    // tables or entries show. g_method_order runs backwards: its entry 0 is 255 << 6 | 2, or
    // 16322, which still fits in 16 bits.
    g_method_default[i] = static_cast<u16>(i << 6 | 1);
    g_method_order[i] = static_cast<u16>((255 - i) << 6 | 2);
    g_method_user1[i] = static_cast<u16>(i << 6);
    g_method_user2[i] = static_cast<u16>(i << 6 | 3);
  }
  save_settings();

  bytes want(808, 0);
  place(want, 0,
        {{0, 2, 123},       {2, 2, 0x5276},     {4, 4, 0xABCDEF}, {208, 4, 0xC43A53E6}, {712, 4, 0x10005},
         {716, 4, 0xB3B0AC}, {720, 4, 0x60000}, {724, 2, 0x0F00}, {726, 2, 0x21},       {728, 2, 25},
         {730, 2, 0xFFFE},  {732, 1, 2},        {733, 1, 0x77},   {734, 1, 4},          {735, 1, 5},
         {736, 2, 600},     {738, 2, 7},        {752, 2, 0xFFEC}, {754, 2, 30},         {756, 1, 1},
         {757, 1, 2},       {758, 1, 3},        {759, 1, 4},      {760, 2, 500},        {762, 2, 0xFFFF},
         {764, 1, 9},       {765, 1, 8},        {766, 1, 7},      {767, 1, 6}});
  for (size_t i = 0; i < 6; ++i) place(want, 740 + 2 * i, {{0, 2, 0x100 + i}});
  place_text(want, 8, "./pictures/");
  place_text(want, 212, "/usr/bin/firefox");
  for (size_t i = 0; i < 300; ++i) want[412 + i] = static_cast<u8>(i * 7);
  EXPECT_EQ(read_bytes(path("kemra.dfs")), want);

  // The tree length and four zero bytes come first, then four tables of 512 bytes: 8 + 4 * 512 =
  // 2056. The tables begin at 8, 520, 1032 and 1544.
  bytes methods(2056, 0);
  place(methods, 0, {{0, 4, 0x12345678}});
  for (size_t i = 0; i < 256; ++i)
    place(methods, 8 + 2 * i,
          {{0, 2, i << 6 | 1}, {512, 2, (255 - i) << 6 | 2}, {1024, 2, i << 6}, {1536, 2, i << 6 | 3}});
  EXPECT_EQ(read_bytes(path("klogic.set")), methods);

  // Reading it back applies the load rules and the range checks.
  g_settings = settings_record{};
  std::memset(g_method_order, 0, sizeof(g_method_order));
  ASSERT_EQ(load_settings(), 1);
  EXPECT_EQ(g_options, 0x1234);
  EXPECT_EQ(g_settings.solver_flags, 0x0F01);
  EXPECT_EQ(g_settings.solver_flags2, 0x01);
  EXPECT_EQ(g_settings.solver_truths_min, 0) << "brought into its range";
  EXPECT_EQ(g_settings.solver_perms_max, 500);
  EXPECT_EQ(g_settings.main_x, 0);
  EXPECT_STREQ(g_settings.browser, "/usr/bin/firefox");
  EXPECT_STREQ(g_image_dir, "./pictures/");
  EXPECT_EQ(g_method_order[0], (255 << 6) | 2);
  EXPECT_EQ(g_settings.reserved[299], static_cast<u8>(299 * 7));
}

}  // namespace
