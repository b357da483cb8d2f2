#include "platform/files.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>

u32 g_file_lock_wait_ms = 3000;

namespace {

thread_local int t_file_error = FILE_OK;

int fail_with(int code) {
  t_file_error = code;
  return -1;
}

// The reason behind a failed open or stat of path.
int error_of_errno(int err, const char* path) {
  struct stat st;
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return path && ::lstat(path, &st) == 0 && S_ISLNK(st.st_mode) ? FILE_ERR_DANGLING_LINK : FILE_ERR_MISSING;
    case EISDIR: return FILE_ERR_FOLDER;
    case ENXIO:
    case ENODEV:
    case EOPNOTSUPP: return FILE_ERR_NOT_REGULAR;
    case EACCES:
    case EPERM:
    case EROFS: return FILE_ERR_DENIED;
    default: return FILE_ERR_SYSTEM;
  }
}

// The reason behind a failed write, flush, rename or scratch file: a full
// disk is told apart from one that has run out of inodes, since a user
// frees room differently for each.
int error_of_write(int err, const struct statvfs* vfs) {
  switch (err) {
    case ENOSPC: return vfs && vfs->f_files > 0 && vfs->f_favail == 0 ? FILE_ERR_NO_INODES : FILE_ERR_NO_SPACE;
    case EDQUOT:
    case EFBIG: return FILE_ERR_NO_SPACE;
    case EACCES:
    case EPERM:
    case EROFS: return FILE_ERR_FOLDER_READ_ONLY;
    default: return FILE_ERR_SYSTEM;
  }
}

int fail_write_fd(int err, int fd) {
  struct statvfs vfs;
  return fail_with(error_of_write(err, fd >= 0 && ::fstatvfs(fd, &vfs) == 0 ? &vfs : nullptr));
}

// The folder that holds path ("." for a bare name).
std::string folder_of(const char* path) {
  const char* slash = std::strrchr(path, '/');
  if (!slash) return ".";
  return slash == path ? std::string("/") : std::string(path, static_cast<size_t>(slash - path));
}

int fail_write_in(int err, const char* path) {
  struct statvfs vfs;
  return fail_with(error_of_write(err, ::statvfs(folder_of(path).c_str(), &vfs) == 0 ? &vfs : nullptr));
}

int error_of_mode(mode_t mode) {
  if (S_ISREG(mode)) return FILE_OK;
  return S_ISDIR(mode) ? FILE_ERR_FOLDER : FILE_ERR_NOT_REGULAR;
}

// The permission bits that apply to this user, so that the superuser too
// leaves a file alone that nobody may write.
bool mode_allows_write(const struct stat& st) {
  if (st.st_uid == ::geteuid()) return (st.st_mode & S_IWUSR) != 0;
  bool in_group = st.st_gid == ::getegid();
  gid_t groups[256];
  const int n = ::getgroups(256, groups);
  for (int i = 0; i < n && !in_group; ++i) in_group = groups[i] == st.st_gid;
  return (st.st_mode & (in_group ? S_IWGRP : S_IWOTH)) != 0;
}

}  // namespace

int file_last_error() { return t_file_error; }

const char* file_error_text(int code) {
  switch (code) {
    case FILE_OK: return "is a regular file";
    case FILE_ERR_MISSING: return "does not exist";
    case FILE_ERR_FOLDER: return "is a folder, not a file";
    case FILE_ERR_NOT_REGULAR: return "is not a regular file (a pipe, a device or a socket)";
    case FILE_ERR_READ_ONLY: return "is read-only";
    case FILE_ERR_DANGLING_LINK: return "is a symbolic link to a file that does not exist";
    case FILE_ERR_BUSY: return "is being changed by another program";
    case FILE_ERR_DENIED: return "may not be read or written (permission denied)";
    case FILE_ERR_FOLDER_READ_ONLY: return "cannot be written: its folder (or disk) is read-only";
    case FILE_ERR_NO_SPACE: return "cannot be written: its disk is full";
    case FILE_ERR_NO_INODES: return "cannot be written: its disk has no room for another file (no free inodes)";
    default: return "cannot be read or written";
  }
}

int open_retry(const char* path, int flags, unsigned mode) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, static_cast<mode_t>(mode));
  } while (fd < 0 && errno == EINTR);
  return fd;
}

namespace {

// Scratch names are the target's name, SCRATCH_TAG and the six letters or
// digits that mkostemp puts in place of the X's.
constexpr char SCRATCH_TAG[] = ".tmp";
constexpr size_t SCRATCH_RANDOM = 6;

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// True when name is "<base>.tmpXXXXXX" with a base that is either exactly
// target_name or, with target_name empty, any name ending in suffix.
bool is_scratch_name(const char* name, const char* target_name, const char* suffix) {
  const size_t len = std::strlen(name), tag = sizeof(SCRATCH_TAG) - 1;
  if (len <= tag + SCRATCH_RANDOM) return false;
  const size_t base = len - tag - SCRATCH_RANDOM;
  for (size_t i = base + tag; i < len; ++i) {
    const char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  if (std::memcmp(name + base, SCRATCH_TAG, tag) != 0) return false;
  if (*target_name) return std::strlen(target_name) == base && std::memcmp(name, target_name, base) == 0;
  const size_t n = std::strlen(suffix);
  return n > 0 && base > n && std::memcmp(name + base - n, suffix, n) == 0;
}

// Removes one scratch file unless a live rewrite holds it locked. Only a
// regular file of this user is looked at. True when it was removed.
bool remove_if_stale(const char* path) {
  struct stat by_name;
  if (::lstat(path, &by_name) != 0 || !S_ISREG(by_name.st_mode) || by_name.st_uid != ::geteuid()) return false;
  const int fd = open_retry(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK, 0);
  if (fd < 0) return false;
  bool removed = false;
  struct stat by_fd;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &by_fd) == 0 && ::lstat(path, &by_name) == 0 &&
      same_file(by_fd, by_name))
    removed = ::unlink(path) == 0;
  ::close(fd);
  return removed;
}

int remove_stale_in(const char* dir, const char* target_name, const char* suffix) {
  DIR* d = ::opendir(dir && *dir ? dir : ".");
  if (!d) return 0;
  int removed = 0;
  char path[4096];
  while (const struct dirent* e = ::readdir(d)) {
    if (!is_scratch_name(e->d_name, target_name, suffix)) continue;
    if (std::snprintf(path, sizeof(path), "%s/%s", dir && *dir ? dir : ".", e->d_name) >= static_cast<int>(sizeof(path)))
      continue;
    if (remove_if_stale(path)) ++removed;
  }
  ::closedir(d);
  return removed;
}

// Makes and locks the scratch file of rep->target. The lock tells a
// cleaner in another process that this scratch file is alive; a cleaner
// that removed it between its creation and the lock is noticed by the name
// no longer leading to the open file, and a new one is made.
int make_locked_scratch(file_replace* rep) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    // A name too long for its scratch name fails as the system would fail it.
    const int len = std::snprintf(rep->temp, sizeof(rep->temp), "%s%sXXXXXX", rep->target, SCRATCH_TAG);
    if (len >= static_cast<int>(sizeof(rep->temp))) errno = ENAMETOOLONG;
    const int fd = len < static_cast<int>(sizeof(rep->temp)) ? ::mkostemp(rep->temp, O_CLOEXEC) : -1;
    if (fd < 0) {
      fail_write_in(errno, rep->target);
      break;
    }
    struct stat by_fd, by_name;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &by_fd) == 0 && ::lstat(rep->temp, &by_name) == 0 &&
        same_file(by_fd, by_name))
      return fd;
    ::close(fd);
    fail_with(FILE_ERR_SYSTEM);
  }
  rep->temp[0] = 0;
  return -1;
}

}  // namespace

int file_remove_stale_scratch(const char* target) {
  if (!target || !*target) return 0;
  const char* slash = std::strrchr(target, '/');
  if (!slash) return remove_stale_in(".", target, "");
  std::string dir(target, static_cast<size_t>(slash - target));
  return remove_stale_in(dir.empty() ? "/" : dir.c_str(), slash + 1, "");
}

int file_remove_stale_scratch_in(const char* dir, const char* suffix) {
  if (!suffix || !*suffix) return 0;
  return remove_stale_in(dir, "", suffix);
}

namespace {

// Opens path without blocking (a FIFO would wait for a writer) and keeps
// the descriptor only for a regular file, which then reads and writes as
// usual.
int open_regular(const char* path, int flags) {
  if (!path || !*path) return fail_with(FILE_ERR_MISSING);
  const int fd = open_retry(path, flags | O_NONBLOCK, 0644);
  if (fd < 0) return fail_with(error_of_errno(errno, path));
  struct stat st;
  const int kind = ::fstat(fd, &st) != 0 ? FILE_ERR_SYSTEM : error_of_mode(st.st_mode);
  if (kind != FILE_OK) {
    ::close(fd);
    return fail_with(kind);
  }
  const int fl = ::fcntl(fd, F_GETFL);
  if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  t_file_error = FILE_OK;
  return fd;
}

// Takes the exclusive lock of fd, waiting until the deadline.
bool lock_until(int fd, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    // A file system without locks cannot do better than an unlocked rewrite.
    if (errno == ENOLCK || errno == EOPNOTSUPP) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Fills out with the file that a rewrite of path replaces: path itself, or
// for a symbolic link the file at the end of its chain. -1 for a dangling
// link.
int resolve_target(const char* path, char* out, size_t cap) {
  struct stat st;
  if (::lstat(path, &st) != 0 || !S_ISLNK(st.st_mode)) {
    if (std::snprintf(out, cap, "%s", path) >= static_cast<int>(cap)) return fail_with(FILE_ERR_SYSTEM);
    return 0;
  }
  char resolved[PATH_MAX];
  if (!::realpath(path, resolved)) return fail_with(errno == ENOENT ? FILE_ERR_DANGLING_LINK : FILE_ERR_SYSTEM);
  if (std::snprintf(out, cap, "%s", resolved) >= static_cast<int>(cap)) return fail_with(FILE_ERR_SYSTEM);
  return 0;
}

}  // namespace

int file_open_read(const char* path) { return open_regular(path, O_RDONLY); }

int file_open_rw(const char* path, int create) { return open_regular(path, O_RDWR | (create ? O_CREAT : 0)); }

int file_create(const char* path) {
  const int fd = open_regular(path, O_RDWR | O_CREAT);
  if (fd >= 0 && ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return fail_with(FILE_ERR_SYSTEM);
  }
  return fd;
}

int file_open_locked(const char* path, int writable) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_file_lock_wait_ms);
  // Each turn of the loop is one rewrite by another writer that replaced
  // the file while this one waited for its lock.
  for (int turn = 0; turn < 1000; ++turn) {
    const int fd = open_regular(path, writable ? O_RDWR : O_RDONLY);
    if (fd < 0) return -1;
    if (!lock_until(fd, deadline)) {
      ::close(fd);
      return fail_with(FILE_ERR_BUSY);
    }
    struct stat by_fd, by_name;
    if (::fstat(fd, &by_fd) == 0 && ::stat(path, &by_name) == 0 && same_file(by_fd, by_name)) {
      t_file_error = FILE_OK;
      return fd;
    }
    ::close(fd);
  }
  return fail_with(FILE_ERR_BUSY);
}

int file_kind(const char* path) {
  struct stat st;
  if (!path || !*path) return FILE_ERR_MISSING;
  if (::stat(path, &st) != 0) return error_of_errno(errno, path);
  return error_of_mode(st.st_mode);
}

int file_is_writable(const char* path) {
  struct stat st;
  return path && ::stat(path, &st) == 0 && mode_allows_write(st) && ::access(path, W_OK) == 0 ? 1 : 0;
}

int file_can_replace(const char* path) {
  char target[4096];
  if (!path || !*path) return FILE_ERR_MISSING;
  if (resolve_target(path, target, sizeof(target) - 16) != 0) return file_last_error();
  struct stat st;
  if (::stat(target, &st) == 0) {
    if (error_of_mode(st.st_mode) != FILE_OK) return error_of_mode(st.st_mode);
    if (!mode_allows_write(st) || ::access(target, W_OK) != 0) return FILE_ERR_READ_ONLY;
  } else if (errno != ENOENT) {
    return error_of_errno(errno, target);
  }
  const std::string folder = folder_of(target);
  if (::stat(folder.c_str(), &st) != 0) return error_of_errno(errno, folder.c_str());
  if (!S_ISDIR(st.st_mode)) return FILE_ERR_MISSING;
  return mode_allows_write(st) && ::access(folder.c_str(), W_OK) == 0 ? FILE_OK : FILE_ERR_FOLDER_READ_ONLY;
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
    if (w < 0) return fail_write_fd(errno, fd);
    if (w == 0) return fail_with(FILE_ERR_SYSTEM);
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

int file_sync(int fd) { return ::fsync(fd) == 0 ? 0 : fail_write_fd(errno, fd); }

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
  rep->target_fd = -1;
  rep->temp[0] = 0;
  size_t len = target ? std::strlen(target) : 0;
  if (len == 0 || len + 16 > sizeof(rep->temp)) return fail_with(FILE_ERR_SYSTEM);
  if (resolve_target(target, rep->target, sizeof(rep->target) - 16) != 0) return -1;
  file_remove_stale_scratch(rep->target);
  struct stat st;
  const bool existed = ::stat(rep->target, &st) == 0;
  if (!existed && errno != ENOENT) return fail_with(error_of_errno(errno, rep->target));
  if (existed) {
    if (error_of_mode(st.st_mode) != FILE_OK) return fail_with(error_of_mode(st.st_mode));
    rep->target_fd = file_open_locked(rep->target, 0);
    if (rep->target_fd < 0) return -1;
    // Judged on the file now locked, which a rewrite meanwhile may have replaced.
    if (::fstat(rep->target_fd, &st) != 0 || !mode_allows_write(st) || ::access(rep->target, W_OK) != 0) {
      file_replace_abort(rep);
      return fail_with(FILE_ERR_READ_ONLY);
    }
  }
  // Judged by the folder's permission bits too, so that the superuser
  // leaves a folder alone that its owner made read-only.
  struct stat folder;
  if (::stat(folder_of(rep->target).c_str(), &folder) == 0 && !mode_allows_write(folder)) {
    file_replace_abort(rep);
    return fail_with(FILE_ERR_FOLDER_READ_ONLY);
  }
  const int fd = make_locked_scratch(rep);
  if (fd < 0) {
    const int code = file_last_error();
    file_replace_abort(rep);
    return fail_with(code);
  }
  // Keep the permissions and the group of the file being replaced, or the
  // usual ones; a group this user may not give stays the folder's.
  ::fchmod(fd, existed ? (st.st_mode & 07777) : 0644);
  if (existed && st.st_gid != ::getegid() && ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) == 0)
    ::fchmod(fd, st.st_mode & 07777);
  rep->fd = fd;
  t_file_error = FILE_OK;
  return 0;
}

int file_replace_commit(file_replace* rep) {
  if (rep->fd < 0) return fail_with(FILE_ERR_SYSTEM);
  // Renamed while still open and locked, so no cleaner takes it for stale,
  // and before the target's lock goes, so the next writer reads the new file.
  const bool synced = file_sync(rep->fd) == 0;
  const bool renamed = synced && ::rename(rep->temp, rep->target) == 0;
  const int code = renamed ? FILE_OK : synced ? error_of_write(errno, nullptr) : file_last_error();
  if (!renamed) ::unlink(rep->temp);
  ::close(rep->fd);
  rep->fd = -1;
  rep->temp[0] = 0;
  if (rep->target_fd >= 0) ::close(rep->target_fd);
  rep->target_fd = -1;
  if (renamed) {
    t_file_error = FILE_OK;
    return 0;
  }
  return fail_with(code);
}

void file_replace_abort(file_replace* rep) {
  if (rep->fd >= 0) ::close(rep->fd);
  rep->fd = -1;
  if (rep->temp[0]) ::unlink(rep->temp);
  rep->temp[0] = 0;
  if (rep->target_fd >= 0) ::close(rep->target_fd);
  rep->target_fd = -1;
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
