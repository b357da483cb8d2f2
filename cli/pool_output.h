#pragma once
// The pool's output: writes that end at a whole line once a stop signal has
// come, and the sink that gathers results into few writes, keeps standard
// output and standard error in task order, and draws the progress line.
#include "platform/types.h"

#include <chrono>
#include <string>
#include <string_view>

// The stop signal the running pool received, 0 none. One flag for the
// process: the pool's signal handler sets it, and the writes here read it.
// Both are safe in a signal handler.
int pool_signal();
void set_pool_signal(int sig);

constexpr int WRITE_CUT = -1;  // a stop signal came: the rest was not written

// Writes all of data. With whole_lines, once a stop signal has come only the
// line in progress is finished, so the reader never sees half a line.
// Returns 0, WRITE_CUT or the errno of the failure.
int write_all(int fd, const char* data, size_t size, bool whole_lines);

// Where results go: consecutive standard output texts are gathered into one
// write until a task has standard error text, so the two streams keep the
// order the tasks gave them.
struct sink {
  using steady = std::chrono::steady_clock;

  bool progress = false;
  bool out_on_terminal = false;  // standard output shares the screen with the progress line
  bool drawn = false;  // the line is on the screen now
  bool shown = false;  // it has been drawn in this run
  u64 total = 0;
  size_t gather = 0;   // standard output held back for one write, at most
  steady::time_point start, last_draw;
  std::string out;
  int error = 0;  // of standard output: errno, or WRITE_CUT
  u64 done = 0;          // tasks whose text is written
  u64 bad = 0;           // of them, bad lines
  u64 gathered = 0;      // tasks whose text is in out
  u64 gathered_bad = 0;  // of them, bad lines

  void clear_line();
  // Counts a task as done once all of its text is written.
  bool flush();
  // Takes one task's result. False when standard output failed or a stop
  // signal cut a write.
  bool put(std::string_view out_text, std::string_view err, bool is_bad);
  // Drawn once the first task is done, then redrawn at most five times a
  // second.
  void draw();
  void message(const std::string& text);
};
