// kemra-cli solve --home: the settings of a Kemra home are read and never
// written. A fresh home's settings solve as the defaults do; a home whose
// method order differs is followed.
#include "logic/methods.h"
#include "model/puzzle_file.h"
#include "model/puzzle_format.h"
#include "model/settings.h"
#include "tests/cli/cli_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstring>
#include <map>

namespace {

namespace fs = std::filesystem;

std::string file_of(const char* name) { return std::string(KEMRA_CORPUS_DIR) + "/" + name; }

// Every file of the folder with its bytes.
std::map<std::string, std::string> contents(const fs::path& dir) {
  // Comparing two of these maps shows a changed, added or removed file, since both path and bytes
  // must match.
  std::map<std::string, std::string> all;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    all[e.path().string()] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return all;
}

// Gives each test a temporary home and puts this process's settings back afterwards. The tests may
// change the global settings, method tables and home folder to prepare a home, and later tests in
// the same process must not see that.
class CliHome : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be an array of its own and not a
    // pointer to a literal.
    char name[] = "/tmp/kemra-cli-home-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    home_ = name;
    kept_ = g_settings;
    std::memcpy(orders_[0], g_method_default, sizeof orders_[0]);
    std::memcpy(orders_[1], g_method_order, sizeof orders_[1]);
    std::memcpy(orders_[2], g_method_user1, sizeof orders_[2]);
    std::memcpy(orders_[3], g_method_user2, sizeof orders_[3]);
    std::memcpy(home_dir_, g_home_dir, sizeof home_dir_);
  }
  void TearDown() override {
    g_settings = kept_;
    std::memcpy(g_method_default, orders_[0], sizeof orders_[0]);
    std::memcpy(g_method_order, orders_[1], sizeof orders_[1]);
    std::memcpy(g_method_user1, orders_[2], sizeof orders_[2]);
    std::memcpy(g_method_user2, orders_[3], sizeof orders_[3]);
    // Goes through the init function with the saved folder, so that the paths no longer point into
    // the home removed below.
    puzzle_paths_init(home_dir_);
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the teardown.
    fs::remove_all(home_, ec);
  }
  fs::path home_;
  settings_record kept_{};
  u16 orders_[4][METHOD_ORDER_SIZE] = {};
  char home_dir_[DIR_TEXT_SIZE] = {};
};

TEST_F(CliHome, AFreshHomeSolvesAsTheDefaultsAndStaysAsItWas) {
  // Works on a copy, so even a run that did write could not alter the shared home.
  fs::copy_file(fs::path(KEMRA_HOME_DIR) / "kemrabak.dfs", home_ / "kemrabak.dfs");
  // Taken before any run, so that the last check covers everything the solve might do to the
  // folder.
  const auto before = contents(home_);
  const std::string list = file_of("qqwing-intermediate.txt");
  const cli_run_result plain = run_cli({"solve", "--steps", "--jobs", "2", list});
  const cli_run_result homed = run_cli({"solve", "--steps", "--jobs", "2", "--home", home_.string(), list});
  EXPECT_EQ(homed.status, 0) << homed.err;
  EXPECT_EQ(homed.err, "");
  EXPECT_FALSE(plain.out.empty());
  EXPECT_EQ(plain.out, homed.out);
  EXPECT_EQ(contents(home_), before) << "the home was written";
}

TEST_F(CliHome, AHomesMethodOrderIsFollowed) {
  // The home's settings as Kemra saves them, with "W-Wings" switched off
  // in the working method order and methods switched off not searched.
  settings_defaults();
  g_settings.solver_flags |= SF_SKIP_UNCHECKED;
  for (u16* table : {g_method_default, g_method_order, g_method_user1, g_method_user2}) method_order_default(table);
  // METHOD_ROWS is one past the last row and stands for "not found", which the assertion after the
  // loop catches.
  u32 row = METHOD_ROWS;
  for (u32 r = 0; r < METHOD_ROWS; ++r)
    if (std::string(g_method_table[r].name).find("W-Wings") != std::string::npos) row = r;
  ASSERT_LT(row, METHOD_ROWS);
  // An entry holds its table row from bit 6 up and its state below: for row 20, entry 1283
  // matches, as 1283 >> 6 is 20. Only the state bits are cleared, so the method keeps its place in
  // the order.
  for (u16& entry : g_method_order)
    if ((entry >> 6) == row) entry = static_cast<u16>(entry & ~METHOD_STATE_MASK);
  // Must come before saving, because it makes the temporary home the place where the settings are
  // written. The child process then reads them from there.
  puzzle_paths_init(home_.c_str());
  ASSERT_EQ(save_settings(), 0);

  // A puzzle whose default solve takes a W-Wing step.
  std::string input;
  // Keeps the puzzle and drops the solution behind it.
  for (const std::string& line : lines_of(corpus_text("qqwing-expert.txt"))) input += line.substr(0, 81) + "\n";
  const cli_run_result plain = run_cli({"solve", "--steps", "--jobs", "4"}, input);
  const cli_run_result homed = run_cli({"solve", "--steps", "--jobs", "4", "--home", home_.string()}, input);
  ASSERT_EQ(plain.status, 0);
  ASSERT_EQ(homed.status, 0) << homed.err;
  // The default run must use the method, or its absence from the other run would prove nothing.
  EXPECT_NE(plain.out.find("W-Wing."), std::string::npos);
  EXPECT_EQ(homed.out.find("W-Wing."), std::string::npos);
  // The list has 250 puzzles with a line each, so more lines mean that steps were still printed.
  EXPECT_GT(lines_of(homed.out).size(), 250u);
}

TEST_F(CliHome, AFolderWithoutSettingsIsAUsageError) {
  const cli_run_result r = run_cli({"solve", "--home", home_.string()}, "");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("holds neither kemra.dfs nor kemrabak.dfs"), std::string::npos) << r.err;
  // The refusal must also leave the folder as it was, with no default settings put in.
  EXPECT_TRUE(fs::is_empty(home_)) << "a settings file was made";
}

}  // namespace
