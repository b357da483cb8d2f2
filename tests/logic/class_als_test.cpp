// The ALS helpers of the classifier: record names, the per-classification
// cache of the cover search and the limit of its record list, the covers
// through needed links and the names by the form of the best cover.
#include "logic/als.h"
#include "logic/class_als.h"
#include "logic/class_stats.h"
#include "logic/exact_cover.h"
#include "logic/exact_cover_limited.h"
#include "logic/methods.h"
#include "model/compact.h"
#include "model/nodes.h"
#include "tests/logic/classifier_fixture.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

u16 bits(std::initializer_list<int> ones) {
  u16 m = 0;
  for (int b : ones) m |= static_cast<u16>(1u << (b - 1));
  return m;
}

TEST(AlsName, EachKindInItsOwnForm) {
  struct name_case {
    u8 kind, house;
    u16 first, second;  // digit_mask and pos_mask as the table keeps them
    const char* text;
  };
  const name_case cases[] = {
      {0, 2, bits({1, 4, 7}), bits({2, 5}), "als:(147)r3c25\n"},
      {1, 4, bits({2, 3, 9}), bits({1, 8}), "als:(239)r18c5\n"},
      {2, 8, bits({5, 6}), bits({3}), "als:(56)b9a3\n"},
      // An AHS keeps its places first and its digits second; the digits go
      // in parentheses.
      {3, 0, bits({1, 2, 3}), bits({4, 5}), "ahs:(45)r1c123\n"},
      {4, 6, bits({6, 9}), bits({7}), "ahs:(7)r69c7\n"},
      {5, 2, bits({1, 3}), bits({2, 3}), "ahs:(23)b3a13\n"},
      {6, 0, bits({1}), bits({1}), "als:(?)?\n"},
  };
  const als_entry saved = g_als[0];
  for (const name_case& c : cases) {
    g_als[0].rec.pass = c.kind;
    g_als[0].rec.house = c.house;
    g_als[0].digit_mask = c.first;
    g_als[0].pos_mask = c.second;
    char text[64];
    als_name(text, 0);
    EXPECT_STREQ(text, c.text) << int(c.kind);
  }
  g_als[0] = saved;
  char text[64];
  als_name(text, MAX_ALS);
  EXPECT_STREQ(text, "als:(?)?\n");
}

class ClassAls : public CorpusGridTest {
 protected:
  void SetUp() override {
    CorpusGridTest::SetUp();
    load_candidate_grid(puzzles_[0]);
  }
  void TearDown() override {
    g_nals = 0;
    g_class_work = 0;
    CorpusGridTest::TearDown();
  }

  // One cell truth of the loaded grid, as get_gstats would leave it.
  int cell_truth() {
    int cell = 0;
    while (g_set_count[cell_set(cell / 9, cell % 9)] < 2) cell++;
    const int set = cell_set(cell / 9, cell % 9);
    class_stats& s = g_class_stats;
    std::memset(&s, 0, sizeof s);
    s.ntruths_used = 1;
    s.truths[0] = static_cast<u16>(set);
    s.truth_size[0] = static_cast<u8>(g_set_count[set]);
    std::memcpy(s.truth_mask, g_set_mask[set], sizeof s.truth_mask);
    g_class_work = 0;
    return set;
  }

  // n cell truths of three or more candidates, in n different rows.
  std::vector<int> cell_truths(int n) {
    std::vector<int> out;
    u16 rows = 0;
    for (int cell = 0; cell < NCELLS && static_cast<int>(out.size()) < n; cell++) {
      const int set = cell_set(cell / 9, cell % 9);
      if (g_set_count[set] < 3 || (rows & (1u << (cell / 9)))) continue;
      rows |= static_cast<u16>(1u << (cell / 9));
      out.push_back(set);
    }
    EXPECT_EQ(static_cast<int>(out.size()), n);
    return out;
  }

  // The truths and needed links as get_gstats leaves them.
  void set_truths(const std::vector<int>& truths, const std::vector<int>& needed) {
    class_stats& s = g_class_stats;
    std::memset(&s, 0, sizeof s);
    for (int t : truths) {
      s.truths[s.ntruths_used] = static_cast<u16>(t);
      s.truth_size[s.ntruths_used++] = static_cast<u8>(g_set_count[t]);
    }
    for (int l : needed) s.needed[s.nneeded_found++] = static_cast<u16>(l);
    sets_mask(truths, s.truth_mask);
    g_class_work = 0;
    g_class_flags = 0;
  }

  // Record i: an ALS of the two cells with the candidates of mask.
  static void two_cell_record(u32 i, int a, int b, const u32* mask) {
    als_entry& e = g_als[i];
    std::memset(&e, 0, sizeof e);
    e.size = 2;
    e.items[0] = static_cast<u16>(a);
    e.items[1] = static_cast<u16>(b);
    e.rec = {ALS_PASS_ROW, 0, 2, static_cast<u8>(g_set_count[a] + g_set_count[b])};
    std::memcpy(e.cand_mask, mask, sizeof e.cand_mask);
  }

  // n row ALS records that each hold exactly the truth's candidates.
  void records_inside(int set, u32 n) {
    for (u32 i = 0; i < n; i++) {
      als_entry& e = g_als[i];
      std::memset(&e, 0, sizeof e);
      e.size = 1;
      e.rec = {ALS_PASS_ROW, static_cast<u8>(set / 9), 1, static_cast<u8>(g_set_count[set])};
      e.items[0] = static_cast<u16>(set);
      std::memcpy(e.cand_mask, g_set_mask[set], sizeof e.cand_mask);
    }
    g_nals = n;
  }
};

// The parenthesised digits of every enumerated record are the digits of
// its candidates, ALS and AHS alike.
TEST_F(ClassAls, NamesOfEnumeratedRecordsShowTheirDigits) {
  ASSERT_GT(find_als(), 0);
  std::set<int> kinds;
  for (u32 i = 0; i < g_nals; i++) {
    char text[64];
    als_name(text, i);
    const als_entry& e = g_als[i];
    EXPECT_EQ(std::string(text, 4), e.rec.pass < 3 ? "als:" : "ahs:") << text;
    std::string digits;
    u16 have = 0;
    for (u32 k = 0; k < e.size; k++) {
      const set_rec& r = g_set_recs[e.items[k]];
      for (u32 m = 0; m < r.count; m++) have |= static_cast<u16>(1u << cand_digit(r.present[m]));
    }
    for (int d = 0; d < 9; d++)
      if (have & (1u << d)) digits += static_cast<char>('1' + d);
    EXPECT_EQ(std::string(text).substr(5, digits.size() + 1), digits + ")") << text;
    kinds.insert(e.rec.pass);
  }
  EXPECT_EQ(kinds.size(), 6u);
}

// A second search with the same mask in one classification gives the
// first one's result, also when that found no cover.
TEST_F(ClassAls, RepeatedMaskReturnsTheCachedResult) {
  const int set = cell_truth();
  g_nals = 0;
  EXPECT_EQ(find_als_covers(ALS_KINDS), 0);
  records_inside(set, 1);
  EXPECT_EQ(find_als_covers(ALS_KINDS), 0);
  EXPECT_EQ(g_class_work & CW_ALS_COVERS, 0u);
  // Another mask searches again and finds the record's cover.
  EXPECT_EQ(find_als_covers(ALS_KINDS | 8), 1);
  EXPECT_EQ(g_als_covers.ncovers, 1);
  // So does the same mask in the next classification.
  g_class_work = 0;
  EXPECT_EQ(find_als_covers(ALS_KINDS), 1);
  EXPECT_EQ(g_als_covers.nfound, 1);
}

// 49 records fit the cover list; a 50th ends the search, refused.
TEST_F(ClassAls, FiftiethRecordIsRefused) {
  const int set = cell_truth();
  records_inside(set, ALS_COVER_RECORDS);
  EXPECT_EQ(find_als_covers(ALS_KINDS), 1);
  EXPECT_EQ(g_als_covers.nfound, static_cast<i32>(ALS_COVER_RECORDS));
  EXPECT_EQ(g_als_covers.refused, 0);
  cell_truth();
  records_inside(set, ALS_COVER_RECORDS + 1);
  EXPECT_EQ(find_als_covers(ALS_KINDS), 0);
  EXPECT_EQ(g_als_covers.refused, 1);
  EXPECT_EQ(g_als_covers.ncovers, 0);
  EXPECT_LE(g_als_covers.nfound, static_cast<i32>(ALS_COVER_RECORDS));
}

// Names by the form of the best cover, plain and reduced. Each record
// holds the candidates of two cell truths; the truths no record holds are
// the plain sets of the cover.
TEST_F(ClassAls, NamesFollowTheFormOfTheBestCover) {
  struct form_case {
    const char* form;
    int ntruths, nrecords;  // record i holds truths 2i and 2i + 1
    const char* name;
    i32 id;
    const char* reduced;
    i32 reduced_id;
  };
  const i32 unknown = static_cast<i32>(METHOD_UNKNOWN);
  const form_case cases[] = {
      {"one record alone", 2, 1, "Single ALS (!)", unknown, "Single ALS (!)", unknown},
      {"one record and one set", 3, 1, "ALS-XZ Rule", 0, "ALS-XZ Rule, Reduced", 0},
      {"one record and more sets", 4, 1, "ALS ", 0, "ALS", 0},
      {"two records", 4, 2, "ALS-XZ Rule", 219, "ALS-XZ Rule, Reduced", 224},
      {"three records", 6, 3, "ALS-XY Wing", 220, "ALS-XY Wing, Reduced", 225},
      {"four records", 8, 4, "ALS-XY Chain", 221, "MD_ALS_XY Chain, Reduced", 0},
      {"records and one set", 5, 2, "ALS-XY + Cell", 0, "ALS-XY + Cell", 0},
      {"records and more sets", 6, 2, "ALS-XY + Cells", 0, "ALS-XY + Cells", 0},
  };
  for (const form_case& fc : cases) {
    for (bool reduced : {false, true}) {
      SCOPED_TRACE(std::string(fc.form) + (reduced ? ", reduced" : ""));
      std::vector<int> truths = cell_truths(fc.ntruths);
      set_truths(truths, {});
      for (int r = 0; r < fc.nrecords; r++) {
        u32 mask[MASK_WORDS];
        sets_mask({truths[2 * r], truths[2 * r + 1]}, mask);
        two_cell_record(static_cast<u32>(r), truths[2 * r], truths[2 * r + 1], mask);
      }
      g_nals = static_cast<u32>(fc.nrecords);
      g_method_id = -1;
      ASSERT_EQ(reduced ? class_rank1_als_nn_pro() : class_rank1_als_nn(), 1);
      EXPECT_STREQ(g_logic_name, reduced ? fc.reduced : fc.name);
      EXPECT_EQ(g_method_id, reduced ? fc.reduced_id : fc.id);
      EXPECT_TRUE(g_class_flags & CF_ALS);
    }
  }
}

// A cover may take a needed link in place of a truth: a record holding one
// cell and all but digit y of another, and the link of y in that cell's
// row, cover the two truths together. The truths alone leave y uncovered.
TEST_F(ClassAls, NeededLinksTakePartInTheCovers) {
  const std::vector<int> truths = cell_truths(2);
  const int a = truths[0], b = truths[1];
  ASSERT_NE((a - SET_BASE_CELL) / 9, (b - SET_BASE_CELL) / 9);
  const set_rec& rb = g_set_recs[b];
  const int y = rb.present[0];
  const int link = row_set(cand_row(y), cand_digit(y));
  set_truths(truths, {link});
  u32 mask[MASK_WORDS];
  sets_mask({a, b}, mask);
  mask_clear(mask, g_cand_to_compact[y]);
  two_cell_record(0, a, b, mask);
  g_nals = 1;
  ASSERT_EQ(class_rank1_als_nn(), 1);
  EXPECT_EQ(g_als_covers.ncovers, 1);
  EXPECT_STREQ(g_logic_name, "ALS-XZ Rule");
  EXPECT_EQ(g_method_id, 0);
  u32 n = 0;
  const i16* cover = limited_cover(g_class_marker, &n);
  ASSERT_EQ(n, 2u);
  EXPECT_EQ(std::set<i16>(cover, cover + n), (std::set<i16>{static_cast<i16>(link), ALS_ENTRY_RECORD}));
}

}  // namespace
