#include "tests/support/soundness_oracle.h"

#include "logic/paths.h"
#include "model/compact.h"
#include "model/grid.h"
#include "model/nodes.h"
#include "platform/words.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <pthread.h>
#include <chrono>
#include <thread>
#include <cstdio>
#include <cstring>

namespace {

void analyse() {
  build_candidate_nodes();
  build_set_records();
  build_links();
  edit_setup();
}

int set_of(int cand, int kind) {
  const int r = cand_row(cand), c = cand_col(cand), d = cand_digit(cand);
  switch (kind) {
    case 0: return row_set(r, d);
    case 1: return col_set(c, d);
    case 2: return cell_set(r, c);
    default: return box_set(box_of(r, c), d);
  }
}

std::vector<int> present_of(int set) {
  std::vector<int> out;
  for (u16 cand : g_set_recs[set].members)
    if (g_grid[cand] & GB_PRESENT) out.push_back(cand);
  return out;
}

}  // namespace

void oracle_load_grid(const corpus_puzzle& p, std::mt19937& rng, u32 max_cands) {
  load_corpus_grid(p);
  eliminate_peers_of_givens();
  std::vector<int> removable;
  for (int cand = 0; cand < NCANDS; ++cand)
    if ((g_grid[cand] & GB_PRESENT) && p.solution[static_cast<size_t>(cand / 9)] - '1' != cand % 9) removable.push_back(cand);
  std::shuffle(removable.begin(), removable.end(), rng);
  u32 present = 0;
  for (int cand = 0; cand < NCANDS; ++cand) present += (g_grid[cand] & GB_PRESENT) != 0;
  for (size_t i = 0; i < removable.size() && present > max_cands; ++i, --present) g_grid[removable[i]] = 0;
  analyse();
}

std::string oracle_violation(const std::string& solution) {
  char text[160];
  for (int cand = 0; cand < NCANDS; ++cand) {
    const u8 r = g_logic_results[cand];
    const bool is_solution = solution[static_cast<size_t>(cand / 9)] - '1' == cand % 9;
    if ((r & 0x03) && is_solution) {
      std::snprintf(text, sizeof text, "eliminated the solution's %dr%dc%d (mark %d)", cand_digit(cand) + 1,
                    cand_row(cand) + 1, cand_col(cand) + 1, r);
      return text;
    }
    if ((r & 0x04) && !is_solution) {
      std::snprintf(text, sizeof text, "assigned %dr%dc%d, not the solution's digit", cand_digit(cand) + 1,
                    cand_row(cand) + 1, cand_col(cand) + 1);
      return text;
    }
  }
  return "";
}

int oracle_eliminations() {
  int n = 0;
  for (u8 r : g_logic_results) n += (r & 0x03) != 0;
  return n;
}

int oracle_assignments() {
  int n = 0;
  for (u8 r : g_logic_results) n += (r & 0x04) != 0;
  return n;
}

std::vector<int> oracle_random_truths(std::mt19937& rng, int ntruths) {
  std::vector<int> truths;
  std::vector<int> candidates;
  for (int s = 0; s < NREALSETS; ++s)
    if (present_of(s).size() >= 2) candidates.push_back(s);
  if (candidates.empty()) return truths;
  truths.push_back(candidates[rng() % candidates.size()]);
  for (int tries = 0; static_cast<int>(truths.size()) < ntruths && tries < 200; ++tries) {
    // From a truth candidate through a peer to one of the peer's sets.
    const std::vector<int> from = present_of(truths[rng() % truths.size()]);
    const int a = from[rng() % from.size()];
    const std::vector<int> peers = present_of(set_of(a, static_cast<int>(rng() % 4)));
    const int b = peers[rng() % peers.size()];
    const int s = set_of(b, static_cast<int>(rng() % 4));
    if (present_of(s).size() < 2 || std::find(truths.begin(), truths.end(), s) != truths.end()) continue;
    truths.push_back(s);
  }
  return truths;
}

std::vector<int> oracle_links_of(const std::vector<int>& truths, int min_cands) {
  std::vector<int> count(NREALSETS, 0);
  std::vector<char> in_truths(NCANDS, 0);
  for (int t : truths)
    for (int cand : present_of(t)) in_truths[static_cast<size_t>(cand)] = 1;
  for (int cand = 0; cand < NCANDS; ++cand)
    if (in_truths[static_cast<size_t>(cand)])
      for (int k = 0; k < 4; ++k) ++count[static_cast<size_t>(set_of(cand, k))];
  std::vector<int> links;
  for (int s = 0; s < NREALSETS; ++s)
    if (count[static_cast<size_t>(s)] >= min_cands && std::find(truths.begin(), truths.end(), s) == truths.end())
      links.push_back(s);
  return links;
}

u32 oracle_make_path(const std::vector<int>& truths, const std::vector<int>& links) {
  reset_paths();
  std::memset(g_logic_results, 0, sizeof(g_logic_results));
  new_path(1);
  for (int s : links) bm_set(g_lets, static_cast<u32>(s));
  for (int s : truths) bm_set(g_sets, static_cast<u32>(s));
  sets_to_lists(&g_paths[g_cur_path], SETF_LINK);
  return g_cur_path;
}

namespace {

// The time after the stop is the working thread's own processor time: a
// loaded machine stretches the wall time between the stop and the end of the
// work, but not the work the thread does meanwhile.
i64 run_and_stop(int delay_ms, const std::function<void()>& work, bool job_clears_flag) {
  auto cpu_ns = [](clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<i64>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
  };
  clockid_t worker_clock{};
  pthread_getcpuclockid(pthread_self(), &worker_clock);
  std::atomic<i64> stop_cpu{0};
  std::atomic<bool> done{false}, ended_first{false};
  g_stop_search.store(job_clears_flag ? 1 : 0);
  std::thread stopper([&, delay_ms, job_clears_flag] {
    // A job that ended without clearing the flag is not stopped; the
    // work's own result tells.
    while (job_clears_flag && g_stop_search.load() && !done.load())
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
    stop_cpu.store(cpu_ns(worker_clock));
    ended_first.store(done.load());
    g_stop_search.store(1);
  });
  work();
  const i64 end_cpu = cpu_ns(CLOCK_THREAD_CPUTIME_ID);
  done.store(true);
  stopper.join();
  // Work that had ended before the stop counts as ending before it.
  if (ended_first.load()) return -1;
  return end_cpu - stop_cpu.load();
}

}  // namespace

i64 run_and_stop_after(int delay_ms, const std::function<void()>& work) { return run_and_stop(delay_ms, work, false); }

i64 run_job_and_stop_after(int delay_ms, const std::function<void()>& work) {
  return run_and_stop(delay_ms, work, true);
}
