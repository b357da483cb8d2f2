#pragma once
// Two window services the engine and the command handler call: the
// question over a pasted list with bad entries, and leaving the cover-group
// view. The bridge runs both on the GUI thread.
#include "platform/types.h"

void gui_set_cover_edit_flags(u32 flag);
i32 gui_confirm_bad_list(i32 bad_sets);
