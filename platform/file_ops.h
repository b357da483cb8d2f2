#pragma once
// Copying, moving, renaming and deleting the user's files and folders for
// the Puzzle File Explorer. Nothing here ever replaces an existing entry or
// follows a symbolic link: a link found inside a tree is left out of a copy,
// carried as a link by a move, and removed as a link (never its target) by
// a delete.
#include "platform/types.h"

#include <string>
#include <vector>

// Results. FOP_OK is 0; every refusal or failure has its own code.
enum : int {
  FOP_OK = 0,
  FOP_FAILED = -1,     // a system call failed (nothing of the target is left behind)
  FOP_EXISTS = -2,     // the target exists: it was not touched
  FOP_BAD_NAME = -3,   // the name is no single safe path component
  FOP_MISSING = -4,    // the source does not exist
  FOP_SYMLINK = -5,    // the source is a symbolic link (or neither file nor folder)
  FOP_INSIDE = -6,     // a folder would be copied or moved into itself
  FOP_TOO_DEEP = -7,   // a tree is deeper than FOP_MAX_DEPTH
  FOP_SOURCE_KEPT = -8, // a move across file systems copied everything but could not remove the whole source
  FOP_LIMIT = -9        // more entries than the caller allows
};

constexpr int FOP_NAME_MAX = 200;  // bytes of a name typed by the user
constexpr int FOP_MAX_DEPTH = 32;  // folder levels a copy, move or delete walks

// Kinds of a directory entry, taken without following links.
enum : int { FOP_KIND_NONE = 0, FOP_KIND_FILE = 1, FOP_KIND_DIR = 2, FOP_KIND_LINK = 3, FOP_KIND_OTHER = 4 };

// 1 when name may be used as one new file or folder name: 1..FOP_NAME_MAX
// bytes, no '/' or '\\', no control character, not starting with '.'.
int fop_name_is_valid(const char* name);
// The kind of path itself (lstat).
int fop_kind(const char* path);

// Copies a file or a folder tree to `to`, which must not exist. A failed
// copy removes what it had made.
int fop_copy(const char* from, const char* to);
// Moves a file or folder to `to`, which must not exist: a rename that does
// not replace; across file systems a copy, flushed, then the source removed.
int fop_move(const char* from, const char* to);
// The cross-file-system half of fop_move, for callers that know they need
// it. Links and FIFOs inside the folder are made again as what they are; a
// socket or a device refuses the move (FOP_SYMLINK) with the source kept.
int fop_move_by_copy(const char* from, const char* to);
// Gives the last component of path a new name in the same folder (never
// replacing). The new full path goes into new_path when it is not null.
int fop_rename_last(const char* path, const char* new_name, std::string* new_path);
// Deletes a file, a link or a folder tree; a tree deeper than
// FOP_MAX_DEPTH is refused (FOP_TOO_DEEP) before anything is removed.
int fop_remove(const char* path);
// Creates a folder; FOP_EXISTS when anything of that name exists.
int fop_make_dir(const char* path);

// One entry of a folder listing.
struct fop_entry {
  std::string name;
  int kind;
};
// The entries of dir (no "." or ".."), sorted by name; at most cap of
// them. FOP_OK, FOP_FAILED when dir cannot be read, FOP_LIMIT when it
// holds more than cap entries (out then holds the first cap by name).
int fop_list_dir(const char* dir, std::vector<fop_entry>* out, size_t cap);
