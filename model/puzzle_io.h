#pragma once
// Reading and rewriting puzzle collection files, shared by the puzzle file
// operations. Not for use outside the puzzle file code.
#include "model/puzzle_file.h"
#include "platform/files.h"

#include <cstddef>

// A puzzle file opened read-only, its header checked.
struct pfile {
  int fd;
  i64 size;
  u8 raw_header[FILE_HEADER_SIZE];
  puzzle_file_header header;
};

// Opens path read-only. When it cannot be opened, logs open_msg (when not
// empty) in open_style and returns -1. Then reads and checks the header: the version
// is reported and otherwise ignored; a short header, a count outside
// 0..MAX_PUZZLES or a body shorter than the count needs is logged and
// refused (-1, file closed). 0 on success.
i32 pfile_open(pfile* f, const char* path, const char* open_msg, u32 open_style);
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
};

// Begins the rewrite of target; logs fail_msg (style 3) and returns -1 when
// the scratch file cannot be made.
i32 pout_begin(pfile_out* out, const char* target, const char* fail_msg);
void pout_write(pfile_out* out, const void* data, size_t n);
void pout_header(pfile_out* out, const u8* raw_header, i32 count, i32 current_case);
// Copies entry i of f (RECSIZE bytes).
void pout_copy_entry(pfile_out* out, const pfile* f, i32 i);
// Replaces the target with the scratch file when everything was written;
// otherwise removes the scratch file, logs the failure and returns -1.
i32 pout_finish(pfile_out* out);
void pout_abort(pfile_out* out);

// Builds a new entry (RECSIZE bytes) from the current grid and settings
// words: marker, flags, feature mask 63, the given identity and name.
void build_entry(u8* rec, u32 flags, u64 id, const char* name);
// 1 when the raw entry header belongs to a valid entry.
inline bool entry_is_valid(const puzzle_entry_header& e) { return e.marker == ENTRY_MARKER; }
