#pragma once
// Shared set-up of the puzzle-file tests: a fresh temporary home directory
// with a puzzle folder, recording window services, and helpers that read
// files whole, lay out puzzles from the corpus and write raw files.
#include "model/grid.h"
#include "model/puzzle_file.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "platform/files.h"
#include "platform/types.h"
#include "platform/window_services.h"
#include "tests/corpus_reader/corpus.h"
#include "tests/support/recording_services.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using bytes = std::vector<u8>;

// Switches of the failure injection (file_faults.cpp): while set, rename()
// or fsync() fails with EIO.
extern bool g_fail_rename;
extern bool g_fail_fsync;

bytes read_bytes(const std::string& path);  // empty when missing
void write_bytes(const std::string& path, const bytes& data);
bool exists(const std::string& path);

// Puts puzzle k of top95 into the grid with the default settings words and
// a tag in cell colours 0 and 1 that tells entries apart.
void set_test_puzzle(int k, int tag);
// The tag stored in a record's cell colours.
int record_tag(const bytes& file, int index);

// One operation that rewrites kemran.sud (or, for paste, reads the clip
// file too), as a command of the program calls it on a file of at least 4
// entries whose list was read; with a clip file of one entry.
struct operation {
  const char* name;
  std::function<bool()> fails;  // runs the operation; true when it reported a failure
};
std::vector<operation> rewriting_operations();

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string home() const { return home_; }
  std::string puzzle_path() const { return home_ + "/puzzle/kemran.sud"; }
  std::string path(const std::string& name) const { return home_ + "/" + name; }
  // Names in a folder of the home directory ("" for the home itself).
  std::vector<std::string> entries(const std::string& sub = "puzzle") const;
  // Makes kemran.sud with n entries whose tags are 0..n-1 (by saving).
  void make_file(int n);
  // Writes kemran.sud directly with n copies of entry 0 of the current file,
  // each with its own tag: for files too large to build by saving.
  void make_big_file(int n);
  std::string home_;
};
