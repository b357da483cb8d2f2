// Pasted set lists, AUR points, ribbon and nrczt notations (logic/paste_sets.h).
#include "logic/paste_sets.h"

#include "logic/path_store.h"
#include "logic/paths.h"
#include "model/nodes.h"
#include "model/paste_text.h"
#include "model/puzzle_settings.h"
#include "model/set_names.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <cctype>
#include <cstring>

namespace {

const char kSetLetters[] = "RCNBrcnb";
const char kAurAlphabet[] = "RCrc ,123456789\n";
const char kRibbonAlphabet[] = "RCNBArcnba123456789";
const char kNrcztAlphabet[] = "RCNBA123456789";
constexpr i32 TOKEN_DIGITS_MAX = 9;

bool is_blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == ','; }

// Reads a run of digits 1..9, parentheses ignored, into a 9-bit mask;
// returns the characters read, or -1 over TOKEN_DIGITS_MAX digits.
i32 read_digit_run(const char* text, i32 len, u32* mask, i32* count) {
  i32 i = 0;
  *mask = 0;
  *count = 0;
  for (; i < len && (is_digit19(text[i]) || text[i] == '(' || text[i] == ')'); ++i) {
    if (text[i] == '(' || text[i] == ')') continue;
    if (++*count > TOKEN_DIGITS_MAX) return -1;
    *mask |= 1u << (text[i] - '1');
  }
  return i;
}

// The set of a kind letter's house (0-based) and the other coordinate:
// the digit for rows, columns and boxes, the column for cells.
i32 letter_set(char upper, int house, int other) {
  switch (upper) {
    case 'R': return row_set(house, other);
    case 'C': return col_set(house, other);
    case 'B': return box_set(house, other);
    default: return cell_set(house, other);
  }
}

// Adds every set of house mask x other mask; 0 when a list overflowed.
i32 add_product(pasted_sets* out, char upper, u32 houses, u32 others, bool link) {
  for (int h = 0; h < 9; ++h)
    for (int o = 0; o < 9; ++o)
      if ((houses >> h & 1) && (others >> o & 1))
        if (!add_pasted_set(out, letter_set(upper, h, o), link)) return 0;
  return 1;
}

void log_set(i32 set, bool link) {
  log_printf(link ? LOG_TRACE : LOG_PLAIN, "%s ",
             link ? set_name_digit_first_lower(set) : set_name_digit_first(set));
}

i32 group_end(const char* text, i32 from, i32 len) {
  for (i32 i = from; i < len; ++i)
    if (text[i] == '}') return i;
  return -1;
}

// Reads a ribbon or nrczt token: one house letter ("R15": row 1, digit 5;
// "N12": the cell r1c2) or, for nrczt, a pair of letters naming the two
// coordinates in the order of the digits ("RC12", "NR51"); the first digit
// is the first coordinate, every further digit a second one.
i32 read_prefix_token(const char* text, i32 len, pasted_sets* out, bool nrczt) {
  char a = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  i32 i = 1;
  char b = 0;
  if (nrczt && i < len && std::strchr("RCNB", std::toupper(static_cast<unsigned char>(text[i]))) && text[i])
    b = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i++])));
  if (!b) b = a == 'N' ? 'C' : 'N';
  if (a == 'N' && b == 'C') a = 'R';
  // The pair names the set kind: a house letter with N, or R with C.
  const bool swap = a == 'N' || (a == 'C' && b == 'R');
  const char house = swap ? b : a, other = swap ? a : b;
  const bool cell = (house == 'R' && other == 'C');
  if (!(cell || ((house == 'R' || house == 'C' || house == 'B') && other == 'N'))) {
    log_msg("bad syntax\n", LOG_RESULT);
    return 0;
  }
  if (i >= len || !is_digit19(text[i])) {
    log_msg("bad digit\n", LOG_RESULT);
    return 0;
  }
  const u32 first = 1u << (text[i++] - '1');
  u32 rest;
  i32 count;
  const i32 n = read_digit_run(text + i, len - i, &rest, &count);
  if (n < 0 || count == 0) {
    log_msg(n < 0 ? "Too many digits for set\n" : "bad digit\n", LOG_RESULT);
    return 0;
  }
  i += n;
  const u32 houses = swap ? rest : first, others = swap ? first : rest;
  if (!add_product(out, cell ? 'N' : house, houses, others, false)) return 0;
  return i;
}

// Reads every "{...}" group of g_paste_text with reader; too_many names
// the message of an over-long group. 1 when something was read.
template <typename Reader>
i32 read_groups(pasted_sets* out, const char* no_end, const char* too_many, Reader reader) {
  const i32 len = paste_text_length();
  const char* text = g_paste_text;
  for (i32 i = 0; i < len; ++i) {
    if (text[i] != '{') continue;
    const i32 end = group_end(text, i + 1, len);
    if (end < 0) {
      log_msg(no_end, LOG_FAULT);
      return 0;
    }
    if (end - i - 1 > PASTE_GROUP_MAX) {
      log_msg(too_many, LOG_FAULT);
      break;
    }
    // A group that fails ends the paste without its own sets.
    const i32 nt = out->ntruths, nl = out->nlinks;
    if (!reader(text + i, end - i + 1)) {
      out->ntruths = nt;
      out->nlinks = nl;
      break;
    }
    i = end;
  }
  return 1;
}

// One AUR point being read; every coordinate 0-based.
struct aur_point {
  i32 mode = 0;  // 0 digit, 1 row, 2 column
  i32 nrows = 0, ncols = 0, ndigits = 0;
  i32 row = 0, col = 0, digit = 0;
  bool empty() const { return mode == 0 && nrows + ncols + ndigits == 0; }
  void add(i32 value) {
    if (mode == 1) row = value, ++nrows;
    else if (mode == 2 && ncols == 0) col = value, ++ncols;
    else digit = value, ++ndigits;
  }
  i32 candidate() const {
    if (nrows != 1 || ncols != 1 || ndigits != 1) return -1;
    return row * 81 + col * 9 + digit;
  }
};

void clear_lists(pasted_sets* out) {
  out->ntruths = out->nlinks = 0;
  for (int c = 0; c < NCANDS; ++c) out->grid[c] = static_cast<u8>(g_grid[c] & ~GB_AUR_CORNER);
}

}  // namespace

i32 add_pasted_set(pasted_sets* out, i32 set, bool link) {
  if (set < 0 || set >= NREALSETS) return 1;
  i32 n = link ? out->nlinks : out->ntruths;
  for (i32 k = 0; k < n; ++k)
    if ((link ? static_cast<i32>(out->links[k]) : static_cast<i32>(out->truths[k])) == set) return 1;
  if (n >= static_cast<i32>(MAX_LIST_SETS)) {
    log_msg("Too many sets\n", LOG_FAULT);
    return 0;
  }
  if (link) out->links[out->nlinks++] = static_cast<i16>(set);
  else out->truths[out->ntruths++] = static_cast<u16>(set);
  log_set(set, link);
  return 1;
}

i32 read_set_token(const char* text, i32 len, pasted_sets* out, bool all_truths) {
  if (len > 0 && text[0] == '0') {
    log_printf(LOG_FAULT, "Bad token (%c)\n", text[0]);
    return 0;
  }
  u32 left, right;
  i32 nleft, nright;
  i32 i = read_digit_run(text, len, &left, &nleft);
  if (i < 0) {
    log_msg("Too many digits for set\n", LOG_FAULT);
    return 0;
  }
  if (i >= len) {
    log_msg("ACI bad type\n", LOG_FAULT);
    return 0;
  }
  const char letter = text[i];
  if (std::isalpha(static_cast<unsigned char>(letter)) && !in_alphabet(letter, kSetLetters)) {
    log_msg("ACI bad char\n", LOG_FAULT);
    return 0;
  }
  if (!in_alphabet(letter, kSetLetters) || nleft == 0) {
    if (letter == '0') log_printf(LOG_FAULT, "Bad token (%c)\n", letter);
    else log_msg("ACI bad type\n", LOG_FAULT);
    return 0;
  }
  ++i;
  const i32 n = read_digit_run(text + i, len - i, &right, &nright);
  if (n < 0) {
    log_msg("Too many digits for set\n", LOG_FAULT);
    return 0;
  }
  if (nright == 0) {
    if (i < len && text[i] == '0') log_printf(LOG_FAULT, "Bad token (%c)\n", text[i]);
    else log_msg("ACI bad type\n", LOG_FAULT);
    return 0;
  }
  i += n;
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  const bool link = !all_truths && std::islower(static_cast<unsigned char>(letter));
  // Houses read digit, letter, house ("57R1"); cells read row, N, column
  // ("1N25"): the house side of a cell is its row, on the left.
  const bool ok = upper == 'N' ? add_product(out, upper, left, right, link) : add_product(out, upper, right, left, link);
  return ok ? i : 0;
}

i32 find_aur_keyword(const char* text, i32 len) {
  for (i32 i = 0; i + 2 < len && text[i + 1] && text[i + 2]; ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) == 'A' &&
        std::toupper(static_cast<unsigned char>(text[i + 1])) == 'U' &&
        std::toupper(static_cast<unsigned char>(text[i + 2])) == 'R')
      return i;
  return -1;
}

i32 paste_aur_points(const char* group, i32 len, pasted_sets* out) {
  if (!std::memchr(group, '{', static_cast<size_t>(len))) {
    log_msg("bad syntax \n", LOG_FAULT);
    return 0;
  }
  // A point: "r1c25" (row 1, column 2, digit 5) or "5r1c2"; R and C switch
  // what the digits that follow count, blanks and commas end a point.
  aur_point point;
  i32 good = 0, bad = 0;
  auto finish = [&] {
    if (point.empty()) return;
    const i32 cand = point.candidate();
    if (cand >= 0) {
      out->grid[cand] |= GB_AUR_CORNER;
      ++good;
    } else {
      log_msg("bad aur point\n", LOG_FAULT);
      ++bad;
    }
    point = aur_point();
  };
  for (i32 i = find_aur_keyword(group, len) + 3; i < len && group[i] != '}'; ++i) {
    const char ch = group[i];
    if (!in_alphabet(ch, kAurAlphabet)) continue;
    if (ch == ' ' || ch == ',' || ch == '\n') {
      finish();
    } else if (ch == 'R' || ch == 'r') {
      if (point.nrows && point.ncols) finish();
      point.mode = 1;
    } else if (ch == 'C' || ch == 'c') {
      point.mode = 2;
    } else {
      point.add(ch - '1');
    }
  }
  finish();
  if (good && bad) log_printf(LOG_RESULT, "%d UR points, %d bad\n", static_cast<int>(good), static_cast<int>(bad));
  else if (good) log_printf(LOG_RESULT, "%d UR points\n", static_cast<int>(good));
  else log_msg("no points \n", LOG_RESULT);
  return good > 0 ? 1 : 0;
}

i32 paste_set_group(const char* group, i32 len, pasted_sets* out, i32 flag) {
  if (find_aur_keyword(group, len) >= 0) return paste_aur_points(group, len, out);
  const char* open = static_cast<const char*>(std::memchr(group, '{', static_cast<size_t>(len)));
  if (!open) {
    log_msg("Bad set syntax \n", LOG_FAULT);
    return 0;
  }
  log_msg("add { ", LOG_PLAIN);
  for (i32 i = static_cast<i32>(open - group) + 1; i < len && group[i] != '}';) {
    if (is_blank(group[i])) {
      ++i;
      continue;
    }
    i32 end = i;
    while (end < len && !is_blank(group[end]) && group[end] != '}') ++end;
    const i32 n = read_set_token(group + i, end - i, out, flag != 0);
    if (n == 0) return 0;
    if (n < end - i) {
      log_msg("ACI bad type\n", LOG_FAULT);
      return 0;
    }
    i = end;
  }
  log_msg("}\n", LOG_PLAIN);
  return 1;
}

i32 check_pasted_sets(const u16* truths, const i16* links, i32 ntruths, i32 nlinks) {
  build_set_members();
  i32 bad = 0;
  for (i32 k = 0; k < ntruths + nlinks; ++k) {
    const bool link = k >= ntruths;
    const i32 set = link ? links[k - ntruths] & 0x1FF : truths[k];
    bool any = false;
    for (int k = 0; k < 9 && set < NREALSETS; ++k) any |= (g_grid[g_set_recs[set].members[k]] & GB_PRESENT) != 0;
    if (any) continue;
    ++bad;
    log_printf(LOG_FAULT, "[%d <%s>]", static_cast<int>(k),
               link ? set_name_digit_first_lower(set) : set_name_digit_first(set));
  }
  return bad;
}

i32 read_pasted_sets(pasted_sets* out, i32 flag) {
  clear_lists(out);
  if (paste_text_length() < 4) {
    log_msg("No sets to paste\n", LOG_FAULT);
    return 0;
  }
  const i32 read = read_groups(out, "No end of set: [ } ] \n", "Too many sets in {..}\n",
                               [&](const char* g, i32 n) { return paste_set_group(g, n, out, flag); });
  return read;
}

i32 store_pasted_sets(pasted_sets* in, bool fresh_buffer) {
  const i32 bad = check_pasted_sets(in->truths, in->links, in->ntruths, in->nlinks);
  if (bad > 0 && confirm_bad_list(bad)) return 0;
  g_view_flags &= ~VF_PLACED_HIDDEN;
  if (fresh_buffer) reset_paths();
  g_logic_opts &= ~(LOPT_CANDIDATES | LOPT_COVER_GROUPS | LOPT_AUTO_LINKS);
  g_logic_opts |= LOPT_TRUTHS;
  std::memcpy(g_grid, in->grid, sizeof g_grid);
  const u32 n = static_cast<u32>(g_npaths);
  if (store_path(in->truths, in->links, in->ntruths, static_cast<u32>(in->nlinks), 0) != STORE_OK) return 0;
  g_cur_path = n;
  return 1;
}

i32 paste_sets(i32 flag) {
  static pasted_sets lists;
  if (!read_pasted_sets(&lists, flag)) return 0;
  if (lists.ntruths == 0 && lists.nlinks == 0) {
    log_msg("No Sets \n", LOG_RESULT);
    return 0;
  }
  if (!store_pasted_sets(&lists, true)) {
    log_msg("No Sets \n", LOG_RESULT);
    return 0;
  }
  log_printf(LOG_RESULT, "\nTruths %d, Links %d\n", static_cast<int>(lists.ntruths), static_cast<int>(lists.nlinks));
  return 1;
}

i32 read_truth_groups(pasted_sets* out, bool nrczt) {
  clear_lists(out);
  if (paste_text_length() < 4) {
    log_msg("No truths to paste\n", LOG_FAULT);
    return 0;
  }
  const char* alphabet = nrczt ? kNrcztAlphabet : kRibbonAlphabet;
  auto reader = [&](const char* g, i32 n) {
    for (i32 i = 1; i < n - 1;) {
      if (!in_alphabet(g[i], alphabet)) {
        ++i;
        continue;
      }
      i32 end = i;
      while (end < n - 1 && in_alphabet(g[end], alphabet)) ++end;
      const i32 read = is_digit19(g[i]) ? read_set_token(g + i, end - i, out, true)
                                        : read_prefix_token(g + i, end - i, out, nrczt);
      if (read == 0) return false;
      if (read < end - i) {
        log_msg("bad syntax\n", LOG_RESULT);
        return false;
      }
      i = end;
    }
    return true;
  };
  return read_groups(out, "No end of truth: [ } ] \n", nrczt ? "Too many truths in {..}\n" : "Too many sets in {..}\n",
                     reader);
}

namespace {
i32 paste_truths(bool nrczt) {
  static pasted_sets lists;
  if (!read_truth_groups(&lists, nrczt)) return 0;
  if (lists.ntruths == 0) {
    log_msg("No truths\n", LOG_RESULT);
    return 0;
  }
  if (!store_pasted_sets(&lists, true)) return 0;
  log_printf(LOG_RESULT, nrczt ? "Paste nrczt[%d]\n" : "Paste ribbon[%d]\n", static_cast<int>(lists.ntruths));
  return 1;
}
}  // namespace

i32 paste_ribbon() { return paste_truths(false); }
i32 paste_nrczt() { return paste_truths(true); }
