#pragma once
// The puzzle list above the grid (the entries of the current puzzle file),
// the frame's title, and the Puzzle menu's file commands.
#include "platform/types.h"

#include <string>
#include <vector>

class wxWindow;

// Ids of the file commands.
enum : int {
  PF_STORE_DIAGRAM = 186, PF_RETRIEVE_DIAGRAM = 187, PF_LOAD = 188, PF_LOAD2 = 189, PF_PATTERN = 192,
  PF_PATTERN_ONLY = 193, PF_LIST = 194, PF_SAVE_SELECTED = 217, PF_SAVE_NEW = 218, PF_SAVE_AFTER = 219,
  PF_SAVE_BEFORE = 220, PF_DELETE = 222, PF_RESAVE = 223, PF_RESAVE_NOTES = 224, PF_RESAVE_URL = 225,
  PF_LOAD_BUTTON = 245,
};

// One line of the list: entry index i (0-based) of the loaded case.
std::string puzzle_list_line(i32 i, const char* name, bool has_url, i32 case_restore);
std::string new_case_line(i32 count);

// The title for a folder, a file and a case index (-1: the grid is not an
// entry of the file).
std::string frame_title(const char* folder, const char* file, i32 case_index);

// Window calls (platform/window_call_list.h). gui_fill_puzzle_list(mode)
// refills the list: 0 read the file, 1 the names as they stand, 2 read and
// take the file's current case, 9 as 1 unless the explorer is open, 13 read
// and select the new-case line; the explorer's modes 4 and 5 read like 0.
// Callable from either thread: the file is read on the calling thread, the
// list's widgets change on the GUI thread. Returns the entry count.
// gui_load_case_number_dialog splits itself the same way; the bridge runs
// gui_set_frame_title on the GUI thread.
i32 gui_fill_puzzle_list(i32 mode);
void gui_set_frame_title(const char* folder, const char* file_name, i32 case_index);
void gui_load_case_number_dialog(u32 modifiers);

// Carries out one file command (source 0 the main frame, 1 the explorer).
void puzzle_file_command(wxWindow* parent, int id, int source);

// After the Puzzle File Explorer: back to the original puzzle (1) or keep
// the puzzle last loaded from it (0).
void restore_original_puzzle(int original);

// Asks the engine to load entry index of the current file with its
// settings (the caller holds the engine): it becomes the loaded case and
// the list's selection.
void request_entry_load(i32 index);

// The case number typed into the case-number box as an entry index of a
// file of count entries: n - 1 for n >= 1, else 0; an index beyond the file
// is 0. Text that is no number counts as 0.
i32 case_index_from_text(const char* text, i32 count);
