// The engine wires the model's calls into the logic engine and the solvers.
#include "engine/seams.h"

#include "engine/maker_picture.h"
#include "engine/set_display.h"

#include "engine/view_state.h"
#include "logic/au_store.h"
#include "logic/aur.h"
#include "logic/drawing.h"
#include "logic/path_grid.h"
#include "logic/path_store.h"
#include "logic/paths.h"
#include "logic/trace_view.h"
#include "model/model_services.h"
#include "solvers/backtrack.h"
#include "solvers/maker_view.h"

void install_engine_seams() {
  static const model_services services = {collect_vset_and_aur, aur_test,     store_path,     open_path_record,
                                          path_mask_from_grid,  scan_singles, backtrack_solve, eval_grid,
                                          drop_cand_sets,       clear_cand_selection};
  install_model_services(&services);
  static const trace_view_hooks trace = {set_zoom, show_sets_and_wait, clear_zoom};
  install_trace_view(&trace);
  static const maker_view_hooks maker = {maker_picture_begin, maker_picture_show, maker_picture_end,
                                          maker_picture_put_back};
  install_maker_view(&maker);
}
