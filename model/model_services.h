#pragma once
// The calls model code makes into the logic engine and the solvers, which
// sit above it. The engine fills the table once at start-up
// (install_engine_seams, engine/seams.h), before any thread runs engine code;
// test programs do the same. Until then every entry is a headless default
// that does nothing and reports nothing found.
//
// The seams between the layers, all of them:
//   platform/window_services.h  engine code -> the GUI (filled by gui/main/bridge.cpp)
//   model/model_services.h      model -> logic and solvers (filled by engine/seams.cpp)
//   logic/trace_view.h          logic -> the engine's frame (filled by engine/seams.cpp)
//   solvers/maker_view.h        the maker -> the square picture (filled by engine/seams.cpp)
#include "platform/types.h"

struct model_services {
  // logic/aur.h: rebuild the virtual set and the AU sets (default: nothing);
  // 1 when a mask holds more candidates of some AU set than it allows
  // (default 0).
  void (*collect_vset_and_aur)();
  i32 (*aur_test)(const u32* mask);
  // logic/paths.h: store a path (default STORE_FULL), open a path record,
  // rebuild a path's candidate mask from the grid (defaults: nothing).
  u32 (*store_path)(const u16* truths, const i16* links, i32 n_truths, u32 n_links, i32 flags);
  void (*open_path_record)(u32 n, bool wipe);
  void (*path_mask_from_grid)(u32 path);
  // solvers/backtrack.h: the singles scan (default 0, no progress) and the
  // solution count (default 0 solutions).
  i32 (*scan_singles)(u32 kind_mask);
  i32 (*backtrack_solve)(i32 max_solutions, u32 trace);
  // solvers/backtrack.h: evaluates the grid, setting g_solution_known and
  // the solution (default: nothing known).
  void (*eval_grid)(i32 mode);
  // logic/paths.h: drop a candidate's four sets from the current path's
  // truths and links; logic/drawing.h: empty the candidate selection
  // (defaults: nothing).
  void (*drop_cand_sets)(u32 cand);
  void (*clear_cand_selection)();
};

// The table in use; every entry is callable.
extern model_services g_model_services;

// Copies the given entries into the table; a null entry keeps the default,
// and a null table puts every default back.
void install_model_services(const model_services* table);
