#pragma once
// Puzzle lists read line by line, in bounded memory: a file, or standard
// input for "-". A line longer than CLI_LINE_MAX is cut there and the rest
// of it skipped, so a huge or binary file never grows a buffer.
#include "platform/types.h"

#include <string>

constexpr size_t CLI_LINE_MAX = 4096;
constexpr size_t CLI_READ_BLOCK = 65536;

struct cli_source {
  int fd = -1;
  std::string name;  // as the user gave it; "-" for standard input
  u64 line = 0;      // number of the line last read, 1-based
  // What was read and not yet taken: buf[pos, end).
  std::string buf;
  size_t pos = 0, end = 0;
  bool at_end = false;
};

// Opens path ("-": standard input). False with a reason (strerror text, or
// "is a directory") when it cannot be read.
bool cli_source_open(cli_source* s, const std::string& path, std::string* why);
void cli_source_close(cli_source* s);
// The next line without its end ("\n", "\r\n"); false at the end of the
// input, on a read error (which *why then names) or when a stop signal
// ended the wait for input. *cut is set when the line was longer than
// CLI_LINE_MAX.
bool cli_source_next(cli_source* s, std::string* line, bool* cut, std::string* why);
// Lines in a regular file, counted in one pass (for the progress line); 0
// for standard input, a pipe or a file that cannot be read.
u64 cli_count_lines(const std::string& path);
