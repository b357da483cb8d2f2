#pragma once
// The backup of the puzzle being edited, and the remembered "original" and
// "last" puzzles (reload codes are in model/puzzle_file.h).
#include "platform/types.h"

void backup_puzzle();
i32 haveorgiload();                            // 14 reload, 13 not found, 0 nothing remembered
void save_last(i32 remember_file);
i32 havelastload();                            // 14 reload, 13 not found, 0 nothing remembered
i32 is_last_file();
// The file of the remembered last puzzle (the one the grid's puzzle was
// loaded from or saved to) and its case, in a per-thread static buffer;
// empty when none is remembered or its entry was removed (case -1).
const char* last_puzzle_path(i32* case_index);
