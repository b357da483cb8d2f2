#pragma once
// The puzzle file operations on single entries (load modes and reload codes
// are in model/puzzle_file.h).
#include "platform/types.h"

i32 create_puzzle_file(const char* folder, const char* name);  // 1 created, 0 refused
i32 read_puzzle_names();                       // number of entries, 0 on failure
i32 load_puzzle(i32 index, char* name_out, i32 mode);  // 1 loaded, 0 not
i32 save_puzzle(i32 index, const char* name);  // 1 saved, 0 not; index -1 appends
i32 insert_puzzle(i32 position, const char* name);  // position + 1, 0 not
i32 delete_puzzle(i32 index);                  // 1 deleted, 0 not
// Makes g_case_restore the case the file header names, the one the next
// start opens, while that entry still holds the grid's puzzle (an append
// leaves the header's case at -1). 1 written; 0 not ("Can't set default
// case" when the file cannot be opened for writing).
i32 set_default_case();
// path null: the current file. 1 done, 0 refused (with its log line).
i32 rename_puzzle(const char* name, const char* path, i32 index);
i32 puzzle_url_io(char* url, const char* path, i32 index, i32 write);
i32 restore_new_puzzle_file(const char* folder);  // 1 rebuilt, 0 not
