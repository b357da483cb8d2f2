#pragma once
// The path list, chains and the steps of a solve.
#include "logic/paths.h"
#include "model/undo.h"
#include "platform/types.h"

// A step's candidate text, one per path index below STEP_NAME_SLOTS,
// beside the step names of g_step_names.
constexpr u32 STEP_CANDS_SIZE = 150;
extern char g_step_cands[STEP_NAME_SLOTS][STEP_CANDS_SIZE];

// The step record: the head of the solver state block that the step list
// keeps with every step.
constexpr u32 STEP_TEXT_SIZE = 1700;
enum : u16 { STEP_KIND_SINGLES = 1, STEP_KIND_SOLUTION = 2 };
struct step_record {
  u16 kind;         // STEP_KIND_*
  u16 nodes;        // node path length
  i16 truths;
  u16 order_flags;  // the method's state in the working order
  u16 path;
  u16 npaths;
  i16 step;         // -1 when not numbered
  i16 rank;
  u16 method;       // the method id of the step's logic
  u32 saves;        // finds saved so far in the solve
  u32 elims, assigns;
  char text[STEP_TEXT_SIZE];
  char cands[STEP_CANDS_SIZE];
};
static_assert(sizeof(step_record) <= SOLVER_STATE_BYTES);
// The record last formatted (also copied into the solver state block).
extern step_record g_step_record;
// The record of a listed step, copied out of its slot; false when the slot
// was never written.
bool step_record_at(u32 step, step_record* out);

// The kind word of a search method's finds: "whip" for 1, else "path".
const char* path_kind_word(u32 method);
// Writes "-5r1c3" for each eliminated and "+5r1c3" for each assigned
// candidate of the current results, as far as size allows.
void result_cands_text(char* out, u32 size);

// Formats the step record of path with the extra flags; step -1 keeps the
// record's step number. Returns the step text.
char* format_path_step(u32 path, u32 flag, i32 step);
// Ends a solver step with the current path (name, when given, becomes the
// logic name) and opens a new path; returns the step count.
u32 add_path_step(const char* name, u32 flags, i32 show);
// Takes the current path as the logic of the current step and applies the
// results of map `which` (0 the logic results, 1 the kept highlight map) to
// the grid; returns the step count.
u32 print_path_list(u32 which);
