#pragma once
// One line of a puzzle list: 81 characters, row by row, a digit for a given
// and '.' or '0' for an empty cell, then optionally blanks and a comment.
// Blank lines and lines that start with '#' carry no puzzle.
#include <string>
#include <string_view>

enum puzzle_line_kind { LINE_SKIP, LINE_PUZZLE, LINE_BAD };

struct puzzle_line {
  puzzle_line_kind kind = LINE_SKIP;
  std::string givens;   // 81 characters, '1'..'9' or '.'
  std::string comment;  // the text after the blanks, blanks at its end cut
  std::string reason;   // why a bad line is bad
};

// Reads a line; `cut` says the reader may have cut it at its length bound
// (a comment cut short still leaves a good puzzle). Checks
// the shape and that no two givens of one house are the same digit.
puzzle_line parse_puzzle_line(std::string_view text, bool cut);

// The givens of a puzzle line as cell digits, 0 for an empty cell.
void givens_to_digits(const std::string& givens, unsigned char* digits);

// The name a line's comment gives its entry: control characters other than
// the tab become '?', the text is cut to NAME_MAX_CHARS bytes without
// splitting a UTF-8 character, and blanks at its end are cut.
std::string entry_name_from_comment(const std::string& comment);
// An entry's name as a list line's comment shows it: control characters
// other than the tab as '?', blanks at either end cut.
std::string name_as_list_text(const std::string& name);
