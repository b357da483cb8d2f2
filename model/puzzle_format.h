#pragma once
// The byte layouts of puzzle collection files, the paths of the current
// puzzle file, and the reading and rewriting helpers of the puzzle file
// operations (their records are in model/puzzle_io.h).
#include "model/puzzle_file.h"
#include "model/puzzle_io.h"
#include "platform/types.h"

#include <cstddef>

void file_header_encode(u8* out, const puzzle_file_header& h);
void file_header_decode(const u8* in, puzzle_file_header* h);
void entry_header_encode(u8* out, const puzzle_entry_header& e);
void entry_header_decode(const u8* in, puzzle_entry_header* e);

// A new puzzle identity from the wall clock: never 0, and larger than every
// identity made before in this run.
u64 new_puzzle_id();
// 1 when text looks like a web address: at least 5 characters, a '.', and
// "http://" or "https://" in it.
i32 url_is_valid(const char* text);

// Fills the folder words from the home directory: the puzzle and library
// folders below it and the default file name.
void puzzle_paths_init(const char* home);
// Removes the scratch files that rewrites killed half-way left in the home,
// puzzle and library folders (platform/files.h says which files those are).
void remove_stale_scratch_files();
// The path of the current puzzle file (folder and name joined), in a
// per-thread static buffer; empty when it does not fit.
const char* current_puzzle_path();

// --- Reading and rewriting (records in model/puzzle_io.h) ---------------------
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

// Locks path, checks its header and begins its scratch file. Failures are
// reported as report_rewrite_refusal says (open_msg for a missing file,
// scratch_msg when the scratch file cannot be made). 0 or -1.
i32 pedit_begin(pfile_edit* e, const char* path, const char* open_msg, u32 open_style, const char* scratch_msg);
// Replaces the file when everything was written (and the listing of path
// learns the new entries); -1 otherwise. Releases the lock either way.
i32 pedit_finish(pfile_edit* e);
void pedit_abort(pfile_edit* e);

// Builds a new entry (RECSIZE bytes) from the current grid and settings
// words: marker, flags, feature mask 63, the given identity and name.
void build_entry(u8* rec, u32 flags, u64 id, const char* name);
