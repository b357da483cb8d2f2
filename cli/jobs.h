#pragma once
// The per-puzzle work of kemra-cli's list commands: count, step solve and
// make. Each runs in whichever process the pool gives it and turns one task
// into its output line (or a bad-line message).
#include "cli/pool.h"
#include "platform/types.h"

// What the command line asked for; set once before the pool starts, and
// inherited by the worker processes.
struct cli_job_options {
  bool json = false;
  bool time = false;    // add each puzzle's processor time
  bool steps = false;   // solve: add the step list
  i32 limit = 2;        // count: solutions counted at most
  u32 maker_opts = 0;   // make: level and options as the maker takes them
  u32 seed = 1;         // make: the seed of the first puzzle
};
extern cli_job_options g_cli_job;

// The outcome words of a step solve as the output shows them.
const char* solve_outcome_word(i32 outcome);

cli_result count_job(const cli_task& task);
cli_result solve_job(const cli_task& task);
// The task's seq picks the puzzle: puzzle n is made from seed + n.
cli_result make_job(const cli_task& task);

// The time bound's actions: end the search or the make as the user's own
// stop would.
void stop_search_job();
void stop_make_job();

// "SOURCE:LINE: reason" as one message line of kemra-cli.
std::string bad_line_message(const cli_task& task, const std::string& reason);
