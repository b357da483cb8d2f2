// kemra-cli: Kemra's engine over whole puzzle lists. Counts solutions, runs
// the step solver, makes puzzles, and moves lists into and out of
// collection files; a filter that keeps input order, so lists can be split
// over processes and machines and the outputs joined.
#include "cli/collection.h"
#include "cli/input.h"
#include "cli/jobs.h"
#include "cli/pool.h"
#include "cli/setup.h"
#include "model/settings.h"
#include "solvers/maker.h"

#include <CLI/CLI.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Covers more than bad puzzle lines: exit_status also returns it for an input file that could not
// be read and for a pool that failed, such as when a worker died.
constexpr int EXIT_BAD_LINE = 1;
constexpr int EXIT_USAGE = 2;

const char* const COUNT_FIELDS =
    "Output, one line a puzzle in input order, fields separated by tabs:\n"
    "  puzzle    the 81 givens, '.' for an empty cell\n"
    "  count     solutions found, at most --limit (a count equal to the limit means that many or more)\n"
    "  solution  the solution when there is exactly one, else '-'\n"
    "  stopped   (only when --max-seconds ended the count: the count is then a lower bound) 'true'\n"
    "  cpu_ms    (with --time) processor milliseconds spent on the puzzle\n"
    "A puzzle without a solution counts 0. --json writes one JSON object a line with these names.\n";

const char* const SOLVE_FIELDS =
    "Output, one line a puzzle in input order, fields separated by tabs:\n"
    "  puzzle    the 81 givens, '.' for an empty cell\n"
    "  outcome   solved, no path (a search found nothing), stopped (--max-seconds), or: buffer full,\n"
    "            failed at singles, step limit, refused, bad grid\n"
    "  steps     the steps the solver listed\n"
    "  score     total truths of the scored steps (the solver window's Total)\n"
    "  most      the largest truth count of a step (the window's Most)\n"
    "  average   the mean of the three largest truth counts\n"
    "  hardest   the method of the step latest in the method order ('Singles' when singles alone\n"
    "            solved it, '-' when no step was taken)\n"
    "  grid      the grid the solve reached, '.' for a cell still open\n"
    "  cpu_ms    (with --time) processor milliseconds spent on the puzzle\n"
    "With --steps each step follows its puzzle's line as a line of its own that starts with a tab,\n"
    "in the text of the solver window's list. --json writes one JSON object a line with these\n"
    "names and, with --steps, an array step_list.\n"
    "A puzzle must have exactly one solution.\n";

const char* const MAKE_FIELDS =
    "Output, one line a puzzle, fields separated by tabs:\n"
    "  puzzle    the 81 clues, '.' for an empty cell\n"
    "  rating    the maker's rating of the puzzle (the longest whip its solve needed)\n"
    "  outcome   reached (the rating reached the level) or stopped (--max-seconds ended the make\n"
    "            first; the puzzle is the best found, with exactly one solution)\n"
    "  seed      the seed the puzzle was made from: puzzle n of --seed S is made from S + n - 1,\n"
    "            and `make --seed` with that seed and --count 1 makes it again\n"
    "  cpu_ms    (with --time) processor milliseconds spent on the puzzle\n";

const char* const INPUT_TEXT =
    "Input: the files named, or standard input when none is named or for '-'. A puzzle line is 81\n"
    "characters, a digit for a given and '.' or '0' for an empty cell, optionally followed by blanks\n"
    "and a comment. Blank lines and lines that start with '#' are skipped. A bad line gets one\n"
    "message on standard error (file:line: reason) and the others go on.\n"
    "Exit status: 0 all well, 1 a bad line or a file that could not be read, 2 a usage error,\n"
    "128+n when signal n (SIGINT 130, SIGTERM 143) stopped the run.\n";

// Each list command owns one of these. Zero marks an option that was not given, and the checks in
// add_common refuse a typed zero: jobs 0 becomes the core count, max_seconds 0 means no bound.
struct common_opts {
  std::vector<std::string> files;
  bool json = false;
  bool time = false;
  u32 jobs = 0;
  double max_seconds = 0;
};

// CLI11 keeps the addresses of o's fields and writes through them during the parse, so o must
// outlive app.parse. with_files is false for make, which reads no lists.
void add_common(CLI::App* cmd, common_opts* o, bool with_files) {
  if (with_files) cmd->add_option("FILE", o->files, "puzzle lists ('-' standard input)");
  cmd->add_flag("--json", o->json, "JSON Lines with named fields instead of tab-separated values");
  cmd->add_flag("--time", o->time, "add each puzzle's processor time (cpu_ms)");
  cmd->add_option("--jobs", o->jobs, "worker processes (default: the number of cores)")
      ->check(CLI::Range(1u, 1024u));
  cmd->add_option("--max-seconds", o->max_seconds, "processor seconds one puzzle may take (default: no bound)")
      ->check(CLI::PositiveNumber);
}

// Gives the lines of the input files one at a time, skipping what holds no
// puzzle; a file that cannot be read is named on standard error.
struct line_feed {
  std::vector<std::string> files;
  size_t next_file = 0;
  cli_source source;
  // True while source holds a file between two calls of feed_lines, so the next call goes on in
  // the middle of that file.
  bool open = false;
  u64 seq = 0;
  // Once set it stays set: the remaining files are still read, but the run then ends with status 1
  // unless a signal decides the status.
  bool failed = false;
};

// A message of the reader on standard error; on a terminal it first takes
// the place of the progress line, which the pool draws again.
void tell(const std::string& text) {
  // Static, so the terminal is asked about once. The prefix returns to column 0 and erases to the
  // end of the line.
  static const bool terminal = isatty(2) != 0;
  std::fprintf(stderr, "%skemra-cli: %s\n", terminal ? "\r\033[K" : "", text.c_str());
}

// The first character that is not a blank decides: "  # easy" is skipped, "53..7" is not, and a
// '#' later in the line is never looked at. '\r' counts as a blank, so an empty line of a list
// with CRLF endings is skipped too.
bool is_skipped(const std::string& line) {
  for (char c : line) {
    if (c == ' ' || c == '\t' || c == '\r') continue;
    return c == '#';
  }
  return true;
}

// The pool calls this whenever it has room for a task. One call may pass over several lines and
// files before it fills the task; false means that all the files are used up, and a further call
// gives false again.
bool feed_lines(cli_task* task, void* ctx) {
  auto* f = static_cast<line_feed*>(ctx);
  std::string line, why;
  bool cut = false;
  for (;;) {
    if (!f->open) {
      if (f->next_file >= f->files.size()) return false;
      // next_file moves on before the open is tried, so a file that fails to open is passed over;
      // otherwise the continue below would try it again for ever.
      const std::string& path = f->files[f->next_file++];
      why.clear();
      if (!cli_source_open(&f->source, path, &why)) {
        tell(path + ": " + why);
        f->failed = true;
        continue;
      }
      f->open = true;
    }
    // A false from cli_source_next means either the end of the file or a read error, and only the
    // text in why tells them apart. A text left from before would turn a plain end into a failure.
    why.clear();
    if (!cli_source_next(&f->source, &line, &cut, &why)) {
      if (!why.empty()) {
        tell(f->source.name + ": " + why);
        f->failed = true;
      }
      cli_source_close(&f->source);
      f->open = false;
      continue;
    }
    // Comes before seq is taken, so skipped lines leave no gap in the numbers: a comment line
    // followed by two puzzles gives 0 and 1.
    if (is_skipped(line)) continue;
    task->seq = f->seq++;
    task->source = f->source.name;
    task->line = f->source.line;
    task->text = std::move(line);
    return true;
  }
}

struct count_feed {
  u64 seq = 0, total = 0;
};

// Tasks that carry only their number: with total 3 it gives 0, 1 and 2, then false. Source, line
// and text are cleared because a make has no input line to name.
bool feed_numbers(cli_task* task, void* ctx) {
  auto* f = static_cast<count_feed*>(ctx);
  if (f->seq >= f->total) return false;
  task->seq = f->seq++;
  task->source.clear();
  task->line = 0;
  task->text.clear();
  return true;
}

// A stop outranks all else, so a run with bad lines that SIGTERM ends gives 128 + 15 = 143. The
// pool reports a reader that closed the output as SIGPIPE, which gives 141. The signal number is
// meaningful only with POOL_STOPPED.
int exit_status(cli_pool_end end, const cli_pool_stats& stats, bool input_failed) {
  if (end == POOL_STOPPED) return 128 + stats.signal;
  if (end == POOL_FAILED) return EXIT_BAD_LINE;
  return stats.bad || input_failed ? EXIT_BAD_LINE : 0;
}

// Shared by count and solve. The caller must fill g_cli_job first: the pool forks its workers
// inside run_pool, and they see the globals only as they were at the fork.
int run_lines(const common_opts& o, cli_job job) {
  line_feed feed;
  feed.files = o.files.empty() ? std::vector<std::string>{"-"} : o.files;
  cli_pool_options po;
  // One job runs in this process without a fork; more start that many workers.
  po.jobs = o.jobs ? o.jobs : cli_cores();
  po.max_seconds = o.max_seconds;
  po.progress = isatty(2) != 0;
  // The total serves the progress line alone, so the extra pass over the lists is made only when
  // that line is shown.
  if (po.progress)
    for (const std::string& path : feed.files) po.total += cli_count_lines(path);
  // Input typed or piped in may keep the reader waiting: each line's answer
  // must not wait with it.
  struct stat in{};
  // With feed_fd set the pool takes one line per sign of input and flushes finished answers before
  // it waits. `kemra-cli count < list` does not need this, as reading a regular file does not wait
  // for a writer; a pipe or a terminal does.
  if (feed.files.size() == 1 && feed.files[0] == "-" && fstat(0, &in) == 0 && !S_ISREG(in.st_mode)) po.feed_fd = 0;
  cli_pool_stats stats;
  const cli_pool_end end = run_pool(po, feed_lines, &feed, job, stop_search_job, &stats);
  // The feed runs in this process even when workers do the jobs, so feed.failed is complete once
  // run_pool has returned.
  return exit_status(end, stats, feed.failed);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"kemra-cli: Kemra's engine over whole puzzle lists"};
  // Exactly one subcommand is required, so after a good parse one of the parsed() tests below
  // holds.
  app.require_subcommand(1);
  app.footer(INPUT_TEXT);

  common_opts count_o, solve_o, make_o;
  // Two is the smallest limit that tells no solution, exactly one and several apart; with 1 a
  // unique puzzle would look like one with many.
  i32 limit = 2;
  CLI::App* count = app.add_subcommand("count", "count each puzzle's solutions");
  add_common(count, &count_o, true);
  count->add_option("--limit", limit, "count at most this many solutions (default 2)")->check(CLI::Range(1, 1 << 30));
  count->footer(COUNT_FIELDS);

  bool steps = false;
  std::string home;
  CLI::App* solve = app.add_subcommand("solve", "solve each puzzle with the step solver, as its window does in auto mode");
  add_common(solve, &solve_o, true);
  solve->add_flag("--steps", steps, "add the step list");
  solve->add_option("--home", home, "use the settings and method order of this Kemra home (read only)")
      ->check(CLI::ExistingDirectory);
  solve->footer(SOLVE_FIELDS);

  u32 level = 0, n_make = 1;
  // Kept as text so that an empty string means no seed was given; 0 is a valid seed and could not
  // mark that.
  std::string seed_text;
  bool symmetric = false, minimal = false;
  CLI::App* make = app.add_subcommand("make", "make new puzzles of a level");
  add_common(make, &make_o, false);
  make->add_option("--level", level, "level 0 (very easy) to 9 (the hardest)")->required()->check(CLI::Range(0u, 9u));
  make->add_option("--count", n_make, "puzzles to make (default 1)")->check(CLI::Range(1u, 1000000u));
  make->add_option("--seed", seed_text, "seed of the first puzzle (default: from the clock); 0 to 4294967295")
      ->check(CLI::Range(0.0, 4294967295.0));
  make->add_flag("--symmetric", symmetric, "symmetric clues");
  make->add_flag("--minimal", minimal, "no clue can be taken away (not with --symmetric)");
  make->footer(MAKE_FIELDS);

  std::vector<std::string> lists;
  std::string into;
  CLI::App* import = app.add_subcommand("import", "append the puzzles of lists to a collection file");
  import->add_option("LIST", lists, "puzzle lists ('-' standard input)");
  import->add_option("--into", into, "the collection file (.sud); made when it does not exist")->required();
  import->footer(
      "Each puzzle becomes a new entry at the end of the file, named by its line's comment when it has\n"
      "one. The file is rewritten once, under its lock, through a scratch file that replaces it only\n"
      "when whole. At the file's limit of 2000 entries the rest are left out and their number told.\n");

  std::string export_file;
  bool export_json = false;
  CLI::App* exp = app.add_subcommand("export", "write the puzzles of a collection file as a list");
  exp->add_option("FILE", export_file, "the collection file (.sud)")->required();
  exp->add_flag("--json", export_json, "JSON Lines: entry, puzzle, name");
  exp->footer("Output: one line an entry: the 81 givens ('.' for an empty cell), a tab and the entry's name\n"
              "(no tab when the name is empty). The export of an imported export is the same text.\n");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help arrives here as an exception as well, with code 0 after its text is printed. CLI11's
    // various nonzero codes all become 2, the status the help promises.
    const int code = app.exit(e);
    return code == 0 ? 0 : EXIT_USAGE;
  }
  if (minimal && symmetric) {
    std::fprintf(stderr, "kemra-cli: make: --minimal and --symmetric cannot be combined\n");
    return EXIT_USAGE;
  }

  std::string why;
  // Must come before any run_pool, so that forked workers inherit the engine as it is set up here.
  if (!cli_engine_setup(solve->parsed() ? home : std::string(), &why)) {
    std::fprintf(stderr, "kemra-cli: %s\n", why.c_str());
    return EXIT_USAGE;
  }
  // Setup can succeed and still leave a text in why; it is shown and the run goes on. No newline
  // is added here, unlike in the failure message above.
  if (!why.empty()) std::fprintf(stderr, "kemra-cli: %s", why.c_str());

  if (count->parsed()) {
    g_cli_job.json = count_o.json;
    g_cli_job.time = count_o.time;
    g_cli_job.limit = limit;
    return run_lines(count_o, count_job);
  }
  if (solve->parsed()) {
    g_cli_job.json = solve_o.json;
    g_cli_job.time = solve_o.time;
    g_cli_job.steps = steps;
    return run_lines(solve_o, solve_job);
  }
  if (make->parsed()) {
    g_cli_job.json = make_o.json;
    g_cli_job.time = make_o.time;
    // Level and flags share one word: level 3 with --symmetric is 3 | MAKER_SYMMETRIC. The check
    // above has ruled out both flags together.
    g_cli_job.maker_opts = level | (symmetric ? MAKER_SYMMETRIC : 0u) | (minimal ? MAKER_MINIMAL : 0u);
    // Without --seed the low 32 bits of the steady clock's count are taken, so runs differ; the
    // seed column of the output tells which seed to give to repeat a puzzle.
    g_cli_job.seed = seed_text.empty()
                         ? static_cast<u32>(std::chrono::steady_clock::now().time_since_epoch().count())
                         : static_cast<u32>(std::stoull(seed_text));
    count_feed feed{0, n_make};
    cli_pool_options po;
    // More workers than puzzles would sit idle: --count 3 on 16 cores starts 3, and --count 1 runs
    // in this process.
    po.jobs = std::min<u32>(make_o.jobs ? make_o.jobs : cli_cores(), n_make);
    po.max_seconds = make_o.max_seconds;
    po.progress = isatty(2) != 0;
    po.total = n_make;
    cli_pool_stats stats;
    // When --max-seconds is given, the watchdog is handed stop_make_job here, where the list
    // commands hand it stop_search_job.
    const cli_pool_end end = run_pool(po, feed_numbers, &feed, make_job, stop_make_job, &stats);
    return exit_status(end, stats, false);
  }
  // Import and export do not use the pool; their own return value becomes the exit status. As in
  // run_lines, no list named means standard input.
  if (import->parsed()) return cli_import(lists.empty() ? std::vector<std::string>{"-"} : lists, into);
  if (exp->parsed()) return cli_export(export_file, export_json);
  return EXIT_USAGE;
}
