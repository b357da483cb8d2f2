#include "platform/paths.h"

#include <cstring>
#include <unistd.h>

int path_join(char* out, size_t cap, const char* a, const char* b) {
  if (cap == 0) return -1;
  out[0] = 0;
  size_t la = a ? std::strlen(a) : 0;
  size_t lb = b ? std::strlen(b) : 0;
  while (la > 1 && (a[la - 1] == '/' || a[la - 1] == '\\')) --la;
  while (lb > 0 && la > 0 && (*b == '/' || *b == '\\')) {
    ++b;
    --lb;
  }
  bool sep = la > 0 && a[la - 1] != '/';
  size_t total = la + (sep ? 1 : 0) + lb;
  if (total + 1 > cap) return -1;
  if (la) std::memcpy(out, a, la);
  if (sep) out[la] = '/';
  if (lb) std::memcpy(out + la + (sep ? 1 : 0), b, lb);
  out[total] = 0;
  return 0;
}

void path_normalise(char* path) {
  for (; *path; ++path)
    if (*path == '\\') *path = '/';
}

void path_strip_trailing(char* path) {
  size_t n = std::strlen(path);
  while (n > 1 && (path[n - 1] == '/' || path[n - 1] == '\\')) path[--n] = 0;
}

int path_name_is_safe(const char* name) {
  if (!name || !*name) return 0;
  if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return 0;
  return std::strpbrk(name, "/\\") == nullptr ? 1 : 0;
}

const char* path_base_name(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

int exe_directory(char* out, size_t cap) {
  if (cap == 0) return -1;
  ssize_t n = ::readlink("/proc/self/exe", out, cap - 1);
  if (n <= 0 || static_cast<size_t>(n) >= cap - 1) {
    out[0] = 0;
    return -1;
  }
  out[n] = 0;
  char* slash = std::strrchr(out, '/');
  if (!slash) {
    out[0] = 0;
    return -1;
  }
  if (slash == out) slash[1] = 0;
  else *slash = 0;
  return 0;
}
