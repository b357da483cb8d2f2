#pragma once
// A list of puzzles on the clipboard: one puzzle line each (as kemra-cli
// import reads them), offered as new entries of the current puzzle file in
// one locked append; and the box over a text longer than a paste takes.
#include <string>

// At least this many puzzle lines make a pasted text a list; one or two are
// pasted into the grid (two: a puzzle and a later state of it).
constexpr int PASTE_LIST_MIN = 3;

// The puzzle lines of a pasted text.
int pasted_puzzle_lines(const std::string& text);

// Asks, in the "Data" box, whether to add the list's puzzles to the current
// puzzle file. OK appends every one that has a solution, named by its
// line's comment; the list shows them and the grid the first of them
// (one undo gives back the puzzle that was on show). A file that is full
// takes what fits, and the box and the log say how many were left out.
// Cancel changes nothing. True when the text was a list (answered either
// way), false when it holds fewer than PASTE_LIST_MIN puzzle lines.
bool offer_pasted_list(const std::string& text);

// The box over a clipboard text of more than PASTE_TEXT_MAX bytes: it names
// the limit and the import command that takes long lists.
void tell_paste_too_long(const std::string& text);
