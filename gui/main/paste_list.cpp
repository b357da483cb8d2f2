// A list of puzzles pasted (gui/main/paste_list.h). The entries are those
// that kemra-cli import writes for the same lines, appended by the same
// locked rewrite; building them passes each puzzle through the grid, so the
// puzzle on show is kept in the undo ring first.
#include "gui/main/paste_list.h"

#include "gui/main/engine_access.h"
#include "gui/main/puzzle_list.h"
#include "model/grid.h"
#include "model/puzzle_append.h"
#include "model/puzzle_buffer.h"
#include "model/puzzle_file.h"
#include "model/puzzle_format.h"
#include "model/puzzle_line.h"
#include "model/undo.h"
#include "platform/engine_commands.h"
#include "platform/window_services.h"
#include "platform/words.h"
#include "solvers/backtrack.h"

#include <wx/msgdlg.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <vector>

namespace {

const char IMPORT_HINT[] = "For a long list of puzzles use kemra-cli import LIST --into FILE.sud";

std::vector<puzzle_line> lines_of(const std::string& text) {
  std::vector<puzzle_line> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(parse_puzzle_line(line, false));
  return out;
}

// "1 puzzle", "2 puzzles".
std::string puzzles(int n) { return std::to_string(n) + (n == 1 ? " puzzle" : " puzzles"); }

// The puzzles of a list that have a solution, and what is left out.
struct pasted_list {
  std::vector<std::array<u8, NCELLS>> digits;
  std::vector<std::string> names;
  int unsolvable = 0;  // puzzle lines without a solution
  int other = 0;       // lines that are no puzzle line (blank lines and '#' comments aside)
};

// Reads the list; false when the engine stays busy (the solver's tables
// are the engine's).
bool read_list(const std::string& text, pasted_list* list) {
  engine_access access;
  if (!access.ok) {
    log_engine_busy("nothing pasted");
    return false;
  }
  for (const puzzle_line& p : lines_of(text)) {
    if (p.kind == LINE_BAD) ++list->other;
    if (p.kind != LINE_PUZZLE) continue;
    std::array<u8, NCELLS> d;
    givens_to_digits(p.givens, d.data());
    if (solve_digits(2, d.data()) == 0) {
      ++list->unsolvable;
      continue;
    }
    list->digits.push_back(d);
    list->names.push_back(entry_name_from_comment(p.comment));
  }
  return true;
}

bool ask_to_add(const pasted_list& list, int found) {
  // A long file name is shown whole, not cut off at a buffer's end.
  const std::string text = puzzles(found) + " found on the clipboard.\nAdd them all to " + g_puzzle_file_name +
                           " as new entries?";
  std::string left;
  if (list.unsolvable > 0) left = puzzles(list.unsolvable) + " without a solution";
  if (list.other > 0) left += (left.empty() ? "" : " and ") + std::to_string(list.other) + " other lines";
  wxMessageDialog box(nullptr, wxString::FromUTF8(text.c_str()), "Data", wxOK | wxCANCEL);
  box.SetExtendedMessage(wxString::FromUTF8(
      (left.empty() ? std::string() : left + (list.unsolvable + list.other == 1 ? " is" : " are") + " left out. ") +
      "Cancel pastes nothing."));
  return box.ShowModal() == wxID_OK;
}

void tell(const std::string& text) {
  wxMessageDialog box(nullptr, wxString::FromUTF8(text.c_str()), "Data", wxOK | wxICON_INFORMATION);
  box.ShowModal();
}

// Appends the list; the number appended (0: nothing, the file as it was),
// with the file's count in *count.
i32 append_list(const pasted_list& list, i32* count) {
  engine_access access;
  if (!access.ok || !engine_idle()) {
    log_engine_busy("nothing added");
    return 0;
  }
  const i32 n = static_cast<i32>(list.digits.size());
  // The count as the file has it now (another program may have added to it).
  *count = gui_fill_puzzle_list(0);
  // A full file takes nothing: the grid is not touched.
  if (g_npuzzles >= MAX_PUZZLES) return 0;
  history_push(1, 1);
  std::vector<u8> recs(static_cast<size_t>(n) * RECSIZE);
  for (i32 i = 0; i < n; ++i)
    build_pasted_entry(recs.data() + static_cast<size_t>(i) * RECSIZE, list.digits[static_cast<size_t>(i)].data(),
                       list.names[static_cast<size_t>(i)].c_str());
  const i32 added = append_puzzle_entries(current_puzzle_path(), recs.data(), n, count);
  if (added <= 0) {
    // The file refused the rewrite: the grid holds the list's last puzzle,
    // as a puzzle pasted (one undo gives back the one before).
    untie_grid_from_file();
    g_engine_cmd.store(CMD_ANALYSE);
    gui_fill_puzzle_list(0);
    return 0;
  }
  gui_fill_puzzle_list(0);
  request_entry_load(*count - added);
  log_printf(LOG_TRACE, "Added %s to %s\n", puzzles(added).c_str(), g_puzzle_file_name);
  return added;
}

}  // namespace

int pasted_puzzle_lines(const std::string& text) {
  int n = 0;
  for (const puzzle_line& p : lines_of(text)) n += p.kind == LINE_PUZZLE ? 1 : 0;
  return n;
}

bool offer_pasted_list(const std::string& text) {
  const int found = pasted_puzzle_lines(text);
  if (found < PASTE_LIST_MIN) return false;
  pasted_list list;
  if (!read_list(text, &list)) return true;
  if (list.digits.empty()) {
    log_printf(LOG_RESULT, "None of the %s has a solution\n", puzzles(found).c_str());
    tell("None of the " + puzzles(found) + " on the clipboard has a solution: nothing was added.");
    return true;
  }
  if (!ask_to_add(list, found)) {
    log_msg("Cancel\n", LOG_TRACE);
    return true;
  }
  i32 count = 0;
  const i32 added = append_list(list, &count);
  const int left_out = static_cast<int>(list.digits.size()) - added;
  if (count >= MAX_PUZZLES && left_out > 0) {
    log_printf(LOG_RESULT, "File limit: %d puzzles, %s left out\n", MAX_PUZZLES, puzzles(left_out).c_str());
    tell(std::string(g_puzzle_file_name) + " is full at " + std::to_string(MAX_PUZZLES) + " puzzles: " +
         puzzles(left_out) + (left_out == 1 ? " was" : " were") + " left out.");
  }
  return true;
}

void tell_paste_too_long(const std::string& text) {
  char head[200];
  std::snprintf(head, sizeof head,
                "The clipboard text is too long to paste: %zu characters.\nA paste takes at most %u characters "
                "(%u puzzle lines).\n",
                text.size(), PASTE_TEXT_MAX, PASTE_TEXT_MAX / 82);
  tell(std::string(head) + IMPORT_HINT);
}
