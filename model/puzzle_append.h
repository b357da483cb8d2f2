#pragma once
// Whole lists of puzzles into a puzzle file: the entry a pasted puzzle
// saved as new would be, a new empty file, and many entries appended at once.
#include "platform/types.h"

// Builds the entry (RECSIZE bytes) that pasting the puzzle digits (81 cells,
// 0 empty) and saving it as a new puzzle named name writes: givens placed,
// the candidates they see removed, the givens as the original rows, a new
// puzzle's settings block, a new identity. Leaves that puzzle in the grid
// and settings words, and calls the singles scan through the model seams.
void build_pasted_entry(u8* rec, const u8* digits, const char* name);
// Makes an empty puzzle file at path as create_puzzle_file does, but never
// in place of one that another writer made meanwhile. 1 made; 0 a file
// stands there (left as it is); -1 failed (file_last_error says why).
i32 create_puzzle_file_at(const char* path);
// Appends n entries (RECSIZE bytes each, one after another in recs) to the
// puzzle file at path in one locked rewrite, as "Save as New" appends one;
// the count grows and the current case stays as it was. Only as many as fit
// below MAX_PUZZLES are written. Returns the entries appended (0..n) with
// the file's count in *count; -1 when the file was refused or could not be
// rewritten (unchanged; logged and told as every rewrite is).
i32 append_puzzle_entries(const char* path, const u8* recs, i32 n, i32* count);
