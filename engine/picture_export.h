#pragma once
// The picture export: a part of the engine's frame, drawn once more in the
// picture colours, written as a PNG file (and a thumbnail when the options
// ask for one) into the image folder, with a forum link line for it in the
// dump file. It runs on the GUI thread with the engine stopped: either the
// caller holds the engine lock already, or the export stops the engine
// itself (engine_thread_ctl 3 and 4) for as long as it draws.
#include "platform/types.h"

#include <cstddef>

// What an export did. Every result but EXPORT_WRITTEN leaves no file of
// the picture behind and writes nothing to the dump file.
enum export_result : i32 {
  EXPORT_WRITTEN = 0,
  EXPORT_BAD_NAME = 1,         // empty, a separator, "." or "..", or too long
  EXPORT_EMPTY_REGION = 2,     // under 3 pixels in a direction, or no last region
  EXPORT_NOT_OVERWRITTEN = 3,  // the picture exists and the user kept it
  EXPORT_NO_FOLDER = 4,        // the image folder cannot take the files
  EXPORT_NO_MEMORY = 5,        // no room for the thumbnail
  EXPORT_ENGINE_BUSY = 6,      // the engine could not be stopped
  EXPORT_PNG_FAILED = 7,       // a PNG conversion failed
};

// The longest picture name the export takes.
constexpr size_t PICTURE_NAME_MAX = 64;
// The smallest side of a picture: a third of it is the thumbnail's side.
constexpr i32 PICTURE_SIDE_MIN = 3;

// Overwriting was already accepted: do not ask again.
extern u32 g_export_no_confirm;
// 1 (at start): forum link lines go to the dump file; 0: the PNG paths.
extern u32 g_export_link_lines;
// Host of the link lines from interface level 3 on; below it "ROOT".
extern const char* g_image_host;

// 1 when the name may name a picture: not empty, no separator, not "." or
// "..", at most PICTURE_NAME_MAX characters.
i32 picture_name_ok(const char* name);
// The forum link line of a picture (no newline); with thumb the url tag of
// the picture around the img tag of its thumbnail.
void picture_link_line(char* out, size_t cap, const char* host, const char* name, i32 thumb);

// Exports the picture (B, G, R, top row first, row_pixels apart; it must
// lie in the engine's frame, which is drawn anew before it is read) under
// the name. Returns an export_result.
i32 export_picture(const char* name, const u8* pixels, i32 width, i32 height, i32 row_pixels);
// The same with the export's old contract: 1 written, 0 refused or failed.
i32 export_image(const char* name, const u8* pixels, i32 width, i32 height, i32 row_pixels);
