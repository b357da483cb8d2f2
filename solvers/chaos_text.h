#pragma once
// Texts of the chaotic search: candidate and set names for its log lines,
// the current result's listing and its set list.
#include "platform/types.h"

// "p" and the 1-based row, column and digit of compact candidate k, or
// "pxxx" when k is no present candidate. Static buffer: copy at once.
const char* chaos_node_text(i32 k);
// "%dr%dc%d" (digit, row, column) of candidate index cand, or "pxxx".
const char* chaos_cand_text(i32 cand);
// The name of set 0..325 (as set_name), "xxx" for any other number.
const char* chaos_set_name(i32 set);
// Logs the current result and recounts the sets' candidates; returns 1 when
// no set has a candidate left and every cell holds a digit (the puzzle is
// solved), else 0.
i32 chaos_list();
// Logs the current result's sets as "%2d.%-3d " entries, closed by mark and
// the node count; buf (at least 2000 bytes) receives the text.
void print_set_list(char* buf, i32 buf_size, i32 mark);
