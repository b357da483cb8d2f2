// kemra-cli's list commands run as a user types them, checked against the
// corpora's known solutions: every count right, every solution printed the
// known one, every digit a solve placed the solution's digit.
#include "tests/cli/cli_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <sstream>

namespace {

// A corpus line: the puzzle, then the solution (and a count, in counted.txt).
struct known {
  // A corpus line that holds only a puzzle and a count leaves solution empty, and agrees() then
  // rejects any grid checked against it.
  std::string puzzle, solution;
  long count = 1;
};

// Reads one corpus into records that can be compared with the program's output, in file order.
// Lines hold either "puzzle solution" or "puzzle count solution", and the length of the second
// word tells which.
std::vector<known> corpus(const char* name) {
  std::vector<known> out;
  for (const std::string& line : lines_of(corpus_text(name))) {
    std::istringstream f(line);
    known k;
    std::string second, third;
    f >> k.puzzle >> second >> third;
    // Corpora may write an empty cell as 0, while the tests compare with printed puzzles that use
    // a dot, so "003" becomes "..3" here.
    for (char& c : k.puzzle)
      if (c == '0') c = '.';
    // A word of 81 characters can only be a grid, so the count keeps its default of 1. Anything
    // else must be a number, as std::stol throws on a word that is not one.
    if (second.size() == 81) {
      k.solution = second;
    } else {
      k.count = std::stol(second);
      k.solution = third;
    }
    out.push_back(k);
  }
  return out;
}

// Splits at every tab and keeps empty fields, so positions stay fixed: "a\t\tb" gives "a", "" and
// "b". An empty line gives one empty field, which means f[0] is valid for any input.
std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> f;
  std::string cur;
  for (char c : line) {
    if (c == '\t') {
      f.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  // The last field has no tab after it, so it is added here.
  f.push_back(cur);
  return f;
}

// Every digit the grid holds is the solution's.
bool agrees(const std::string& grid, const std::string& solution) {
  // The sizes are checked before any indexing, so a short or missing grid counts as a mismatch.
  if (grid.size() != 81 || solution.size() != 81) return false;
  for (size_t i = 0; i < 81; ++i)
    if (grid[i] != '.' && grid[i] != solution[i]) return false;
  return true;
}

std::string file_of(const char* name) { return std::string(KEMRA_CORPUS_DIR) + "/" + name; }

TEST(CliCount, EveryCountAndSolutionOfTheCorporaIsTheKnownOne) {
  for (const char* name : {"top95.txt", "sudoku17-sample.txt", "qqwing-simple.txt", "qqwing-expert.txt"}) {
    SCOPED_TRACE(name);
    // The known records and the output are compared by position, so this test also requires the
    // answers to come in the order of the file.
    const std::vector<known> want = corpus(name);
    const cli_run_result r = run_cli({"count", file_of(name)});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> got = lines_of(r.out);
    // A differing size ends the test here, which keeps want[i] below within range.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      const std::vector<std::string> f = fields(got[i]);
      ASSERT_EQ(f.size(), 3u) << got[i];
      EXPECT_EQ(f[0], want[i].puzzle);
      EXPECT_EQ(f[1], "1");
      EXPECT_EQ(f[2], want[i].solution) << "line " << i + 1;
    }
  }
}

TEST(CliCount, CountsUpToTheLimitAndAContradictionCountsNothing) {
  const std::vector<known> want = corpus("counted.txt");
  // The low limit cuts large counts short and the high one lets them run on: a puzzle with 5
  // solutions must print 2 under the first and 5 under the second.
  for (long limit : {2L, 1000L}) {
    const cli_run_result r = run_cli({"count", "--limit", std::to_string(limit), file_of("counted.txt")});
    // Givens that clash are a bad line; a puzzle without them counts.
    std::map<std::string, std::string> counted;
    for (const std::string& line : lines_of(r.out)) {
      const std::vector<std::string> f = fields(line);
      ASSERT_EQ(f.size(), 3u);
      // Keyed by the puzzle, so the check below can look up each corpus line and notice those that
      // got no answer.
      counted[f[0]] = f[1];
      // A count of 1 proves a single solution only if the search was allowed to look for a second,
      // hence the condition on the limit. Such a line must carry the known solution; for other
      // counts the third field is a dash.
      if (f[1] == "1" && limit > 1) {
        bool found = false;
        for (const known& k : want) found |= k.puzzle == f[0] && k.solution == f[2];
        EXPECT_TRUE(found) << line;
      } else {
        EXPECT_EQ(f[2], "-");
      }
    }
    size_t clashes = 0;
    for (const known& k : want) {
      // A puzzle missing from the output must be one known to have no solution. One whose givens
      // do not clash is still printed, with a count of 0, and is checked by the comparison after
      // this block.
      if (!counted.count(k.puzzle)) {
        EXPECT_EQ(k.count, 0) << k.puzzle << " was not counted";
        ++clashes;
        continue;
      }
      EXPECT_EQ(counted[k.puzzle], std::to_string(std::min(k.count, limit))) << k.puzzle;
    }
    // A single clashing line is enough to make the exit status 1, and each one owes exactly one
    // line of messages.
    EXPECT_EQ(r.status, clashes ? 1 : 0);
    EXPECT_EQ(lines_of(r.err).size(), clashes) << r.err;
  }
}

TEST(CliSolve, EverySolvedGridIsTheSolutionAndEveryPlacedDigitAgrees) {
  for (const char* name : {"qqwing-simple.txt", "qqwing-intermediate.txt", "qqwing-expert.txt"}) {
    SCOPED_TRACE(name);
    const std::vector<known> want = corpus(name);
    const cli_run_result r = run_cli({"solve", "--jobs", "4", file_of(name)});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> got = lines_of(r.out);
    ASSERT_EQ(got.size(), want.size());
    int solved = 0;
    for (size_t i = 0; i < got.size(); ++i) {
      const std::vector<std::string> f = fields(got[i]);
      ASSERT_EQ(f.size(), 8u) << got[i];
      EXPECT_EQ(f[0], want[i].puzzle);
      // This holds for unfinished grids too: empty cells are passed over, but one wrongly placed
      // digit fails. The comparison for solved puzzles is stricter and wants the full grid.
      EXPECT_TRUE(agrees(f[7], want[i].solution)) << got[i];
      if (f[1] == "solved") {
        ++solved;
        EXPECT_EQ(f[7], want[i].solution);
      }
    }
    // The qqwing sets are within the default solver's reach.
    EXPECT_EQ(solved, static_cast<int>(want.size()));
  }
}

TEST(CliSolve, ATimeBoundStopsAnExtremePuzzleAndItsGridStillAgrees) {
  const std::vector<known> want = corpus("extreme.txt");
  ASSERT_FALSE(want.empty());
  // The puzzle goes in through standard input, as no file is named among the arguments.
  const std::string line = want[0].puzzle + "\n";
  const cli_run_result r = run_cli({"solve", "--jobs", "1", "--max-seconds", "0.3", "--steps"}, line);
  // Running out of time is an outcome of the puzzle, not a bad line, so the status stays 0.
  EXPECT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> got = lines_of(r.out);
  ASSERT_GE(got.size(), 1u);
  const std::vector<std::string> f = fields(got[0]);
  ASSERT_EQ(f.size(), 8u);
  EXPECT_EQ(f[1], "stopped");
  EXPECT_TRUE(agrees(f[7], want[0].solution));
  // With one puzzle given, everything after its own line must be a step, and step lines start with
  // a tab.
  for (size_t i = 1; i < got.size(); ++i) EXPECT_EQ(got[i][0], '\t') << got[i];
}

TEST(CliSolve, StepsFollowTheirPuzzleAndJsonNamesTheSameValues) {
  const std::vector<known> want = corpus("qqwing-expert.txt");
  std::string input;
  for (size_t i = 0; i < 5; ++i) input += want[i].puzzle + "\n";
  // The two runs also cover both ways to read standard input: naming no file, and naming "-".
  const cli_run_result tsv = run_cli({"solve", "--steps"}, input);
  const cli_run_result json = run_cli({"solve", "--steps", "--json", "-"}, input);
  ASSERT_EQ(tsv.status, 0);
  ASSERT_EQ(json.status, 0);
  std::vector<std::vector<std::string>> puzzles;  // a puzzle's line, then its steps
  for (const std::string& line : lines_of(tsv.out)) {
    // A leading tab marks a step of the puzzle last seen; any other line starts a new puzzle. A
    // step before the first puzzle would have nowhere to go, so that ends the test.
    if (line[0] == '\t') {
      ASSERT_FALSE(puzzles.empty());
      puzzles.back().push_back(line.substr(1));
    } else {
      puzzles.push_back({line});
    }
  }
  const std::vector<std::string> objects = lines_of(json.out);
  // Both sizes are settled before the loop, which indexes the two lists together.
  ASSERT_EQ(objects.size(), 5u);
  ASSERT_EQ(puzzles.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    const nlohmann::json j = nlohmann::json::parse(objects[i]);
    const std::vector<std::string> f = fields(puzzles[i][0]);
    EXPECT_EQ(j["puzzle"], f[0]);
    EXPECT_EQ(j["outcome"], f[1]);
    // The numbers are turned into text so that they compare with the tab-separated fields, which
    // are strings.
    EXPECT_EQ(std::to_string(j["steps"].get<int>()), f[2]);
    EXPECT_EQ(std::to_string(j["score"].get<int>()), f[3]);
    EXPECT_EQ(j["grid"], f[7]);
    // Element 0 is the puzzle's own line, hence the minus one: 12 steps make 13 elements.
    EXPECT_EQ(j["step_list"].size(), puzzles[i].size() - 1);
    EXPECT_EQ(j["step_list"].size(), j["steps"].get<size_t>());
    // The last step of a solved puzzle is the solution.
    EXPECT_NE(puzzles[i].back().find("Solved"), std::string::npos) << puzzles[i].back();
  }
}

TEST(CliInput, BadLinesAreNamedOnceAndTheOthersGoOn) {
  const std::vector<known> k = corpus("qqwing-easy.txt");
  const std::string good = k[0].puzzle;
  std::string clash = good;
  // A given copied into the next empty cell of its row.
  for (size_t i = 0; i < 9; ++i)
    if (clash[i] == '.') {
      // Takes the first given of the row: "..3.5...." becomes "3.3.5....". The row needs at least
      // one given and one empty cell for the clash to arise.
      for (size_t j = 0; j < 9; ++j)
        if (clash[j] != '.') {
          clash[i] = clash[j];
          break;
        }
      break;
    }
  std::string empty_cells(81, '.');
  // Two digits that leave one cell of row 1 without any candidate: no
  // clash, no solution.
  std::string none = "12345678." + std::string(72, '.');
  // Index 17 is row 2, column 9. Row 1 already uses 1 to 8, so its last cell could only be 9, and
  // this 9 in the same column rules that out.
  none[9 + 8] = '9';
  struct bad_case {
    std::string line, reason;
    bool count_bad;  // bad for count too (the rest are bad only for solve)
  };
  // Each reason is the start of the expected message. Columns count from 1, so the x after 40
  // characters is at column 41.
  const std::vector<bad_case> cases = {
      {good.substr(0, 80), "wrong length: 80 characters", true},
      {good + "7", "wrong length: 82 characters", true},
      {good.substr(0, 40) + "x" + good.substr(41), "not a digit or '.': 'x' at column 41", true},
      {clash, "givens clash", true},
      {none, "no solution", false},
      {empty_cells, "more than one solution", false},
  };
  std::string input = "# a list with a comment line\n\n" + good + "  first\n";
  for (const bad_case& c : cases) input += c.line + "\n" + good + "\n";
  for (const char* command : {"count", "solve"}) {
    SCOPED_TRACE(command);
    const bool solve = std::string(command) == "solve";
    const cli_run_result r = run_cli({command}, input);
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> errors = lines_of(r.err);
    size_t expected_bad = 0, line_no = 4;
    for (const bad_case& c : cases) {
      if (c.count_bad || solve) {
        const std::string where = "kemra-cli: -:" + std::to_string(line_no) + ": " + c.reason;
        bool found = false;
        // rfind with position 0 matches only at the start of the message, so extra text after the
        // reason is allowed.
        for (const std::string& e : errors) found |= e.rfind(where, 0) == 0;
        EXPECT_TRUE(found) << where << "\nin:\n" << r.err;
        ++expected_bad;
      }
      line_no += 2;
    }
    EXPECT_EQ(errors.size(), expected_bad) << r.err;
    // Every good line was answered, in order.
    const std::vector<std::string> out = lines_of(r.out);
    // There are 7 good lines and 6 cases. For count 4 cases are bad, which leaves 9 answers; for
    // solve all 6 are, which leaves 7.
    EXPECT_EQ(out.size(), cases.size() + 1 + cases.size() - expected_bad);
    EXPECT_EQ(fields(out[0])[0], good);
  }
}

TEST(CliInput, AHugeBinaryLineIsOneBadLineReadInBoundedMemory) {
  std::string input(32 << 20, '\0');
  // Every byte but the newline, the NUL among them.
  for (size_t i = 0; i < input.size(); ++i) {
    // 7919 is odd, so the products run through all 256 byte values in every 256 steps.
    const char c = static_cast<char>((i * 7919u) % 256);
    // A newline would split the input into several lines, and the test is about a single one.
    input[i] = c == '\n' ? 'x' : c;
  }
  const std::string puzzle = corpus("qqwing-easy.txt")[0].puzzle + "\n";
  input += "\n" + puzzle;
  const cli_run_result r = run_cli({"count", "--jobs", "1"}, input);
  EXPECT_EQ(r.status, 1);
  // The message is cut in the report, so that a failure cannot flood the log with the binary line.
  EXPECT_EQ(lines_of(r.err).size(), 1u) << r.err.substr(0, 500);
  EXPECT_EQ(lines_of(r.out).size(), 1u);
  // The same amount of input in short comment lines, measured at the same
  // moment: the huge line costs far less than its own 32 MB (measured in
  // the running child, sanitizers and all).
  std::string comments;
  // Each comment line is 64 bytes: two for "# ", 61 letters and the newline. The total therefore
  // stays just under the size of the huge input.
  comments.reserve(input.size());
  while (comments.size() + 64 < input.size()) comments += "# " + std::string(61, 'c') + "\n";
  comments += puzzle;
  const cli_run_result base = run_cli({"count", "--jobs", "1"}, comments);
  // Both peaks must be real readings first: a 0 for the huge line would pass the comparison below
  // whatever memory was used.
  ASSERT_GT(base.hwm_at_end_kb, 0);
  ASSERT_GT(r.hwm_at_end_kb, 0);
  // The allowance is 8 MB, a quarter of the line, so a reader that held the whole line would
  // exceed it.
  EXPECT_LT(r.hwm_at_end_kb, base.hwm_at_end_kb + 8 * 1024);
}

TEST(CliOutput, TheSameInputGivesTheSameBytesWithOneWorkerOrFour) {
  const std::string list = corpus_text("qqwing-intermediate.txt");
  const cli_run_result one = run_cli({"solve", "--steps", "--jobs", "1"}, list);
  const cli_run_result four = run_cli({"solve", "--steps", "--jobs", "4", "-"}, list);
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(four.status, 0);
  // Two empty outputs would be equal too, so there must be something to compare.
  EXPECT_FALSE(one.out.empty());
  EXPECT_EQ(one.out, four.out);
  const cli_run_result c1 = run_cli({"count", "--jobs", "1", file_of("sudoku17-sample.txt")});
  const cli_run_result c4 = run_cli({"count", "--jobs", "4", file_of("sudoku17-sample.txt")});
  EXPECT_EQ(c1.out, c4.out);
  // Times only when asked for.
  const cli_run_result timed = run_cli({"count", "--time", "--jobs", "2", file_of("top95.txt")});
  // The time is a fourth field after the three that count prints without the option.
  for (const std::string& line : lines_of(timed.out)) EXPECT_EQ(fields(line).size(), 4u) << line;
}

TEST(CliOutput, GnuParallelSpreadingTheListGivesTheOutputOfOneProcess) {
  if (run_shell("command -v parallel").status != 0) GTEST_SKIP() << "GNU parallel is not installed";
  const std::string list = corpus_text("qqwing-expert.txt");
  const cli_run_result one = run_cli({"solve", "--jobs", "1"}, list);
  // Each process gets 17 lines, so 250 puzzles make 14 full blocks and one of 12. The blocks
  // finish in any order, and --keep-order puts their output back in the order of the list.
  const cli_run_result spread = run_shell(
      "parallel --will-cite --pipe --keep-order -N 17 -j 3 '" + std::string(cli_path()) + "' solve --jobs 1", list);
  // GNU parallel's own status reports failed jobs, so 0 covers every process it started.
  EXPECT_EQ(spread.status, 0) << spread.err;
  EXPECT_EQ(lines_of(one.out).size(), 250u);
  EXPECT_EQ(one.out, spread.out);
}

TEST(CliMake, TheSameSeedMakesTheSamePuzzlesAndEachHasOneSolution) {
  const std::vector<std::string> args = {"make", "--level", "2", "--count", "4", "--seed", "77"};
  std::vector<std::string> jobs1 = args, jobs3 = args;
  // The runs differ in workers and in format at once; comparing them puzzle by puzzle shows that
  // neither changes what is made.
  jobs1.insert(jobs1.end(), {"--jobs", "1"});
  jobs3.insert(jobs3.end(), {"--jobs", "3", "--json"});
  const cli_run_result a = run_cli(jobs1);
  const cli_run_result b = run_cli(jobs3);
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  const std::vector<std::string> made = lines_of(a.out);
  const std::vector<std::string> made_json = lines_of(b.out);
  ASSERT_EQ(made.size(), 4u);
  ASSERT_EQ(made_json.size(), 4u);
  std::string puzzles;
  for (size_t i = 0; i < made.size(); ++i) {
    const std::vector<std::string> f = fields(made[i]);
    ASSERT_EQ(f.size(), 4u);
    const nlohmann::json j = nlohmann::json::parse(made_json[i]);
    EXPECT_EQ(j["puzzle"], f[0]);
    EXPECT_EQ(f[2], "reached");
    // Each puzzle reports its own seed, counted up from the one given: 77, 78, 79 and 80.
    EXPECT_EQ(f[3], std::to_string(77 + i));
    EXPECT_GE(std::stod(f[1]), 2.0);
    puzzles += f[0] + "\n";
  }
  // Puzzle 3 of seed 77 is puzzle 1 of seed 79.
  const cli_run_result again = run_cli({"make", "--level", "2", "--seed", "79"});
  // made[2] came from seed 79, so any puzzle of a batch can be made again alone from the seed
  // printed beside it.
  EXPECT_EQ(fields(lines_of(again.out).at(0))[0], fields(made[2])[0]);
  const cli_run_result counted = run_cli({"count"}, puzzles);
  for (const std::string& line : lines_of(counted.out)) EXPECT_EQ(fields(line)[1], "1") << line;
}

TEST(CliUsage, UsageErrorsExitWithTwo) {
  // Status 2 is kept apart from the 1 that bad lines and unreadable files give. The cases cover a
  // missing or unknown command, values out of range, a missing required option and options that
  // exclude each other.
  const std::vector<std::vector<std::string>> bad = {
      {}, {"frobnicate"}, {"count", "--jobs", "0"}, {"make"}, {"make", "--level", "12"},
      {"make", "--level", "3", "--minimal", "--symmetric"}, {"solve", "--home", "/nonexistent/kemra"},
      {"count", "--limit", "0"}, {"import", "-"},
  };
  for (const std::vector<std::string>& args : bad) {
    // Standard input is empty, so a command that wrongly accepted its arguments would meet the end
    // of input at once.
    const cli_run_result r = run_cli(args, "");
    EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args[0]) << ": " << r.err;
    EXPECT_FALSE(r.err.empty());
  }
  for (const char* command : {"count", "solve", "make", "import", "export"}) {
    // Help that was asked for is a success: it goes to standard output, while usage errors write
    // to standard error.
    const cli_run_result help = run_cli({command, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage"), std::string::npos) << command;
  }
  // The help names every field of the output.
  const cli_run_result solve_help = run_cli({"solve", "--help"});
  for (const char* field : {"puzzle", "outcome", "steps", "score", "most", "average", "hardest", "grid", "cpu_ms"})
    EXPECT_NE(solve_help.out.find(std::string("  ") + field), std::string::npos) << field;
}

TEST(CliInput, AFileThatCannotBeReadIsNamedAndTheOthersGoOn) {
  // The readable list stands between a missing file and a folder, so its 95 answers show that the
  // failure before it did not end the run.
  const cli_run_result r = run_cli({"count", "/nonexistent/list.txt", file_of("top95.txt"), KEMRA_CORPUS_DIR});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("/nonexistent/list.txt: No such file"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("is a directory"), std::string::npos) << r.err;
  EXPECT_EQ(lines_of(r.out).size(), 95u);
}

}  // namespace
