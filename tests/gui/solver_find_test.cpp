// The step solver window over the running engine, driven as a user drives
// it: a puzzle pasted from the clipboard, the window opened from the main
// window's button, its check box unticked and its run buttons pressed; the
// test waits for what the window shows.
#include "engine/captions.h"
#include "engine/frame.h"
#include "engine/logic_list.h"
#include "engine/raster/pixels.h"
#include "gui/main/globals.h"
#include "gui/main/grid_panel.h"
#include "gui/main/layout.h"
#include "gui/main/main_frame.h"
#include "gui/tools/solver_nav.h"
#include "gui/tools/solver_settings.h"
#include "gui/tools/solver_window.h"
#include "logic/path_list.h"
#include "logic/paths.h"
#include "model/path_words.h"
#include "model/grid.h"
#include "model/nodes.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "model/undo.h"
#include "platform/engine_lock.h"
#include "platform/words.h"
#include "solvers/step_solver.h"
#include "tests/corpus_reader/corpus.h"
#include "tests/gui/gui_support.h"
#include "tests/gui/menu_dialog_hook.h"
#include "tests/gui/solver_clicks.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The puzzle of the report: a find with the manual settings went on
// listing one elimination as a step until the step list was full.
const char* const HARD = "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..";

constexpr int SOLVE_WAIT_MS = 300000;  // a solve of a hard puzzle under the sanitizers

std::string label(wxWindow* w) { return std::string(w->GetLabel().utf8_str().data()); }

class SolverFindTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    cwd_ = cwd;
    // The defaults below replace the settings, option and maker words.
    home_state_ = std::make_unique<kept_home_state>();
    ASSERT_EQ(chdir(KEMRA_HOME_DIR), 0);
    kept_ = g_settings;
    level_ = g_interface_level.load();
    start_engine(nullptr);
    ASSERT_TRUE(pump_until([] { return engine_idle(); })) << "the engine did not start";
    g_interface_level.store(2);
    settings_defaults();
  }
  void TearDown() override {
    solver_close_stopping();
    MainWindowTest::TearDown();
    g_settings = kept_;
    g_interface_level.store(level_);
    g_solver_win_open.store(0);
    home_state_.reset();
    ASSERT_EQ(chdir(cwd_.c_str()), 0);
  }

  // The engine waits for the next command: it has started, no request is
  // pending, no search runs, and it has let its lock go to wait for input.
  static bool engine_idle() {
    if (!g_engine_started.load() || g_engine_cmd.load() != 0 || g_solver_busy.load() != 0) return false;
    engine_lock_scope hold(0);
    return hold.locked;
  }
  // Runs a control's action while the engine waits for input, as a user
  // uses the idle program, and keeps the engine there until the action is
  // handled: a frame drawn meanwhile on a loaded machine would hold the
  // engine past the action's short wait for it ("The engine is busy").
  template <typename F>
  static void while_engine_waits(F&& act) {
    std::unique_ptr<engine_lock_scope> waiting;
    ASSERT_TRUE(pump_until([&] {
      waiting.reset();
      if (!engine_idle()) return false;
      waiting = std::make_unique<engine_lock_scope>(0);
      return waiting->locked != 0;
    })) << "the engine stayed busy";
    act();
  }
  // Ctrl-V's command with the puzzle on the clipboard, confirmed.
  void paste(const std::string& puzzle) {
    // Other tests on the display share the X clipboard: none may change it
    // between the copy and the paste.
    x_input_lock clipboard_owner;
    ASSERT_TRUE(put_clipboard_text(puzzle));
    dialog_answers boxes;
    boxes.answer(wxID_OK);
    // Given while the engine still works, the paste is rightly refused
    // ("The engine is busy"): a user pastes into an idle program.
    ASSERT_TRUE(pump_until(engine_idle)) << "the engine stayed busy";
    send(g_main_frame, 148);
    ASSERT_TRUE(pump_until([&] { return engine_idle() && digits() == puzzle; }))
        << "the paste did not reach the grid: " << digits() << " cmd " << g_engine_cmd.load() << " busy "
        << g_solver_busy.load() << " stop " << g_stop_search.load() << " started " << g_engine_started.load() << "\n"
        << log_text();
  }
  // The grid's digits as a puzzle line, '.' for an open cell.
  static std::string digits() {
    std::string s(81, '.');
    for (int c = 0; c < 81; ++c)
      if (g_cell_digits[c]) s[static_cast<size_t>(c)] = static_cast<char>('0' + g_cell_digits[c]);
    return s;
  }
  static void send(wxWindow* to, int id) {
    wxCommandEvent e(wxEVT_MENU, id);
    e.SetEventObject(to);
    to->ProcessWindowEvent(e);
  }
  // The main window's solver button.
  D_POP* open_solver() { return solver_open_from_bar(); }
  // Pastes the puzzle, opens the window unless it is open, and solves;
  // the window, or null when it did not open.
  D_POP* paste_and_solve(const std::string& givens) {
    paste(givens);
    D_POP* w = solver_frame() ? solver_frame() : open_solver();
    if (!w) return nullptr;
    solver_press(w->solve_button);
    EXPECT_TRUE(run_ends(w, SOLVE_WAIT_MS)) << "the solve did not end";
    return w;
  }
  // The puzzle of the report pasted, the window opened, AutoMode unticked
  // and "Find in Grid" pressed; the find has ended.
  void manual_find_of_hard(D_POP** window) {
    paste(HARD);
    D_POP* w = *window = open_solver();
    ASSERT_NE(w, nullptr);
    while_engine_waits([w] { solver_check(w, w->mode_check, false); });
    solver_press(w->find_button);
    ASSERT_TRUE(run_ends(w, SOLVE_WAIT_MS)) << "the find did not end";
  }
  // Waits until the run that the press started has ended and the window
  // gave the button back.
  static bool run_ends(D_POP* w, int timeout_ms) {
    pump_until([] { return g_solver_busy.load() != 0 || g_engine_cmd.load() == 0; });
    return pump_until([w] { return engine_idle() && label(w->find_button) == "Find in grid"; }, timeout_ms);
  }

  std::string cwd_;
  std::unique_ptr<kept_home_state> home_state_;
  settings_record kept_{};
  u32 level_ = 2;
};

}  // namespace

// Manual settings, "Find in Grid": the logic of the grid is found once and
// listed as distinct paths of the grid on show; no step is added, the
// counter stays at no steps, and the button is given back.
TEST_F(SolverFindTest, ManualFindListsDistinctPathsOnceAndGivesTheButtonBack) {
  paste(HARD);
  D_POP* w = open_solver();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(label(w->step_number_label), "0 of 0");
  while_engine_waits([w] { solver_check(w, w->mode_check, false); });
  ASSERT_EQ(g_settings.solver_flags & SF_AUTO, 0);
  solver_press(w->find_button);
  EXPECT_EQ(label(w->find_button), "Stop ..");
  // While the find lasts its time goes on: the label changes within a
  // few ticks, unless the find has ended meanwhile.
  ASSERT_TRUE(pump_until([] { return g_solver_busy.load() != 0 || g_engine_cmd.load() == 0; }));
  const std::string first = label(time_label);
  EXPECT_TRUE(pump_until([&] { return label(time_label) != first || g_solver_busy.load() == 0; }))
      << "the time stood at " << first;
  ASSERT_TRUE(run_ends(w, SOLVE_WAIT_MS)) << "the find did not end";
  EXPECT_EQ(w->find_button->GetBackgroundColour(), wxColour(200, 224, 204));
  pump_until([] { return !g_shown_text.empty() && g_shown_lines.path_count > 1; });
  engine_lock_scope hold;
  ASSERT_TRUE(hold.locked);
  EXPECT_EQ(g_step_last, 0u) << "a find adds no step";
  EXPECT_GT(g_npaths, 1);
  std::set<std::string> names_and_truths;
  for (i32 p = 0; p < g_npaths; ++p) {
    const u8* t = path_truth_bitmap(static_cast<u32>(p));
    names_and_truths.insert(std::string(reinterpret_cast<const char*>(t), SET_BITMAP_BYTES) + "|" +
                            std::to_string(g_paths[p].target_cand));
  }
  EXPECT_EQ(names_and_truths.size(), static_cast<size_t>(g_npaths)) << "a path is listed twice";
  EXPECT_EQ(g_shown_lines.path_count, std::min<i32>(g_npaths, 99));
  EXPECT_EQ(label(w->step_number_label), "0 of 0");
  const std::string log = log_text();
  EXPECT_EQ(log.find("step list full"), std::string::npos);
}

// The step counter counts the steps of the current run: none before one,
// then the step on show among them, the solved grid of the last step
// reading as the end; and every step of the solve carries the classifier's name
// (top95 #2 listed a step as "path[12] ----." that the main window names).
TEST_F(SolverFindTest, SolveCountsItsStepsAndNamesEachOne) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  ASSERT_GT(top.size(), 1u);
  paste(top[1].givens);
  D_POP* w = open_solver();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(label(w->step_number_label), "0 of 0");
  solver_press(w->solve_button);
  ASSERT_TRUE(run_ends(w, SOLVE_WAIT_MS)) << "the solve did not end";
  pump_until([] { return g_shown_lines.step_count > 2; });
  u32 steps = 0;
  {
    engine_lock_scope hold;
    ASSERT_TRUE(hold.locked);
    steps = g_step_last;
  }
  ASSERT_GT(steps, 2u);
  const std::string all = " of " + std::to_string(steps);
  EXPECT_EQ(label(w->step_number_label), "1" + all) << "the solve shows the step it started from";
  // Each line names its step; none is left as "----".
  size_t lines = 0;
  for (size_t at = 0; at < g_shown_text.size();) {
    const size_t end = g_shown_text.find('\n', at);
    const std::string line = g_shown_text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? g_shown_text.size() : end + 1;
    if (line.find("] ") == std::string::npos || line.find("Find/Solve?") != std::string::npos) continue;
    ++lines;
    EXPECT_EQ(line.find("----"), std::string::npos) << line;
    const size_t kind = line.find("path[");
    if (kind == std::string::npos) continue;
    const size_t name = line.find("] ", kind) + 2;
    EXPECT_NE(line.substr(name, 1), ".") << "a step without a name: " << line;
  }
  EXPECT_GE(lines, steps - 1) << g_shown_text;
  // The step buttons walk the steps; a click on the last line shows the end.
  wxCommandEvent next(wxEVT_BUTTON, SW_ID_STEP_NEXT);
  next.SetEventObject(w->next_step_button);
  w->ProcessWindowEvent(next);
  EXPECT_TRUE(pump_until([&] { return label(w->step_number_label) == "2" + all; })) << label(w->step_number_label);
  const long last_line = g_shown_lines.step_starts[std::min<i32>(g_shown_lines.step_count, STATUS_STEP_LINES - 1)];
  w->solution_text->SetInsertionPoint(last_line + 2);
  wxMouseEvent up(wxEVT_LEFT_UP);
  up.SetEventObject(w->solution_text);
  while_engine_waits([&] { w->solution_text->GetEventHandler()->ProcessEvent(up); });
  EXPECT_TRUE(pump_until([&] { return label(w->step_number_label) == "End" + all; })) << label(w->step_number_label);
}

// The steps listed from step `from` on, one line each (kind, counts, text,
// results); each step's kind must be what its text says.
std::vector<std::string> steps_from(u32 from) {
  std::vector<std::string> steps;
  engine_lock_scope hold;
  EXPECT_TRUE(hold.locked);
  step_record r;
  for (u32 i = from; i < g_step_last && step_record_at(i, &r); ++i) {
    const std::string text(r.text, strnlen(r.text, sizeof r.text));
    const u32 kind = (text.find(" Singles....") != std::string::npos ? u32{STEP_KIND_SINGLES} : 0u) |
                     (text.find(" Solution.") != std::string::npos ? u32{STEP_KIND_SOLUTION} : 0u);
    EXPECT_EQ(r.kind, kind) << "step " << i + 1 << " " << text;
    steps.push_back(std::to_string(r.kind) + " " + std::to_string(r.nodes) + " " + std::to_string(r.truths) + " " +
                    std::to_string(r.elims) + " " + std::to_string(r.assigns) + " | " + text + " | " +
                    std::string(r.cands, strnlen(r.cands, sizeof r.cands)));
  }
  return steps;
}

// A click on a line of the step list, as the user picks a step there.
void click_step_line(D_POP* w, i32 line) {
  w->solution_text->SetInsertionPoint(g_shown_lines.step_starts[line] + 2);
  wxMouseEvent up(wxEVT_LEFT_UP);
  up.SetEventObject(w->solution_text);
  w->solution_text->GetEventHandler()->ProcessEvent(up);
}

// A puzzle solved again after another one lists the same steps as the
// first time, and each step's kind is what its text says. The user looks
// at the last step of each solve before pasting the next puzzle, and each
// solve lists its steps from there on.
TEST_F(SolverFindTest, APuzzleSolvedAgainAfterAnotherListsTheSameSteps) {
  const std::vector<corpus_puzzle> expert = read_corpus("qqwing-expert.txt");
  const std::vector<corpus_puzzle> easy = read_corpus("qqwing-easy.txt");
  ASSERT_GT(expert.size(), 60u);
  ASSERT_FALSE(easy.empty());
  D_POP* w = nullptr;
  auto solve = [&](const corpus_puzzle& p) {
    paste(p.givens);
    if (!w) w = open_solver();
    if (!w) return std::vector<std::string>{};
    const u32 from = g_solver_step_shown;
    solver_press(w->solve_button);
    EXPECT_TRUE(run_ends(w, SOLVE_WAIT_MS)) << "the solve did not end";
    const std::vector<std::string> steps = steps_from(from);
    EXPECT_TRUE(pump_until([] { return g_shown_lines.step_count > 0; }));
    click_step_line(w, std::min<i32>(g_shown_lines.step_count, STATUS_STEP_LINES - 1));
    const std::string last = "End of " + std::to_string(from + steps.size());
    EXPECT_TRUE(pump_until([&] { return label(w->step_number_label) == last; })) << label(w->step_number_label);
    return steps;
  };
  const corpus_puzzle& again = expert[60];
  const std::vector<std::string> first = solve(again);
  ASSERT_GT(first.size(), 2u);
  EXPECT_GE(solve(easy[0]).size(), 2u);
  const std::vector<std::string> second = solve(again);
  ASSERT_EQ(second.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(second[i], first[i]) << "step " << i + 1;
}

// Solved again from a step the user picks, a puzzle lists the same steps
// from there on: each step before a singles step is tried. The new solve's
// first step was written over what the step on show left in the path.
TEST_F(SolverFindTest, ASolveFromAPickedStepListsTheSameStepsOnward) {
  const std::vector<corpus_puzzle> expert = read_corpus("qqwing-expert.txt");
  ASSERT_GT(expert.size(), 60u);
  D_POP* w = paste_and_solve(expert[60].givens);
  ASSERT_NE(w, nullptr);
  const std::vector<std::string> all = steps_from(0);
  ASSERT_GT(all.size(), 4u);
  ASSERT_TRUE(pump_until([] { return g_shown_lines.step_count > 0; }));
  int tried = 0;
  for (u32 k = 1; k + 1 < all.size() && k + 1 < STATUS_STEP_LINES && tried < 3; ++k) {
    if (all[k][0] != '0' || all[k + 1][0] != '1') continue;  // a search step, then singles
    ++tried;
    click_step_line(w, static_cast<i32>(k));
    ASSERT_TRUE(pump_until([k] { return g_solver_step_shown == k; })) << "step " << k + 1;
    solver_press(w->solve_button);
    ASSERT_TRUE(run_ends(w, SOLVE_WAIT_MS)) << "the solve did not end";
    const std::vector<std::string> onward = steps_from(k);
    ASSERT_EQ(onward.size(), all.size() - k) << "from step " << k + 1;
    for (size_t i = 0; i < onward.size(); ++i) EXPECT_EQ(onward[i], all[k + i]) << "from step " << k + 1;
    ASSERT_TRUE(pump_until([] { return g_shown_lines.step_count > 0; }));
  }
  EXPECT_GT(tried, 0);
}

// "Find in Grid" with the manual settings lists the same paths for a
// puzzle before and after the user solved another one with the automatic
// settings: the solve's last pass had left its own truth sizes for the
// find.
TEST_F(SolverFindTest, AManualFindListsTheSamePathsAfterAnAutomaticSolve) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  ASSERT_GT(top.size(), 58u);
  paste(top[57].givens);
  D_POP* w = open_solver();
  ASSERT_NE(w, nullptr);
  auto manual_find = [&] {
    solver_check(w, w->mode_check, false);
    solver_press(w->find_button);
    EXPECT_TRUE(run_ends(w, SOLVE_WAIT_MS)) << "the find did not end";
    std::vector<std::string> paths;
    engine_lock_scope hold;
    EXPECT_TRUE(hold.locked);
    for (i32 p = 0; p < g_npaths; ++p) {
      const u8* t = path_truth_bitmap(static_cast<u32>(p));
      const u8* l = path_link_bitmap(static_cast<u32>(p));
      paths.push_back(std::to_string(g_paths[p].target_cand) + " " + g_path_names[p] + " " +
                      std::string(reinterpret_cast<const char*>(t), SET_BITMAP_BYTES) +
                      std::string(reinterpret_cast<const char*>(l), SET_BITMAP_BYTES));
    }
    return paths;
  };
  const std::vector<std::string> first = manual_find();
  ASSERT_GT(first.size(), 1u);
  solver_check(w, w->mode_check, true);
  ASSERT_NE(paste_and_solve(top[58].givens), nullptr);
  paste(top[57].givens);
  const std::vector<std::string> again = manual_find();
  ASSERT_EQ(again.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(again[i] == first[i]) << "path " << i + 1;
}

// The text of every step stored from step `from` on.
std::vector<std::string> step_texts(u32 from) {
  std::vector<std::string> texts;
  engine_lock_scope hold;
  EXPECT_TRUE(hold.locked);
  step_record r;
  for (u32 i = from; i < g_step_last && step_record_at(i, &r); ++i)
    texts.emplace_back(r.text, strnlen(r.text, sizeof r.text));
  return texts;
}

// A find of one puzzle and its solve, then a paste of another and a solve:
// each step of the last solve reads its own name alone. The find's texts of
// its paths (its "  2 path[11] r1c4 <> 3 = ..." lines of the other grid)
// followed the names of the steps that took a path of the same place.
TEST_F(SolverFindTest, ASolveAfterAFindOfAnotherPuzzleNamesItsStepsAlone) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  ASSERT_FALSE(top.empty());
  D_POP* w = nullptr;
  ASSERT_NO_FATAL_FAILURE(manual_find_of_hard(&w));
  // The automatic solve of the same grid ends with "No Path...".
  while_engine_waits([w] { solver_check(w, w->mode_check, true); });
  solver_press(w->solve_button);
  ASSERT_TRUE(run_ends(w, SOLVE_WAIT_MS)) << "the solve did not end";
  ASSERT_NE(paste_and_solve(top[0].givens), nullptr);
  const std::vector<std::string> texts = step_texts(0);
  ASSERT_GT(texts.size(), 2u);
  for (const std::string& t : texts) {
    EXPECT_EQ(t.find("<>"), std::string::npos) << t;
    EXPECT_EQ(t.find("path[", 1), std::string::npos) << t;
    EXPECT_EQ(t.substr(t.size() - 2), ". ") << t;
  }
  ASSERT_TRUE(pump_until([] { return g_shown_lines.step_count > 2; }));
  EXPECT_EQ(g_shown_text.find("<>"), std::string::npos) << g_shown_text;
}

// Solved in the open window, a puzzle leaves its steps in the list; the
// next puzzle reached by a paste, a make or a typed grid starts the list
// again from its own grid, as a load does: one line, no steps, and the
// step buttons show only the new grid.
TEST_F(SolverFindTest, ANewPuzzleStartsTheStepListAgainOnEveryRoad) {
  const std::vector<corpus_puzzle> easy = read_corpus("qqwing-easy.txt");
  ASSERT_GT(easy.size(), 3u);
  struct road {
    const char* name;
    std::function<void()> go;
  };
  const road roads[] = {
      {"paste", [&] { paste(easy[3].givens); }},
      {"make",
       [] {
         send(g_main_frame, 107);  // "Level 0 - Very Easy"
         wxCommandEvent e(wxEVT_BUTTON, 240);  // "Make a New Puzzle"
         e.SetEventObject(g_main_frame);
         const std::string old_grid = digits();
         while_engine_waits([&] { g_main_frame->ProcessWindowEvent(e); });
         // A level 0 make may be over before a look at the maker's word.
         ASSERT_TRUE(pump_until([&] { return g_maker_active.load() == 0 && engine_idle() && digits() != old_grid; },
                                SOLVE_WAIT_MS));
       }},
      {"typed",
       [] {
         while_engine_waits([] { send(g_main_frame, 53); });  // "Clear and Edit New Puzzle"
         ASSERT_TRUE(pump_until([] { return g_edit_puzzle.load() == 1; }, SOLVE_WAIT_MS));
         send(g_main_frame, 54);  // "Save and Exit (Enter)"
         ASSERT_TRUE(pump_until([] { return g_edit_puzzle.load() == 0 && engine_idle(); }, SOLVE_WAIT_MS));
       }},
  };
  for (const road& r : roads) {
    SCOPED_TRACE(r.name);
    D_POP* w = paste_and_solve(easy[0].givens);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(pump_until([] { return g_shown_lines.step_count > 1; }));
    ASSERT_NE(label(w->step_number_label), "0 of 0");
    r.go();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(pump_until([w] { return label(w->step_number_label) == "0 of 0" && g_shown_lines.step_count == 0; }))
        << label(w->step_number_label) << "\n" << g_shown_text;
    EXPECT_EQ(std::count(g_shown_text.begin(), g_shown_text.end(), '\n'), 1) << g_shown_text;
    EXPECT_EQ(w->solve_button->GetLabel(), "Solve Puzzle ...");
    // The step buttons find no step of the old puzzle: the grid stays.
    const std::string grid = digits();
    wxCommandEvent next(wxEVT_BUTTON, SW_ID_STEP_NEXT);
    next.SetEventObject(w->next_step_button);
    while_engine_waits([&] { w->ProcessWindowEvent(next); });
    EXPECT_TRUE(pump_until([] { return g_engine_cmd2.load() == 0 && engine_idle(); }));
    EXPECT_EQ(digits(), grid);
    EXPECT_EQ(label(w->step_number_label), "0 of 0");
    engine_lock_scope hold;
    ASSERT_TRUE(hold.locked);
    EXPECT_EQ(g_step_last, 0u);
    EXPECT_EQ(g_solver_step_shown, 0u);
  }
}

// The sizes of the truths of the paths that a manual find listed: bit n
// for a truth of n present candidates.
u32 truth_sizes_found() {
  engine_lock_scope hold;
  EXPECT_TRUE(hold.locked);
  u32 sizes = 0;
  for (i32 p = 0; p < g_npaths; ++p) {
    const u8* t = path_truth_bitmap(static_cast<u32>(p));
    for (u32 s = 0; s < static_cast<u32>(NREALSETS); ++s)
      if (bm_test(t, s)) sizes |= 1u << g_set_recs[s].count;
  }
  return sizes;
}

// With the manual settings the truth-size boxes limit the truths of a
// find: with "2 Cand. Truths" alone every path found has truths of two
// candidates; with all eight ticked the same grid gives other logic.
TEST_F(SolverFindTest, TheTruthSizeBoxesLimitTheTruthsOfAManualFind) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  ASSERT_FALSE(top.empty());
  struct kept_sizes {
    u16 sizes = g_truth_sizes;
    ~kept_sizes() { g_truth_sizes = sizes; }
  } kept;
  paste(top[0].givens);
  D_POP* w = open_solver();
  ASSERT_NE(w, nullptr);
  while_engine_waits([w] { solver_check(w, w->mode_check, false); });
  auto find_with = [&](u32 boxes) {
    while_engine_waits([&] {
      for (u32 i = 0; i < 8; ++i) solver_check(w, w->cand_count_checks[i], (boxes >> i) & 1);
    });
    solver_press(w->find_button);
    EXPECT_TRUE(run_ends(w, SOLVE_WAIT_MS)) << "the find did not end";
    return truth_sizes_found();
  };
  const u32 two = find_with(0x02);
  EXPECT_EQ(g_truth_sizes, 0x0004);
  EXPECT_EQ(two & ~0x4u, 0u) << "a truth of another size than two: " << std::hex << two;
  const u32 all = find_with(0xFF);
  EXPECT_EQ(g_truth_sizes, 0x01FE);
  EXPECT_NE(all & ~0x4u, 0u) << "all eight sizes found only truths of two";
}

// The step counter and the mark of the step on show, walked with the
// step buttons to the end of the list and one step back. A solve that
// placed the last digits ends with that step: it reads "End of N" and is
// marked, and the next step stays there. A solve that found no path keeps
// the grid after its last step: the last step reads "N of N" and is marked;
// the grid after it reads "End of N" and no line is marked (the text stays
// the same, and the toolkit kept the last step's mark).
TEST_F(SolverFindTest, TheStepButtonsWalkToTheEndOfTheList) {
  const std::vector<corpus_puzzle> expert = read_corpus("qqwing-expert.txt");
  ASSERT_GT(expert.size(), 6u);
  const struct {
    const char* name;
    std::string givens;
    bool solved;
  } runs[] = {{"solved", expert[6].givens, true}, {"no path", HARD, false}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.name);
    D_POP* w = paste_and_solve(run.givens);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(pump_until([] { return g_shown_lines.step_count > 1; }));
    i32 steps = 0;
    {
      engine_lock_scope hold;
      ASSERT_TRUE(hold.locked);
      steps = static_cast<i32>(g_step_last);
      step_record r;
      ASSERT_TRUE(step_record_at(static_cast<u32>(steps - 1), &r));
      ASSERT_EQ((r.kind & STEP_KIND_SOLUTION) != 0, run.solved);
    }
    const i32 end = run.solved ? steps - 1 : steps;  // the step that reads as the end
    const std::string all = " of " + std::to_string(steps);
    auto marked = [w](i32 line) {
      wxTextAttr attr;
      const long at = g_shown_lines.step_starts[line] + 10;
      return w->solution_text->GetStyle(at, attr) && attr.GetFontWeight() == wxFONTWEIGHT_BOLD;
    };
    auto press = [&](int id, wxWindow* button, const std::string& want) {
      wxCommandEvent e(wxEVT_BUTTON, id);
      e.SetEventObject(button);
      while_engine_waits([&] { w->ProcessWindowEvent(e); });
      EXPECT_TRUE(pump_until([&] { return label(w->step_number_label) == want && engine_idle(); }))
          << label(w->step_number_label) << " for " << want;
    };
    for (i32 k = 1; k <= end; ++k)
      press(SW_ID_STEP_NEXT, w->next_step_button, k < end ? std::to_string(k + 1) + all : "End" + all);
    if (run.solved) {
      EXPECT_TRUE(pump_until([&] { return marked(end); })) << "the solved step is not marked";
      press(SW_ID_STEP_NEXT, w->next_step_button, "End" + all);
      EXPECT_TRUE(marked(end)) << "the solved step is no longer marked";
    } else {
      EXPECT_FALSE(marked(steps - 1)) << "the last step is still marked on the grid after it";
    }
    press(SW_ID_STEP_PREV, w->prev_step_button, std::to_string(end) + all);
    EXPECT_TRUE(pump_until([&] { return marked(end - 1); })) << "the step before the end is not marked";
  }
}

// The columns of the display buffer that the grid panel shows: the rest of
// the buffer lies beyond the window's right edge.
int shown_columns() { return g_grid_panel->GetClientSize().x - word_i32(g_blit_x); }

// The rightmost column of caption ink (a dark pixel) in the picture the
// panel shows, over the rows of the caption lines; -1 when there is none.
int caption_ink_right() {
  i32 x0, y0, cx, cy;
  {
    engine_lock_scope hold;
    EXPECT_TRUE(hold.locked);
    view_window_origin(&x0, &y0);
    caption_origin(&cx, &cy);
  }
  int right = -1;
  const u8* pixels = panel_begin_read();  // R, G, B
  for (int y = cy - y0; y < cy - y0 + NCAPTIONS * 16; ++y)
    for (int x = std::max(0, cx - x0); x < PANEL_W; ++x) {
      if (y < 0 || y >= PANEL_H) continue;
      const u8* p = pixels + (static_cast<size_t>(y) * PANEL_W + static_cast<size_t>(x)) * 3;
      if (p[0] < 64 && p[1] < 64 && p[2] < 64) right = std::max(right, x);
    }
  panel_end_read();
  return right;
}

// The logic line of the path on show (T.. = ..  L.. = ..) and the path's
// line ("Path 41/100"), as the engine last drew them.
std::string caption_line(int line) {
  engine_lock_scope hold;
  EXPECT_TRUE(hold.locked);
  return std::string(g_captions[line], strnlen(g_captions[line], CAPTION_SIZE));
}

// A found path with many sets, stepped to with the path arrows, has a logic
// line longer than the window is wide: the window shows it cut after the
// last whole set name, its ink ending before the window's right edge, in
// the normal layout and in the narrower compact one (F11).
TEST_F(SolverFindTest, ALongLogicLineEndsInsideTheWindow) {
  D_POP* w = nullptr;
  ASSERT_NO_FATAL_FAILURE(manual_find_of_hard(&w));
  i32 paths = 0;
  {
    engine_lock_scope hold;
    ASSERT_TRUE(hold.locked);
    paths = g_npaths;
  }
  ASSERT_GT(paths, 1);
  // The picture after the path arrow's step: drawn once the step was made.
  auto next_path = [w](int number) {
    const u32 before = g_frame_counter.load();
    wxCommandEvent next(wxEVT_BUTTON, SW_ID_PATH_NEXT);
    next.SetEventObject(w->next_path_button);
    while_engine_waits([&] { w->ProcessWindowEvent(next); });
    const std::string want = "Path " + std::to_string(number) + "/";
    EXPECT_TRUE(pump_until([&] {
      return g_frame_counter.load() != before && engine_idle() && caption_line(0).rfind(want, 0) == 0;
    })) << caption_line(0);
  };
  // A line too long for the room right of its start, even at five pixels a
  // character (the caption font's narrowest).
  auto too_long = [] {
    i32 x0, y0, cx, cy;
    {
      engine_lock_scope hold;
      view_window_origin(&x0, &y0);
      caption_origin(&cx, &cy);
    }
    return static_cast<int>(caption_line(1).size()) * 5 > shown_columns() - (cx - x0);
  };
  // The arrow steps on from the first path, at least once, to a long one.
  int at = 1;
  do next_path(++at);
  while (at < paths && !too_long());
  ASSERT_TRUE(too_long()) << "no path's logic line is longer than the window: " << caption_line(1);
  // The picture on show settles with the line inside the window; a frame
  // begun before the last change of layout may still show it uncut.
  auto ink_inside = [] { return engine_idle() && caption_ink_right() < shown_columns(); };
  EXPECT_TRUE(pump_until(ink_inside)) << caption_line(1);
  const int normal_right = caption_ink_right();
  EXPECT_LT(normal_right, shown_columns()) << caption_line(1);
  // Cut after a whole name: the ink runs on close to the edge.
  EXPECT_GT(normal_right, shown_columns() - 100) << caption_line(1);

  // The compact layout, narrower, cuts the same line shorter.
  x_input_lock keys;
  wxUIActionSimulator sim;
  auto f11 = [&](bool compact) {
    g_main_frame->Raise();
    g_grid_panel->SetFocus();
    while_engine_waits([&] { sim.Char(WXK_F11); });
    EXPECT_TRUE(pump_until([&] { return ((g_options & OPT_COMPACT) != 0) == compact; })) << "F11 was not taken";
  };
  const int wide = shown_columns();
  const u32 before = g_frame_counter.load();
  f11(true);
  ASSERT_TRUE(pump_until([&] { return shown_columns() < wide && g_frame_counter.load() != before && engine_idle(); }));
  EXPECT_TRUE(too_long()) << caption_line(1);
  EXPECT_TRUE(pump_until(ink_inside)) << caption_line(1);
  const int compact_right = caption_ink_right();
  EXPECT_LT(compact_right, shown_columns()) << caption_line(1);
  EXPECT_GT(compact_right, shown_columns() - 100) << caption_line(1);
  f11(false);
}
