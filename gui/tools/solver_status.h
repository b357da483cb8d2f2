#pragma once
// What the step solver window shows about a solve, built from engine data
// on the thread that asks for it (the engine thread holds the engine, a
// window handler takes it), and applied to the widgets on the GUI thread
// only. The builder touches no widget, so it runs without a display.
#include "platform/types.h"

#include <string>
#include <vector>

// Why the status is drawn (the "what" of draw_solver_status).
enum : i32 {
  DRAW_REFRESH = 0, DRAW_STEP_GOTO = 1, DRAW_LOGIC_LIST = 2, DRAW_SOLVING = 3,
  DRAW_OPTION = 4, DRAW_NEW_SOLVE = 7, DRAW_NOTATION_MENU = 8,
};

constexpr u32 STATUS_STEP_LINES = 400;
constexpr u32 STATUS_PATH_LINES = 99;

// Colours of the solution text, 0x00RRGGBB.
enum : u32 {
  ST_BLACK = 0x000000, ST_BLUE = 0x0000CC, ST_GREEN = 0x006600, ST_RED = 0xDD0000, ST_GREY = 0x505050,
};
enum : u8 { ST_UNDERLINE = 1, ST_BOLD = 2 };

// A stretch of the text in one style; positions count characters.
struct status_run {
  u32 start, len;
  u32 colour;
  u8 style;
};

// Where the lines of the step list and the path list start, for clicks and
// keys.
struct status_lines {
  // Where each step's line starts; the grid after the last step starts at
  // the end of the list when the solved grid ends it with no line of its own.
  i32 step_starts[STATUS_STEP_LINES];
  i32 step_count;  // index of the grid after the last step (not a count of lines)
  i32 path_starts[STATUS_PATH_LINES];
  i32 path_paths[STATUS_PATH_LINES];  // the logic path each path line names
  i32 path_count;
  i32 path_end;    // one before the end of the path list
};

struct solver_status {
  i32 what = 0;
  i32 print = 0;
  std::string text;
  std::vector<status_run> runs;
  status_lines lines{};
  char step_label[40] = "";
  char path_label[40] = "";
  char time_label[40] = "";
  char found_label[40] = "";
  char score[80] = "";
  i32 smiley = -1;           // face to show, -1 to keep the one on show
  i32 step_shown = 0;        // g_solver_step_shown
  i32 step_last = 0;         // g_step_last
  bool grid_solved = false;  // every digit of the grid on show is placed
  i32 npaths = 0;            // g_npaths
  bool path_list = false;    // the path list was written
  bool step_finished = false;  // the step on show has its logic
  bool apply_allowed = false;  // more than one path: apply may be enabled
  // With print: the lines for the dump file, in order, each with the
  // newline flag of write_dump.
  std::vector<std::pair<std::string, i32>> dump;
};

// The longest a shown text may grow; the rest of a long solve is cut off
// with a note.
constexpr u32 STATUS_TEXT_MAX = 1u << 20;

// Builds the status from the step list, the edit buffer and the solver's
// published view. The caller holds the engine.
void build_solver_status(solver_status* out, i32 what, i32 print);
// "Time: %.2fms" below a second, else "Time: %.3fs".
void format_time_label(double ms, char* out, u32 size);
// A counter of the window: "index+1 of count" for the step (or path) on
// show among the steps of the run (or the paths of the find), kept within
// them; "0 of 0" before a run.
void format_count_label(char* out, u32 size, i32 index, i32 count);
// The step counter: "shown+1 of last" for a step of the run; the end of the
// list (the line `end`: the grid after the last step, or the solved grid of
// the last step) reads "End of last".
void format_step_label(char* out, u32 size, i32 shown, i32 end, i32 last);
// The logic notation of a set pair (truths, then links): "%d Truths = {..}
// %d Links = {..}", within size.
void notation_of_sets(const u8* sets, char* out, u32 size);
