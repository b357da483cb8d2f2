#pragma once
// The JPEG writer on libjpeg. Like the PNG writers it writes beside the
// target under a scratch name and renames over it only when complete.
#include "platform/types.h"

// Converts an 8-bit palette or 24-bit BMP file to a baseline JPEG of the
// given quality. 0 written, -1 failed (logged).
i32 bmp_to_jpeg(const char* bmp_name, const char* jpeg_name, i32 quality);
