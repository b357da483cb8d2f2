#pragma once
// Puzzles of the public corpora in tests/corpus: one a line, 81 characters
// row by row ('.' or '0' empty), then the solution count (counted.txt) and/or
// the 81-digit solution.
#include <string>
#include <vector>

struct corpus_puzzle {
  std::string givens;    // 81 characters, '.' for an empty cell
  std::string solution;  // 81 digits, empty when not given
  int count;             // known number of solutions (1 unless the file says)
};

// Reads a corpus file by name ("top95.txt"); empty when missing.
std::vector<corpus_puzzle> read_corpus(const char* name);
// Loads a puzzle into g_cell_digits and rebuilds g_grid from it.
void load_corpus_grid(const corpus_puzzle& p);
// Removes every candidate that sees a placed digit in its row, column or
// box, so the grid has the candidate counts of a real puzzle.
void eliminate_peers_of_givens();
