// Count, step solve and make of one puzzle each, in the calling process.
#include "cli/jobs.h"

#include "cli/input.h"
#include "cli/output.h"
#include "logic/methods.h"
#include "model/grid.h"
#include "model/puzzle_line.h"
#include "model/settings.h"
#include "model/undo.h"
#include "platform/words.h"
#include "solvers/backtrack.h"
#include "solvers/maker.h"
#include "solvers/solve_path.h"
#include "solvers/step_lines.h"

#include <cstring>
#include <ctime>
#include <string>

// Each job parses its task's line or takes its seed, runs the search, the step solver or the
// maker, and formats what these leave behind in global state. That state (the grid, the solution,
// the stop flag, the step list) is shared, so jobs in one process must run one after another and
// read their results before the next begins. Good results mostly leave through finish, and
// rejected lines through bad. The options in g_cli_job are only read here.
cli_job_options g_cli_job;

namespace {

double thread_cpu_ms() {
  // Seconds and nanoseconds both become milliseconds: 2 s and 500000 ns give 2000.5.
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

std::string digits_text(const u8* digits) {
  std::string s(NCELLS, '.');
  // Values outside 1 to 9 stay '.', so an empty cell needs no case of its own.
  for (int c = 0; c < NCELLS; ++c)
    if (digits[c] >= 1 && digits[c] <= 9) s[static_cast<size_t>(c)] = static_cast<char>('0' + digits[c]);
  return s;
}

// The grid's placed digits, '.' where a cell is still open.
std::string grid_text() {
  // g_grid has nine entries per cell, one per digit: a 4 in cell 10 is entry 10 * 9 + 3 = 93.
  std::string s(NCELLS, '.');
  for (int cell = 0; cell < NCELLS; ++cell)
    for (int d = 0; d < 9; ++d)
      if (g_grid[cell * 9 + d] == GB_PLACED) s[static_cast<size_t>(cell)] = static_cast<char>('1' + d);
  return s;
}

// Ends a result: the processor time when asked, then the line.
cli_result finish(cli_fields& f, double started_ms, std::string extra = {}) {
  // started_ms is read only with the time option on, which lets count_job pass 0 and spare a clock
  // call otherwise.
  if (g_cli_job.time) f["cpu_ms"] = cli_round2(thread_cpu_ms() - started_ms);
  cli_result r;
  r.out = cli_line(f, g_cli_job.json) + extra;
  return r;
}

cli_result bad(const cli_task& task, const std::string& reason) {
  cli_result r;
  r.bad = true;
  r.err = bad_line_message(task, reason);
  return r;
}

// The name of a method as the method tree shows it, blanks cut.
std::string method_name(u32 id) {
  // The id is checked before it indexes g_method_row, and the row before it indexes
  // g_method_table. An empty result makes solve_job fall back to a general name.
  if (id == 0 || id >= METHOD_IDS || g_method_row[id] >= METHOD_ROWS) return {};
  std::string name = g_method_table[g_method_row[id]].name;
  const size_t a = name.find_first_not_of(' ');
  const size_t b = name.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : name.substr(a, b - a + 1);
}

}  // namespace

std::string bad_line_message(const cli_task& task, const std::string& reason) {
  return "kemra-cli: " + task.source + ":" + std::to_string(task.line) + ": " + reason + "\n";
}

const char* solve_outcome_word(i32 outcome) {
  switch (outcome) {
    case SOLVE_OUT_SOLVED: return "solved";
    case SOLVE_OUT_NO_PATH: return "no path";
    case SOLVE_OUT_STOPPED: return "stopped";
    case SOLVE_OUT_BUFFER_FULL: return "buffer full";
    case SOLVE_OUT_FAIL_SINGLES: return "failed at singles";
    case SOLVE_OUT_STEP_LIMIT: return "step limit";
    case SOLVE_OUT_REFUSED: return "refused";
    case SOLVE_OUT_BAD_GRID: return "bad grid";
    default: return "not solved";
  }
}

void stop_search_job() { g_stop_search.store(1); }

void stop_make_job() {
  // The maker is marked inactive before the search is told to stop, so the flag is already down
  // when the search ends.
  g_maker_active.store(0);
  g_stop_search.store(1);
}

cli_result count_job(const cli_task& task) {
  const double t0 = g_cli_job.time ? thread_cpu_ms() : 0;
  // The task carries no cut flag, so the length stands in for it: a line cut by the reader has
  // exactly CLI_LINE_MAX bytes. A whole line of that length is treated as cut too.
  const puzzle_line p = parse_puzzle_line(task.text, task.text.size() >= CLI_LINE_MAX);
  if (p.kind == LINE_BAD) return bad(task, p.reason);
  u8 digits[NCELLS];
  givens_to_digits(p.givens, digits);
  // A count is stoppable only when it starts with the stop flag clear.
  g_stop_search.store(0);
  const i32 n = solve_digits(g_cli_job.limit, digits);
  const bool stopped = g_bt_stopped != 0;
  g_stop_search.store(1);
  // Only a count that went past one can tell that the solution is the only one.
  const bool unique = !stopped && n == 1 && g_cli_job.limit >= 2;
  // A stopped count goes the longer way, where the "stopped" field is added.
  if (!g_cli_job.json && !g_cli_job.time && !stopped) {
    // The common line, written without building fields: a count takes
    // microseconds, and a list can hold millions.
    cli_result r;
    r.out.reserve(200);
    r.out.append(p.givens).append("\t").append(std::to_string(n)).append("\t");
    r.out.append(unique ? digits_text(g_bt_solutions[0]) : std::string("-")).append("\n");
    return r;
  }
  cli_fields f;
  f["puzzle"] = p.givens;
  f["count"] = n;
  f["solution"] = unique ? cli_fields(digits_text(g_bt_solutions[0])) : cli_fields();
  if (stopped) f["stopped"] = true;
  return finish(f, t0);
}

cli_result solve_job(const cli_task& task) {
  const double t0 = thread_cpu_ms();
  const puzzle_line p = parse_puzzle_line(task.text, task.text.size() >= CLI_LINE_MAX);
  if (p.kind == LINE_BAD) return bad(task, p.reason);
  u8 digits[NCELLS];
  givens_to_digits(p.givens, digits);
  // A limit of 2 is enough to tell none, one and several apart. The search also leaves the
  // solution in g_bt_solutions[0], which is copied below for the step solver.
  const i32 n = solve_digits(2, digits);
  if (n == 0) return bad(task, "no solution");
  if (n > 1) return bad(task, "more than one solution");
  std::memcpy(g_solution, g_bt_solutions[0], NCELLS);
  g_solution_known = 1;

  std::memcpy(g_cell_digits, digits, NCELLS);
  digits_to_grid();
  // Candidates are numbered cell * 9 + digit - 1: a given 5 in cell 2 is 2 * 9 + 5 - 1 = 22. This
  // pass strikes the digit from the cell's peers, and the next one marks the given itself as
  // placed.
  for (int cell = 0; cell < NCELLS; ++cell)
    if (digits[cell]) clear_peer_cands(cell * 9 + digits[cell] - 1);
  for (int cell = 0; cell < NCELLS; ++cell)
    if (digits[cell]) g_grid[cell * 9 + digits[cell] - 1] = GB_PLACED;
  // A home with "Always Solve Singles" has the analysis place them first.
  if (g_options & OPT_AUTO_SINGLES) scan_singles(SINGLES_ALL_KINDS);
  g_solver_step_shown = 0;
  solve_path(1);

  score_totals totals;
  step_line hardest;
  u32 hardest_pos = 0;
  bool any_singles = false;
  std::string step_text;
  nlohmann::json step_list = nlohmann::json::array();
  for (u32 i = 0; i < g_step_last && i < STEP_SLOTS; ++i) {
    step_line s;
    read_step_line(i, &s);
    if (!s.written) continue;
    // The totals take in each written step, including those the choice of the hardest passes over
    // below.
    count_step(s, true, &totals);
    any_singles |= s.uncounted;
    if (!s.uncounted && !s.solved && s.method < METHOD_IDS) {
      // Adding one keeps 0 free to mean that no step has qualified yet, so a method at position 0
      // can still be chosen.
      const u32 pos = g_method_pos[s.method] + 1;
      // The later position wins, then the larger truths; on a full tie the earlier step stays.
      // With positions 4, 9, 9 and truths 7, 6, 8, the third step is kept.
      if (pos > hardest_pos || (pos == hardest_pos && s.truths > hardest.truths)) {
        hardest_pos = pos;
        hardest = s;
      }
    }
    if (g_cli_job.steps) {
      char line[STEP_TEXT_SIZE + STEP_CANDS_SIZE + 40];
      step_line_text(s, line, sizeof line);
      for (size_t n = std::strlen(line); n > 0 && line[n - 1] == ' ';) line[--n] = 0;
      if (g_cli_job.json) step_list.push_back(line);
      else step_text += std::string("\t") + line + "\n";
    }
  }
  // The grid after the last step: the list's slot past its steps.
  step_goto(static_cast<i32>(g_step_last));
  // This must follow step_goto, since grid_text reads whatever step g_grid now holds.
  const std::string reached = grid_text();
  // "Singles" is used only when no counted step qualified; a qualifying method without a name
  // gives "Unknown Logic". With neither, the field below stays empty.
  std::string hardest_name = hardest_pos ? method_name(hardest.method) : std::string();
  if (hardest_name.empty() && hardest_pos) hardest_name = "Unknown Logic";
  if (hardest_name.empty() && any_singles) hardest_name = "Singles";

  cli_fields f;
  f["puzzle"] = p.givens;
  f["outcome"] = solve_outcome_word(g_solve_outcome);
  f["steps"] = g_step_last;
  f["score"] = totals.truths;
  f["most"] = totals.longest;
  // With no counted steps there is nothing to average, so 0 is given without calling
  // score_average.
  f["average"] = cli_round2(totals.counted ? score_average(totals) : 0.0);
  f["hardest"] = hardest_name.empty() ? cli_fields() : cli_fields(hardest_name);
  f["grid"] = reached;
  if (g_cli_job.steps && g_cli_job.json) f["step_list"] = step_list;
  // step_text is empty unless steps were asked for without JSON; it then follows the result line,
  // one tabbed line per step.
  return finish(f, t0, step_text);
}

cli_result make_job(const cli_task& task) {
  const double t0 = thread_cpu_ms();
  // The seed depends on the task's seq alone, so a puzzle does not change with the process that
  // makes it. The sum wraps at 32 bits: seed 4294967295 with seq 2 gives 1.
  const u32 seed = g_cli_job.seed + static_cast<u32>(task.seq);
  g_maker_opts = g_cli_job.maker_opts;
  const i32 end = make_puzzle_seeded(seed);
  cli_fields f;
  f["puzzle"] = grid_text();
  // A negative best rating is shown as 0.
  f["rating"] = cli_round2(maker_best_rating < 0 ? 0.0 : maker_best_rating);
  f["outcome"] = end == MAKE_REACHED ? "reached" : "stopped";
  f["seed"] = seed;
  return finish(f, t0);
}
