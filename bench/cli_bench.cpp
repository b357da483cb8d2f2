// kemra-cli against the engine it is made of: `count --jobs 1` over the
// 17-clue sample beside the in-process counter (the share of its
// throughput), and `solve` of the qqwing expert set with 1 and with 8
// worker processes (puzzles a second; the speed-up is their ratio).
#include "model/grid.h"
#include "solvers/backtrack.h"
#include "tests/corpus_reader/corpus.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string corpus_path(const char* name) { return std::string(KEMRA_CORPUS_DIR) + "/" + name; }

// Wall seconds of one kemra-cli run, its output thrown away.
double run_cli_seconds(const std::vector<std::string>& args) {
  std::vector<char*> argv{const_cast<char*>(KEMRA_CLI_PATH)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, KEMRA_CLI_PATH, &actions, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// A temporary list of a corpus file repeated `repeats` times; the corpus
// path itself for one pass. The caller removes a temporary list.
std::string repeated_list(const char* name, long repeats) {
  const std::string path = corpus_path(name);
  if (repeats <= 1) return path;
  char temp[] = "/tmp/kemra-cli-bench-XXXXXX";
  const int fd = mkstemp(temp);
  if (fd < 0) return {};
  std::FILE* in = std::fopen(path.c_str(), "rb");
  std::string text;
  char buf[65536];
  for (size_t n; in && (n = std::fread(buf, 1, sizeof buf, in)) > 0;) text.append(buf, n);
  if (in) std::fclose(in);
  bool ok = true;
  for (long r = 0; r < repeats; ++r) ok = ok && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  if (!ok) {
    unlink(temp);
    return {};
  }
  return temp;
}

double count_in_process_seconds(const std::vector<corpus_puzzle>& puzzles) {
  const auto t0 = std::chrono::steady_clock::now();
  u8 digits[NCELLS];
  for (const corpus_puzzle& p : puzzles) {
    for (int c = 0; c < NCELLS; ++c) {
      const char ch = p.givens[static_cast<size_t>(c)];
      digits[c] = static_cast<u8>(ch >= '1' && ch <= '9' ? ch - '0' : 0);
    }
    benchmark::DoNotOptimize(solve_digits(2, digits));
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Both counts of the 17-clue sample, range(0) times over in one list, run
// after one another in each iteration; the counters give puzzles a second
// of each and the share kemra-cli reaches. One pass of the sample is a few
// milliseconds of counting, less than it takes the system to start any
// process: the repeated list gives the rate a long list is counted at.
void BM_CliCountShare(benchmark::State& state) {
  const long repeats = state.range(0);
  const std::vector<corpus_puzzle> puzzles = read_corpus("sudoku17-sample.txt");
  const std::string list = repeated_list("sudoku17-sample.txt", repeats);
  if (list.empty()) {
    state.SkipWithError("no list");
    return;
  }
  init_box_tables();
  init_mask_tables();
  double in_process = 0, cli = 0;
  for (auto _ : state) {
    for (long r = 0; r < repeats; ++r) in_process += count_in_process_seconds(puzzles);
    const double s = run_cli_seconds({"count", "--jobs", "1", list});
    if (s < 0) {
      state.SkipWithError("kemra-cli count failed");
      break;
    }
    cli += s;
  }
  if (repeats > 1) unlink(list.c_str());
  const double n = static_cast<double>(puzzles.size()) * static_cast<double>(repeats * state.iterations());
  state.counters["in_process_per_s"] = n / in_process;
  state.counters["cli_per_s"] = n / cli;
  state.counters["cli_share"] = in_process / cli;
}
BENCHMARK(BM_CliCountShare)->Arg(1)->Arg(50)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The qqwing expert set, range(1) times over in one list, solved with
// range(0) workers. One pass ends on its slowest puzzle: #192 takes a fifth
// of the set's time and starts only when the 191 before it are shared out,
// which bounds one pass's speed-up near 3.7 on 8 cores whatever the
// scheduling in input order; the list repeated gives the steady rate.
void BM_CliSolveJobs(benchmark::State& state) {
  const std::string jobs = std::to_string(state.range(0));
  const long repeats = state.range(1);
  const std::string list = repeated_list("qqwing-expert.txt", repeats);
  if (list.empty()) {
    state.SkipWithError("no list");
    return;
  }
  double total = 0;
  for (auto _ : state) {
    const double s = run_cli_seconds({"solve", "--jobs", jobs, list});
    if (s < 0) {
      state.SkipWithError("kemra-cli solve failed");
      break;
    }
    total += s;
  }
  if (repeats > 1) unlink(list.c_str());
  state.counters["puzzles_per_s"] = 250.0 * static_cast<double>(repeats * state.iterations()) / total;
}
BENCHMARK(BM_CliSolveJobs)
    ->Args({1, 1})
    ->Args({8, 1})
    ->Args({1, 8})
    ->Args({8, 8})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
