#pragma once
// A quiet look at whether a file is a puzzle collection file.
#include "platform/types.h"

// 1 when path opens read-only and its header and length are those of a
// puzzle file (as every operation here checks them); 0 otherwise. Quiet.
i32 puzzle_file_looks_valid(const char* path);
