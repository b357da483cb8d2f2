#pragma once
// Plain text between the program and the system clipboard: the puzzle, its
// pencil-mark grid and the current logic go out; pasted text comes in,
// after the user confirms it, for the engine's parsers.
#include "platform/types.h"

// Mode 1 the 81-character puzzle, 2 the pencil-mark grid, 3 both; logs what
// was copied or why nothing was. Always 0.
i32 copy_puzzle_to_clipboard(i32 mode);
// Mode 1 the current path's truth/link solution, 2 its long form, 5..7 the
// logic diagram in notations 0..2.
void copy_logic_to_clipboard(i32 mode);
// Non-zero when the clipboard's text was confirmed and now fills the paste
// buffer; the caller then stores the paste's request bit. 0 when the
// clipboard held no text, the text was over PASTE_TEXT_MAX bytes, the user
// cancelled or the engine was busy; the paste buffer is then unchanged.
// A list of puzzles is offered to the puzzle file instead (paste_list.h),
// and a text over the limit is told in a box; both give 0.
i32 paste_from_clipboard();
