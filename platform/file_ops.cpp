// The explorer's file and folder operations on POSIX. Each one works on
// paths given whole, takes entries with lstat/O_NOFOLLOW so a link is never
// followed, and makes new entries exclusively (O_EXCL, mkdir, a rename that
// does not replace), so the user's files are never overwritten.
#include "platform/file_ops.h"

#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int kind_of(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return FOP_KIND_FILE;
  if (S_ISDIR(st.st_mode)) return FOP_KIND_DIR;
  if (S_ISLNK(st.st_mode)) return FOP_KIND_LINK;
  return FOP_KIND_OTHER;
}

std::string join(const std::string& dir, const std::string& name) {
  return dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
}

// Without trailing separators, so that prefixes compare by component.
std::string bare(const char* path) {
  std::string p(path);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// 1 when `inner` is `outer` or lies below it.
bool is_within(const std::string& inner, const std::string& outer) {
  if (inner == outer) return true;
  return inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0 &&
         (outer.back() == '/' || inner[outer.size()] == '/');
}

int copy_file(const char* from, const char* to) {
  const int in = open_retry(from, O_RDONLY | O_NOFOLLOW, 0);
  if (in < 0) return errno == ELOOP ? FOP_SYMLINK : errno == ENOENT ? FOP_MISSING : FOP_FAILED;
  struct stat st {};
  if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    return FOP_SYMLINK;
  }
  const int out = open_retry(to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, st.st_mode & 07777);
  if (out < 0) {
    const int why = errno;
    ::close(in);
    return why == EEXIST ? FOP_EXISTS : FOP_FAILED;
  }
  char buf[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(in, buf, sizeof(buf));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        ok = false;
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  if (ok && ::fsync(out) != 0) ok = false;
  if (::close(out) != 0) ok = false;
  ::close(in);
  if (!ok) ::unlink(to);
  return ok ? FOP_OK : FOP_FAILED;
}

int remove_tree(const std::string& path, int depth);

// A symbolic link or a FIFO inside a moved folder goes with it as what it
// is (a link keeps its text, never followed); a socket or a device stops
// the move before anything is removed.
int copy_special(const std::string& from, const std::string& to, const struct stat& st) {
  if (S_ISLNK(st.st_mode)) {
    std::vector<char> text(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    const ssize_t n = ::readlink(from.c_str(), text.data(), text.size());
    if (n < 0 || static_cast<size_t>(n) >= text.size()) return FOP_FAILED;
    text[static_cast<size_t>(n)] = 0;
    if (::symlink(text.data(), to.c_str()) == 0) return FOP_OK;
  } else if (S_ISFIFO(st.st_mode)) {
    if (::mkfifo(to.c_str(), st.st_mode & 07777) == 0) return FOP_OK;
  } else {
    return FOP_SYMLINK;
  }
  return errno == EEXIST ? FOP_EXISTS : FOP_FAILED;
}

// Copies a tree. A copy leaves links and other entries that are no file or
// folder out; a move (keep_special) carries them.
int copy_tree(const std::string& from, const std::string& to, int depth, bool keep_special) {
  if (depth > FOP_MAX_DEPTH) return FOP_TOO_DEEP;
  struct stat st {};
  if (::lstat(from.c_str(), &st) != 0) return errno == ENOENT ? FOP_MISSING : FOP_FAILED;
  const int kind = kind_of(st);
  if (kind == FOP_KIND_FILE) return copy_file(from.c_str(), to.c_str());
  if (kind != FOP_KIND_DIR) return keep_special && depth > 0 ? copy_special(from, to, st) : FOP_SYMLINK;
  if (::mkdir(to.c_str(), (st.st_mode & 07777) | S_IRWXU) != 0) return errno == EEXIST ? FOP_EXISTS : FOP_FAILED;
  std::vector<fop_entry> entries;
  int rc = fop_list_dir(from.c_str(), &entries, static_cast<size_t>(-1));
  for (const fop_entry& e : entries) {
    if (rc != FOP_OK) break;
    if (!keep_special && e.kind != FOP_KIND_FILE && e.kind != FOP_KIND_DIR) continue;
    rc = copy_tree(join(from, e.name), join(to, e.name), depth + 1, keep_special);
  }
  if (rc != FOP_OK) remove_tree(to, 0);
  return rc;
}

// FOP_TOO_DEEP when a folder of the tree lies more than FOP_MAX_DEPTH
// levels down, so that a delete refuses before it removes anything.
int check_depth(const std::string& path, int depth) {
  if (depth > FOP_MAX_DEPTH) return FOP_TOO_DEEP;
  if (fop_kind(path.c_str()) != FOP_KIND_DIR) return FOP_OK;
  std::vector<fop_entry> entries;
  if (fop_list_dir(path.c_str(), &entries, static_cast<size_t>(-1)) != FOP_OK) return FOP_FAILED;
  for (const fop_entry& e : entries)
    if (e.kind == FOP_KIND_DIR && check_depth(join(path, e.name), depth + 1) != FOP_OK) return FOP_TOO_DEEP;
  return FOP_OK;
}

int remove_tree(const std::string& path, int depth) {
  if (depth > FOP_MAX_DEPTH) return FOP_TOO_DEEP;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? FOP_MISSING : FOP_FAILED;
  if (!S_ISDIR(st.st_mode)) return ::unlink(path.c_str()) == 0 ? FOP_OK : FOP_FAILED;
  std::vector<fop_entry> entries;
  int rc = fop_list_dir(path.c_str(), &entries, static_cast<size_t>(-1));
  for (const fop_entry& e : entries) {
    const int r = remove_tree(join(path, e.name), depth + 1);
    if (r != FOP_OK && r != FOP_MISSING && rc == FOP_OK) rc = r;
  }
  if (rc != FOP_OK) return rc;
  return ::rmdir(path.c_str()) == 0 ? FOP_OK : FOP_FAILED;
}

// A rename that never replaces `to`. Where the file system has no
// RENAME_NOREPLACE a file is linked and unlinked (link fails on an existing
// name); a folder falls back to a check just before the rename.
int rename_noreplace(const char* from, const char* to) {
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return FOP_OK;
  if (errno == EEXIST) return FOP_EXISTS;
  if (errno == EXDEV) return FOP_SOURCE_KEPT;  // the caller copies instead
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno == ENOENT ? FOP_MISSING : FOP_FAILED;
  struct stat st {};
  if (::lstat(from, &st) != 0) return FOP_MISSING;
  if (!S_ISDIR(st.st_mode)) {
    if (::link(from, to) != 0) return errno == EEXIST ? FOP_EXISTS : errno == EXDEV ? FOP_SOURCE_KEPT : FOP_FAILED;
    return ::unlink(from) == 0 ? FOP_OK : FOP_FAILED;
  }
  if (fop_kind(to) != FOP_KIND_NONE) return FOP_EXISTS;
  if (::rename(from, to) == 0) return FOP_OK;
  return errno == EXDEV ? FOP_SOURCE_KEPT : FOP_FAILED;
}

// Refusals that copy and move share.
int check_source_and_target(const char* from, const char* to) {
  if (!from || !to || !*from || !*to) return FOP_BAD_NAME;
  const int kind = fop_kind(from);
  if (kind == FOP_KIND_NONE) return FOP_MISSING;
  if (kind != FOP_KIND_FILE && kind != FOP_KIND_DIR) return FOP_SYMLINK;
  if (fop_kind(to) != FOP_KIND_NONE) return FOP_EXISTS;
  if (kind == FOP_KIND_DIR && is_within(bare(to), bare(from))) return FOP_INSIDE;
  return FOP_OK;
}

}  // namespace

int fop_name_is_valid(const char* name) {
  if (!name) return 0;
  const size_t len = strnlen(name, FOP_NAME_MAX + 1);
  if (len == 0 || len > FOP_NAME_MAX || name[0] == '.') return 0;
  for (size_t i = 0; i < len; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return 0;
  }
  return 1;
}

int fop_kind(const char* path) {
  struct stat st {};
  if (!path || ::lstat(path, &st) != 0) return FOP_KIND_NONE;
  return kind_of(st);
}

int fop_copy(const char* from, const char* to) {
  const int rc = check_source_and_target(from, to);
  return rc != FOP_OK ? rc : copy_tree(from, to, 0, false);
}

int fop_move_by_copy(const char* from, const char* to) {
  int rc = check_source_and_target(from, to);
  if (rc == FOP_OK) rc = copy_tree(from, to, 0, true);
  if (rc != FOP_OK) return rc;
  // The copy is flushed file by file; only then does the source go.
  return remove_tree(from, 0) == FOP_OK ? FOP_OK : FOP_SOURCE_KEPT;
}

int fop_move(const char* from, const char* to) {
  int rc = check_source_and_target(from, to);
  if (rc != FOP_OK) return rc;
  rc = rename_noreplace(from, to);
  return rc == FOP_SOURCE_KEPT ? fop_move_by_copy(from, to) : rc;
}

int fop_rename_last(const char* path, const char* new_name, std::string* new_path) {
  if (!fop_name_is_valid(new_name) || !path) return FOP_BAD_NAME;
  const std::string old = bare(path);
  const size_t slash = old.rfind('/');
  const std::string target = slash == std::string::npos ? std::string(new_name) : old.substr(0, slash + 1) + new_name;
  if (new_path) *new_path = target;
  return fop_move(old.c_str(), target.c_str());
}

int fop_remove(const char* path) {
  if (!path || !*path) return FOP_BAD_NAME;
  const int rc = check_depth(path, 0);
  return rc != FOP_OK ? rc : remove_tree(path, 0);
}

int fop_make_dir(const char* path) {
  if (!path || !*path) return FOP_BAD_NAME;
  if (::mkdir(path, 0777) == 0) return FOP_OK;
  return errno == EEXIST ? FOP_EXISTS : errno == ENOENT ? FOP_MISSING : FOP_FAILED;
}

int fop_list_dir(const char* dir, std::vector<fop_entry>* out, size_t cap) {
  out->clear();
  const int fd = open_retry(dir, O_RDONLY | O_DIRECTORY | O_NOFOLLOW, 0);
  if (fd < 0) return FOP_FAILED;
  DIR* d = ::fdopendir(fd);
  if (!d) {
    ::close(fd);
    return FOP_FAILED;
  }
  // Every name is read and sorted before the cap applies, so that a large
  // folder shows its first entries by name, not those the file system
  // happens to give first.
  std::vector<std::string> names;
  while (const dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    names.emplace_back(e->d_name);
  }
  const int rc = names.size() > cap ? FOP_LIMIT : FOP_OK;
  const size_t keep = std::min(cap, names.size());
  std::partial_sort(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(keep), names.end());
  out->reserve(keep);
  for (size_t i = 0; i < keep; ++i) {
    struct stat st {};
    const int kind = ::fstatat(fd, names[i].c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? kind_of(st) : FOP_KIND_OTHER;
    out->push_back({std::move(names[i]), kind});
  }
  ::closedir(d);
  return rc;
}
