#pragma once
// Drives the program itself as a user does: started from a home directory
// of its own as a separate process, its windows found, keys pressed and
// boxes answered with xdotool, its exit waited for.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// The ceiling of a wait on the started program: a start under the
// sanitizers on a loaded machine can take many seconds.
constexpr int PROGRAM_CEILING_MS = 120000;

// Output of an xdotool command, or empty. A call that does not answer
// within ten seconds (a window gone while it is looked at, a focus that
// never comes) is ended: the caller's own wait goes on.
std::string run_xdotool(const std::string& args);
// The first visible window of the process whose name matches the pattern,
// or empty.
std::string find_window(pid_t pid, const char* pattern);
void press_key_in(const std::string& window, const char* key);
void press_return_in(const std::string& window);
// Types text into the window as keys.
void type_in(const std::string& window, const std::string& text);
std::string read_text(const std::string& path);
// Waits while this process's events go on being handled (it may own the
// clipboard the program reads) until pred holds, asking it every 50 ms;
// false on timeout.
bool wait_handling_events(const std::function<bool()>& pred, int timeout_ms = PROGRAM_CEILING_MS);
int count_of(const std::string& text, const std::string& what);

struct program {
  pid_t pid = -1;
  std::string home;

  // Puts the executable into home (the program finds its home from its
  // own path), as a second name of the built one where the file system
  // allows it, unless a program was started there before, and starts it
  // there with stderr in home/stderr<tag>.txt.
  bool start(const std::string& dir, const std::string& tag = std::string());
  // Waits for the exit, answering any box named by an answer with Return.
  // Returns the exit status, or -1 on timeout (the program is killed).
  // A program that does not end is described on stderr before it is killed.
  int wait_exit(int timeout_ms, const std::vector<const char*>& answers);
  int wait_exit(int timeout_ms, const char* answer = nullptr);
  // The exit status once the program has ended, or -1 while it runs.
  int poll_exit();
  std::string stderr_text() const;
  // Presses Return in the box named by the pattern until it is gone (a key
  // sent while the box is still being mapped can be lost); false on timeout.
  bool answer_box(const char* pattern, int timeout_ms = PROGRAM_CEILING_MS);
  // Waits until a visible window of the program matches the pattern (or,
  // with gone, until none does); false on timeout.
  bool wait_window(const char* pattern, bool gone = false, int timeout_ms = PROGRAM_CEILING_MS);
  // Presses the main window's key until the box named by pattern shows; its
  // window id, or empty when it never does.
  std::string open_box(const char* key, const char* pattern);
  ~program();

 private:
  std::string tag_;
};
