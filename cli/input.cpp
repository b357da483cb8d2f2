// Puzzle lists read a block at a time: a line is taken from the block, a
// line past the bound is cut and the rest of it read and dropped, so memory
// stays bounded whatever the file holds.
#include "cli/input.h"

#include "cli/pool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool cli_source_open(cli_source* s, const std::string& path, std::string* why) {
  *s = cli_source{};
  s->name = path;
  if (path == "-") {
    s->fd = 0;
  } else {
    s->fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (s->fd < 0) {
      *why = std::strerror(errno);
      return false;
    }
    struct stat st{};
    if (fstat(s->fd, &st) == 0 && S_ISDIR(st.st_mode)) {
      close(s->fd);
      s->fd = -1;
      *why = "is a directory";
      return false;
    }
  }
  s->buf.resize(CLI_READ_BLOCK);
  return true;
}

void cli_source_close(cli_source* s) {
  if (s->fd > 0) close(s->fd);
  s->fd = -1;
  s->buf = std::string();
}

namespace {

enum refill_end { REFILLED, AT_END, FAILED, STOPPED };

// Reads the next block. A stop signal ends a wait for input (the run is
// over); any other interruption is waited through.
refill_end refill(cli_source* s, std::string* why) {
  if (s->at_end || s->fd < 0) return AT_END;
  for (;;) {
    const ssize_t n = read(s->fd, s->buf.data(), s->buf.size());
    if (n > 0) {
      s->pos = 0;
      s->end = static_cast<size_t>(n);
      return REFILLED;
    }
    if (n == 0) {
      s->at_end = true;
      return AT_END;
    }
    if (errno == EINTR) {
      if (cli_stop_requested()) return STOPPED;
      continue;
    }
    *why = std::strerror(errno);
    return FAILED;
  }
}

}  // namespace

bool cli_source_next(cli_source* s, std::string* line, bool* cut, std::string* why) {
  line->clear();
  *cut = false;
  bool any = false;
  for (;;) {
    if (s->pos == s->end) {
      const refill_end r = refill(s, why);
      if (r == FAILED || r == STOPPED) return false;
      if (r == AT_END) break;
    }
    any = true;
    const char* from = s->buf.data() + s->pos;
    const size_t avail = s->end - s->pos;
    const void* nl = std::memchr(from, '\n', avail);
    const size_t take = nl ? static_cast<size_t>(static_cast<const char*>(nl) - from) : avail;
    const size_t room = CLI_LINE_MAX - line->size();
    line->append(from, take < room ? take : room);
    if (take > room) *cut = true;
    s->pos += take + (nl ? 1 : 0);
    if (nl) break;
  }
  if (!any) return false;
  if (!line->empty() && line->back() == '\r' && !*cut) line->pop_back();
  ++s->line;
  return true;
}

u64 cli_count_lines(const std::string& path) {
  if (path == "-") return 0;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat st{};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return 0;
  }
  char buf[65536];
  u64 lines = 0;
  ssize_t n = 0;
  char last = '\n';
  while ((n = read(fd, buf, sizeof buf)) > 0) {
    for (const char* p = buf; (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(buf + n - p))));
         ++p)
      ++lines;
    last = buf[n - 1];
  }
  close(fd);
  return lines + (last != '\n');
}
