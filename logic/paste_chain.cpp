// Eureka chains pasted as text (logic/paste_chain.h).
#include "logic/paste_chain.h"

#include "logic/path_store.h"
#include "logic/paths.h"
#include "model/paste_text.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <cctype>
#include <cstring>

namespace {

const char kNodeChars[] = "rcnba123456789()";
// Dropping separators lets the parser expect each part right behind the last one; it has no code
// to skip blanks.
const char kRemoved[] = "0,.:; \t\n\r";
// A blank does not end a conclusion, so several eliminations listed on one line go together.
const char kConclusionEnd[] = "\r\n\t";

// kind picks the rewrite: 1 a set word, 3 an sdc, 4 an ahs; words of kind 2 are simply dropped.
struct keyword {
  const char* word;
  int kind;
};
// Tried in this order at each position: longer words before their prefixes.
const keyword kKeywords[] = {
    {"krakencell", 1}, {"krakenrow", 1},   {"krakenbox", 1},   {"krakencolumn", 1}, {"krakencol", 1},
    {"aals", 1},       {"aahs", 4},        {"als", 1},         {"ahs", 4},          {"grp", 2},
    {"sdc", 3},        {"nakedpair", 2},   {"hiddenpair", 2},  {"np", 2},           {"hp", 2},
    {"nakedtriple", 2}, {"hiddentriple", 2}, {"nt", 2},        {"ht", 2},           {"nakedquad", 2},
    {"hiddenquad", 2}, {"nq", 2},          {"hq", 2},          {"x-wing", 2},       {"xwing", 2},
    {"2xish", 2},      {"loop", 2},        {"2-xish", 2},      {"3fish", 2},        {"3-fish", 2},
    {"4fish", 2},      {"4-fish", 2},      {"5fish", 2},       {"5-fish", 2},       {"fsf", 2},
    {"sw", 2},         {"xw", 2},          {"sc", 2},          {"'s", 2},
};

bool is_digit_char(char ch) { return is_digit19(ch); }

// A bounded writer: every put checks the room left.
struct writer {
  // Must have room for CHAIN_WORK_SIZE characters, since that constant is the only bound put
  // knows.
  char* out;
  i32 n = 0;
  bool over = false;
  void put(char ch) {
    // The + 1 keeps a place for the closing zero. Once over is set the output is incomplete, and
    // rewrite_chain_keywords reports -1.
    if (n + 1 >= CHAIN_WORK_SIZE) over = true;
    else out[n++] = ch;
  }
};

// Matching ')' of the '(' at open, -1 when there is none.
i32 matching_bracket(const char* text, i32 len, i32 open) {
  i32 depth = 0;
  for (i32 i = open; i < len; ++i) {
    if (text[i] == '(') ++depth;
    else if (text[i] == ')' && --depth == 0) return i;
  }
  return -1;
}

// Bit 0 stands for digit 1, so "23" gives 6. Leaves *i on the first character that is not a digit;
// 0 means none was read.
u32 read_digits(const char* text, i32 len, i32* i) {
  u32 mask = 0;
  for (; *i < len && is_digit_char(text[*i]); ++*i) mask |= 1u << (text[*i] - '1');
  return mask;
}

// "r1c23": rows and columns; false when the form is not there.
bool read_cells(const char* text, i32 len, i32* i, u32* rows, u32* cols) {
  // On failure *i may already have moved, so callers give up on the text instead of trying another
  // form from there.
  if (*i >= len || text[*i] != 'r') return false;
  ++*i;
  *rows = read_digits(text, len, i);
  if (!*rows || *i >= len || text[*i] != 'c') return false;
  ++*i;
  *cols = read_digits(text, len, i);
  return *cols != 0;
}

// Takes every combination of the three masks: digits 45 in "r12c3" give four candidates.
void add_cands(chain_node* node, u32 digits, u32 rows, u32 cols) {
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c)
      for (int d = 0; d < 9; ++d)
        if ((rows >> r & 1) && (cols >> c & 1) && (digits >> d & 1)) {
          const int cand = cand_index(r, c, d);
          node->cands[cand >> 5] |= 1u << (cand & 31);
        }
}

// One "5r1c2" or "r1c2(5)" element.
bool read_element(const char* text, i32 len, i32* i, chain_node* node) {
  u32 digits = read_digits(text, len, i), rows, cols;
  if (!read_cells(text, len, i, &rows, &cols)) return false;
  // No digits in front means they must follow the cells in brackets.
  if (!digits) {
    if (*i >= len || text[*i] != '(') return false;
    ++*i;
    digits = read_digits(text, len, i);
    if (!digits || *i >= len || text[*i] != ')') return false;
    ++*i;
  }
  add_cands(node, digits, rows, cols);
  return true;
}

bool node_empty(const chain_node& node) {
  for (u32 w : node.cands)
    if (w) return false;
  return true;
}

// Shows at most 20 characters from the failing spot, fewer near the end of the text.
void bad_node(const char* text, i32 len, i32 at) {
  const i32 n = len - at < 20 ? len - at : 20;
  log_printf(LOG_PROGRESS, "Bad node %.*s\n", static_cast<int>(n), text + at);
}

// The one set holding every candidate of both nodes (rows, then columns,
// boxes, cells), -1 when there is none.
i32 common_set(const chain_node& a, const chain_node& b) {
  // Each slot keeps its set only while all candidates agree on it. For 5r1c2 and 5r1c7 the column,
  // box and cell slots drop to -1 and the row set of digit 5 in row 1 remains. For 5r1c2 and 5r1c3
  // both row and box remain, and the row wins.
  i32 sets[4] = {-1, -1, -1, -1};
  bool first = true;
  for (int cand = 0; cand < NCANDS; ++cand) {
    if (!(((a.cands[cand >> 5] | b.cands[cand >> 5]) >> (cand & 31)) & 1)) continue;
    const i32 mine[4] = {row_set(cand_row(cand), cand_digit(cand)), col_set(cand_col(cand), cand_digit(cand)),
                         box_set(cand_box(cand), cand_digit(cand)), cell_set(cand_row(cand), cand_col(cand))};
    for (int k = 0; k < 4; ++k) {
      if (first) sets[k] = mine[k];
      else if (sets[k] != mine[k]) sets[k] = -1;
    }
    first = false;
  }
  for (i32 s : sets)
    if (s >= 0) return s;
  return -1;
}

// Joins two nodes read one after the other.
bool join_nodes(const chain_node& a, const chain_node& b, char link, pasted_sets* out, const char* text, i32 len,
                i32 at) {
  // Two nodes can only be linked through a set that covers both completely, so a pair without one
  // ends the paste.
  const i32 set = common_set(a, b);
  if (set < 0) {
    bad_node(text, len, at);
    return false;
  }
  return add_pasted_set(out, set, link == '-') != 0;
}

// Kind 1: "als(45)r1c2" and "als45r1c2" become the strong node "(4=5)r1c2".
i32 rewrite_set_word(const char* in, i32 len, i32 p, writer* w) {
  i32 q = p;
  while (q < len && !std::isalnum(static_cast<unsigned char>(in[q])) && in[q] != '(') ++q;
  // With no digits or bracket next, nothing is consumed: the word itself is dropped and the caller
  // copies what follows unchanged.
  if (q >= len || std::isalpha(static_cast<unsigned char>(in[q]))) return p;
  // Without a bracket in the text, both brackets have to be supplied here.
  const bool added = in[q] != '(';
  if (added) w->put('(');
  else w->put(in[q++]);
  while (q < len && !is_digit_char(in[q])) w->put(in[q++]);
  if (q >= len) return q;
  w->put(in[q++]);
  w->put('=');
  // For "45r1c2" this writes the 5 and the ')' after "(4=". For "(45)r1c2" the function returns
  // after "(4=" and the caller copies "5)r1c2".
  if (added) {
    while (q < len && is_digit_char(in[q])) w->put(in[q++]);
    w->put(')');
  }
  return q;
}

// Kind 3: every part of "sdc[...]" becomes a strong node group.
i32 rewrite_sdc(const char* in, i32 len, i32 p, writer* w) {
  bool bracketed = false;
  i32 q = p;
  while (q < len && !is_digit_char(in[q]) && in[q] != '(') {
    if (in[q] == '[') bracketed = true;
    ++q;
  }
  // Without '[' there is one pass: "(45)r1c2" gives "(4=5)" and the caller copies the cells. Each
  // pass starts on a digit or '(' and consumes it, so the loop must end.
  do {
    if (q >= len) break;
    if (in[q] == '(') w->put(in[q++]);
    else w->put('(');
    while (q < len && !is_digit_char(in[q]) && in[q] != ')' && !(bracketed && in[q] == ']')) w->put(in[q++]);
    if (q < len && is_digit_char(in[q])) {
      w->put(in[q++]);
      w->put('=');
      while (q < len && is_digit_char(in[q])) w->put(in[q++]);
    }
    if (q < len && in[q] == ')') ++q;
    // The text's own ')' was skipped just before, so each group gets exactly one, whether or not
    // the text had it.
    w->put(')');
    while (bracketed && q < len && !is_digit_char(in[q]) && in[q] != '(' && in[q] != ']') ++q;
  } while (bracketed && q < len && in[q] != ']');
  if (bracketed && q < len) ++q;
  return q;
}

// Kind 4: "ahs r1c2 45" becomes "r1c2=45".
i32 rewrite_ahs(const char* in, i32 len, i32 p, writer* w) {
  i32 q = p;
  while (q < len && in_alphabet(in[q], kNodeChars)) w->put(in[q++]);
  w->put('=');
  while (q < len && in_alphabet(in[q], kNodeChars)) w->put(in[q++]);
  return q;
}

}  // namespace

// out needs len + 1 characters, at most CHAIN_TEXT_MAX + 1; longer text is cut. "5R1C2 = 5R1C7 =>
// r1c4<>5" becomes "5r1c2=5r1c7".
i32 clean_chain_text(const char* text, i32 len, char* out) {
  if (len > CHAIN_TEXT_MAX) len = CHAIN_TEXT_MAX;
  char work[CHAIN_TEXT_MAX + 1];
  std::memcpy(work, text, static_cast<size_t>(len));
  work[len] = 0;
  for (i32 i = 0; i + 1 < len; ++i) {
    if (work[i + 1] != '>' || (work[i] != '=' && work[i] != '-')) continue;
    // Goes back over the whole arrow, so that "==>" leaves no '=' behind to be read as a link.
    i32 from = i;
    while (from > 0 && (work[from - 1] == '=' || work[from - 1] == '-')) --from;
    i32 to = i + 2;
    while (to < len && !in_alphabet(work[to], kConclusionEnd)) ++to;
    // Blanking keeps the positions steady while scanning; the copy below then drops the blanks.
    std::memset(work + from, ' ', static_cast<size_t>(to - from));
    i = to;
  }
  i32 n = 0;
  for (i32 i = 0; i < len; ++i)
    if (!in_alphabet(work[i], kRemoved)) out[n++] = static_cast<char>(std::tolower(static_cast<unsigned char>(work[i])));
  while (n > 0 && out[n - 1] == '=') --n;
  out[n] = 0;
  return n;
}

// Expects text from clean_chain_text, as the keywords are matched in lower case and without
// blanks. Returns the new length, or -1 when the result does not fit.
i32 rewrite_chain_keywords(const char* in, i32 len, char* out) {
  writer w{out};
  i32 p = 0;
  while (p < len && !w.over) {
    const keyword* hit = nullptr;
    for (const keyword& k : kKeywords) {
      const i32 n = static_cast<i32>(std::strlen(k.word));
      if (p + n <= len && std::memcmp(in + p, k.word, static_cast<size_t>(n)) == 0) {
        hit = &k;
        break;
      }
    }
    if (!hit) {
      w.put(in[p++]);
      continue;
    }
    // Names must go before the chain is read: the '-' in "x-wing" would otherwise count as a link.
    p += static_cast<i32>(std::strlen(hit->word));
    switch (hit->kind) {
      case 1: p = rewrite_set_word(in, len, p, &w); break;
      case 3: p = rewrite_sdc(in, len, p, &w); break;
      case 4: p = rewrite_ahs(in, len, p, &w); break;
      default: break;
    }
  }
  if (w.over) return -1;
  out[w.n] = 0;
  return w.n;
}

// Reads one node in any of three forms: "5r1c2", "(45)r1c2" or a bracketed group such as
// "(r1c2(5)r1c3(5))". *pos moves past the node only on success.
i32 read_chain_node(const char* text, i32 len, i32* pos, chain_node* node) {
  std::memset(node, 0, sizeof *node);
  const i32 start = *pos;
  i32 i = start;
  bool ok;
  if (i < len && text[i] == '(') {
    const i32 close = matching_bracket(text, len, i);
    if (close < 0) {
      log_msg("Unmatched brace\n", LOG_FAULT);
      return 0;
    }
    // An 'r' inside the brackets means they hold whole elements; otherwise they hold just digits
    // and the cells come after.
    if (std::memchr(text + i, 'r', static_cast<size_t>(close - i))) {
      // A group of candidates taken as one node.
      ++i;
      ok = true;
      while (ok && i < close) ok = read_element(text, close, &i, node);
      i = close + 1;
    } else {
      ++i;
      const u32 digits = read_digits(text, len, &i);
      u32 rows = 0, cols = 0;
      // The digits must fill the bracket exactly; the ++i then steps over the ')' to the cells.
      ok = digits && i == close && (++i, read_cells(text, len, &i, &rows, &cols));
      if (ok) add_cands(node, digits, rows, cols);
    }
  } else {
    ok = read_element(text, len, &i, node);
  }
  if (i - start > CHAIN_TOKEN_MAX) {
    log_msg("Bad token\n", LOG_RESULT);
    return 0;
  }
  if (!ok || node_empty(*node)) {
    bad_node(text, len, start);
    return 0;
  }
  *pos = i;
  return 1;
}

// Turns each pair of neighbouring nodes into one set. In "5r1c2=5r1c7-5r4c7" the '=' adds row 1
// and the '-' adds column 7, both for digit 5. Sets found before a failure stay in out, so the
// caller must discard them on 0.
i32 read_chain(const char* text, i32 len, pasted_sets* out) {
  chain_node prev{}, cur{};
  bool have_prev = false;
  char link = 0;
  i32 nodes = 0, depth = 0;
  // Joins cur to the node before it; false ends the paste.
  auto take = [&](i32 at) {
    // Counts over the whole text; "||" does not start the count again.
    if (++nodes > CHAIN_NODES_MAX) {
      log_msg("Too many nodes\n", LOG_FAULT);
      return false;
    }
    if (have_prev) {
      if (!link) {
        bad_node(text, len, at);
        return false;
      }
      if (!join_nodes(prev, cur, link, out, text, len, at)) return false;
    }
    prev = cur;
    have_prev = true;
    link = 0;
    return true;
  };
  for (i32 i = 0; i < len;) {
    const char ch = text[i];
    // Starts a separate chain: the next node is not joined to the last one, but its sets go into
    // the same lists.
    if (ch == '|' && i + 1 < len && text[i + 1] == '|') {
      have_prev = false;
      link = 0;
      i += 2;
    } else if (ch == '=' || ch == '-') {
      // A link needs a node before it and may not follow another link, so "=-" fails, while a run
      // such as "==" counts once.
      if (!have_prev || link) {
        log_msg("Bad token\n", LOG_RESULT);
        return 0;
      }
      link = ch;
      while (i < len && text[i] == ch) ++i;
    } else if (ch == ')') {
      // Only grouping brackets get here, because those belonging to a node are consumed together
      // with it.
      if (depth == 0) {
        log_msg("Unmatched brace\n", LOG_FAULT);
        return 0;
      }
      --depth;
      ++i;
    } else if (ch == '(') {
      const i32 close = matching_bracket(text, len, i);
      if (close < 0) {
        log_msg("Unmatched brace\n", LOG_FAULT);
        return 0;
      }
      // Decides between three uses of '(': digits and links with cells behind, a grouped part of
      // the chain, or a single node.
      bool digits_and_links = true, has_link = false;
      for (i32 k = i + 1; k < close; ++k) {
        has_link |= text[k] == '=' || text[k] == '-';
        digits_and_links &= is_digit_char(text[k]) || text[k] == '=' || text[k] == '-';
      }
      if (has_link && digits_and_links && close + 1 < len && text[close + 1] == 'r') {
        // "(4=6)r1c2": several nodes in the same cells.
        i32 j = close + 1;
        u32 rows, cols;
        if (!read_cells(text, len, &j, &rows, &cols)) {
          bad_node(text, len, i);
          return 0;
        }
        // The cells were read ahead, so each digit run becomes a node there: 4r1c2, then 6r1c2,
        // which share only the cell set.
        for (i32 k = i + 1; k < close;) {
          if (!is_digit_char(text[k])) {
            if (!have_prev || link) {
              bad_node(text, len, i);
              return 0;
            }
            link = text[k++];
            continue;
          }
          std::memset(&cur, 0, sizeof cur);
          add_cands(&cur, read_digits(text, close, &k), rows, cols);
          if (!take(i)) return 0;
        }
        i = j;
      } else if (has_link) {
        // Brackets around a part of the chain only group it.
        ++depth;
        ++i;
      } else {
        const i32 at = i;
        if (!read_chain_node(text, len, &i, &cur) || !take(at)) return 0;
      }
    } else {
      const i32 at = i;
      if (!read_chain_node(text, len, &i, &cur) || !take(at)) return 0;
    }
  }
  if (depth != 0) {
    log_msg("Unmatched brace\n", LOG_FAULT);
    return 0;
  }
  return 1;
}

// Bit 1 of variant puts the sets of g_sets in the lists before the chain is read; bit 0 is handed
// to path_recompute.
i32 paste_chain(i32 variant) {
  const i32 len = paste_text_length();
  if (len < 4) {
    log_msg("No chain to paste\n", LOG_FAULT);
    return 0;
  }
  static char cleaned[CHAIN_TEXT_MAX + 1];
  static char rewritten[CHAIN_WORK_SIZE];
  const i32 n = clean_chain_text(g_paste_text, len, cleaned);
  const i32 m = rewrite_chain_keywords(cleaned, n, rewritten);
  if (m < 0) {
    log_msg("Chain too long\n", LOG_FAULT);
    return 0;
  }
  static pasted_sets lists;
  // The lists are static and still hold the previous paste, so the counts must be cleared first.
  lists.ntruths = lists.nlinks = 0;
  if (variant & 2) {
    log_msg("adding\n", LOG_FAULT);
    for (u32 s = 0; g_sets && s < NREALSETS; ++s)
      if (bm_test(g_sets, s) && !add_pasted_set(&lists, static_cast<i32>(s), false)) return 0;
  }
  if (!read_chain(rewritten, m, &lists)) return 0;
  if (lists.ntruths == 0 && lists.nlinks == 0) {
    log_msg("No chain to paste\n", LOG_FAULT);
    return 0;
  }
  // Read before storing, as the count is used as the index of the new path. If the store fails,
  // g_cur_path keeps its old value.
  const u32 path = static_cast<u32>(g_npaths);
  if (store_path(lists.truths, lists.links, lists.ntruths, static_cast<u32>(lists.nlinks), 0) != STORE_OK) return 0;
  g_cur_path = path;
  path_recompute(path, static_cast<u32>(variant & 1));
  log_printf(LOG_TRACE, "Eureka chain, %d truths\n", static_cast<int>(lists.ntruths));
  return 1;
}

i32 paste_nice_loop() {
  log_msg("nice loop paste\n", LOG_TRACE);
  return 0;
}
