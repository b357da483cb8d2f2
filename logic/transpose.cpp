#include "logic/transpose.h"

#include "logic/grid_transform.h"
#include "logic/transforms.h"

#include "model/path_words.h"
#include "model/undo.h"
#include "platform/engine_commands.h"
#include "platform/window_services.h"
#include "platform/words.h"

namespace {
bool steps_active() { return g_solver_win_open.load() != 0; }
}  // namespace

void transpose_candidates() {
  u8 dest[NCELLS];
  for (int c = 0; c < NCELLS; ++c) dest[c] = static_cast<u8>((c % 9) * 9 + c / 9);
  apply_cell_map(dest);
}

void cmd_transpose_grid() {
  if (!steps_active()) history_push(1, 1);
  transpose_candidates();
  if (steps_active()) step_list_transform(1, 0, 0);
  if (g_logic_opts & LOPT_LOG_EDITS) log_msg("Tranpose grid\n", LOG_TRACE);
  // The ring's states hold untransposed logic that undo could not put back
  // beside other paths.
  if (g_npaths >= 2 || steps_active()) history_reset(1);
  g_engine_cmd.store(CMD_ANALYSE | CMD_NO_SINGLES);
}
