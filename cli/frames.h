#pragma once
// The frames between the pool's parent process and a worker: how a task and
// a result are laid out on a pipe, and a reader that takes whole frames from
// the bytes read so far. Only bytes here: the pool fills and reads the fields.
#include "platform/types.h"

#include <string>
#include <string_view>

// Each frame is a u64 size and that many bytes, integers in the machine's
// own order (both ends are the same program):
//   task:   seq, line, source size, source, text
//   result: seq, bad, nanoseconds the job took, err size, err, out

void put_task(std::string* b, u64 seq, u64 line, std::string_view source, std::string_view text);
void put_result(std::string* b, u64 seq, bool bad, u64 ns, std::string_view err, std::string_view out);

// Take the fields of a frame's body in order; past the end of a body cut
// short, get_u64 gives 0 and get_bytes what is left.
u64 get_u64(std::string_view* b);
std::string_view get_bytes(std::string_view* b, u64 size);

// Bytes read from a pipe, taken a frame at a time.
struct inbox {
  std::string buf;
  size_t pos = 0;

  bool take(std::string_view* body);
  // Drops what was taken before more is read in; the views it gave end here.
  void compact();
};
