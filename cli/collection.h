#pragma once
// kemra-cli's collection-file commands: the puzzles of lists appended to a
// puzzle file in one locked rewrite, and a puzzle file written out as a
// list that imports back to the same entries.
#include <string>
#include <vector>

// Appends every puzzle of the lists ("-" standard input) to the puzzle
// file into, made when it does not exist, each entry as pasting the puzzle
// and "Save as New Puzzle" would write it. Its name is the line's comment:
// control characters other than the tab become '?', the text is cut to
// NAME_MAX_CHARS bytes without splitting a UTF-8 character and blanks at
// its end are cut; a line without a comment gives an empty name, as the
// save box proposes for a pasted puzzle. A bad line (or a puzzle without a
// solution) gets one message and is skipped. Standard output stays empty;
// a summary goes to standard error.
// Exit status: 0 all good, 1 a bad line, a refused file or puzzles left out.
int cli_import(const std::vector<std::string>& lists, const std::string& into);
// One line per valid entry of the puzzle file on standard output: the 81
// givens ('.' empty), then a tab and the name, with control characters
// other than the tab shown as '?' and blanks at either end cut (no tab
// when that leaves nothing), so that importing the line names the entry
// the same. With json one JSON object a line: entry (1-based), puzzle and
// name (as stored). An invalid entry is named on standard error and
// skipped.
// Exit status: 0 all good, 1 a refused file or an invalid entry.
int cli_export(const std::string& file, bool json);
