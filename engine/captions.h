#pragma once
// The caption lines of the frame: the path count and the caption of the
// drawn path (its number, truths and links).
#include "platform/types.h"

// Caption texts: five lines; the first holds the path caption.
constexpr int NCAPTIONS = 5;
constexpr int CAPTION_SIZE = 250;
extern char g_captions[NCAPTIONS][CAPTION_SIZE];

void clear_captions();
void path_count_caption();
// The caption of a path: its number, then the truths and links of the drawn
// sets (a link carries SET_LINK_FLAG).
void draw_path_caption(i32 path, const u32* sets, i32 n);
