#include "tests/corpus_reader/corpus.h"

#include "model/grid.h"

#include <fstream>
#include <sstream>

std::vector<corpus_puzzle> read_corpus(const char* name) {
  std::vector<corpus_puzzle> out;
  std::ifstream in(std::string(KEMRA_CORPUS_DIR) + "/" + name);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    corpus_puzzle p{{}, {}, 1};
    std::string second, third;
    if (!(fields >> p.givens) || p.givens.size() != 81) continue;
    if (fields >> second) {
      if (second.size() == 81) p.solution = second;
      else {
        p.count = std::stoi(second);
        if (fields >> third && third.size() == 81) p.solution = third;
      }
    }
    out.push_back(p);
  }
  return out;
}

void load_corpus_grid(const corpus_puzzle& p) {
  for (int cell = 0; cell < NCELLS; ++cell) {
    char ch = p.givens[static_cast<size_t>(cell)];
    g_cell_digits[cell] = static_cast<u8>(ch >= '1' && ch <= '9' ? ch - '0' : 0);
  }
  digits_to_grid();
}

void eliminate_peers_of_givens() {
  for (int cell = 0; cell < NCELLS; ++cell) {
    int d = g_cell_digits[cell];
    if (!d) continue;
    int r = cell / 9, c = cell % 9;
    for (int i = 0; i < 9; ++i) {
      int rr = (r / 3) * 3 + i / 3, cc = (c / 3) * 3 + i % 3;
      for (int cand : {cand_index(r, i, d - 1), cand_index(i, c, d - 1), cand_index(rr, cc, d - 1)})
        if (g_grid[cand] != GB_PLACED) g_grid[cand] = 0;
    }
  }
}
