#include "model/set_names.h"

#include "model/compact.h"
#include "model/grid.h"

#include <cctype>
#include <cstdio>

namespace {

// Kind letters: row 0 for truths, row 1 for links.
const char kLetters[2][6] = {"RCNBV", "rcnbv"};

// Shared by set_name and set_name_lower.
thread_local char t_set_name[4];
// Shared by the two digit-first forms.
thread_local char t_set_name_df[4];
thread_local char t_cand_name[8];

char kind_letter(u32 index, bool link) { return kLetters[link ? 1 : 0][index / 81]; }

// Writes the three characters of a set's name: letter first ("R15") or
// digit first ("5R1"; cells read row, letter, column: "1N5").
const char* write_set_name(char* out, i32 set, bool force_lower, bool digit_first) {
  u32 raw = static_cast<u32>(set);
  u32 index = raw & 0x7FFFFFFFu;
  if (index > 325) {
    out[0] = out[1] = out[2] = '*';
  } else {
    u32 within = index % 81;
    char letter = kind_letter(index, force_lower || (raw & SET_LINK_FLAG));
    char first = static_cast<char>('1' + within / 9);
    char second = static_cast<char>('1' + within % 9);
    if (!digit_first) {
      out[0] = letter, out[1] = first, out[2] = second;
    } else if (index / 81 == KIND_CELL) {
      out[0] = first, out[1] = letter, out[2] = second;
    } else {
      out[0] = second, out[1] = letter, out[2] = first;
    }
  }
  out[3] = 0;
  return out;
}

// Maps a compact candidate number to its candidate index, or -1.
int compact_to_index(u32 compact) {
  if (compact >= g_ncands || compact >= static_cast<u32>(NCANDS)) return -1;
  return g_compact_to_cand[compact];
}

}  // namespace

const char* set_name(i32 set) { return write_set_name(t_set_name, set, false, false); }
const char* set_name_lower(i32 set) { return write_set_name(t_set_name, set, true, false); }
const char* set_name_digit_first(i32 set) { return write_set_name(t_set_name_df, set, false, true); }
const char* set_name_digit_first_lower(i32 set) { return write_set_name(t_set_name_df, set, true, true); }

int cand_name(char* buffer, u32 candidate, int tail_char, u32 flags) {
  int cand = static_cast<int>(candidate);
  if (flags & CAND_NAME_COMPACT) cand = compact_to_index(candidate);
  if (cand < 0 || cand >= NCANDS) return 0;
  char digit = static_cast<char>('1' + cand_digit(cand));
  char row = static_cast<char>('1' + cand_row(cand));
  char col = static_cast<char>('1' + cand_col(cand));
  char tail = static_cast<char>(tail_char);
  switch (flags & 0xFFF) {
    case CAND_NAME_SHORT:
      buffer[0] = digit;
      buffer[1] = row;
      buffer[2] = col;
      buffer[3] = tail;
      return 4;
    case CAND_NAME_TAG:
      buffer[0] = std::isalpha(static_cast<unsigned char>(tail)) ? tail : '&';
      buffer[1] = '.';
      return 2;
    default:
      buffer[0] = digit;
      buffer[1] = 'r';
      buffer[2] = row;
      buffer[3] = 'c';
      buffer[4] = col;
      buffer[5] = tail;
      return 6;
  }
}

const char* candidate_name(u32 candidate, u32 flags) {
  int cand = static_cast<int>(candidate);
  if (flags & CANDNAME_COMPACT) cand = compact_to_index(candidate);
  if (candidate > 728 && !(flags & CANDNAME_COMPACT)) cand = -1;
  if (cand < 0 || cand >= NCANDS) {
    std::snprintf(t_cand_name, sizeof(t_cand_name), "pxxx");
    return t_cand_name;
  }
  int r = cand_row(cand) + 1, c = cand_col(cand) + 1, d = cand_digit(cand) + 1;
  if (flags & CANDNAME_DIGITS)
    std::snprintf(t_cand_name, sizeof(t_cand_name), "%d%d%d", r, c, d);
  else
    std::snprintf(t_cand_name, sizeof(t_cand_name), "%c%d%d%d",
                  (flags & CANDNAME_ASSUMED) ? 'a' : 'p', r, c, d);
  return t_cand_name;
}

i32 parse_set_name(const char* text, const char** end_out, char base_char) {
  char sig[3];
  int nsig = 0;
  bool too_many = false;
  const char* p = text;
  for (int i = 0; i < 20 && *p; ++i, ++p) {
    char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    bool letter = ch == 'R' || ch == 'C' || ch == 'N' || ch == 'B' || ch == 'V';
    bool digit = ch >= '1' && ch <= '9';
    if (nsig == 0 ? !letter : !(letter || digit)) continue;
    if (nsig < 3) sig[nsig] = ch;
    else too_many = true;
    ++nsig;
  }
  if (end_out) *end_out = p;
  if (nsig != 3 || too_many) return SET_NAME_INVALID;
  i32 base;
  switch (sig[0]) {
    case 'R': base = SET_BASE_ROW; break;
    case 'C': base = SET_BASE_COL; break;
    case 'N': base = SET_BASE_CELL; break;
    case 'B': base = SET_BASE_BOX; break;
    default: base = VSET_USER; break;
  }
  if (sig[1] < '0' || sig[1] > '9' || sig[2] < '0' || sig[2] > '9') return SET_NAME_INVALID;
  i32 first = static_cast<i8>(sig[1] - base_char);
  i32 second = static_cast<i8>(sig[2] - base_char);
  i32 set = base + 9 * first + second;
  // Only 0..325 name a set; "V99" and the like would run past the table.
  if (set < 0 || set > VSET_ELIM) return SET_NAME_INVALID;
  return set;
}
