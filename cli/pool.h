#pragma once
// Runs the puzzles of a list through one job function, in this process
// (one worker) or in worker processes forked from it (the engine keeps its
// state in process-wide words, so a worker is a process), and writes each
// puzzle's output in input order, whatever order the workers finish in.
// Also owns what a long run needs: the per-puzzle time bound, the progress
// line on a terminal, and a clean stop on SIGINT or SIGTERM.
#include "platform/types.h"

#include <string>

// One unit of work: a line of a list (or, for the maker, a number).
struct cli_task {
  u64 seq = 0;          // input order, from 0
  std::string source;   // file name as the user gave it ("-" for standard input)
  u64 line = 0;         // 1-based line number in source (0 when none)
  std::string text;     // the line, without its newline
};

// What a job made of a task: whole lines for standard output and for
// standard error (each empty or ending in '\n'), and whether the task was a
// bad line (which makes the exit status 1).
struct cli_result {
  std::string out;
  std::string err;
  bool bad = false;
};

// A job runs one task in the calling process. It reads the stop flag of the
// engine, which the pool sets when the task's time bound is spent.
using cli_job = cli_result (*)(const cli_task& task);
// Gives the next task; false at the end of the input. Called in the
// parent process only, and only while fewer than a bounded number of
// tasks are in flight, so a list of any length is held in bounded memory.
// Each call gets an empty task; the pool sets seq itself, to the order feed
// gave the tasks in.
using cli_feed = bool (*)(cli_task* task, void* ctx);
// Ends the running task when its time bound is spent (sets the engine's
// stop words as the job's own stop command would).
using cli_stop = void (*)();

struct cli_pool_options {
  u32 jobs = 1;              // worker processes; 1 runs in this process
  double max_seconds = 0;    // processor seconds a task may take (give or take 15 ms); 0 no bound
  bool progress = false;     // draw the progress line on standard error
  u64 total = 0;             // tasks expected, for the progress line; 0 unknown
  // The descriptor feed reads from when a read of it can wait (a pipe or a
  // terminal), else -1. With workers, the pool then calls feed only when
  // that descriptor has data or nothing is in flight, so a line typed by
  // hand gets its answer before the pool waits for the next one.
  int feed_fd = -1;
};

// With workers: tasks per worker from the oldest unwritten to the newest
// given out. feed is not called while that many are outstanding, which
// bounds the results held back behind a slow task.
constexpr u32 CLI_POOL_WINDOW = 128;
// Finished standard output gathered into one write, at most: in this
// process, lines of the last few milliseconds wait there.
constexpr size_t CLI_POOL_GATHER = 64 * 1024;

// How a run ended.
enum cli_pool_end : i32 {
  POOL_DONE = 0,      // every task ran and its output was written
  POOL_STOPPED = 1,   // SIGINT or SIGTERM: the lines written so far are whole
  POOL_FAILED = 2,    // a worker could not be started or died, or output failed
};

struct cli_pool_stats {
  u64 done = 0;       // tasks whose output was written
  u64 bad = 0;        // of them, bad lines
  i32 signal = 0;     // the signal that stopped the run (POOL_STOPPED)
};

// Runs every task that feed gives through job, with stop as the time
// bound's action. Output goes to standard output and standard error
// through write(2), a whole task's lines at a time, in task order.
cli_pool_end run_pool(const cli_pool_options& opts, cli_feed feed, void* ctx, cli_job job, cli_stop stop,
                      cli_pool_stats* stats);

// True once SIGINT or SIGTERM asked the running pool to stop (a reader
// waiting for input then gives up).
bool cli_stop_requested();

// The number of processors this process may run on (at least 1).
u32 cli_cores();
