// Pasted puzzles, grids, templates and layers (model/paste_puzzle.h).
#include "model/paste_puzzle.h"

#include "model/grid.h"
#include "model/model_services.h"
#include "model/paste_text.h"
#include "model/puzzle_buffer.h"
#include "model/path_words.h"
#include "model/puzzle_settings.h"
#include "model/row_numbers.h"
#include "model/snapshots.h"
#include "model/undo.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <cctype>
#include <cstring>

namespace {

const char kSeparators[] = " =|*-+-#!\n\r\t";
const char kPencilChars[] = "123456789.";
const char kPencilSeparators[] = "| \n\r\t";
constexpr i32 SNAP_PASTE = 8;
constexpr i32 PASTE_TEMPLATE_MAX = 1598;

// The digits of the last puzzle this paste loaded (0 = empty cell).
u8 s_last_digits[NCELLS];

// "Puzzle 1:" and the like in front of the cells: a block that starts with
// a letter and has a ':' on its first line begins after that ':'. Drawn
// grids start with border characters, so they keep their first line.
i32 label_end(const char* text, i32 len) {
  i32 i = 0;
  while (i < len && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i >= len || !std::isalpha(static_cast<unsigned char>(text[i]))) return 0;
  for (i32 j = i; j < len && text[j] != '\n' && text[j] != '\r'; ++j)
    if (text[j] == ':') return j + 1;
  return 0;
}

u32 distinct_count(u32 mask) {
  u32 n = 0;
  for (; mask; mask &= mask - 1) ++n;
  return n;
}

bool is_puzzle_census(i32 givens, i32 empty, u32 digit_mask) {
  return givens + empty == 81 && distinct_count(digit_mask) > 6 && givens >= 17;
}

void restore_after_failure(u32 solution_known) {
  snapshot_load(SNAP_PASTE);
  g_solution_known = solution_known;
}

// Every successful load is a new puzzle: the logic starts afresh (one empty
// path, truth drawing) and the grid is no longer the loaded entry. The
// puzzle it replaced was saved in the undo ring before the paste began.
void reset_for_new_puzzle() {
  clear_logic_for_new_puzzle();
  g_view_flags &= ~VF_PLACED_HIDDEN;
  untie_grid_from_file();
}

void digits_into_grid(const u8* digits) {
  for (int cell = 0; cell < NCELLS; ++cell)
    for (int d = 0; d < 9; ++d)
      g_grid[cell * 9 + d] = digits[cell] == 0 ? GB_PRESENT : (digits[cell] == d + 1 ? GB_PLACED : 0);
}

// Keeps only the characters of keep, in place; returns the new length.
i32 keep_only(char* text, const char* keep) {
  i32 n = 0;
  for (i32 i = 0; text[i]; ++i)
    if (in_alphabet(text[i], keep)) text[n++] = text[i];
  text[n] = 0;
  return n;
}

// Border lines of drawn grids (":", ".") before the first digit are blanks.
void blank_grid_border(char* text) {
  for (i32 i = 0; text[i] && !std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    if (text[i] == ':' || text[i] == '.') text[i] = ' ';
}

// Loads the grid text now in g_paste_text over whatever the puzzles of the
// same paste left. A failure keeps that state whole.
i32 load_grid_block(bool puzzle_loaded, bool layer) {
  char* text = g_paste_text;
  const bool is_template = template_to_digits(text) == 1;
  if (is_template) {
    log_msg("Temlate Read\n", LOG_PLAIN);
    layer = false;
  } else {
    blank_grid_border(text);
    if (layer) return load_layer();
  }
  snapshot_save(SNAP_PASTE);
  const u32 known = g_solution_known;
  u8 grid[NCANDS];
  const i32 read = parse_pencil_grid(text, grid);
  if (read <= 0) {
    log_msg(read < 0 ? "No Grid Found\n" : "Improper Grid\n", LOG_FAULT);
    restore_after_failure(known);
    return 0;
  }
  std::memcpy(g_grid, grid, sizeof grid);
  if (puzzle_loaded)
    for (int cell = 0; cell < NCELLS; ++cell)
      for (int d = 0; d < 9; ++d)
        if (g_grid[cell * 9 + d] == GB_PLACED && s_last_digits[cell] != d + 1) g_grid[cell * 9 + d] = GB_PRESENT;
  g_model_services.eval_grid(2);
  if (!puzzle_loaded && g_solution_known == 1) grid_to_row_numbers();
  reset_for_new_puzzle();
  if (is_template) log_msg("Template Loaded\n", LOG_TRACE);
  return 1;
}

struct found_block {
  char puzzle[82];
  i32 givens;
};

}  // namespace

i32 read_puzzle_cells(const char* text, i32 len, u8* digits) {
  i32 cells = 0;
  for (i32 i = label_end(text, len); i < len && text[i] && cells < 82; ++i) {
    const char ch = text[i];
    if (!is_digit19(ch) && ch != '0' && ch != '.') continue;
    if (cells < 81) digits[cells] = is_digit19(ch) ? static_cast<u8>(ch - '0') : 0;
    ++cells;
  }
  return cells;
}

i32 classify_paste_block(const char* text, i32 len, char* puzzle, i32* grid_len, i32* givens_out) {
  *grid_len = 0;
  *givens_out = 0;
  const i32 start = label_end(text, len);
  // A plain 81-cell puzzle: '0' and '.' are empty cells.
  u8 digits[81];
  if (read_puzzle_cells(text, len, digits) == 81) {
    i32 givens = 0;
    u32 mask = 0;
    for (u8 d : digits)
      if (d) ++givens, mask |= 1u << d;
    if (is_puzzle_census(givens, 81 - givens, mask)) {
      for (int i = 0; i < 81; ++i) puzzle[i] = static_cast<char>('0' + digits[i]);
      puzzle[81] = 0;
      *givens_out = givens;
      return PASTE_BLOCK_PUZZLE;
    }
  }
  // A drawn grid: separators skipped, '0' empty, '.' counted apart.
  i32 givens = 0, zeros = 0, dots = 0, cut = len;
  u32 mask = 0;
  char cells[82];
  i32 ncells = 0;
  for (i32 i = start; i < len && text[i] && givens < 82; ++i) {
    const char ch = text[i];
    if (in_alphabet(ch, kSeparators)) continue;
    if (is_digit19(ch)) {
      ++givens;
      mask |= 1u << (ch - '0');
    } else if (ch == '0') {
      ++zeros;
    } else if (ch == '.') {
      ++dots;
    } else {
      continue;
    }
    if (ch != '.' && ncells < 81) cells[ncells++] = ch;
    if (dots + givens == 81 && cut == len) cut = i + 1;
  }
  if (is_puzzle_census(givens, zeros, mask) && ncells == 81) {
    std::memcpy(puzzle, cells, 81);
    puzzle[81] = 0;
    *givens_out = givens;
    return PASTE_BLOCK_PUZZLE;
  }
  if (len < 81) return PASTE_BLOCK_NONE;
  if (dots + givens == 81) {
    *grid_len = cut;
    return distinct_count(mask) <= 6 ? PASTE_BLOCK_LAYER : PASTE_BLOCK_GRID;
  }
  *grid_len = len;
  return PASTE_BLOCK_GRID;
}

i32 template_to_digits(char* text) {
  const i32 len = static_cast<i32>(std::strlen(text));
  if (len > PASTE_TEMPLATE_MAX) return 0;
  char letters[9];
  i32 nletters = 0, cells = 0;
  for (i32 i = 0; i < len; ++i) {
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    if (std::isdigit(ch)) return 0;
    if (ch == '.' || ch == '/' || ch == '\\') {
      ++cells;
    } else if (std::isalpha(ch)) {
      const char up = static_cast<char>(std::toupper(ch));
      if (!std::memchr(letters, up, static_cast<size_t>(nletters))) {
        if (nletters == 9) return 0;
        letters[nletters++] = up;
      }
      ++cells;
    }
  }
  if (cells < 81) return 0;
  for (i32 i = 0; i < len; ++i) {
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    if (ch == '.' || ch == '/' || ch == '\\') {
      text[i] = '.';
    } else if (std::isalpha(ch)) {
      const char up = static_cast<char>(std::toupper(ch));
      const char* at = static_cast<const char*>(std::memchr(letters, up, static_cast<size_t>(nletters)));
      text[i] = static_cast<char>('1' + (at - letters));
    }
  }
  return 1;
}

i32 parse_pencil_grid(const char* text, u8* grid) {
  const i32 len = static_cast<i32>(std::strlen(text));
  if (len < 81) return -1;
  i32 i = 0;
  for (int cell = 0; cell < NCELLS; ++cell) {
    while (i < len && !in_alphabet(text[i], kPencilChars)) ++i;
    if (i >= len) return 0;
    u8* bytes = grid + cell * 9;
    const i32 run_start = i;
    u32 mask = 0;
    for (; i < len && in_alphabet(text[i], kPencilChars); ++i)
      if (is_digit19(text[i])) mask |= 1u << (text[i] - '1');
    if (i - run_start == 1 && mask) {
      for (int d = 0; d < 9; ++d) bytes[d] = (mask >> d) & 1 ? GB_PLACED : 0;
    } else {
      if (!mask) mask = 0x1FF;  // '.' alone: an open cell
      for (int d = 0; d < 9; ++d) bytes[d] = (mask >> d) & 1 ? GB_PRESENT : 0;
    }
  }
  return 1;
}

i32 parse_layer(const char* text, u8* grid) {
  const i32 len = static_cast<i32>(std::strlen(text));
  if (len <= 80) return -1;
  i32 i = 0;
  for (int cell = 0; cell < NCELLS; ++cell) {
    while (i < len && !is_digit19(text[i]) && text[i] != '.') ++i;
    if (i >= len) return 0;
    u8* bytes = grid + cell * 9;
    std::memset(bytes, 0, 9);
    if (text[i] == '.') {
      ++i;
      continue;
    }
    // A '.' right behind a run is a cell of its own, as recognition counts it.
    for (; i < len && is_digit19(text[i]); ++i) bytes[text[i] - '1'] = GB_PRESENT;
  }
  return 1;
}

i32 load_puzzle_string(i32, i32 keep_original) {
  snapshot_save(SNAP_PASTE);
  const u32 known = g_solution_known;
  u32 rows[9];
  std::memcpy(rows, g_orig_rows, sizeof rows);
  std::memset(g_grid, 0, sizeof g_grid);
  const i32 len = paste_text_length();
  u8 digits[NCELLS];
  if (len <= 80 || read_puzzle_cells(g_paste_text, len, digits) != 81) {
    log_msg("Bad Puzzle\n", LOG_FAULT);
    restore_after_failure(known);
    return 0;
  }
  digits_into_grid(digits);
  grid_to_row_numbers();
  g_model_services.scan_singles(0);
  g_model_services.eval_grid(3);
  if (g_solution_known == 0) {
    log_msg("No solution.\n", LOG_FAULT);
    std::memcpy(g_orig_rows, rows, sizeof rows);
    restore_after_failure(known);
    return 0;
  }
  if (!keep_original || g_solution_known != 1) std::memcpy(g_orig_rows, rows, sizeof rows);
  std::memcpy(s_last_digits, digits, sizeof s_last_digits);
  reset_for_new_puzzle();
  return 1;
}

i32 load_layer() {
  snapshot_save(SNAP_PASTE);
  const u32 known = g_solution_known;
  char* text = g_paste_text;
  paste_text_length();
  if (static_cast<i32>(std::strlen(text)) <= 80) {
    log_msg("No grid\n", LOG_FAULT);
    log_msg("Improper Layer\n", LOG_FAULT);
    return 0;
  }
  keep_only(text, "0123456789.| \n\r\t");
  u8 grid[NCANDS];
  if (parse_layer(text, grid) <= 0) {
    log_msg("Improper Layer\n", LOG_FAULT);
    restore_after_failure(known);
    return 0;
  }
  std::memcpy(g_grid, grid, sizeof grid);
  reset_for_new_puzzle();
  std::memset(g_cell_errors, 0, sizeof g_cell_errors);
  g_cell_error_or = 0;
  g_solution_known = 0;
  log_msg("Layer Loaded\n", LOG_TRACE);
  return 1;
}

i32 paste_puzzle_text() {
  const i32 len = paste_text_length();
  // Blocks are parsed from a copy: loading a puzzle reuses the paste buffer.
  static char text[PASTE_TEXT_SIZE];
  std::memcpy(text, g_paste_text, static_cast<size_t>(len) + 1);
  found_block puzzles[2];
  i32 npuzzles = 0;
  static char grid_text[PASTE_TEXT_SIZE];
  i32 grid_kind = PASTE_BLOCK_NONE;
  i32 pos = 0;
  for (int block = 0; block < 3 && len - pos >= 81; ++block) {
    while (pos < len && (text[pos] == '\r' || text[pos] == '\n')) ++pos;
    const char* start = text + pos;
    const char* blank = std::strstr(start, "\n\n");
    const char* blank_crlf = std::strstr(start, "\r\n\r\n");
    if (!blank || (blank_crlf && blank_crlf < blank)) blank = blank_crlf;
    i32 block_len = blank ? static_cast<i32>(blank - start) : len - pos;
    // The program's own copy writes the puzzle line straight above the
    // pencil-mark grid: a first line that is a puzzle by itself is a block
    // of its own, so the grid does not take its digits.
    const char* eol = static_cast<const char*>(std::memchr(start, '\n', static_cast<size_t>(block_len)));
    if (eol) {
      const i32 line_len = static_cast<i32>(eol - start) + 1;
      found_block line;
      i32 unused = 0;
      if (block_len - line_len >= 81 &&
          classify_paste_block(start, line_len, line.puzzle, &unused, &line.givens) == PASTE_BLOCK_PUZZLE)
        block_len = line_len;
    }
    found_block found;
    i32 grid_len = 0;
    const i32 kind = classify_paste_block(start, block_len, found.puzzle, &grid_len, &found.givens);
    if (kind == PASTE_BLOCK_PUZZLE && npuzzles < 2) {
      puzzles[npuzzles++] = found;
    } else if ((kind == PASTE_BLOCK_GRID || kind == PASTE_BLOCK_LAYER) && grid_kind == PASTE_BLOCK_NONE) {
      grid_kind = kind;
      std::memcpy(grid_text, start, static_cast<size_t>(grid_len));
      grid_text[grid_len] = 0;
    }
    pos += block_len;
  }
  if (npuzzles == 0 && grid_kind == PASTE_BLOCK_NONE) {
    log_msg("Puzzle not recognized\n", LOG_RESULT);
    return 0;
  }
  log_printf(LOG_TRACE, "Input %s%s\n", npuzzles == 2 ? "2 puzzles " : npuzzles == 1 ? "1 puzzle " : "",
             grid_kind != PASTE_BLOCK_NONE ? ", 1 grid" : "");
  // One undo gives back the puzzle as it was, with its logic and its entry;
  // a paste that loads nothing leaves no undo step behind.
  const u32 ring_before = g_undo_current;
  history_push(1, 1);
  const bool pushed = g_undo_current != ring_before;
  bool loaded = false;
  if (npuzzles > 0) {
    const int first = npuzzles == 2 && puzzles[1].givens < puzzles[0].givens ? 1 : 0;
    std::memcpy(g_paste_text, puzzles[first].puzzle, 82);
    loaded = load_puzzle_string(0, 1) == 1;
    if (npuzzles == 2) {
      std::memcpy(g_paste_text, puzzles[1 - first].puzzle, 82);
      const i32 keep = !loaded && grid_kind == PASTE_BLOCK_NONE;
      loaded = load_puzzle_string(0, keep) == 1 || loaded;
    }
  }
  if (grid_kind != PASTE_BLOCK_NONE) {
    std::memcpy(g_paste_text, grid_text, std::strlen(grid_text) + 1);
    loaded = load_grid_block(loaded, grid_kind == PASTE_BLOCK_LAYER) == 1 || loaded;
  }
  if (!loaded && pushed) history_drop_last();
  return 1;
}
