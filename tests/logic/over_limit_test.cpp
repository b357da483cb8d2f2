// Logic on grids over the edit limit (more than 320 candidates): every
// entry to logic refuses with one log line and proves nothing, whatever an
// earlier grid left behind; back under the limit the results are those of
// a fresh start. Grids alternate, since the fault lived in the state one
// grid leaves for the next.
#include "logic/classifier.h"
#include "logic/cover_groups.h"
#include "logic/exact_cover.h"
#include "logic/exact_cover_min.h"
#include "logic/exact_cover_paths.h"
#include "logic/paths.h"
#include "model/compact.h"
#include "model/perms.h"
#include "model/perms_chaos.h"
#include "model/perms_rank.h"
#include "model/status_table.h"
#include "platform/window_services.h"
#include "platform/words.h"
#include "tests/support/grid_fixture.h"
#include "tests/support/soundness_oracle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The start grids of the report, with the logic that went wrong on them.
struct reported {
  corpus_puzzle puzzle;
  const char* truths;
  const char* links;
};

const reported kReported[] = {
    {{"37.4.6......5....1.....3...5..3.........1..8................43..8..2....2.....5..",
      "371486259849572361652193874568349127934217685127658943795861432483925716216734598", 1},
     "B88 B98 R97 B89 C98 B58",
     "r48 r78 c48 c49 c68 b38 b97"},
    {{"...51....2.......8..........1.3...5.4.5...1........37.6....2..4...1.....7........",
      "368519247254673918179824635917386452435297186826451379681732594592148763743965821", 1},
     "N99 B93",
     ""},
};

// "B88" is box 8 digit 8, "r48" row 4 digit 8 (a link's name in lower case).
std::vector<int> sets_named(const char* text) {
  std::vector<int> sets;
  std::istringstream in(text);
  for (std::string name; in >> name;) {
    const int kind = static_cast<int>(std::string("RCNB").find(static_cast<char>(std::toupper(name[0]))));
    sets.push_back(kind * 81 + (name[1] - '1') * 9 + (name[2] - '1'));
  }
  return sets;
}

// An unthinned start grid: the givens' peers removed, nothing else.
void load_start_grid(const corpus_puzzle& p) {
  std::mt19937 unused(0);
  oracle_load_grid(p, unused, NCANDS);
}

// What the entries to logic gave on one grid, to compare runs.
struct outcome {
  std::vector<i32> codes;
  std::vector<std::vector<u8>> results;
  bool operator==(const outcome&) const = default;
};

// Results proved under the limit, so the comparisons are not of nothing.
int g_results_under = 0;

int refusals_logged() {
  int n = 0;
  for (const std::string& line : logged_with_style(LOG_RESULT)) n += line.find(" refused: ") != std::string::npos;
  return n;
}

// Runs every entry to logic on the analysed grid with the given truths and
// links. Over the limit each must refuse with exactly one log line, leave
// no result and not touch the grid; the solution (81 digits) is the oracle
// for every run.
class Entries {
 public:
  Entries(const std::string& solution, bool over) : solution_(solution), over_(over) {}

  void run(const std::vector<int>& truths, const std::vector<int>& links) {
    // Manual links.
    u32 path = oracle_make_path(truths, links);
    check("proof", dlx_check_logic(path, 1), XC_REFUSED);
    check("recompute", path_recompute(path, 1), XC_REFUSED);
    // The classifier and the cover groups of the proved path.
    u8 marks[NSETS];
    std::memcpy(marks, g_set_marks, sizeof marks);
    const i32 classified = get_gstats(path, 99, 1);
    check("classifier", classified, 0, NOT_XC);
    if (over_) {
      EXPECT_EQ(std::memcmp(marks, g_set_marks, sizeof marks), 0);
    }
    check("cover groups", cover_set_groups(path, 0, 0, 0), 0);
    check("min cover",
          dlx_min_cover(path_truth_list(&g_paths[path]), g_paths[path].ntruths, path_link_list(&g_paths[path]),
                        g_paths[path].nlinks, 1),
          0);
    // Automatic links, then the reduced path proved again.
    path = oracle_make_path(truths, {});
    check("automatic links", compute_path_eliminations(path, 1), XC_FAIL);
    check("drop links", drop_excess_links(path), XC_FAIL);
    check("convert truths", convert_unused_truths(path), XC_FAIL);
    // Highlighted candidates.
    for (int s : truths)
      for (u16 c : g_set_recs[s].members)
        if (g_grid[c] & GB_PRESENT) g_grid[c] |= GB_PATH;
    reset_paths();
    new_path(1);
    derive_path_sets(0);
    for (u8& b : g_grid) b &= static_cast<u8>(~GB_PATH);
    check("highlighted candidates", static_cast<i32>(g_xc_outcome), XC_OUT_REFUSED);
    // A compact-mask search: the rank check's builder.
    std::vector<i16> t(truths.begin(), truths.end());
    check("rank builder", rank_check_elim(t.data(), static_cast<i32>(t.size())), -1, NOT_XC | SILENT);
  }

  const outcome& result() const { return got_; }

 private:
  // One entry's code against the refusal code. Unless NOT_XC the
  // exact-cover outcome names the refusal too; unless SILENT the refusal
  // is logged once.
  enum : u32 { NOT_XC = 1, SILENT = 2 };
  void check(const char* entry, i32 code, i32 refused, u32 how = 0) {
    SCOPED_TRACE(entry);
    EXPECT_FALSE(logged("Illegal logic"));
    EXPECT_EQ(oracle_violation(solution_), "");
    if (over_) {
      EXPECT_EQ(code, refused);
      if (!(how & NOT_XC)) {
        EXPECT_EQ(g_xc_outcome, XC_OUT_REFUSED);
      }
      EXPECT_EQ(oracle_eliminations(), 0);
      EXPECT_EQ(oracle_assignments(), 0);
      EXPECT_EQ(g_elim_count + g_assign_count, 0u);
      EXPECT_EQ(g_perm_live, 0u);
      EXPECT_EQ(refusals_logged(), (how & SILENT) ? 0 : 1);
      EXPECT_EQ(std::memcmp(grid_, g_grid, sizeof grid_), 0);
    } else {
      EXPECT_EQ(refusals_logged(), 0);
      EXPECT_NE(g_xc_outcome, XC_OUT_REFUSED);
      g_results_under += oracle_eliminations() + oracle_assignments();
    }
    got_.codes.push_back(code);
    got_.results.emplace_back(g_logic_results, g_logic_results + NCANDS);
    clear_recorded_calls();
    std::memcpy(grid_, g_grid, sizeof grid_);
  }

 public:
  void start() {
    clear_recorded_calls();
    std::memcpy(grid_, g_grid, sizeof grid_);
  }

 private:
  std::string solution_;
  bool over_;
  u8 grid_[NCANDS];
  outcome got_;
};

outcome run_entries(const std::string& solution, const std::vector<int>& truths, const std::vector<int>& links) {
  Entries e(solution, over_edit_limit());
  e.start();
  e.run(truths, links);
  return e.result();
}

class OverLimit : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    g_results_under = 0;
    g_logic_opts = LOPT_TRUTHS;
    g_stop_search.store(1);
    sample_ = read_corpus("sudoku17-sample.txt");
    ASSERT_GE(sample_.size(), 100u);
  }
  void TearDown() override {
    g_logic_opts = LOPT_TRUTHS;
    GridTest::TearDown();
  }

  // A thinned grid under the limit, the same for the same seed, and logic
  // that proves something on it.
  std::vector<int> load_under(size_t i, u32 seed) {
    std::mt19937 rng(seed);
    oracle_load_grid(sample_[i], rng, 180 + seed % 120);
    return oracle_random_truths(rng, 2 + static_cast<int>(seed % 4));
  }

  std::vector<corpus_puzzle> sample_;
};

TEST_F(OverLimit, ReportedGridsRefuseAfterAnotherGridWasProved) {
  for (const reported& r : kReported) {
    SCOPED_TRACE(r.puzzle.givens);
    for (int strong = 0; strong < 2; ++strong) {
      g_logic_opts = LOPT_TRUTHS | (strong ? static_cast<u32>(LOPT_ALLOW_STRONG) : 0u);
      // A grid under the limit first, its logic proved: its masks are what
      // the old code went on reading.
      const std::vector<int> under = load_under(7, 11 + strong);
      const outcome fresh = run_entries(sample_[7].solution, under, oracle_links_of(under, 2));
      load_start_grid(r.puzzle);
      ASSERT_GT(g_ncands, MAX_EDIT_CANDS);
      EXPECT_TRUE(logged("Edit only for "));
      EXPECT_TRUE(logged("Max candidates is 320\n"));
      run_entries(r.puzzle.solution, sets_named(r.truths), sets_named(r.links));
      // Back under the limit: exactly what a fresh start gave.
      EXPECT_EQ(load_under(7, 11 + strong), under);
      EXPECT_EQ(run_entries(sample_[7].solution, under, oracle_links_of(under, 2)), fresh);
    }
  }
  EXPECT_GT(g_results_under, 20);
}

TEST_F(OverLimit, NothingOfAnEarlierGridSurvivesTheLimit) {
  const std::vector<int> under = load_under(3, 5);
  oracle_make_path(under, oracle_links_of(under, 2));
  ASSERT_EQ(dlx_check_logic(g_cur_path, 1), 0);
  load_start_grid(kReported[0].puzzle);
  for (int s = 0; s < NSETS; ++s) {
    for (u32 w = 0; w < MASK_WORDS; ++w) ASSERT_EQ(g_set_mask[s][w], 0u) << s;
    ASSERT_EQ(g_set_nbits[s], 0) << s;
    // The counts are this grid's own.
    u32 present = 0;
    if (s < NREALSETS)
      for (u16 c : g_set_recs[s].members) present += (g_grid[c] & GB_PRESENT) != 0;
    ASSERT_EQ(g_set_count[s], present) << s;
    ASSERT_EQ((g_set_perm_flags[s] & SETF_EMPTY) != 0, present == 0) << s;
  }
  for (int c = 0; c < NCANDS; ++c)
    for (u32 w = 0; w < MASK_WORDS; ++w) ASSERT_EQ(g_peer_mask[c][w], 0u) << c;
  EXPECT_EQ(g_ncands, 323u);
  EXPECT_EQ(g_nwords, MASK_WORDS);
  EXPECT_EQ(g_perm_live, 0u);
  EXPECT_EQ(g_search_active, 0u);
  EXPECT_EQ(g_sel_result, 0u);
  for (u32 w = 0; w < MASK_WORDS; ++w) EXPECT_EQ(g_search_sel[w] | g_elim_mask[w] | g_assign_mask[w], 0u);
  // The status table says why logic is refused.
  set_status_values(0);
  EXPECT_STREQ(g_status_values[4], "323>320");
  // The refused proof names the path after the refusal.
  const u32 path = oracle_make_path(sets_named(kReported[0].truths), sets_named(kReported[0].links));
  EXPECT_EQ(path_recompute(path, 1), XC_REFUSED);
  EXPECT_STREQ(g_path_names[path], "Refused, 323 cand. > 320");
  EXPECT_EQ(start_perms(0, 0), 64);
  EXPECT_TRUE(logged("Permutation search refused: 323 cand., logic needs 320 or fewer\n"));
}

// The oracle on unthinned 17-clue start grids, those over the limit among
// them, each after a thinned grid whose logic was proved: nothing unsound,
// refusals only over the limit, and every grid under it as at a fresh start.
TEST_F(OverLimit, StartGridsAlternatingWithThinnedGridsStaySound) {
  std::vector<size_t> over, plain;
  for (size_t i = 0; i < sample_.size(); ++i) {
    load_start_grid(sample_[i]);
    (over_edit_limit() ? over : plain).push_back(i);
  }
  ASSERT_GE(over.size(), 3u);
  std::mt19937 rng(1717);
  int refused = 0, proved_start = 0;
  for (size_t k = 0; k < over.size() + 6; ++k) {
    const bool over_grid = k < over.size();
    const size_t start = over_grid ? over[k] : plain[rng() % plain.size()];
    const size_t thin = rng() % sample_.size();
    const u32 seed = 100 + static_cast<u32>(k);
    SCOPED_TRACE(sample_[start].givens);
    const std::vector<int> under = load_under(thin, seed);
    const outcome fresh = run_entries(sample_[thin].solution, under, oracle_links_of(under, 2));
    load_start_grid(sample_[start]);
    ASSERT_EQ(over_edit_limit(), over_grid);
    for (int t = 0; t < 4; ++t) {
      const std::vector<int> truths = oracle_random_truths(rng, 1 + static_cast<int>(rng() % 6));
      run_entries(sample_[start].solution, truths, oracle_links_of(truths, 2));
      (over_grid ? refused : proved_start) += 1;
    }
    load_under(thin, seed);
    EXPECT_EQ(run_entries(sample_[thin].solution, under, oracle_links_of(under, 2)), fresh);
  }
  EXPECT_GE(refused, 12);
  EXPECT_GE(proved_start, 12);
  EXPECT_GT(g_results_under, 100);
}

}  // namespace
