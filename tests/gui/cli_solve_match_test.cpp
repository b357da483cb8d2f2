// The step solver window and `kemra-cli solve --steps` list the same steps:
// the program, started from a fresh home of its own, pastes each puzzle,
// solves it in the solver window and prints the solution to kdump.txt; the
// printed step lines and score are those kemra-cli gives for the puzzle.
#include "tests/corpus_reader/corpus.h"
#include "tests/gui/cli_child.h"
#include "tests/gui/gui_support.h"
#include "tests/gui/program_driver.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// Without X11 headers the build has no close-box helper.
#ifndef KEMRA_CLOSE_BOX
#define KEMRA_CLOSE_BOX ""
#endif


namespace {

using clock_type = std::chrono::steady_clock;

const char* const MAIN_WINDOW = "^KEMRA-V2";
const char* const SOLVER_WINDOW = "^Mostly Patient Sudoku Solver";
const std::string MARK = "MPS solver solution:";

// Positions of the default layout, as the tour clicks them: the solver's
// bar button, and in the solver window (auto settings) the solve button,
// the " Print " menu and its item.
constexpr int BAR_Y = 42, SOLVER_BUTTON_X = 301;
constexpr int SOLVE_X = 380, SOLVE_Y = 132;
constexpr int PRINT_MENU_X = 161, PRINT_MENU_Y = 11, PRINT_ITEM_X = 200, PRINT_ITEM_Y = 37;
// A point on the grid panel beside the grid: keys go to the grid from here.
constexpr int FREE_X = 860, FREE_Y = 400;

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// A fresh home as the install lays it out from the built one: the
// program's folders, the puzzle file and the default settings, no
// kemra.dfs, no klogic.set, no kdump.txt.
std::string fresh_home() {
  namespace fs = std::filesystem;
  const std::string built = KEMRA_HOME_DIR, home = make_temp_dir("cli_solve");
  std::error_code ec;
  for (const char* dir : {"bitmaps", "gfonts", "help", "library"})
    fs::copy(built + "/" + dir, home + "/" + dir, fs::copy_options::recursive, ec);
  fs::create_directories(home + "/puzzle", ec);
  fs::create_directories(home + "/images", ec);
  for (const char* file : {"puzzle/kemran.sud", "puzzle/__knew__.su_", "kemrabak.dfs"})
    if (!fs::copy_file(built + "/" + file, home + "/" + file, ec)) return std::string();
  return home;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> out;
  size_t from = 0;
  for (size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
    out.push_back(line.substr(from, tab - from));
  out.push_back(line.substr(from));
  return out;
}

// One puzzle of kemra-cli's output: its fields and its step lines.
struct cli_solve {
  std::vector<std::string> fields;  // puzzle outcome steps score most average hardest grid
  std::vector<std::string> steps;
};

std::vector<cli_solve> parse_cli(const std::string& out) {
  std::vector<cli_solve> r;
  for (const std::string& line : lines_of(out)) {
    if (line.empty()) continue;
    if (line[0] != '\t') r.push_back({fields_of(line), {}});
    else if (!r.empty()) r.back().steps.push_back(line.substr(1));
  }
  return r;
}

// One printed solution of kdump.txt: its step lines, the lines of the
// paths listed under the step on show, the line of the grid after the
// last step, and the score line.
struct printed_solve {
  std::vector<std::string> steps, path_lines;
  std::string end_line, score;
};

// "%2d [%d.%d] ...", as the list writes a step.
bool is_step_line(const std::string& line) {
  const size_t i = line.find_first_not_of(' ');
  const size_t digits = line.find_first_not_of("0123456789", i);
  if (i == std::string::npos || i > 1 || digits == i || digits == std::string::npos) return false;
  return line.compare(digits, 2, " [") == 0 && line.find("] ", digits) != std::string::npos;
}

printed_solve parse_printed(const std::string& section) {
  printed_solve p;
  for (const std::string& line : lines_of(section)) {
    if (line.rfind("SCORE:", 0) == 0) {
      p.score = line;
      break;  // the report follows
    }
    if (line.rfind("---- (", 0) == 0) p.path_lines.push_back(line);
    else if (is_step_line(line)) p.steps.push_back(trimmed(line));
  }
  // The window's list ends with the grid the last step left, a line of its
  // own with no step (" -- Find/Solve?").
  if (!p.steps.empty() && p.steps.back().find("]  -- ") != std::string::npos) {
    p.end_line = p.steps.back();
    p.steps.pop_back();
  }
  return p;
}

// The text after the last solution mark, once it holds its score line:
// a print is written whole under the engine lock.
bool last_printed(const std::string& dump, int marks_before, std::string* section) {
  if (count_of(dump, MARK) <= marks_before) return false;
  const std::string s = dump.substr(dump.rfind(MARK));
  if (s.find("\nSCORE:") == std::string::npos) return false;
  *section = s;
  return true;
}

// The puzzle line of the program's Ctrl+C text, '0' for an open cell.
std::string copied_puzzle(const std::string& text) {
  for (const std::string& line : lines_of(text))
    if (line.size() == 81 && line.find_first_not_of("0123456789.") == std::string::npos) return line;
  return std::string();
}

std::string as_copied(std::string givens) {
  for (char& c : givens)
    if (c == '.') c = '0';
  return givens;
}

int visible_windows() { return count_of(run_xdotool("search --onlyvisible ''"), "\n"); }

class driver {
 public:
  explicit driver(program& p) : p_(p) {}

  // Waits while the test's own events go on being handled: the program
  // reads the clipboard from this process.
  bool wait(const std::function<bool()>& pred, int ms = PROGRAM_CEILING_MS) { return wait_handling_events(pred, ms); }
  bool window_shows(const char* pattern, bool gone = false, int ms = PROGRAM_CEILING_MS) {
    return wait([&] { return find_window(p_.pid, pattern).empty() == gone; }, ms);
  }
  std::string main() { return find_window(p_.pid, MAIN_WINDOW); }
  std::string solver() { return find_window(p_.pid, SOLVER_WINDOW); }

  void main_keys(const char* keys) {
    const std::string w = main();
    run_xdotool("windowraise " + w);
    run_xdotool("windowfocus --sync " + w);
    run_xdotool("mousemove --window " + w + " " + std::to_string(FREE_X) + " " + std::to_string(FREE_Y));
    run_xdotool(std::string("key --clearmodifiers ") + keys);
  }
  void click_in(const std::string& w, int x, int y, bool raise = true) {
    run_xdotool((raise ? "windowraise " + w + " " : std::string()) + "mousemove --window " + w + " " +
                std::to_string(x) + " " + std::to_string(y) + " click 1");
  }

  // The puzzle on the grid, from the program's Ctrl+C; empty when no copy
  // came.
  std::string grid() {
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (!put_clipboard_text("cli-solve-mark")) continue;
      main_keys("ctrl+c");
      std::string text;
      if (wait([&] { return (text = clipboard_text()) != "cli-solve-mark" && !text.empty(); }, 10000))
        return copied_puzzle(text);
    }
    return std::string();
  }

  // Ctrl+V with the puzzle on the clipboard, the "Data" box answered with
  // OK; true once the grid holds it.
  bool paste(const std::string& givens) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (!put_clipboard_text(givens)) continue;
      main_keys("ctrl+v");
      if (!window_shows("^Data$", false, 15000)) continue;
      if (!wait([&] {
            const std::string box = find_window(p_.pid, "^Data$");
            if (!box.empty()) press_return_in(box);
            return find_window(p_.pid, "^Data$").empty();
          }))
        return false;
      std::string on_grid;
      if (wait([&] { return (on_grid = grid()) == as_copied(givens); }, 30000)) return true;
    }
    return false;
  }

  // Print > "Print Solution to <kdump.txt>"; the printed text once a new
  // print stands in the dump. A print is refused while the engine solves.
  bool print(std::string* section, int ms = PROGRAM_CEILING_MS) {
    const std::string dump = p_.home + "/kdump.txt";
    const int marks = count_of(read_text(dump), MARK);
    const auto end = clock_type::now() + std::chrono::milliseconds(ms);
    while (clock_type::now() < end) {
      const std::string w = solver();
      const int shown = visible_windows();
      click_in(w, PRINT_MENU_X, PRINT_MENU_Y);
      if (!wait([&] { return visible_windows() > shown; }, 5000)) continue;
      click_in(w, PRINT_ITEM_X, PRINT_ITEM_Y, false);
      if (wait([&] { return last_printed(read_text(dump), marks, section); }, 5000)) return true;
      // A menu left open takes the next click.
      if (visible_windows() > shown) run_xdotool("key Escape");
    }
    return false;
  }

 private:
  program& p_;
};

}  // namespace

TEST(CliSolveMatch, TheSolverWindowPrintsTheStepsKemraCliLists) {
  if (std::string(KEMRA_CLOSE_BOX).empty()) GTEST_SKIP() << "no close-box helper (X11 headers missing)";
  ASSERT_EQ(::access(kemra_cli_path().c_str(), X_OK), 0) << kemra_cli_path() << " is not built";
  // Wings, kites, a turbot fish, X- and XY-chains between singles.
  std::vector<std::string> puzzles;
  for (const size_t i : {6u, 10u, 1u}) puzzles.push_back(read_corpus("qqwing-expert.txt").at(i).givens);
  const std::string home = fresh_home();
  ASSERT_FALSE(home.empty());
  std::string list;
  for (const std::string& p : puzzles) list += p + "\n";
  std::ofstream(home + "/puzzles.txt") << list;

  // kemra-cli with its own defaults, and reading the fresh home's settings.
  const cli_child_run cli = run_kemra_cli(home, {"solve", "--steps", home + "/puzzles.txt"});
  ASSERT_EQ(cli.status, 0) << cli.err;
  const cli_child_run cli_home = run_kemra_cli(home, {"solve", "--steps", "--home", home, home + "/puzzles.txt"});
  ASSERT_EQ(cli_home.status, 0) << cli_home.err;
  EXPECT_EQ(cli_home.out, cli.out) << "the fresh home's settings solve otherwise than the defaults";
  const std::vector<cli_solve> solves = parse_cli(cli.out);
  ASSERT_EQ(solves.size(), puzzles.size()) << cli.out;

  x_input_lock lock;
  program p;
  ASSERT_TRUE(p.start(home));
  driver d(p);
  ASSERT_TRUE(d.window_shows(MAIN_WINDOW)) << p.stderr_text();
  // The start-up load of the file's puzzle is done.
  ASSERT_TRUE(d.wait([&] { return has(run_xdotool("getwindowname " + d.main()), " - puzzle "); }))
      << p.stderr_text();

  for (size_t k = 0; k < puzzles.size(); ++k) {
    SCOPED_TRACE(puzzles[k]);
    const cli_solve& want = solves[k];
    ASSERT_EQ(want.fields.size(), 8u);
    ASSERT_EQ(want.fields[0], puzzles[k]);
    ASSERT_EQ(want.fields[1], "solved");

    ASSERT_TRUE(d.paste(puzzles[k])) << "the grid: " << d.grid();
    d.click_in(d.main(), SOLVER_BUTTON_X, BAR_Y);
    ASSERT_TRUE(d.window_shows(SOLVER_WINDOW)) << p.stderr_text();
    // A first print shows the window ready, with no step yet.
    std::string printed;
    ASSERT_TRUE(d.print(&printed)) << "nothing printed to kdump.txt";
    ASSERT_TRUE(has(printed, " -- Find/Solve?")) << printed;

    // Solve, then print until the print shows the solve done. A print that
    // shows the grid not yet solved long after the click tells that the
    // click was lost (the engine was idle to print), so it is given again.
    d.click_in(d.solver(), SOLVE_X, SOLVE_Y);
    auto clicked = clock_type::now();
    const auto end = clicked + std::chrono::milliseconds(PROGRAM_CEILING_MS);
    while (!has(printed, "Solved") && clock_type::now() < end) {
      ASSERT_TRUE(d.print(&printed)) << "nothing printed to kdump.txt";
      if (!has(printed, "Solved") && !has(printed, "Solving") &&
          clock_type::now() - clicked > std::chrono::seconds(5)) {
        d.click_in(d.solver(), SOLVE_X, SOLVE_Y);
        clicked = clock_type::now();
      }
    }
    ASSERT_TRUE(has(printed, "Solved")) << printed;

    // Step for step the same lines. The window lists, besides, the paths
    // found for the step on show; the CLI trims the blank a step with no
    // result ends with.
    const printed_solve got = parse_printed(printed);
    EXPECT_EQ(got.steps.size(), want.steps.size()) << printed;
    for (size_t i = 0; i < std::max(got.steps.size(), want.steps.size()); ++i)
      EXPECT_EQ(i < got.steps.size() ? got.steps[i] : "(none)", i < want.steps.size() ? want.steps[i] : "(none)")
          << "step " << i + 1;
    EXPECT_EQ(std::to_string(got.steps.size()), want.fields[2]);
    // The solved grid ends the list: no line for a grid after it.
    EXPECT_EQ(got.end_line, "") << printed;
    EXPECT_TRUE(!got.steps.empty() && has(got.steps.back(), "Solved")) << printed;
    for (const std::string& line : got.path_lines) EXPECT_TRUE(has(line, " path[")) << line;
    // The score line: Total, Most and the mean of the three largest.
    EXPECT_TRUE(has(got.score, "SCORE: Truths: total=" + want.fields[3] + ", longest=" + want.fields[4] +
                                   ", top 3 avg.=" + want.fields[5] + " "))
        << got.score << "\nkemra-cli: " << want.fields[3] << " " << want.fields[4] << " " << want.fields[5];

    ASSERT_EQ(std::system((std::string(KEMRA_CLOSE_BOX) + " " + d.solver()).c_str()), 0);
    ASSERT_TRUE(d.window_shows(SOLVER_WINDOW, true)) << "the solver window did not close";
  }

  // A normal end.
  kill(p.pid, SIGTERM);
  EXPECT_EQ(p.wait_exit(PROGRAM_CEILING_MS, "^Exit Kemra"), 0);
  EXPECT_EQ(count_of(p.stderr_text(), "wx assertion"), 0) << p.stderr_text();
  // The clipboard's notices left waiting would reach a later test.
  pump_until([] { return true; }, 0);
}
