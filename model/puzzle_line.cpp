// The shape of a puzzle line and the clash of its givens, and the names
// that a line's comment and an entry's name give each other; what a line's
// solutions are is its reader's affair.
#include "model/puzzle_line.h"

#include "model/puzzle_file.h"

#include <cstdio>

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// A character as a message shows it: printable as itself, else its code.
std::string shown(char c) {
  char buf[16];
  const unsigned char u = static_cast<unsigned char>(c);
  if (u >= 0x21 && u < 0x7F) std::snprintf(buf, sizeof buf, "'%c'", c);
  else std::snprintf(buf, sizeof buf, "byte 0x%02X", u);
  return buf;
}

// The row, column and box of each cell.
struct cell_houses {
  unsigned char row[81], col[81], box[81];
  constexpr cell_houses() : row(), col(), box() {
    for (int cell = 0; cell < 81; ++cell) {
      row[cell] = static_cast<unsigned char>(cell / 9);
      col[cell] = static_cast<unsigned char>(cell % 9);
      box[cell] = static_cast<unsigned char>(cell / 27 * 3 + cell % 9 / 3);
    }
  }
};
constexpr cell_houses HOUSES;

// The first pair of equal givens in one row, column or box (in cell order
// of the second); empty if none. One pass with a digit mask per house.
std::string clash_of(const std::string& g) {
  unsigned short rows[9] = {}, cols[9] = {}, boxes[9] = {};
  for (int cell = 0; cell < 81; ++cell) {
    if (g[cell] == '.') continue;
    const int r = HOUSES.row[cell], c = HOUSES.col[cell], b = HOUSES.box[cell];
    const unsigned short bit = static_cast<unsigned short>(1u << (g[cell] - '1'));
    if (((rows[r] | cols[c] | boxes[b]) & bit) == 0) {
      rows[r] |= bit;
      cols[c] |= bit;
      boxes[b] |= bit;
      continue;
    }
    // Name the earlier given it meets.
    for (int other = 0; other < cell; ++other) {
      if (g[other] != g[cell]) continue;
      const int ro = HOUSES.row[other], co = HOUSES.col[other];
      const char* house = ro == r ? "row" : co == c ? "column" : HOUSES.box[other] == b ? "box" : nullptr;
      if (!house) continue;
      char buf[96];
      std::snprintf(buf, sizeof buf, "givens clash: %c in r%dc%d and r%dc%d (same %s)", g[cell], ro + 1, co + 1, r + 1,
                    c + 1, house);
      return buf;
    }
  }
  return {};
}

bool is_control(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }
bool is_name_blank(char c) { return c == ' ' || c == '\t'; }

std::string controls_shown(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (is_control(static_cast<unsigned char>(c))) c = '?';
  return out;
}

void cut_trailing_blanks(std::string* s) {
  while (!s->empty() && is_name_blank(s->back())) s->pop_back();
}

}  // namespace

puzzle_line parse_puzzle_line(std::string_view text, bool cut) {
  puzzle_line out;
  size_t i = 0;
  while (i < text.size() && is_blank(text[i])) ++i;
  if (i == text.size()) return out;
  if (text[i] == '#') return out;
  out.kind = LINE_BAD;
  // One pass over the puzzle, up to the first blank: its characters, the
  // givens as they go in, and whether two givens share a house (named by
  // clash_of only then). A list holds millions of lines.
  char givens[81];
  unsigned short rows[9] = {}, cols[9] = {}, boxes[9] = {};
  bool clash = false;
  size_t end = i;
  size_t bad_at = std::string_view::npos;
  for (; end < text.size(); ++end) {
    const char c = text[end];
    const size_t k = end - i;
    if (c >= '1' && c <= '9') {
      if (k < 81) {
        givens[k] = c;
        const int r = HOUSES.row[k], col = HOUSES.col[k], b = HOUSES.box[k];
        const unsigned short bit = static_cast<unsigned short>(1u << (c - '1'));
        clash |= ((rows[r] | cols[col] | boxes[b]) & bit) != 0;
        rows[r] |= bit;
        cols[col] |= bit;
        boxes[b] |= bit;
      }
    } else if (c == '.' || c == '0') {
      if (k < 81) givens[k] = '.';
    } else if (is_blank(c)) {
      break;
    } else if (bad_at == std::string_view::npos) {
      bad_at = end;
    }
  }
  if (bad_at != std::string_view::npos) {
    out.reason = "not a digit or '.': " + shown(text[bad_at]) + " at column " + std::to_string(bad_at + 1);
    return out;
  }
  const size_t length = end - i;
  if (length != 81) {
    out.reason = cut && end == text.size() ? "wrong length: the line is longer than any puzzle line"
                                           : "wrong length: " + std::to_string(length) + " characters, a puzzle has 81";
    return out;
  }
  out.givens.assign(givens, 81);
  if (clash) {
    out.reason = clash_of(out.givens);
    return out;
  }
  size_t c = end;
  while (c < text.size() && is_blank(text[c])) ++c;
  size_t e = text.size();
  while (e > c && is_blank(text[e - 1])) --e;
  out.comment.assign(text.substr(c, e - c));
  out.kind = LINE_PUZZLE;
  return out;
}

void givens_to_digits(const std::string& givens, unsigned char* digits) {
  for (size_t cell = 0; cell < 81; ++cell) {
    const char ch = givens[cell];
    digits[cell] = static_cast<unsigned char>(ch >= '1' && ch <= '9' ? ch - '0' : 0);
  }
}

std::string name_as_list_text(const std::string& name) {
  std::string out = controls_shown(name);
  cut_trailing_blanks(&out);
  size_t lead = 0;
  while (lead < out.size() && is_name_blank(out[lead])) ++lead;
  return out.substr(lead);
}

std::string entry_name_from_comment(const std::string& comment) {
  std::string name = controls_shown(comment);
  if (name.size() > NAME_MAX_CHARS) {
    // Back to the lead byte of the character that the cut would split.
    size_t cut = NAME_MAX_CHARS, start = cut;
    while (start > 0 && cut - start < 3 && (static_cast<unsigned char>(name[start]) & 0xC0) == 0x80) --start;
    if (start < cut && static_cast<unsigned char>(name[start]) >= 0xC0) cut = start;
    name.resize(cut);
  }
  cut_trailing_blanks(&name);
  return name;
}
