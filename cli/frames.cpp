// The frames between the pool's parent process and a worker: writing a task
// or a result, reading fields back, and cutting the bytes of a pipe into
// frames.
#include "cli/frames.h"

#include <algorithm>
#include <cstring>

namespace {

// Writers append a length and then the fields to a string, and readers peel frames off an inbox
// and fields off the view it gives, in the same order. The length counts only the bytes after
// itself.
void put_u64(std::string* b, u64 v) { b->append(reinterpret_cast<const char*>(&v), sizeof v); }

}  // namespace

u64 get_u64(std::string_view* b) {
  u64 v = 0;
  // Fewer than eight leftover bytes stay in the view, so a later get_bytes still returns them.
  if (b->size() < sizeof v) return 0;
  std::memcpy(&v, b->data(), sizeof v);
  b->remove_prefix(sizeof v);
  return v;
}

std::string_view get_bytes(std::string_view* b, u64 size) {
  const size_t n = static_cast<size_t>(std::min<u64>(size, b->size()));
  std::string_view v = b->substr(0, n);
  b->remove_prefix(n);
  return v;
}

void put_task(std::string* b, u64 seq, u64 line, std::string_view source, std::string_view text) {
  // The text needs no size, being whatever follows the source: 5 source bytes and 81 of text give
  // 24 + 5 + 81 = 110.
  put_u64(b, 3 * sizeof(u64) + source.size() + text.size());
  put_u64(b, seq);
  put_u64(b, line);
  put_u64(b, source.size());
  b->append(source);
  b->append(text);
}

void put_result(std::string* b, u64 seq, bool bad, u64 ns, std::string_view err, std::string_view out) {
  put_u64(b, 4 * sizeof(u64) + err.size() + out.size());
  put_u64(b, seq);
  put_u64(b, bad ? 1 : 0);
  put_u64(b, ns);
  put_u64(b, err.size());
  b->append(err);
  b->append(out);
}

bool inbox::take(std::string_view* body) {
  std::string_view rest(buf.data() + pos, buf.size() - pos);
  if (rest.size() < sizeof(u64)) return false;
  u64 size = 0;
  std::memcpy(&size, rest.data(), sizeof size);
  // Subtracting cannot wrap, as eight bytes are known to be there, while adding to a huge size
  // could. A partial frame leaves pos alone, so the call can be repeated.
  if (rest.size() - sizeof size < size) return false;
  *body = rest.substr(sizeof size, static_cast<size_t>(size));
  pos += sizeof size + static_cast<size_t>(size);
  return true;
}

void inbox::compact() {
  buf.erase(0, pos);
  pos = 0;
}
