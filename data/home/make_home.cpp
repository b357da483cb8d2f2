// Writes the puzzle files and the default settings file of a home directory
// with the program's own puzzle-file code:
//   puzzle/__knew__.su_   the template that rebuilds the default puzzle file
//   puzzle/kemran.sud     the default puzzle file
//   library/top95.sud     a small collection
//   kemrabak.dfs          the default settings (read when "kemra.dfs" is missing)
// The template and the default settings belong to the program and are
// written anew each time; the default puzzle file and the library file are
// the user's once written (puzzles are saved into them), so they are
// written only where they are missing and a rebuild never replaces them.
// Usage: kemra_make_home <home folder>
//        kemra_make_home <home folder> <file> <givens> <solution> [...]
// The second form writes only puzzle/<file> of the home folder, holding the
// puzzles given (81 characters each, '.' for an empty cell), for scripts
// that need a particular puzzle on screen.
// The puzzles come from the public corpora of the tests; each given is
// checked against the corpus solution before it is written.
#include "model/grid.h"
#include "model/le_bytes.h"
#include "model/puzzle_file.h"
#include "model/puzzle_format.h"
#include "model/puzzle_ops.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/window_services.h"
#include "tests/corpus_reader/corpus.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool g_failed = false;

void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "kemra_make_home: %s %s\n", what, detail.c_str());
  g_failed = true;
}

// Only faults reach the build output.
void quiet_log(const char* text, u32 style) {
  if ((style & 15) == LOG_FAULT) std::fputs(text, stderr);
}

std::vector<corpus_puzzle> corpus(const char* name) {
  std::vector<corpus_puzzle> out = read_corpus(name);
  if (out.empty()) fail("no puzzles in", name);
  return out;
}

// Sets the grid of a new puzzle: the givens placed, their peers' candidates
// removed, every other candidate present; the givens also as row numbers.
bool set_puzzle(const corpus_puzzle& p) {
  for (int cell = 0; cell < NCELLS; ++cell) {
    char given = p.givens[static_cast<size_t>(cell)];
    if (given >= '1' && given <= '9' && (p.solution.size() != 81 || p.solution[static_cast<size_t>(cell)] != given)) {
      fail("a given differs from the solution:", p.givens);
      return false;
    }
  }
  load_corpus_grid(p);
  eliminate_peers_of_givens();
  for (int r = 0; r < 9; ++r) {
    u32 row = 0;
    for (int c = 8; c >= 0; --c) row = row * 10 + g_cell_digits[r * 9 + c];
    g_orig_rows[r] = row;
  }
  std::memset(g_cell_colours, 0, sizeof(g_cell_colours));
  return true;
}

struct named_puzzle {
  corpus_puzzle puzzle;
  std::string name;
};

// Writes a new puzzle file in folder with the given puzzles.
void write_file(const std::string& folder, const char* file, const std::vector<named_puzzle>& puzzles) {
  char path[DIR_TEXT_SIZE * 2];
  path_join(path, sizeof(path), folder.c_str(), file);
  file_remove(path);
  std::snprintf(g_puzzle_dir, DIR_TEXT_SIZE, "%s", folder.c_str());
  std::snprintf(g_puzzle_file_name, DIR_TEXT_SIZE, "%s", file);
  if (!create_puzzle_file(folder.c_str(), file)) {
    fail("cannot create", path);
    return;
  }
  for (const named_puzzle& p : puzzles) {
    puzzle_settings_defaults();
    if (!set_puzzle(p.puzzle)) return;
    if (!save_puzzle(-1, p.name.c_str())) {
      fail("cannot save a puzzle into", path);
      return;
    }
  }
  // The appends leave the header's current case at -1; a new home opens
  // at the first puzzle, so the header names it.
  u8 first[4];
  put_i32(first, 0);
  const int fd = file_open_locked(path, 1);
  if (fd < 0 || file_write_at(fd, FH_CASE, first, sizeof(first)) != 0) fail("cannot write the header of", path);
  if (fd >= 0) file_close(fd);
}

// Writes a puzzle file only where nothing stands in its place yet.
void write_missing_file(const std::string& folder, const char* file, const std::vector<named_puzzle>& puzzles) {
  char path[DIR_TEXT_SIZE * 2];
  path_join(path, sizeof(path), folder.c_str(), file);
  if (file_kind(path) == FILE_ERR_MISSING) write_file(folder, file, puzzles);
}

// The default settings; data/home/README.md lists them.
void write_default_settings(const char* home) {
  settings_defaults();
  u8 image[SETTINGS_SIZE];
  settings_encode(image);
  char path[DIR_TEXT_SIZE + 16];
  path_join(path, sizeof(path), home, "kemrabak.dfs");
  if (file_write_whole(path, image, sizeof(image)) != 0) fail("cannot write", path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && (argc < 5 || argc % 2 == 0)) {
    std::fprintf(stderr, "usage: kemra_make_home <home folder> [<file> <givens> <solution> ...]\n");
    return 2;
  }
  window_services services{};
  services.log_msg = quiet_log;
  install_window_services(&services);
  puzzle_paths_init(argv[1]);
  if (argc > 2) {
    std::vector<named_puzzle> given;
    for (int i = 3; i + 1 < argc; i += 2)
      given.push_back({{argv[i], argv[i + 1], 1}, "Puzzle " + std::to_string(given.size() + 1)});
    write_file(g_puzzle_dir, argv[2], given);
    return g_failed ? 1 : 0;
  }

  std::vector<named_puzzle> starters;
  const char* levels[4][2] = {{"qqwing-simple.txt", "Simple"},
                              {"qqwing-easy.txt", "Easy"},
                              {"qqwing-intermediate.txt", "Intermediate"},
                              {"qqwing-expert.txt", "Expert"}};
  for (auto& level : levels) {
    std::vector<corpus_puzzle> list = corpus(level[0]);
    if (!list.empty()) starters.push_back({list[0], std::string(level[1]) + " 1 (qqwing)"});
  }
  std::vector<corpus_puzzle> top95 = corpus("top95.txt");
  std::vector<named_puzzle> hard;
  for (size_t i = 0; i < top95.size(); ++i) hard.push_back({top95[i], "top95 #" + std::to_string(i + 1)});
  if (g_failed) return 1;

  std::string puzzle_dir = g_puzzle_dir, library_dir = g_library_dir;
  write_file(puzzle_dir, "__knew__.su_", starters);
  std::vector<named_puzzle> defaults = starters;
  defaults.insert(defaults.end(), hard.begin(), hard.begin() + std::min<size_t>(10, hard.size()));
  write_missing_file(puzzle_dir, "kemran.sud", defaults);
  write_missing_file(library_dir, "top95.sud", hard);
  write_default_settings(g_home_dir);
  return g_failed ? 1 : 0;
}
