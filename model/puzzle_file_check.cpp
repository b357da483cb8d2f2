// A quiet look at whether a file is a puzzle collection file, for listings
// that show only such files: nothing is logged and no word of the current
// file changes.
#include "model/puzzle_file_check.h"

#include "model/puzzle_file.h"
#include "model/puzzle_format.h"
#include "platform/files.h"

i32 puzzle_file_looks_valid(const char* path) {
  const int fd = file_open_read(path);
  if (fd < 0) return 0;
  u8 raw[FILE_HEADER_SIZE];
  puzzle_file_header h{};
  const i64 size = file_size(fd);
  const bool read = size >= FILE_HEADER_SIZE && file_read_at(fd, 0, raw, FILE_HEADER_SIZE) == 0;
  file_close(fd);
  if (!read) return 0;
  file_header_decode(raw, &h);
  if (h.count < 0 || h.count > MAX_PUZZLES) return 0;
  const i64 needed = FILE_HEADER_SIZE + (h.count > 0 ? static_cast<i64>(h.count - 1) * RECSIZE + ENTRY_USED_SIZE : 0);
  return size >= needed ? 1 : 0;
}
