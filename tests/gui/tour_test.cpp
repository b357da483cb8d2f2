// The tour of the running program (scripts/tour_steps.sh) against the real
// executable, headless: no window manager, the close box's request sent by
// kemra_close_box. The script checks each step as it goes; this test checks
// again, from what the steps left, that each one had its effect: the grid
// of each load, paste and made puzzle, the truth and link and their undo and
// redo, the undo of the make, the pasted puzzle's refused resave and its
// save as a new entry, the solver's printed solution, the picture written,
// and the close with the settings saved.
#include "solvers/backtrack.h"
#include "tests/gui/gui_support.h"

#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

// Without X11 headers the build has no close-box helper and the tour is
// skipped.
#ifndef KEMRA_CLOSE_BOX
#define KEMRA_CLOSE_BOX ""
#define KEMRA_SOURCE_DIR ""
#endif

namespace {

// The ceiling of the whole tour: only a hang reaches it (the tour ends
// within minutes even under the sanitizers on a loaded machine); the wait
// returns when the tour ends.
constexpr int TOUR_CEILING_MS = 20 * 60 * 1000;

std::string read_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The "key=value" lines the tour recorded.
std::map<std::string, std::string> read_record(const std::string& path) {
  std::map<std::string, std::string> r;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    const size_t eq = line.find('=');
    if (eq != std::string::npos) r[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return r;
}

// Width and height from a PNG file's header chunk; 0, 0 when the file does
// not start as a PNG does.
struct png_size {
  u32 width = 0, height = 0;
};
png_size png_header_size(const std::string& path) {
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  unsigned char head[24] = {};
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return {};
  if (std::memcmp(head, signature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return {};
  auto be32 = [&](int at) {
    return (u32{head[at]} << 24) | (u32{head[at + 1]} << 16) | (u32{head[at + 2]} << 8) | u32{head[at + 3]};
  };
  return {be32(16), be32(20)};
}

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// The puzzle of a corpus line ("puzzle solution", '.' open) with '0' for
// an open cell, as the program copies it.
std::string corpus_puzzle(const std::string& file, int line_no) {
  std::ifstream in(file);
  std::string line;
  for (int i = 0; i < line_no && std::getline(in, line); ++i) {
  }
  std::string p = line.substr(0, line.find(' '));
  for (char& c : p)
    if (c == '.') c = '0';
  return p;
}

int clue_count(const std::string& puzzle) {
  int n = 0;
  for (char c : puzzle) n += c >= '1' && c <= '9';
  return n;
}

struct tour_run {
  int status = -1;
  std::string output;
};

tour_run run_tour(const std::string& out) {
  const std::string command = std::string("KEMRA_WM=none KEMRA_TOUR_SHOTS=0 KEMRA_CLOSE_BOX='") + KEMRA_CLOSE_BOX +
                              "' ASAN_OPTIONS=detect_leaks=0 bash '" KEMRA_SOURCE_DIR "/scripts/tour_steps.sh' '" +
                              KEMRA_HOME_DIR "/kemra' '" + out + "' 2>&1";
  tour_run r;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  // The tour's programs take the clipboard from this process (xclip, the
  // program's copies). Its events go on being handled while the tour runs,
  // as a running program's are: a notice that the clipboard went elsewhere
  // left waiting would land in the next clipboard use of a later test, end
  // its wait early and make it read nothing.
  const int fd = fileno(p);
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  pump_until(
      [&] {
        char buf[512];
        ssize_t n;
        while ((n = read(fd, buf, sizeof buf)) > 0) r.output.append(buf, static_cast<size_t>(n));
        return n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR);
      },
      TOUR_CEILING_MS);
  const int w = pclose(p);
  r.status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
  return r;
}

}  // namespace

TEST(Tour, EveryStepOfTheTourHasItsEffectInTheRunningProgram) {
  if (std::string(KEMRA_CLOSE_BOX).empty()) GTEST_SKIP() << "no close-box helper (X11 headers missing)";
  x_input_lock lock;
  const std::string out = make_temp_dir("tour");
  const tour_run run = run_tour(out);
  const std::string home = out + "/home";
  const std::string err = read_text(out + "/stderr.txt");
  ASSERT_EQ(run.status, 0) << run.output << "\nprogram stderr:\n" << err;
  auto r = read_record(out + "/tour.txt");
  auto reached = [&](const char* step) {
    for (const auto& [key, value] : r)
      if (key.rfind("step", 0) == 0 && value == step) return true;
    ADD_FAILURE() << "no record of the step " << step << "\n" << run.output;
    return false;
  };
  const std::string dump = read_text(home + "/kdump.txt");

  if (reached("load-from-list")) {
    // Another puzzle of the file, named in the title.
    EXPECT_TRUE(has(r["loaded_title"], "/puzzle/kemran.sud - puzzle 4")) << r["loaded_title"];
    EXPECT_EQ(r["loaded_grid"].size(), 81u);
    EXPECT_NE(r["loaded_grid"], r["start_grid"]);
  }
  if (reached("truth-and-link")) {
    ASSERT_FALSE(r["truth"].empty());
    ASSERT_FALSE(r["link"].empty());
    EXPECT_TRUE(has(r["drawn"], "1 Truths = {" + r["truth"] + "}")) << r["drawn"];
    EXPECT_TRUE(has(r["drawn"], "1 Links = {" + r["link"] + "}")) << r["drawn"];
  }
  if (reached("undo-redo")) {
    // The undo takes the link away and keeps the truth; the redo restores both.
    EXPECT_TRUE(has(r["undone"], "1 Truths = {" + r["truth"] + "}")) << r["undone"];
    EXPECT_TRUE(has(r["undone"], "0 Links = {}")) << r["undone"];
    EXPECT_EQ(r["redone"], r["drawn"]);
  }
  if (reached("step-solver")) {
    // Solved in more than one step, the solution printed.
    EXPECT_TRUE(has(dump, "MPS solver solution:")) << dump;
    EXPECT_TRUE(has(dump, "Solution.  Solved")) << dump;
    EXPECT_GT(std::atoi(r["solver_steps"].c_str()), 2);
  }
  const std::string made = r["made"];
  if (reached("make-puzzle")) {
    // A new puzzle with exactly one solution.
    ASSERT_EQ(made.size(), 81u);
    EXPECT_NE(made, r["loaded_grid"]);
    EXPECT_LE(clue_count(made), 40);
    EXPECT_EQ(solve_digit_string(made.c_str()), 1) << made;
    // Made, not loaded: no entry of the file.
    EXPECT_TRUE(has(r["made_title"], "<in buffer>")) << r["made_title"];
  }
  if (reached("make-undo")) {
    // One undo gives back the grid from before the make.
    EXPECT_EQ(r["make_undone"], r["before_make"]);
    EXPECT_NE(r["make_undone"], made);
  }
  if (reached("export-picture")) {
    // A PNG of the grid in the image folder, with its link line.
    const std::string picture = r["picture"];
    ASSERT_FALSE(picture.empty());
    const png_size png = png_header_size(home + "/images/" + picture);
    EXPECT_GT(png.width, 200u) << picture;
    EXPECT_GT(png.height, 200u) << picture;
    EXPECT_TRUE(has(dump, "/" + picture + "[/img]")) << dump;
  }
  if (reached("copy-paste")) {
    // The singles changed the grid in between; the paste brought it back.
    EXPECT_EQ(r["pasted"], made);
    EXPECT_TRUE(has(r["pasted_title"], "<in buffer>")) << r["pasted_title"];
  }
  if (reached("resave-refused")) {
    EXPECT_EQ(r["resave_file_kept"], "yes");
  }
  if (reached("save-as-new")) {
    // Appended: the title names the new last entry.
    EXPECT_TRUE(has(r["appended_title"], "/puzzle/kemran.sud - puzzle " + r["appended_entries"]))
        << r["appended_title"];
  }
  if (reached("explorer")) {
    EXPECT_TRUE(has(r["library_title"], "/library/top95.sud - puzzle 5")) << r["library_title"];
    EXPECT_EQ(r["library_grid"], corpus_puzzle(KEMRA_SOURCE_DIR "/tests/corpus/top95.txt", 5));
  }
  if (reached("close-box")) {
    // A normal end, with the settings saved.
    EXPECT_EQ(r["exit_status"], "0");
    EXPECT_EQ(file_size(home + "/kemra.dfs"), 808);
  }
  EXPECT_FALSE(has(err, "wx assertion")) << err;
  std::error_code ec;
  std::filesystem::remove_all(out, ec);
}
