#pragma once
// POSIX file calls with the engine's semantics.
//
// - Every short read or write is an error: file_read and file_write either
//   move exactly n bytes and return 0, or return -1.
// - Files that are only read are opened read-only and never created.
// - A rewrite goes through a scratch file in the target's own directory that
//   is written completely, flushed and then renamed over the target, so the
//   old file stays whole until the new one is complete.
#include "platform/types.h"

#include <cstddef>

// open(2) with close-on-exec, retried when a signal interrupts it.
int open_retry(const char* path, int flags, unsigned mode);
// Opens an existing file for reading only. Returns a descriptor or -1.
int file_open_read(const char* path);
// Opens a file for reading and writing; with create non-zero a missing file
// is created empty. Returns a descriptor or -1.
int file_open_rw(const char* path, int create);
// Creates (or truncates) a file for writing. Returns a descriptor or -1.
int file_create(const char* path);
int file_close(int fd);

// Reads or writes exactly n bytes; 0 on success, -1 on any error or short count.
int file_read(int fd, void* buf, size_t n);
int file_write(int fd, const void* buf, size_t n);
// Reads exactly n bytes at offset; 0 on success, -1 otherwise.
int file_read_at(int fd, i64 offset, void* buf, size_t n);
int file_write_at(int fd, i64 offset, const void* buf, size_t n);

// Seeks to offset from the start; returns the new position or -1.
i64 file_seek(int fd, i64 offset);
// The size of an open file, or -1.
i64 file_size(int fd);
// Flushes an open file to the disk; 0 or -1.
int file_sync(int fd);

int file_exists(const char* path);      // 1 when a file or directory exists
int dir_exists(const char* path);       // 1 when path is a directory
int file_remove(const char* path);      // 0 on success or when missing, -1 otherwise
int file_rename(const char* from, const char* to); // atomic replace of `to`; 0 or -1

// Safe rewrite of a file. file_replace_begin creates a scratch file beside
// target and fills `rep`; write through rep.fd, then either commit (flush,
// close, rename over the target) or abort (close, remove the scratch file).
// After a failed commit the target is unchanged and the scratch file removed.
struct file_replace {
  int fd;
  char target[4096];
  char temp[4096];
};
// Begin first removes the stale scratch files of the target (see below).
int file_replace_begin(file_replace* rep, const char* target);
int file_replace_commit(file_replace* rep);
void file_replace_abort(file_replace* rep);

// Scratch files are named "<target>.tmp" and six letters or digits, and a
// rewrite holds its scratch file locked until it has been renamed. A
// rewrite killed half-way leaves one behind; these remove such leftovers:
// regular files of this user with exactly that name form that no live
// rewrite holds. Anything else, however similar its name, is kept. Each
// returns the number of files removed.
int file_remove_stale_scratch(const char* target);
// The same for every target in dir whose name ends in suffix (".sud").
int file_remove_stale_scratch_in(const char* dir, const char* suffix);

// Writes a whole file through file_replace. 0 on success, -1 on failure
// (the old file, if any, is left byte-identical).
int file_write_whole(const char* path, const void* data, size_t n);
// Reads a whole file of at most cap bytes. Returns the size, or -1 when the
// file cannot be read or is larger than cap.
i64 file_read_whole(const char* path, void* buf, size_t cap);
// Copies a file through file_replace. 0 on success, -1 on failure.
int file_copy(const char* from, const char* to);
