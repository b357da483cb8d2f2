// The pool's output: the stop signal flag that writes read, writes that
// finish the line in progress and no more once a stop signal has come, and
// the sink with its progress line.
#include "cli/pool_output.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

volatile sig_atomic_t s_signal = 0;  // the stop signal received, 0 none

}  // namespace

int pool_signal() { return s_signal; }

void set_pool_signal(int sig) { s_signal = sig; }

int write_all(int fd, const char* data, size_t size, bool whole_lines) {
  size_t done = 0;
  while (done < size) {
    if (whole_lines && s_signal) {
      if (done == 0 || data[done - 1] == '\n') return WRITE_CUT;
      const void* end = std::memchr(data + done, '\n', size - done);
      if (end) size = static_cast<size_t>(static_cast<const char*>(end) - data) + 1;
    }
    const ssize_t n = write(fd, data + done, size - done);
    if (n >= 0) {
      done += static_cast<size_t>(n);
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // A descriptor someone else made non-blocking: wait until it takes more.
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, -1);
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

void sink::clear_line() {
  if (!drawn) return;
  drawn = false;
  static const char clear[] = "\r\033[K";
  write_all(2, clear, sizeof clear - 1, false);
}

bool sink::flush() {
  if (error) return false;
  if (!out.empty()) {
    if (out_on_terminal) clear_line();
    error = write_all(1, out.data(), out.size(), true);
    out.clear();
    if (error) return false;
  }
  done += gathered;
  bad += gathered_bad;
  gathered = gathered_bad = 0;
  return true;
}

bool sink::put(std::string_view out_text, std::string_view err, bool is_bad) {
  if (!err.empty()) {
    if (!flush()) return false;
    clear_line();
    // A standard error that cannot be written loses its messages, not the run.
    if (write_all(2, err.data(), err.size(), true) == WRITE_CUT) {
      error = WRITE_CUT;
      return false;
    }
  }
  out += out_text;
  ++gathered;
  if (is_bad) ++gathered_bad;
  return out.size() < gather || flush();
}

void sink::draw() {
  if (!progress || done == 0) return;
  const steady::time_point now = steady::now();
  if (shown && now - last_draw < std::chrono::milliseconds(200)) return;
  shown = true;
  last_draw = now;
  const double seconds = std::chrono::duration<double>(now - start).count();
  const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
  char text[160];
  int n = total ? std::snprintf(text, sizeof text, "\r%llu of %llu puzzles", static_cast<unsigned long long>(done),
                                static_cast<unsigned long long>(total))
                : std::snprintf(text, sizeof text, "\r%llu puzzles", static_cast<unsigned long long>(done));
  if (rate > 0) {
    n += std::snprintf(text + n, sizeof text - static_cast<size_t>(n), "  %.1f/s", rate);
    if (total > done) {
      const u64 left = static_cast<u64>(static_cast<double>(total - done) / rate + 0.5);
      if (left >= 3600)
        n += std::snprintf(text + n, sizeof text - static_cast<size_t>(n), "  %llu:%02u:%02u left",
                           static_cast<unsigned long long>(left / 3600), static_cast<unsigned>(left / 60 % 60),
                           static_cast<unsigned>(left % 60));
      else
        n += std::snprintf(text + n, sizeof text - static_cast<size_t>(n), "  %u:%02u left",
                           static_cast<unsigned>(left / 60), static_cast<unsigned>(left % 60));
    }
  }
  n += std::snprintf(text + n, sizeof text - static_cast<size_t>(n), "\033[K");
  write_all(2, text, static_cast<size_t>(n), false);
  drawn = true;
}

void sink::message(const std::string& text) {
  if (!flush()) return;
  clear_line();
  write_all(2, text.data(), text.size(), false);
}
