// The backtracking solver. The solver cells are loaded from the grid or a
// digit string; each level then propagates naked and hidden singles on
// candidate boards and branches on the open cell with the fewest candidates.
#include "solvers/backtrack.h"

#include "solvers/bt_board.h"
#include "solvers/cell_bytes.h"

#include "logic/path_store.h"
#include "logic/paths.h"
#include "model/grid.h"
#include "model/nodes.h"
#include "model/status_table.h"
#include "platform/files.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <cstdio>
#include <cstring>

u8 g_bt_digits[81];
u16 g_bt_masks[81];
u8 g_bt_solutions[BT_SLOTS][81];
i32 g_bt_count;
i32 g_bt_total;
u32 g_bt_nodes;
i32 g_bt_deepest;
u32 g_bt_stopped;
u32 g_scan_set_status;
u32 g_bt_save_count;
u32 g_clue_marks[81];
u32 g_clue_generation;
u32 g_puzzle_minimal;

u8 g_mask_bits[512];
u8 g_mask_free[512];
u8 g_mask_first[512];
u8 g_single_bit_index[1024];
u8 g_cell_box_origin[81];
u8 g_cell_box[81];
u8 g_box_origin[9];
const u8 g_box_offsets[9] = {0, 1, 2, 9, 10, 11, 18, 19, 20};

namespace {

bool g_stoppable;  // the current solve started with the stop flag clear
bool g_plain_only;  // the plain recursion alone, without the fast search

void ensure_tables() {
  static bool ready = false;
  if (ready) return;
  init_mask_tables();
  init_box_tables();
  ready = true;
}

// Branches differ in the digit of their branching cell, so no solution is
// reached twice; the store still keeps each one once.
void record_solution(const bt_board& board) {
  ++g_bt_total;
  u8* slot = g_bt_solutions[g_bt_count];
  bt_board_digits(board, slot);
  for (int i = g_bt_count - 1; i >= 0; --i)
    if (std::memcmp(g_bt_solutions[i], slot, 81) == 0) return;
  if (g_bt_count < BT_MAX_STORED) ++g_bt_count;
}

// The solver cells hold placed digits (mask 0) and open masks; the placed
// digits leave their peers' masks, which a grid may still show. False, with
// the masks left as loaded, when two placed digits share a house.
bool settle_loaded_cells() {
  u16 rows[9] = {}, cols[9] = {}, boxes[9] = {};
  for (int cell = 0; cell < 81; ++cell) {
    if (!g_bt_digits[cell]) continue;
    const u16 bit = static_cast<u16>(1u << (g_bt_digits[cell] - 1));
    const int r = cell / 9, c = cell % 9, b = g_cell_box[cell];
    if ((rows[r] | cols[c] | boxes[b]) & bit) return false;
    rows[r] |= bit;
    cols[c] |= bit;
    boxes[b] |= bit;
  }
  for (int cell = 0; cell < 81; ++cell)
    g_bt_masks[cell] &= static_cast<u16>(~(rows[cell / 9] | cols[cell % 9] | boxes[g_cell_box[cell]]));
  return true;
}

// Starts a solve: stoppable only when no stop is pending.
void begin_solve() {
  ensure_tables();
  bt_reset();
  g_stoppable = g_stop_search.load() == 0;
}

}  // namespace

void init_mask_tables() {
  for (int m = 0; m < 512; ++m) {
    int bits = 0, first = 0;
    for (int d = 8; d >= 0; --d)
      if (m & (1 << d)) {
        ++bits;
        first = d + 1;
      }
    g_mask_bits[m] = static_cast<u8>(bits);
    g_mask_free[m] = static_cast<u8>(9 - bits);
    g_mask_first[m] = static_cast<u8>(first);
  }
  for (int k = 0; k <= 9; ++k) g_single_bit_index[1 << k] = static_cast<u8>(k);
}

void init_box_tables() {
  for (int cell = 0; cell < 81; ++cell) {
    const int r = cell / 9, c = cell % 9;
    g_cell_box_origin[cell] = static_cast<u8>((r / 3) * 27 + (c / 3) * 3);
    g_cell_box[cell] = static_cast<u8>((r / 3) * 3 + c / 3);
  }
  for (int b = 0; b < 9; ++b) g_box_origin[b] = static_cast<u8>((b / 3) * 27 + (b % 3) * 3);
}

void bt_reset() {
  g_bt_count = 0;
  g_bt_total = 0;
  g_bt_deepest = 0;
  g_bt_nodes = 0;
  g_bt_stopped = 0;
}

namespace {

// A stop asked for ends a stoppable solve.
bool stop_asked() {
  if (!g_stoppable || !g_stop_search.load(std::memory_order_relaxed)) return false;
  g_bt_stopped = 1;
  return true;
}

// A call of the recursion at level.
void count_node(i32 level) {
  ++g_bt_nodes;
  if (level > g_bt_deepest) g_bt_deepest = level;
}

// One level: singles on the level's own board, then each candidate of the
// branching cell on a copy of it, so that nothing needs restoring.
u32 bt_level(bt_board& board, u16 dirty, i32 level, i32 max_solutions, u32 trace) {
  if (level > BT_MAXLEVEL) {
    log_msg("BT_MAXLEVEL\n", LOG_FAULT);
    return BT_DEAD;
  }
  if (stop_asked()) return BT_STOPPED;
  count_node(level);
  if (trace) log_printf(LOG_SUCCESS, "[%d]bt--> %d\n", level, 0);

  u32 result = BT_DEAD;
  if (bt_board_settle(board, dirty)) result = bt_board_solved(board) ? BT_SOLVED : BT_OPEN;
  if (result == BT_SOLVED) {
    record_solution(board);
  } else if (result == BT_OPEN) {
    const int branch = bt_board_branch_cell(board);
    result = BT_DEAD;
    const u16 cands = branch >= 0 ? bt_board_cell_mask(board, branch) : 0;
    for (u16 rest = cands; rest; rest &= static_cast<u16>(rest - 1)) {
      bt_board next = board;
      u16 changed = 0;
      bt_board_place(next, __builtin_ctz(rest), branch, cands, changed);
      const u32 r = bt_level(next, changed, level + 1, max_solutions, trace);
      if (r == BT_STOPPED) {
        result = BT_STOPPED;
        break;
      }
      if (r == BT_SOLVED && g_bt_total >= max_solutions) {
        result = BT_SOLVED;
        break;
      }
    }
  }
  if (trace) log_printf(LOG_PLAIN, "[%d]bt<-- %d\n", level, static_cast<int>(result >> 28));
  return result;
}

// A search of its own for up to two solutions: locked candidates and naked
// pairs as well as singles, and the branching cell read from that stronger
// board (a cell of two candidates linked to many others), so that a grid
// with no solution or one is settled in far fewer levels. The pairs are
// found while the branching cell is looked for: a level whose pairs remove
// candidates settles again before it branches. Which solution comes first
// is this search's own; only the count and, for a unique grid, the
// solution are those of the plain recursion.
u32 bt_fast_level(bt_board& board, u16 dirty) {
  if (stop_asked()) return BT_STOPPED;
  ++g_bt_nodes;
  u16 cands = 0;
  int branch;
  for (;;) {
    if (!bt_board_settle_locked(board, dirty)) return BT_DEAD;
    if (bt_board_solved(board)) {
      record_solution(board);
      return BT_SOLVED;
    }
    branch = bt_board_branch_cell_linked(board, cands, dirty);
    if (!dirty) break;
  }
  for (u16 rest = cands; rest; rest &= static_cast<u16>(rest - 1)) {
    bt_board next = board;
    u16 changed = 0;
    bt_board_place(next, __builtin_ctz(rest), branch, cands, changed);
    const u32 r = bt_fast_level(next, changed);
    if (r == BT_STOPPED) return BT_STOPPED;
    if (g_bt_total >= 2) return BT_SOLVED;
  }
  return BT_DEAD;
}

// The recursion from a loaded board. Untraced, the first level's singles
// are run here and the fast search counts on from them: when it finds no
// solution or one, that is the answer the recursion would give, and with
// the same result code; on two or more the recursion runs from the board
// as loaded, so that the solutions come in its order.
u32 bt_root(bt_board& board, i32 level, i32 max_solutions, u32 trace) {
  if (trace || g_plain_only || level > BT_MAXLEVEL) return bt_level(board, 0x1FF, level, max_solutions, trace);
  const bt_board loaded = board;
  if (stop_asked()) return BT_STOPPED;
  if (!bt_board_settle(board, 0x1FF)) {
    count_node(level);
    return BT_DEAD;
  }
  if (bt_board_solved(board)) {
    count_node(level);
    record_solution(board);
    return BT_SOLVED;
  }
  // Singles are done: the fast search starts from the locked candidates
  // they leave, not from a second pass of singles over every digit.
  u16 locked = 0;
  for (int d = 0; d < 9; ++d) locked |= static_cast<u16>(bt_board_locked_digit(board, d) ? 1u << d : 0u);
  const u32 r = bt_fast_level(board, locked);
  if (r == BT_STOPPED) return BT_STOPPED;
  if (g_bt_total >= 2) {
    bt_reset();
    board = loaded;
    return bt_level(board, 0x1FF, level, max_solutions, trace);
  }
  return g_bt_total >= 1 && g_bt_total >= max_solutions ? BT_SOLVED : BT_DEAD;
}

}  // namespace

u32 bt_solve(i32 level, i32 max_solutions, u32 trace) {
  bt_board board;
  if (!bt_board_load(board, g_bt_digits, g_bt_masks)) return BT_DEAD;
  return bt_root(board, level, max_solutions, trace);
}

i32 backtrack_solve_plain(i32 max_solutions) {
  g_plain_only = true;
  const i32 n = backtrack_solve(max_solutions, 0);
  g_plain_only = false;
  return n;
}

i32 grid_to_solver(const u8* grid) {
  ensure_tables();
  bool clash = false;
  for (int cell = 0; cell < 81; ++cell) {
    const u8* bytes = grid + cell * 9;
    const u32 placed = cell_flag_bits(bytes, GB_PLACED);
    const u32 present = cell_flag_bits(bytes, GB_PRESENT);
    for (u32 bad = placed & present; bad; bad &= bad - 1) log_msg("Solve:bad data\n", LOG_RESULT);
    clash |= (placed & (placed - 1)) != 0;  // two digits in one cell: the last one stands
    g_bt_digits[cell] = static_cast<u8>(placed ? 32 - __builtin_clz(placed) : 0);
    g_bt_masks[cell] = static_cast<u16>(placed ? 0 : present);
  }
  return !clash && settle_loaded_cells() ? 1 : 0;
}

i32 backtrack_solve(i32 max_solutions, u32 trace) {
  const bool ok = grid_to_solver(g_grid) != 0;
  begin_solve();
  if (!ok) return 0;
  bt_solve(1, max_solutions, trace);
  return g_bt_total;
}

namespace {

// solve_digits, with the digit of cand taken from its open cell when cand
// is not -1.
i32 count_digits(i32 max_solutions, const u8* digits, int cand) {
  begin_solve();
  for (int cell = 0; cell < 81; ++cell)
    if (digits[cell] > 9) return 0;
  // The copy goes straight onto a board: the solver cells stay those of the
  // last grid loaded.
  bt_board board;
  if (!bt_board_from_digits(board, digits)) return 0;
  if (cand >= 0) bt_board_exclude(board, cand % 9, cand / 9);
  bt_root(board, 1, max_solutions, 0);
  return g_bt_total;
}

}  // namespace

i32 solve_digits(i32 max_solutions, const u8* digits) { return count_digits(max_solutions, digits, -1); }

i32 solve_digits_plain(i32 max_solutions, const u8* digits) {
  g_plain_only = true;
  const i32 n = solve_digits(max_solutions, digits);
  g_plain_only = false;
  return n;
}

i32 solve_digit_string(const char* text) {
  ensure_tables();
  if (!text) return -1;
  u8 digits[81];
  // Digits and dots mix unforeseeably, so a digit is told from a dot
  // without a branch and a byte that is neither is only noted; the text is
  // never read past its end.
  u32 bad = 0;
  for (int i = 0; i < 81; ++i) {
    const char ch = text[i];
    if (!ch) return -1;
    const u8 value = static_cast<u8>(ch - '0');
    const u32 digit = value <= 9;
    bad |= (digit | static_cast<u32>(ch == '.')) ^ 1u;
    digits[i] = static_cast<u8>(value & (0u - digit));
  }
  if (bad) return -1;
  return solve_digits(2, digits);
}

void bt_batch(const char* file_name) {
  g_stop_search.store(0);
  const int fd = file_open_read(file_name);
  if (fd < 0) {
    log_msg("Can't open puzzle\n", LOG_RESULT);
    g_stop_search.store(1);
    return;
  }
  const i64 size = file_size(fd);
  char record[83];
  for (i64 n = 0, offset = 0; size - offset >= 81; ++n, offset += 82) {
    if (g_stop_search.load()) break;
    if (n && n % 10000 == 0) log_printf(LOG_TRACE, "puzzle %d+\n", static_cast<int>(n));
    const size_t len = size - offset >= 82 ? 82 : 81;
    if (file_read_at(fd, offset, record, len) != 0) break;
    record[len] = 0;
    if (solve_digit_string(record) != 1) log_msg("ret!=1\n", LOG_FAULT);
  }
  file_close(fd);
  g_stop_search.store(1);
}

void backtrack_save(i32 max_solutions, i32 save) {
  g_stop_search.store(0);
  g_npaths = 1;
  const i32 count = backtrack_solve(max_solutions, 0);
  // A stopped count proves nothing about uniqueness.
  g_solution_known = g_bt_stopped ? 0 : static_cast<u32>(count);
  if (save) {
    const u16 no_truths[1] = {0};
    for (i32 i = 0; i < count && i < g_bt_count; ++i) store_path(no_truths, nullptr, 0, 0, static_cast<i32>(PF_RESULTS));
    log_printf(LOG_TRACE, "Backtrack, Save %d", static_cast<int>(count));
    g_bt_save_count = static_cast<u32>(count);
  }
  g_stop_search.store(1);
}

namespace {

// Tests every placed clue of the grid, whose one solution is g_solution: a
// clue whose removal leaves exactly one solution is redundant. That
// solution has the clue's digit in its cell, and any other solution of
// the grid without the clue has another digit there (else it would solve
// the grid): the clue is redundant when nothing solves the rest with its
// digit taken from its cell, and the first such solution settles it. The
// cells found redundant last time go first.
bool grid_is_minimal() {
  u8 digits[81];
  for (int cell = 0; cell < 81; ++cell) {
    digits[cell] = 0;
    for (int d = 0; d < 9; ++d)
      if (g_grid[cell * 9 + d] == GB_PLACED) digits[cell] = static_cast<u8>(d + 1);
  }
  const u32 prev = g_clue_generation++;
  bool minimal = true;
  g_plain_only = true;
  for (int pass = 0; pass < 2; ++pass)
    for (int cell = 0; cell < 81; ++cell) {
      if (!digits[cell] || (g_clue_marks[cell] == prev) != (pass == 0)) continue;
      const u8 d = digits[cell];
      digits[cell] = 0;
      if (count_digits(1, digits, cell * 9 + d - 1) == 0 && !g_bt_stopped) {
        g_clue_marks[cell] = g_clue_generation;
        minimal = false;
      }
      digits[cell] = d;
    }
  g_plain_only = false;
  return minimal;
}

}  // namespace

void report_solutions(const char* caption, i32 count, i32 limit) {
  u32 cands = 0, placed = 0;
  for (int cand = 0; cand < NCANDS; ++cand) {
    if (g_grid[cand] & GB_PRESENT) ++cands;
    else if (g_grid[cand] & GB_PLACED) ++placed;
  }
  g_maker_cands = cands;
  g_maker_assigned = placed;
  char text[160];
  if (count == 1) {
    std::memcpy(g_solution, g_bt_solutions[0], sizeof(g_solution));
    g_puzzle_minimal = grid_is_minimal() ? 1 : 0;
    if (caption) std::snprintf(text, sizeof(text), g_puzzle_minimal ? "%s, minimal\n" : "%s\n", caption);
  } else {
    if (caption)
      std::snprintf(text, sizeof(text), "Puzzle %d%c Solutions\n", static_cast<int>(count), count >= limit ? '+' : ' ');
    std::memset(g_solution, 0, sizeof(g_solution));
  }
  if (!caption) return;
  const u32 style = count == 1 ? LOG_RESULT : LOG_FAULT;
  if (std::strcmp(caption, "New") == 0) {
    if (g_log_quiet.load()) return;
    if (count == 1)
      log_printf(LOG_RESULT, g_puzzle_minimal ? "New puzzle %4.2f, minimal\n" : "New puzzle %4.2f\n", g_maker_difficulty);
    else
      log_msg(text, style);
    return;
  }
  if (g_browsing.load()) return;
  log_msg(text, style);
}

i32 clear_peer_cands(i32 cand) {
  if (cand < 0 || cand >= NCANDS) return 0;
  const int row = cand_row(cand), col = cand_col(cand), digit = cand_digit(cand);
  const int box = box_of(row, col);
  i32 cleared = 0;
  auto clear = [&cleared](int c) {
    if (g_grid[c] & GB_PRESENT) {
      g_grid[c] = 0;
      ++cleared;
    }
  };
  for (int i = 0; i < 9; ++i) {
    clear(cand_index(row, col, i));
    clear(cand_index(row, i, digit));
    clear(cand_index(i, col, digit));
    clear(cand_index((box / 3) * 3 + i / 3, (box % 3) * 3 + i % 3, digit));
  }
  return cleared;
}

i32 scan_singles(u32 kind_mask) {
  build_set_members();
  build_set_records();
  u32 set_status = 0, grid_status = 0;
  u32 singles = 0, cands = 0;
  for (int kind = 0; kind < 4; ++kind)
    for (int s = 0; s < 81; ++s) {
      const set_rec& rec = g_set_recs[kind * 81 + s];
      int present = 0, placed = 0, last = -1;
      for (int i = 0; i < 9; ++i) {
        const u8 b = g_grid[rec.members[i]];
        if (b & GB_PRESENT) {
          ++present;
          last = rec.members[i];
        } else if (b == GB_PLACED) {
          ++placed;
        }
      }
      cands += static_cast<u32>(present);
      if (placed >= 2) set_status |= SCAN_SET_TWICE;
      else if (placed == 0 && present == 0) set_status |= SCAN_SET_EMPTY;
      else if (placed == 0 && present == 1 && ((kind_mask >> kind) & 1)) {
        g_grid[last] = GB_PLACED;
        ++singles;
      }
    }
  i32 result = 0;
  if (set_status) {
    grid_status = SCAN_INVALID;
  } else if (cands == 0) {
    grid_status = SCAN_SOLVED;
  } else {
    i32 cleared = 0, placed = 0;
    for (int cand = 0; cand < NCANDS; ++cand)
      if (g_grid[cand] == GB_PLACED) {
        ++placed;
        cleared += clear_peer_cands(cand);
      }
    if (placed >= 81) grid_status = SCAN_SOLVED;
    else if (!singles && !cleared) grid_status = SCAN_NO_PROGRESS;
    else result = 1;
  }
  if (grid_status == SCAN_SOLVED) set_status = SCAN_SET_SOLVED;
  g_scan_set_status = set_status;
  g_grid_state.store(grid_status);
  return result;
}

namespace {

const char* eval_caption(i32 mode) {
  if (g_puzzle_loaded.load()) return "Load Grid";
  switch (mode) {
    case 1: return "New";
    case 3: return "Paste Puzzle";
    case 2: return "Paste Grid";
    case 9: return "Edit Grid";
    default: return "Eval";
  }
}

bool two_placed_in_a_set() {
  for (int set = 0; set < NREALSETS; ++set) {
    int placed = 0;
    for (u16 m : g_set_recs[set].members) placed += g_grid[m] == GB_PLACED;
    if (placed >= 2) return true;
  }
  return false;
}

}  // namespace

void eval_grid(i32 mode) {
  g_solution_known = 0;
  int placed = 0;
  for (int cand = 0; cand < NCANDS; ++cand) placed += g_grid[cand] == GB_PLACED;
  if (placed < 15) return;
  build_candidate_nodes();
  if (two_placed_in_a_set()) {
    log_msg("Invalid grid\n", LOG_FAULT);
    g_grid_state.store(0);
    g_stop_search.store(1);
    return;
  }
  u8 copy[NCANDS];
  std::memcpy(copy, g_grid, sizeof(copy));
  i32 r1 = 0;
  if (mode == 2 || g_puzzle_loaded.load()) {
    scan_singles(0);
    r1 = backtrack_solve(3, 0);
    std::memcpy(g_grid, copy, sizeof(copy));
  }
  for (u8& b : g_grid)
    if (b != GB_PLACED) b |= GB_PRESENT;
  scan_singles(0);
  const i32 limit = mode == 9 ? 99 : 3;
  const i32 n = backtrack_solve(limit, 0);
  if (!g_bt_stopped) {
    g_solution_known = static_cast<u32>(n);
    report_solutions(eval_caption(mode), n, limit);
    if (n > 1 && r1 == 1) log_msg("(grid has 1 solution!)\n", LOG_PLAIN);
  }
  std::memcpy(g_grid, copy, sizeof(copy));
  g_stop_search.store(1);
  g_grid_state.store(0);
}
