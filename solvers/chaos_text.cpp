// Texts of the chaotic search.
#include "solvers/chaos_text.h"

#include "model/chaos_state.h"
#include "model/compact.h"
#include "model/puzzle_settings.h"
#include "model/set_names.h"
#include "platform/window_services.h"
#include "solvers/chaos_run.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr size_t LIST_LINE = 86;  // listing lines are broken after this many characters

// Shared by chaos_node_text and chaos_cand_text: a call to either overwrites the text the other
// returned.
char g_text[16];

// Appends a candidate entry, breaking the line when it would pass the width.
void append_entry(char* line, size_t& used, char letter, u32 k) {
  const i32 cand = g_compact_to_cand[k];
  char entry[16];
  // Candidate 100 prints as " p232" for letter p: 100 / 81 = 1, 100 / 9 % 9 = 2 and 100 % 9 = 1,
  // each plus 1.
  std::snprintf(entry, sizeof(entry), " %c%d%d%d", letter, cand / 81 + 1, cand / 9 % 9 + 1, cand % 9 + 1);
  // An entry takes five characters, so a line holds 17 (85) and the 18th starts a new one.
  if (used + std::strlen(entry) > LIST_LINE) {
    log_printf(LOG_RESULT, "%s\n", line);
    line[0] = 0;
    used = 0;
  }
  std::strcat(line, entry);
  used += std::strlen(entry);
}

// The line and used carry over between calls, so a second mask continues where the first stopped;
// the last, unfinished line is left to the caller.
void append_mask(char* line, size_t& used, char letter, const u32* mask) {
  for (u32 k = 0; k < g_ncands && k < MAX_EDIT_CANDS; ++k)
    if (mask_test(mask, k)) append_entry(line, used, letter, k);
}

}  // namespace

const char* chaos_node_text(i32 k) {
  // The negative test comes first, because the cast would turn -1 into a huge unsigned number.
  if (k < 0 || static_cast<u32>(k) >= g_ncands || k >= static_cast<i32>(MAX_EDIT_CANDS)) return "pxxx";
  const i32 cand = g_compact_to_cand[k];
  std::snprintf(g_text, sizeof(g_text), "p%d%d%d", cand / 81 + 1, cand / 9 % 9 + 1, cand % 9 + 1);
  return g_text;
}

const char* chaos_cand_text(i32 cand) {
  if (cand < 0 || cand >= NCANDS) return "pxxx";
  std::snprintf(g_text, sizeof(g_text), "%dr%dc%d", cand % 9 + 1, cand / 81 + 1, cand / 9 % 9 + 1);
  return g_text;
}

const char* chaos_set_name(i32 set) { return set >= 0 && set < NSETS ? set_name(set) : "xxx"; }

i32 chaos_list() {
  const chaos_result& r = g_chaos_result;
  if (r.nnodes) {
    const i32 lead = r.elims ? r.first_elim : r.first_assign;
    char head[64];
    // Copied out of the static buffer, so a later text call cannot change the heading.
    std::snprintf(head, sizeof(head), "%s", chaos_node_text(lead));
    if (g_chaos_opts & COPT_NODE_MODE)
      log_printf(LOG_RESULT, "\n[%d.%02d.%03d.%d]%s %dset e%da%d", static_cast<int>(g_chaos_run),
                 static_cast<int>(g_chaos_pass), static_cast<int>(g_ncands), static_cast<int>(r.kind), head,
                 static_cast<int>(r.nnodes), r.elims, r.assigns);
    else
      log_printf(LOG_RESULT, "\n[%02d.%03d]%s %d sets s%d:%d ", static_cast<int>(g_chaos_pass),
                 static_cast<int>(g_ncands), head, static_cast<int>(r.nnodes), r.nodes[0],
                 r.nodes[r.nnodes - 1]);
    char line[LIST_LINE + 16] = "";
    size_t used = 0;
    append_mask(line, used, 'p', r.true_mask);
    append_mask(line, used, 'a', r.false_mask);
    // append_entry logs a line only when the next entry would overflow it, so the remainder is
    // written here.
    if (used) log_printf(LOG_RESULT, "%s", line);
  }
  // Done even for an empty result, before g_no_cands is read below.
  count_set_cands();
  // A grid without candidates is solved only when every cell holds a digit.
  return g_no_cands && g_digits_placed == NCELLS ? 1 : 0;
}

void print_set_list(char* buf, i32 buf_size, i32 mark) {
  const chaos_result& r = g_chaos_result;
  if (!buf || buf_size < 2) return;
  buf[0] = 0;
  size_t used = 0;
  for (u32 i = 0; i < r.nnodes; ++i) {
    char entry[16];
    const int n = std::snprintf(entry, sizeof(entry), "%2d.%-3d ", static_cast<int>(i + 1), r.nodes[i]);
    // The extra 1 keeps room for the terminator. With 16 bytes and seven-character entries, two
    // fit (15) and the third (22) ends the list whole, never cut mid-entry.
    if (used + static_cast<size_t>(n) + 1 > static_cast<size_t>(buf_size)) break;
    std::memcpy(buf + used, entry, static_cast<size_t>(n) + 1);
    used += static_cast<size_t>(n);
  }
  log_printf(LOG_RESULT, "\n%s", buf);
  // The count is that of the result, even when the buffer held fewer entries.
  log_printf(LOG_SUCCESS, " %c%3d\n", static_cast<char>(mark), static_cast<int>(r.nnodes));
}
