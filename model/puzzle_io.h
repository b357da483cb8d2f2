#pragma once
// The records of reading and rewriting puzzle collection files, shared by
// the puzzle file operations (the helpers are in model/puzzle_format.h). Not
// for use outside the puzzle file code.
#include "model/puzzle_file.h"
#include "platform/files.h"

// The clip file of copy, cut and paste, in the home directory.
constexpr const char* CLIP_FILE_NAME = "__temp__.cbf";

// A puzzle file opened read-only, its header checked.
struct pfile {
  int fd;
  i64 size;
  u8 raw_header[FILE_HEADER_SIZE];
  puzzle_file_header header;
};

// A rewrite of a file through a scratch file beside it. Writes after a
// failure are dropped; pout_finish then removes the scratch file.
struct pfile_out {
  file_replace rep;
  i32 failed;
  int error;                 // file_last_error of the first failed write
  i32 entries;               // entries written so far
  u64 marks[MAX_PUZZLES];    // the entry_mark of each, for the listing
};

// A rewrite of a puzzle file that holds the file's lock from the first read
// to the rename: `in` reads the file as it stands under the lock.
struct pfile_edit {
  pfile in;
  pfile_out out;
  const char* path;  // as the caller named it (the listing's key)
};

// --- What the list shows (puzzle_listing.cpp) --------------------------------
// Every listing of a file remembers a mark of each entry header, so that a
// command on entry N can check, in its locked rewrite, that entry N is still
// the puzzle the user saw.
u64 entry_mark(const u8* raw_header);
// Remembers the marks of a listing of path (the two last files listed).
void listing_store(const char* path, const u64* marks, i32 count);
// After a rewrite of path by this program: its listing becomes the new entries.
void listing_update(const char* path, const u64* marks, i32 count);
// One entry header of path was rewritten in place.
void listing_set_entry(const char* path, i32 index, u64 mark);
// 1 when entry index of f still carries the mark listed for path (or path
// was never listed, or index lies beyond its listing); 0 otherwise.
i32 listing_matches(const char* path, const pfile* f, i32 index);
// The number of entries the last listing of path showed; -1 when it was
// never listed.
i32 listing_count(const char* path);
// Refuses a command on entry index of path that another writer changed:
// log line, notice, and a fresh list of the current file. `not_done` says
// what did not happen ("Nothing was deleted.").
void refuse_changed_entry(const char* path, i32 index, const char* not_done);

// 1 when the raw entry header belongs to a valid entry.
inline bool entry_is_valid(const puzzle_entry_header& e) { return e.marker == ENTRY_MARKER; }
