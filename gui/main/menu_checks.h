#pragma once
// The check marks, radio choices and logic-dependent enable states of the
// menu bar, set from the option words.
#include "platform/types.h"

// The slider position (0..100) of a visibility: the nearest whole percent,
// so that a value read back from the slider and stored again stays put.
int visibility_slider_position(float visibility);
// Moves the "Logic Visibility" slider and redraws it.
void set_visibility_slider(int position);

// The maker-level items act as one group in which at most one item is
// checked: a level without an item (10 to 19, above 20) checks none,
// which a GTK radio group cannot show. item 0 unchecks them all.
void show_maker_level_item(int item);

// A window call (platform/window_call_list.h) that the bridge runs on the
// GUI thread: part 0 everything, part 1 only what the logic changes.
void gui_sync_menu_checks(i32 part);
