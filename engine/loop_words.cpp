// The frame loop's shared words.
#include "engine/loop_words.h"

u32 g_clear_frame;
u32 g_pick_keep_marks;
u32 g_pick_request;
u32 g_singles_progress;
i32 g_last_drawn_path = -1;
u32 g_blink_phase;
u32 g_blink_layer;
i32 g_turn_step;
float g_turn_offset;
