// The puzzle maker at every level its menu offers (0, 1, 2, 3, 4, 5, 7 and
// 9; 6 too, the level the comparison script pairs with qqwing "expert"),
// plain, symmetrical and minimal: puzzles made per second from fixed seeds.
// "Make Harder and Harder" (20) has no end of its own and is left out. The
// qqwing comparison is scripts/bench_maker.sh.
//
// KEMRA_MAKER_COUNT=n makes n puzzles per level (default 20).
// KEMRA_MAKER_TRACE=file appends one line per made puzzle to file: the
// options, the seed, the result, the rating and the 81 clue digits, so the
// puzzles of two builds can be compared line by line.
// KEMRA_MAKER_SECONDS=n stops each make after n seconds of the maker's
// processor time, as a user would who waits that long (default 60; 0: no
// limit), and prints each seed's end, rating and time to stderr, with the
// most cycles the make went round without a better rating or a new puzzle
// rated ("circled"), the most without a better rating ("stalled"), and how
// often either made it start again from a new full grid. A stopped make
// counts as not reached.
#include "model/grid.h"
#include "model/settings.h"
#include "platform/words.h"
#include "solvers/maker.h"
#include "solvers/maker_view.h"

#include <benchmark/benchmark.h>

#include <pthread.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <thread>

namespace {

void trace_puzzle(const char* file, u32 opts, u32 seed, i32 result) {
  FILE* f = std::fopen(file, "a");
  if (!f) return;
  char clues[NCELLS + 1];
  for (int cell = 0; cell < NCELLS; ++cell) {
    clues[cell] = '.';
    for (int d = 0; d < 9; ++d)
      if (g_grid[cell * 9 + d] == GB_PLACED) clues[cell] = static_cast<char>('1' + d);
  }
  clues[NCELLS] = 0;
  std::fprintf(f, "%#x %u %d %.2f %s\n", opts, seed, result, maker_best_rating, clues);
  std::fclose(f);
}

double cpu_seconds(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// One make under a limit of the calling thread's processor time: a second
// thread watches that clock and, once the limit is spent, ends the make as
// the maker's own command does (the maker-running word cleared, the stop
// flag set). Returns the make's result and its processor seconds.
i32 make_within(u32 seed, double limit, double* used) {
  clockid_t clock;
  pthread_getcpuclockid(pthread_self(), &clock);
  const double begin = cpu_seconds(clock);
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  std::thread watch;
  if (limit > 0)
    watch = std::thread([&] {
      std::unique_lock lock(m);
      while (!done) {
        if (cpu_seconds(clock) - begin >= limit) {
          // Under the lock, so never after the make has returned.
          g_maker_active.store(0);
          g_stop_search.store(1);
          break;
        }
        cv.wait_for(lock, std::chrono::milliseconds(20));
      }
    });
  const i32 result = make_puzzle_seeded(seed);
  *used = cpu_seconds(clock) - begin;
  {
    std::lock_guard lock(m);
    done = true;
  }
  cv.notify_one();
  if (watch.joinable()) watch.join();
  return result;
}

void BM_MakePuzzle(benchmark::State& state) {
  install_maker_view(nullptr);
  g_log_quiet.store(1);
  const u32 opts = static_cast<u32>(state.range(0));
  g_maker_opts = opts;
  const char* count_text = std::getenv("KEMRA_MAKER_COUNT");
  const int count = count_text ? std::atoi(count_text) : 20;
  const char* trace = std::getenv("KEMRA_MAKER_TRACE");
  const char* seconds_text = std::getenv("KEMRA_MAKER_SECONDS");
  const double limit = seconds_text ? std::atof(seconds_text) : 60.0;
  u32 seed = 1;
  int reached = 0;
  for (auto _ : state)
    for (int i = 0; i < count; ++i) {
      double used = 0;
      const i32 result = make_within(seed, limit, &used);
      reached += result == MAKE_REACHED;
      if (seconds_text)
        std::fprintf(stderr, "%#x seed %u %s %.2f in %.2f s, circled %u, stalled %u, restarts %u\n", opts, seed,
                     result == MAKE_REACHED ? "reached" : "stopped", maker_best_rating, used, maker_longest_circling,
                     maker_longest_stall, maker_restarts);
      if (trace) trace_puzzle(trace, opts, seed, result);
      ++seed;
    }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
  state.counters["reached_share"] = static_cast<double>(reached) / static_cast<double>(state.iterations() * count);
}

// Every level of the menu, then symmetrical puzzles (0x10000) at four
// levels and minimal puzzles (0x40000) at three, then levels 7, 8 and 9
// minimal and level 8 plain: with KEMRA_MAKER_SECONDS=60 each of the 20
// seeds must reach its level there within a minute.
BENCHMARK(BM_MakePuzzle)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->Arg(6)
    ->Arg(7)
    ->Arg(9)
    ->Arg(0x10000)
    ->Arg(0x10003)
    ->Arg(0x10006)
    ->Arg(0x10009)
    ->Arg(0x40000)
    ->Arg(0x40003)
    ->Arg(0x40006)
    ->Arg(0x40007)
    ->Arg(8)
    ->Arg(0x40008)
    ->Arg(0x40009)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
