/*
 * Gives each puzzle-file test a temporary home folder, known global state and ways to build, read
 * and damage puzzle files. SetUp points the program's paths at the folder before a test creates
 * anything, and TearDown removes it. make_file goes through the program's own saving, while
 * make_big_file clones one saved record straight into the bytes. Entries carry a tag in their cell
 * colours, written by set_test_puzzle and read by record_tag, so a test can follow them as they
 * move.
 */
#include "tests/files/file_fixture.h"

#include "model/grid.h"
#include "model/le_bytes.h"
#include "model/puzzle_clip.h"
#include "model/puzzle_format.h"
#include "model/puzzle_ops.h"
#include "platform/files.h"
#include "platform/words.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

bool g_fail_rename = false;
bool g_fail_fsync = false;

// The C library's rename and fsync, replaced in this test program so that a
// test can make the last step of a rewrite fail.
extern "C" int rename(const char* from, const char* to) {
  if (g_fail_rename) {
    errno = EIO;
    return -1;
  }
  // Calling rename here would call this function again; renameat relative to the working directory
  // does the same job.
  return renameat(AT_FDCWD, from, AT_FDCWD, to);
}

extern "C" int fsync(int fd) {
  if (g_fail_fsync) {
    errno = EIO;
    return -1;
  }
  // The raw system call gets past this replacement, which has taken the library's name.
  return static_cast<int>(syscall(SYS_fsync, fd));
}

bytes read_bytes(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes in place without rename or fsync, so the failure switches do not affect it.
void write_bytes(const std::string& p, const bytes& data) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

bool exists(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0;
}

void set_test_puzzle(int k, int tag) {
  static const std::vector<corpus_puzzle> top95 = read_corpus("top95.txt");
  puzzle_settings_defaults();
  // The corpus index wraps around, so k may exceed the number of puzzles. The tag goes in after
  // the grid and defaults are set, low byte first: 300 is stored as 44 and 1.
  load_corpus_grid(top95[static_cast<size_t>(k) % top95.size()]);
  std::memset(g_cell_colours, 0, sizeof(g_cell_colours));
  g_cell_colours[0] = static_cast<u8>(tag);
  g_cell_colours[1] = static_cast<u8>(tag >> 8);
}

int record_tag(const bytes& file, int index) {
  size_t at = FILE_HEADER_SIZE + static_cast<size_t>(index) * RECSIZE + ENTRY_BLOCK + BLK_CELL_COLOURS;
  return file[at] | file[at + 1] << 8;
}

std::vector<operation> rewriting_operations() {
  // Static because the returned lambdas use the list after this function has ended.
  static const u16 list[] = {1, 3};
  return {
      {"save new", [] { return save_puzzle(-1, "new") == 0; }},
      {"save over", [] { return save_puzzle(2, "over") == 0; }},
      {"insert", [] { return insert_puzzle(1, "inserted") == 0; }},
      {"delete", [] { return delete_puzzle(1) == 0; }},
      {"rename", [] { return rename_puzzle("renamed", nullptr, 1) == 0; }},
      {"web address", [] {
         char url[URL_SIZE] = "http://example.org/";
         return puzzle_url_io(url, nullptr, 1, 1) == 0;
       }},
      {"cut", [] { return delete_puzzle_list(list, 2, 0) == -2; }},
      {"paste", [] { return paste_puzzles(1) == 0; }},
  };
}

void FileTest::SetUp() {
  char tmpl[] = "/tmp/kemra-puzzles-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  home_ = tmpl;
  ASSERT_EQ(::mkdir((home_ + "/puzzle").c_str(), 0755), 0);
  puzzle_paths_init(home_.c_str());
  // These globals outlive a test, so each one starts from the same values.
  g_npuzzles = 0;
  g_case_num = 0;
  g_case_restore = -1;
  g_list_sel = 0;
  g_puzzle_id = 0;
  g_grid_changed.store(0);
  std::memset(g_puzzle_url, 0, sizeof(g_puzzle_url));
  install_recording_services();
  clear_recorded_calls();
}

void FileTest::TearDown() {
  // A fault left on by a test that stopped early must not reach the next one.
  g_fail_rename = g_fail_fsync = false;
  uninstall_recording_services();
  std::system(("rm -rf '" + home_ + "'").c_str());
}

std::vector<std::string> FileTest::entries(const std::string& sub) const {
  std::vector<std::string> out;
  DIR* d = opendir((sub.empty() ? home_ : home_ + "/" + sub).c_str());
  if (!d) return out;
  while (dirent* e = readdir(d))
    if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) out.push_back(e->d_name);
  closedir(d);
  // readdir gives no fixed order, and the tests compare whole lists.
  std::sort(out.begin(), out.end());
  return out;
}

void FileTest::make_file(int n) {
  // Removing the old file lets a test call this repeatedly. Each save appends, so entry i carries
  // tag i.
  file_remove(puzzle_path().c_str());
  ASSERT_EQ(create_puzzle_file(g_puzzle_dir, "kemran.sud"), 1);
  for (int i = 0; i < n; ++i) {
    set_test_puzzle(i, i);
    ASSERT_EQ(save_puzzle(-1, ("puzzle " + std::to_string(i)).c_str()), 1);
  }
  clear_recorded_calls();
}

void FileTest::make_big_file(int n) {
  make_file(1);
  bytes one = read_bytes(puzzle_path());
  bytes file(FILE_HEADER_SIZE + static_cast<size_t>(n) * RECSIZE, 0);
  std::copy(one.begin(), one.begin() + FILE_HEADER_SIZE, file.begin());
  put_i32(file.data(), n);
  put_i32(file.data() + FH_CASE, 0);
  for (int i = 0; i < n; ++i) {
    u8* rec = file.data() + FILE_HEADER_SIZE + static_cast<size_t>(i) * RECSIZE;
    std::copy(one.begin() + FILE_HEADER_SIZE, one.end(), rec);
    // Identities start at 1 because zero counts as none; the high word stays that of the copied
    // entry.
    put_u32(rec + EH_ID_LOW, static_cast<u32>(i + 1));
    rec[ENTRY_BLOCK + BLK_CELL_COLOURS] = static_cast<u8>(i);
    rec[ENTRY_BLOCK + BLK_CELL_COLOURS + 1] = static_cast<u8>(i >> 8);
  }
  write_bytes(puzzle_path(), file);
}
