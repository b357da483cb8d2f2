#pragma once
// A grid that stops being the entry it was loaded from (a pasted puzzle, a
// made one, one typed into the cleared candidate editor) is a new puzzle
// "in buffer": it is tied to no entry of the puzzle file until it is saved,
// so nothing saves it over the entry it replaced.
#include "platform/types.h"

// Which puzzle the grid is: its entry (case and identity) with the entry's
// name and web address, or, in buffer, which untying made it so (a serial
// number), so that two pasted puzzles are told apart. Undo and redo carry
// it with the grid.
struct grid_identity {
  static constexpr u32 NAME_BYTES = 92, URL_BYTES = 100;  // an entry's name and web address fields
  i32 case_index;
  u64 id;
  u32 serial;
  u32 has_url;
  char name[NAME_BYTES];
  char url[URL_BYTES];
};

void identity_of_grid(grid_identity* out);
bool same_identity(const grid_identity& a, const grid_identity& b);
// Makes the grid the puzzle who names again: its entry when the file still
// holds it (found again by identity when entries moved), else in buffer;
// the title and the puzzle list follow.
void tie_grid_to(const grid_identity& who);

// Unties the grid from the file: no loaded case, and no identity, name or
// web address of an entry; the title shows "<in buffer>" and the puzzle
// list its starred lines; the open tool windows show the new grid (the step
// solver's list starts again from it). Engine thread, or a thread holding the engine.
void untie_grid_from_file();
// 1 while the grid is an entry of the current puzzle file.
i32 grid_is_file_entry();
// A new puzzle starts without the old one's logic: one empty path, no set
// or candidate marks, no selection, no results. Truth drawing mode. It has
// no cell colours either; the undo state saved before it keeps the old ones.
void clear_logic_for_new_puzzle();
