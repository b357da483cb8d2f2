// The classifier's control flow, its statistics and the rank.
#include "logic/classifier.h"

#include "logic/class_als.h"
#include "logic/class_rank0.h"
#include "logic/class_rank1.h"
#include "logic/class_rank2.h"
#include "logic/cover_groups.h"
#include "logic/exact_cover_min.h"
#include "logic/singles.h"
#include "model/nodes.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "platform/byte_lanes.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

constexpr u16 SET_FLAG_NEEDED = 0x8000;
constexpr i32 MAX_PLAIN_D = 8;           // largest d kept when no cover group exists

inline bool eliminated(int cand) { return cand_present(cand) && (g_logic_results[cand] & 3) != 0; }

template <class T>
void clear(T& x) {
  std::memset(&x, 0, sizeof x);
}

// Clears the statistics but for the list of eliminations past its count,
// which nothing reads.
void clear_stats(class_stats& s) {
  static_assert(offsetof(class_stats, elims) < offsetof(class_stats, set_marks));
  auto* bytes = reinterpret_cast<unsigned char*>(&s);
  std::memset(bytes, 0, offsetof(class_stats, elims));
  std::memset(bytes + offsetof(class_stats, set_marks), 0, sizeof s - offsetof(class_stats, set_marks));
}

u32 popcount9(u32 m) { return static_cast<u32>(std::popcount(m & 0x1FF)); }

// ---- Statistics ------------------------------------------------------------

// The truth that owns each candidate (-1 none). Only the few candidates
// the last call gave an owner are cleared again.
struct truth_owners {
  i16 of[NCANDS];
  u16 owned[NCANDS];
  u32 nowned;
  bool ready;
};
truth_owners g_owners;

void clear_owners() {
  truth_owners& o = g_owners;
  if (!o.ready) {
    std::fill(std::begin(o.of), std::end(o.of), static_cast<i16>(-1));
    o.ready = true;
  }
  for (u32 i = 0; i < o.nowned; i++) o.of[o.owned[i]] = -1;
  o.nowned = 0;
}

// Truth loop: kinds, sizes, truth mask, overlap and line masks. Returns the
// per-candidate truth index (-1 none) in owner.
void gather_truths(logic_path* lp, i16* owner) {
  class_stats& s = g_class_stats;
  const i16* list = path_truth_list(lp);
  clear_owners();
  for (i32 t = 0; t < lp->ntruths && t < static_cast<i32>(MAX_LIST_SETS); t++) {
    u32 set = static_cast<u32>(list[t]) & 0x1FF;
    if (set == VSET_USER) continue;
    if (set >= NREALSETS) {
      log_msg("get_gstats:bad set\n", LOG_FAULT);
      continue;
    }
    i32 ti = s.ntruths_used++;
    s.truths[ti] = static_cast<u16>(set);
    u32 kind = set / 81;
    u32 size = g_set_count[set] > 9 ? 9 : g_set_count[set];
    s.truth_size[ti] = static_cast<u8>(size);
    s.truth_kind[kind]++;
    s.size_hist[size]++;
    s.kind_size_hist[kind][size]++;
    if (kind == KIND_CELL && size == 2) s.bivalue_cells++;
    s.set_marks[set] |= CSM_TRUTH;
    const set_rec& r = g_set_recs[set];
    for (u32 m = 0; m < r.count; m++) {
      int c = r.present[m];
      if (owner[c] >= 0) {
        s.truth_overlap++;
        continue;
      }
      owner[c] = static_cast<i16>(ti);
      g_owners.owned[g_owners.nowned++] = static_cast<u16>(c);
      s.row_mask |= static_cast<u16>(1u << cand_row(c));
      s.col_mask |= static_cast<u16>(1u << cand_col(c));
      s.box_mask |= static_cast<u16>(1u << cand_box(c));
      s.digit_mask |= static_cast<u16>(1u << cand_digit(c));
    }
    for (u32 w = 0; w < MASK_WORDS; w++) s.truth_mask[w] |= g_set_mask[set][w];
  }
  s.first_truth = s.ntruths_used ? s.truths[0] : -1;
  s.nrows = static_cast<u8>(popcount9(s.row_mask));
  s.ncols = static_cast<u8>(popcount9(s.col_mask));
  s.nboxes = static_cast<u8>(popcount9(s.box_mask));
  s.ndigits = static_cast<u8>(popcount9(s.digit_mask));
  s.one_line = (s.nrows == 1 || s.ncols == 1 || s.nboxes == 1) ? 1 : 0;
}

// Needed-link loop: the links the proof kept, their kinds and the link
// cover of the truth candidates.
void gather_needed(logic_path* lp) {
  class_stats& s = g_class_stats;
  const i16* list = path_link_list(lp);
  // Needed links per truth candidate: only truth candidates are counted,
  // and they are cleared again below.
  static u8 on_cand[MAX_EDIT_CANDS];
  for (i32 l = 0; l < lp->nlinks && l < static_cast<i32>(MAX_LIST_SETS); l++) {
    u32 set = static_cast<u32>(list[l]) & 0x1FF;
    if (set >= NSETS || !(g_set_flags[set] & SET_FLAG_NEEDED)) continue;
    if (s.set_marks[set] & CSM_NEEDED) continue;  // listed twice
    s.needed[s.nneeded_found++] = static_cast<u16>(set);
    s.set_marks[set] |= CSM_NEEDED;
    // Virtual sets take part in the cover, not in the kind statistics.
    if (set < NREALSETS) s.link_kind[set / 81]++;
    u32 held = 0;
    for (u32 w = 0; w < MASK_WORDS; w++) {
      u32 m = g_set_mask[set][w] & s.truth_mask[w];
      held += static_cast<u32>(std::popcount(m));
      while (m) {
        u32 k = w * 32 + static_cast<u32>(std::countr_zero(m));
        m &= m - 1;
        if (k < MAX_EDIT_CANDS && on_cand[k] < 255) on_cand[k]++;
      }
    }
    s.link_cands[set] = static_cast<u8>(held > 255 ? 255 : held);
    s.link_hist[held > 9 ? 9 : held]++;
  }
  // Only truth candidates were counted.
  u32 most = 0;
  for (u32 w = 0; w < MASK_WORDS; w++)
    for (u32 m = s.truth_mask[w]; m; m &= m - 1) {
      const u32 k = w * 32 + static_cast<u32>(std::countr_zero(m));
      if (k >= MAX_EDIT_CANDS) continue;
      if (on_cand[k] > most) most = on_cand[k];
      if (on_cand[k] >= 2) mask_set(s.overlap_mask, k);
      on_cand[k] = 0;
    }
  s.link_overlap = static_cast<u8>(most > 1 ? most - 1 : 0);
}

// An eliminated candidate and how many needed links it lies in.
void note_elimination(int c) {
  class_stats& s = g_class_stats;
  s.elims[s.nelims++] = static_cast<u16>(c);
  const cand_node& n = g_cand_nodes[c];
  u8 hits = 0;
  for (int kind = 0; kind < 4; kind++)
    if (s.set_marks[node_set(n, kind)] & CSM_NEEDED) hits++;
  s.elim_min = std::min(s.elim_min, hits);
  s.elim_max = std::max(s.elim_max, hits);
  s.elim_digits |= static_cast<u16>(1u << cand_digit(c));
}

// The eliminated candidates, in candidate order.
void gather_eliminations() {
  class_stats& s = g_class_stats;
  s.elim_min = ELIM_HITS_NONE;
  s.elim_max = 0;
  // One bit per candidate marked eliminated: the lowest of its byte.
  for_picked_results([](u64 m) { return (m | m >> 1) & LANE_ONES; },
                     [](int c) {
                       if (cand_present(c)) note_elimination(c);
                     });
}

void count_bin(u8* hist, u32 value) { hist[value & (HIST_BINS - 1)]++; }

// Per truth, the joins of its candidates through needed links. A
// candidate's links through a set are the set's other present members, so
// they are read off the needed sets' member lists.
void gather_joins(const i16* owner) {
  class_stats& s = g_class_stats;
  for (i32 t = 0; t < s.ntruths_used; t++) {
    u64 reached[(MAX_LIST_SETS + 63) / 64] = {};
    u64 link_seen[(NSETS + 63) / 64] = {};
    u32 joins = 0, joined_cands = 0, back = 0, others = 0, multi_links = 0;
    bool lone_elim_end = false;
    const u32 tset = s.truths[t];
    const set_rec& r = g_set_recs[tset];
    for (u32 m = 0; m < r.count; m++) {
      int c = r.present[m];
      if (owner[c] != t) continue;
      const cand_node& n = g_cand_nodes[c];
      u32 cand_joins = 0, elim_partners = 0;
      for (int kind = 0; kind < 4; kind++) {
        const u32 via = static_cast<u32>(node_set(n, kind));
        if (!(s.set_marks[via] & CSM_NEEDED)) continue;
        const set_rec& vr = g_set_recs[via];
        if (vr.count < 2) continue;  // no other member: no link through it
        if (!(link_seen[via / 64] >> (via % 64) & 1) && s.link_cands[via] > 1) {
          link_seen[via / 64] |= u64{1} << (via % 64);
          multi_links++;
        }
        for (u32 j = 0; j < vr.count; j++) {
          const int p = vr.present[j];
          if (p == c) continue;
          if (eliminated(p)) {
            elim_partners++;
            continue;
          }
          i16 pt = owner[p];
          if (pt < 0) continue;
          if (pt == t) {
            back++;
            s.set_marks[via] |= CSM_SELF_JOIN;
            s.set_marks[tset] |= CSM_SELF_JOIN;
            continue;
          }
          joins++;
          cand_joins++;
          s.set_marks[via] |= CSM_CROSS_JOIN;
          if (!(reached[pt / 64] >> (pt % 64) & 1)) {
            reached[pt / 64] |= u64{1} << (pt % 64);
            others++;
          }
        }
      }
      if (cand_joins) joined_cands++;
      if (elim_partners && !cand_joins) lone_elim_end = true;
    }
    count_bin(s.hist_r, joins);
    count_bin(s.hist_q, joined_cands);
    count_bin(s.hist_l, multi_links);
    count_bin(s.hist_u, others + (lone_elim_end ? 1 : 0));
    count_bin(s.hist_b, back / 2);
  }
}

// ---- Rank --------------------------------------------------------------------

// The rank of logic with more than one truth: the smallest exact cover of
// the truths by the needed links, else the smallest group of needed links
// that covers every truth candidate. -1 refuses.
i32 rank_of_many(logic_path* lp, u32 mode, i32 d) {
  class_stats& s = g_class_stats;
  i16 base[MAX_LIST_SETS], cover[MAX_LIST_SETS];
  for (i32 t = 0; t < s.ntruths_used; t++) base[t] = static_cast<i16>(s.truths[t]);
  for (i32 l = 0; l < s.nneeded_found; l++) cover[l] = static_cast<i16>(s.needed[l]);
  i32 size = dlx_min_cover(base, s.ntruths_used, cover, s.nneeded_found, d);
  if (size > 0 && size < 999) return size - s.ntruths_used;
  s.mincover_failed = 1;
  if (g_solver_busy.load() && (mode & 2)) return -1;
  i32 v = cover_set_groups_for(lp, s.truth_mask, cover, s.nneeded_found, 0, d);
  if (v < 0) return -1;
  if (v == 0) return d > MAX_PLAIN_D ? -1 : d;
  return v - s.ntruths_used;
}

void log_hist(const char* label, const u8* h) {
  log_printf(LOG_PLAIN, "%s[%d,%d,%d,%d,%d,%d,%d,%d,%d]\n", label, h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7], h[8]);
}

u32 lim(u32 v, u32 top) { return v > top ? top : v; }

void summarise() {
  class_stats& s = g_class_stats;
  i32 nt = s.ntruths_used;
  s.truths_one_kind = 0;
  s.links_one_kind = 0;
  for (int k = 0; k < 4; k++) {
    if (nt > 0 && s.truth_kind[k] == nt) s.truths_one_kind = 1;
    if (s.nneeded_found > 0 && s.link_kind[k] == s.nneeded_found) s.links_one_kind = 1;
  }
  u32 u1 = s.hist_u[1] & 7, u2 = static_cast<u32>(nt - s.hist_u[2]) & 7, u3 = s.hist_u[3] & 7;
  u32 u4 = s.hist_u[4] & 7, u5 = s.hist_u[5] & 7;
  u32 rank = static_cast<u32>(s.rank) & 7;
  u32 emin = lim(s.elim_min, 7), emax = lim(s.elim_max, 7), over = lim(s.link_overlap, 3);
  s.mv = u1 | u2 << 3 | u3 << 6 | u4 << 9 | u5 << 12 | rank << 15 | emin << 18 | emax << 21 | over << 24;
  s.r1_chain = (s.rank == 1 && s.cover_check != 0 && s.link_overlap != 0 && s.elim_min == 1) ? 1 : 0;
  if (g_class_trace) {
    log_hist("U=", s.hist_u);
    log_hist("R=", s.hist_r);
    log_hist("B=", s.hist_b);
    log_hist("L=", s.hist_l);
    log_hist("Q=", s.hist_q);
    log_printf(LOG_PLAIN, "MV(%d,%d,%d,%d,%d,%d,%d,%d,%d)\n", rank, u1, u2, u3, u4, u5, emin, emax, over);
  }
}

// ---- Closing ---------------------------------------------------------------

u8 g_saved_marks[NSETS];

i32 refuse(const char* name) {
  set_logic_name(name);
  g_method_id = MID_NONE;
  std::memcpy(g_set_marks, g_saved_marks, sizeof g_saved_marks);
  return 0;
}

i32 finish(logic_path* lp, u32 mode) {
  lp->result_word = static_cast<u16>(g_class_marker);
  if ((mode & 1) && g_class_marker != CLASS_MARKER_NONE && (g_class_flags & (CF_ALS | CF_AHS)) &&
      (g_view_flags & VF_CELL_COLOURS))
    class_picture_marks(g_class_marker);
  if (g_class_stats.ndigits == 1) g_class_flags |= CF_DIGIT_ONLY;
  lp->flags |= PF_CLASSIFIED;
  lp->method_id = static_cast<i16>(g_method_id);
  // The classifier's flags have a word of their own: in the path flags
  // their top bit would read as illegal logic.
  lp->class_word = g_class_flags;
  std::memcpy(g_set_marks, g_saved_marks, sizeof g_saved_marks);
  return 1;
}

bool two_of_one_kind(i32 kind) { return g_class_stats.truth_kind[kind] == 2; }

}  // namespace

i32 get_gstats(u32 path, i32 max_rank, u32 mode) {
  // Its statistics are read off the compact masks, empty over the limit.
  if (refuse_over_limit("Classifier")) return 0;
  method_pos_sync();
  logic_path* lp = &g_paths[path];
  class_stats& s = g_class_stats;
  std::memcpy(g_saved_marks, g_set_marks, sizeof g_saved_marks);

  // 1. Reset.
  g_method_id = MID_NONE;
  g_class_marker = CLASS_MARKER_NONE;
  g_class_flags = 0;
  g_class_work = 0;
  lp->method_id = 0;
  lp->score = 0;
  lp->class_word = 0;
  clear_stats(s);
  s.ntruths = lp->ntruths;
  s.nlinks = lp->nlinks;
  s.nneeded = lp->xc_links_kept;
  s.cover_check = lp->xc_cover_check;
  s.elim_min = ELIM_HITS_NONE;
  g_class_trace = (mode & 1) && (g_options & OPT_CLASS_TRACE);

  // 2. Picture marks are rebuilt at the end.
  if (mode & 1) {
    clear(g_class_cell_marks);
    clear(g_class_set_marks);
  }

  // 3-6. Fixed names.
  if (g_digits_placed >= NCELLS) {
    class_name(MID_NONE, "Solution");
    return finish(lp, mode);
  }
  if (lp->ntruths <= 0) {
    class_name(MID_NONE, "----");
    return finish(lp, mode);
  }
  if (lp->result_counts[0] == 0 && lp->result_counts[1] == 0) return refuse("----");
  if (lp->result_bits & 1) {
    class_name(MID_NONE, "AUR Elimination");
    return finish(lp, mode);
  }
  if (lp->result_bits & 2) {
    class_name(MID_NONE, "AUR Assignment");
    return finish(lp, mode);
  }

  // 7. Statistics.
  i16* owner = g_owners.of;
  gather_truths(lp, owner);
  gather_needed(lp);
  gather_eliminations();
  gather_joins(owner);
  class_trace("cannibal");

  // 8. Logic that eliminates one of its own truth candidates.
  for (i32 e = 0; e < s.nelims; e++) {
    if (owner[s.elims[e]] >= 0) {
      class_name(MID_CANNIBALIZED, "Cannibalized Logic");
      return finish(lp, mode);
    }
  }
  if (s.ntruths_used == 0) {
    class_name(MID_NONE, "----");
    return finish(lp, mode);
  }

  // 9-10.
  g_class_flags |= CF_STATS;
  const i32 nt = s.ntruths_used;
  if (nt == 1 && s.nneeded_found == 0 && s.truth_size[0] == 1) {
    lp->rank = 0;
    class_name(MID_NONE, "Single, Bare");
    return finish(lp, mode);
  }

  // 11. Overlapping truths.
  if (s.truth_overlap) {
    g_class_flags |= CF_OVERLAP;
    if (nt == 4 && s.nlinks == 0 && s.size_hist[1] == 4) {
      class_name(MID_LAST_DIGIT, "Single, Last Digit");
      return finish(lp, mode);
    }
    if (s.truth_kind[KIND_CELL] || s.link_kind[KIND_CELL] || nt > 8) {
      class_name(MID_EVERYTHING_ELSE, "Overlap Truths");
      std::memcpy(g_set_marks, g_saved_marks, sizeof g_saved_marks);
      return 0;
    }
    class_onedigit();
    return finish(lp, mode);
  }

  // 12. Truth candidates that no link of the proof holds.
  u32 link_mask[MASK_WORDS] = {};
  const i16* links = path_link_list(lp);
  for (i32 l = 0; l < lp->nlinks && l < static_cast<i32>(MAX_LIST_SETS); l++) {
    u32 set = static_cast<u32>(links[l]) & 0x1FF;
    if (set >= NSETS || !(g_set_flags[set] & SET_FLAG_NEEDED)) continue;
    for (u32 w = 0; w < MASK_WORDS; w++) link_mask[w] |= g_set_mask[set][w];
  }
  for (u32 w = 0; w < MASK_WORDS; w++) {
    if (s.truth_mask[w] & ~link_mask[w]) {
      g_class_flags |= CF_UNCOVERED;
      class_name(MID_UNCOVERED, "Uncovered Candidates");
      return finish(lp, mode);
    }
  }

  // 15. The needed links found here against the path's count.
  if (s.nneeded_found != s.nneeded) log_msg("nlspan!=nspan\n", LOG_RESULT);

  // 16. Rank.
  const i32 d = s.nneeded - nt;
  if ((nt == 1 && s.truth_size[0] == 1) || d == 0)
    s.rank = 0;
  else if (nt == 1)
    s.rank = d;
  else
    s.rank = rank_of_many(lp, mode, d);
  lp->rank = static_cast<i16>(s.rank);
  lp->flags |= PF_RANKED;
  if (s.rank < 0 || s.rank > max_rank) return refuse("----");

  // 17-18.
  summarise();

  // 19. One truth.
  if (nt == 1) {
    if (s.truth_size[0] == 1) {
      class_single(0);
      return finish(lp, mode);
    }
    class_trace("class_lockcan");
    u32 kind = static_cast<u32>(s.first_truth) / 81;
    if (kind == KIND_CELL || s.nneeded_found != 1)
      class_name(MID_NONE, "Single Set Logic!");
    else if (kind == KIND_BOX)
      class_name(MID_POINTING, "Locked candidates, pointing");
    else
      class_name(MID_CLAIMING, "Locked candidates, claiming");
    return finish(lp, mode);
  }

  // 20. Every truth a single candidate.
  if (s.size_hist[1] == nt) {
    class_single(1);
    return finish(lp, mode);
  }

  // 21. Single-digit logic.
  if (!s.truth_kind[KIND_CELL] && !s.link_kind[KIND_CELL]) {
    class_onedigit();
    return finish(lp, mode);
  }

  // 22. Pairs.
  if (nt == 2) {
    bool locked = s.nneeded_found > 2;
    if (two_of_one_kind(KIND_CELL)) {
      class_name(MID_NAKED_PAIR, locked ? "Naked Pair, Locked" : "Naked Pair");
      return finish(lp, mode);
    }
    const char* plain = two_of_one_kind(KIND_BOX)   ? "Hidden Pair, Box"
                        : two_of_one_kind(KIND_ROW) ? "Hidden Pair, Row"
                        : two_of_one_kind(KIND_COL) ? "Hidden Pair, Column"
                                                    : nullptr;
    if (plain) {
      class_name(MID_HIDDEN_PAIR, locked ? "Hidden Pair, Locked" : plain);
      return finish(lp, mode);
    }
  }

  // 23. The rank stages.
  if (class_rank0() || class_rank1() || class_rank2()) return finish(lp, mode);

  // 24. Rank n.
  class_trace("class_rankn");
  if (s.rank <= 2)
    class_name(METHOD_UNKNOWN, "Unknown Logic!");
  else if (s.rank == 3 && s.elim_max == 4)
    class_name(MID_CHAIN_4WAY, "Chain, 4-Way Overlap");
  else if (s.rank == 3 && s.elim_max == 3 && s.elim_min <= 3 && s.link_overlap)
    class_name(MID_CHAIN_3WAY, "Chain, 3-Way Overlap");
  else if (s.elim_min < s.rank + 1 && s.link_overlap)
    class_name_printf(MID_OTHER_REDUCED, "Rank %d Logic, reduced", s.rank);
  else
    class_name_printf(MID_EVERYTHING_ELSE, "Rank %d Logic", s.rank);
  return finish(lp, mode);
}
