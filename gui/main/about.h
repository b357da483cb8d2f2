#pragma once
// The About box and the question before a picture file is overwritten.
#include "platform/types.h"

#include <string>

// The About box's text; its first line names the program and its version.
std::string about_text();

// A window call (platform/window_call_list.h) that the bridge runs on the
// GUI thread: whether the picture file at path may be overwritten.
i32 gui_confirm_overwrite(const char* path);
