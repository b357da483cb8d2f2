#pragma once
// Reading and rewriting puzzle collection files, shared by the puzzle file
// operations. Not for use outside the puzzle file code.
#include "model/puzzle_file.h"
#include "platform/files.h"

#include <cstddef>

// The clip file of copy, cut and paste, in the home directory.
constexpr const char* CLIP_FILE_NAME = "__temp__.cbf";

// A puzzle file opened read-only, its header checked.
struct pfile {
  int fd;
  i64 size;
  u8 raw_header[FILE_HEADER_SIZE];
  puzzle_file_header header;
};

// Opens path read-only. When it is missing, logs open_msg (when not empty)
// in open_style and returns -1; anything but a regular file in its place (a
// folder, a FIFO, a dangling link) is refused as a damaged file is. Then
// reads and checks the header: the version is reported and otherwise
// ignored; a short header, a count outside 0..MAX_PUZZLES or a body shorter
// than the count needs is logged and refused (-1, file closed). 0 on success.
i32 pfile_open(pfile* f, const char* path, const char* open_msg, u32 open_style);
// The same checks on a file already open as fd, which f then owns.
i32 pfile_attach(pfile* f, int fd, const char* path);
void pfile_close(pfile* f);
// Reads the entry header of entry i (128 bytes). 0 or -1.
i32 pfile_read_entry_header(const pfile* f, i32 i, u8* raw);
// Reads entry i whole (RECSIZE bytes); an entry that ends the file short is
// completed with zeros. 0 or -1.
i32 pfile_read_entry(const pfile* f, i32 i, u8* rec);

// A rewrite of a file through a scratch file beside it. Writes after a
// failure are dropped; pout_finish then removes the scratch file.
struct pfile_out {
  file_replace rep;
  i32 failed;
  int error;                 // file_last_error of the first failed write
  i32 entries;               // entries written so far
  u64 marks[MAX_PUZZLES];    // the entry_mark of each, for the listing
};

// Begins the rewrite of target; logs fail_msg (style 3) and returns -1 when
// the scratch file cannot be made.
i32 pout_begin(pfile_out* out, const char* target, const char* fail_msg);
void pout_write(pfile_out* out, const void* data, size_t n);
void pout_header(pfile_out* out, const u8* raw_header, i32 count, i32 current_case);
// Writes one whole entry (RECSIZE bytes).
void pout_entry(pfile_out* out, const u8* rec);
// Copies entry i of f (RECSIZE bytes).
void pout_copy_entry(pfile_out* out, const pfile* f, i32 i);
// Replaces the target with the scratch file when everything was written;
// otherwise removes the scratch file, logs the failure, tells the user
// (tell_not_saved) and returns -1.
i32 pout_finish(pfile_out* out);
void pout_abort(pfile_out* out);

// Tells the user why a rewrite of path could not begin (file_last_error's
// code): a missing file logs missing_msg (style 3), a file that is not a
// regular file is refused as a damaged one, a read-only file logs "File is
// readonly/system" and a notice, a busy or unreachable one a notice; any
// other failure (a folder that takes no new file, a full disk) logs
// other_msg (style 3) and tells the user as tell_not_saved does.
void report_rewrite_refusal(const char* path, int code, const char* missing_msg, u32 missing_style,
                            const char* other_msg);

// A notice that names the puzzle file at path, why it could not be written
// (a file_last_error code) and that nothing was saved.
void tell_not_saved(const char* path, int code);

// A rewrite of a puzzle file that holds the file's lock from the first read
// to the rename: `in` reads the file as it stands under the lock.
struct pfile_edit {
  pfile in;
  pfile_out out;
  const char* path;  // as the caller named it (the listing's key)
};
// Locks path, checks its header and begins its scratch file. Failures are
// reported as report_rewrite_refusal says (open_msg for a missing file,
// scratch_msg when the scratch file cannot be made). 0 or -1.
i32 pedit_begin(pfile_edit* e, const char* path, const char* open_msg, u32 open_style, const char* scratch_msg);
// Replaces the file when everything was written (and the listing of path
// learns the new entries); -1 otherwise. Releases the lock either way.
i32 pedit_finish(pfile_edit* e);
void pedit_abort(pfile_edit* e);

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

// Builds a new entry (RECSIZE bytes) from the current grid and settings
// words: marker, flags, feature mask 63, the given identity and name.
void build_entry(u8* rec, u32 flags, u64 id, const char* name);
// 1 when the raw entry header belongs to a valid entry.
inline bool entry_is_valid(const puzzle_entry_header& e) { return e.marker == ENTRY_MARKER; }
