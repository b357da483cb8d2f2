// Raw clipboard text: copied in and out unchanged, but for the terminating
// zero bytes some programs send with it.
#include "gui/main/clip_bytes.h"

#include <cstring>

bool ClipBytes::GetDataHere(void* buf) const {
  if (!bytes_.empty()) std::memcpy(buf, bytes_.data(), bytes_.size());
  return true;
}

bool ClipBytes::SetData(size_t len, const void* buf) {
  bytes_.assign(static_cast<const char*>(buf), len);
  while (!bytes_.empty() && bytes_.back() == '\0') bytes_.pop_back();
  return true;
}
