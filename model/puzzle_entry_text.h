#pragma once
// The entries of a puzzle file as lines of a puzzle list show them.
#include "model/puzzle_file.h"
#include "platform/types.h"

// An entry as a line of a puzzle list shows it.
struct puzzle_entry_text {
  i32 valid;         // the marker is ENTRY_MARKER
  i32 marker;
  char givens[82];   // 81 cells, '1'..'9' or '.': the block's original rows
                     // while the grid still holds them, else the grid's placed digits
  char name[NAME_SIZE];
};
void entry_text(const u8* rec, puzzle_entry_text* out);
// Reads every entry of the puzzle file at path in order, as it stands when
// opened, and hands each to each. The count; -1 when the file is refused
// (as every reader refuses one) or cannot be read.
using puzzle_entry_visit = void (*)(i32 index, const puzzle_entry_text& e, void* ctx);
i32 read_puzzle_entries(const char* path, puzzle_entry_visit each, void* ctx);
