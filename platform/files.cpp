#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int open_retry(const char* path, int flags, mode_t mode) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

int file_open_read(const char* path) {
  if (!path || !*path) return -1;
  return open_retry(path, O_RDONLY, 0);
}

int file_open_rw(const char* path, int create) {
  if (!path || !*path) return -1;
  return open_retry(path, O_RDWR | (create ? O_CREAT : 0), 0644);
}

int file_create(const char* path) {
  if (!path || !*path) return -1;
  return open_retry(path, O_RDWR | O_CREAT | O_TRUNC, 0644);
}

int file_close(int fd) {
  if (fd < 0) return -1;
  return ::close(fd) == 0 ? 0 : -1;
}

int file_read(int fd, void* buf, size_t n) {
  auto* p = static_cast<char*>(buf);
  while (n > 0) {
    ssize_t r = ::read(fd, p, n);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return -1;
    p += r;
    n -= static_cast<size_t>(r);
  }
  return 0;
}

int file_write(int fd, const void* buf, size_t n) {
  auto* p = static_cast<const char*>(buf);
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return -1;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return 0;
}

int file_read_at(int fd, i64 offset, void* buf, size_t n) {
  if (file_seek(fd, offset) != offset) return -1;
  return file_read(fd, buf, n);
}

int file_write_at(int fd, i64 offset, const void* buf, size_t n) {
  if (file_seek(fd, offset) != offset) return -1;
  return file_write(fd, buf, n);
}

i64 file_seek(int fd, i64 offset) {
  if (offset < 0) return -1;
  off_t r = ::lseek(fd, static_cast<off_t>(offset), SEEK_SET);
  return r < 0 ? -1 : static_cast<i64>(r);
}

i64 file_size(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return -1;
  return static_cast<i64>(st.st_size);
}

int file_sync(int fd) { return ::fsync(fd) == 0 ? 0 : -1; }

int file_exists(const char* path) {
  struct stat st;
  return path && ::stat(path, &st) == 0 ? 1 : 0;
}

int dir_exists(const char* path) {
  struct stat st;
  return path && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode) ? 1 : 0;
}

int file_remove(const char* path) {
  if (!path || !*path) return -1;
  if (::unlink(path) == 0 || errno == ENOENT) return 0;
  return -1;
}

int file_rename(const char* from, const char* to) {
  return ::rename(from, to) == 0 ? 0 : -1;
}

int file_replace_begin(file_replace* rep, const char* target) {
  rep->fd = -1;
  rep->temp[0] = 0;
  size_t len = target ? std::strlen(target) : 0;
  if (len == 0 || len + 16 > sizeof(rep->temp)) return -1;
  std::memcpy(rep->target, target, len + 1);
  std::snprintf(rep->temp, sizeof(rep->temp), "%s.tmpXXXXXX", target);
  int fd = ::mkostemp(rep->temp, O_CLOEXEC);
  if (fd < 0) {
    rep->temp[0] = 0;
    return -1;
  }
  // Keep the permissions of the file being replaced, or the usual ones.
  struct stat st;
  ::fchmod(fd, ::stat(target, &st) == 0 ? (st.st_mode & 07777) : 0644);
  rep->fd = fd;
  return 0;
}

int file_replace_commit(file_replace* rep) {
  if (rep->fd < 0) return -1;
  int ok = file_sync(rep->fd) == 0;
  ok = (::close(rep->fd) == 0) && ok;
  rep->fd = -1;
  if (ok && ::rename(rep->temp, rep->target) == 0) {
    rep->temp[0] = 0;
    return 0;
  }
  ::unlink(rep->temp);
  rep->temp[0] = 0;
  return -1;
}

void file_replace_abort(file_replace* rep) {
  if (rep->fd >= 0) ::close(rep->fd);
  rep->fd = -1;
  if (rep->temp[0]) ::unlink(rep->temp);
  rep->temp[0] = 0;
}

int file_write_whole(const char* path, const void* data, size_t n) {
  file_replace rep;
  if (file_replace_begin(&rep, path) != 0) return -1;
  if (file_write(rep.fd, data, n) != 0) {
    file_replace_abort(&rep);
    return -1;
  }
  return file_replace_commit(&rep);
}

i64 file_read_whole(const char* path, void* buf, size_t cap) {
  int fd = file_open_read(path);
  if (fd < 0) return -1;
  i64 size = file_size(fd);
  i64 result = -1;
  if (size >= 0 && static_cast<u64>(size) <= cap &&
      (size == 0 || file_read(fd, buf, static_cast<size_t>(size)) == 0))
    result = size;
  file_close(fd);
  return result;
}

int file_copy(const char* from, const char* to) {
  int in = file_open_read(from);
  if (in < 0) return -1;
  file_replace rep;
  if (file_replace_begin(&rep, to) != 0) {
    file_close(in);
    return -1;
  }
  char buf[65536];
  int ok = 1;
  for (;;) {
    ssize_t r = ::read(in, buf, sizeof(buf));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) ok = 0;
    if (r <= 0) break;
    if (file_write(rep.fd, buf, static_cast<size_t>(r)) != 0) {
      ok = 0;
      break;
    }
  }
  file_close(in);
  if (!ok) {
    file_replace_abort(&rep);
    return -1;
  }
  return file_replace_commit(&rep);
}
