#pragma once
// Keys on the engine thread: render_and_wait hands each key of the mailbox
// to engine_key_action; the candidate editor filters its own.
#include "platform/types.h"

// The GUI library's key codes.
enum : i32 {
  KEY_LF = 10,
  KEY_CR = 13,
  KEY_ESC = 27,
  KEY_LEFT = 316,
  KEY_UP = 317,
  KEY_RIGHT = 318,
  KEY_DOWN = 319,
};

// Toggled by 'R': the 2-D layers highlight the layer under the mouse.
extern u32 g_layer_highlight;
extern u32 g_als_shown;  // index of the ALS on show, turned by the keys

// Steps paths, the shown ALS or cover group, confirms or cancels cover-group
// edits, ends a pick; 27 for ESC, else 0.
i32 engine_key_action(i32 key);
// The editor's keys: Enter gives 's' ('S' with shift), digits themselves,
// ESC 27, anything else 0.
i32 filter_edit_key(i32 key);
