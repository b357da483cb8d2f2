#include "model/puzzle_buffer.h"

#include "model/bitset.h"
#include "model/le_bytes.h"
#include "model/marks.h"
#include "model/model_services.h"
#include "model/path_words.h"
#include "model/puzzle_file.h"
#include "model/puzzle_memory.h"
#include "model/puzzle_settings.h"
#include "platform/window_services.h"

#include <cstring>

static_assert(grid_identity::NAME_BYTES == NAME_SIZE && grid_identity::URL_BYTES == URL_SIZE);

namespace {
u32 s_buffer_serial;  // counts the untyings

void show_identity() {
  if (is_last_file()) save_last(1);
  else set_frame_title(g_puzzle_dir, g_puzzle_file_name, g_case_restore);
  fill_puzzle_list(1);
  // The tool windows turn to the other puzzle as after a load: the step
  // solver's list starts again from its grid.
  refresh_popups();
}
}  // namespace

void untie_grid_from_file() {
  ++s_buffer_serial;
  g_case_restore = -1;
  // No identity: the remembered last puzzle is not found again in the file
  // either, so closing the explorer does not tie the grid back to the entry.
  g_puzzle_id = 0;
  put_text(g_puzzle_name, NAME_SIZE, "");
  std::memset(g_puzzle_url, 0, URL_SIZE);
  g_cur_has_url = 0;
  show_identity();
}

void identity_of_grid(grid_identity* out) {
  out->case_index = g_case_restore;
  out->id = g_puzzle_id;
  out->serial = s_buffer_serial;
  out->has_url = g_cur_has_url;
  put_text(out->name, NAME_SIZE, g_puzzle_name);
  std::memcpy(out->url, g_puzzle_url, URL_SIZE);
}

bool same_identity(const grid_identity& a, const grid_identity& b) {
  return a.case_index == b.case_index && a.id == b.id && a.serial == b.serial;
}

void tie_grid_to(const grid_identity& who) {
  i32 at = -1;
  if (who.case_index >= 0) {
    g_puzzle_id = who.id;
    at = check_puzzle_id(nullptr, who.case_index);
    if (at == -1 && who.id != 0) at = find_puzzle_by_id(nullptr, static_cast<u32>(who.id), static_cast<u32>(who.id >> 32));
  }
  if (at < 0) {
    untie_grid_from_file();
    return;
  }
  s_buffer_serial = who.serial;
  g_case_restore = at;
  g_list_sel = at;
  g_cur_has_url = who.has_url;
  put_text(g_puzzle_name, NAME_SIZE, who.name);
  std::memcpy(g_puzzle_url, who.url, URL_SIZE);
  show_identity();
}

i32 grid_is_file_entry() { return g_case_restore >= 0 && g_case_restore < g_npuzzles ? 1 : 0; }

void clear_logic_for_new_puzzle() {
  g_logic_opts &= ~(LOPT_CANDIDATES | LOPT_COVER_GROUPS | LOPT_AUTO_LINKS);
  g_logic_opts |= LOPT_TRUTHS;
  g_model_services.open_path_record(0, true);
  g_npaths = 1;
  g_cur_path = 0;
  g_path_pool_used = SET_PAIR_BYTES;
  g_sets = path_truth_bitmap(0);
  g_lets = path_link_bitmap(0);
  std::memset(g_sets, 0, SET_BITMAP_BYTES);
  std::memset(g_lets, 0, SET_BITMAP_BYTES);
  g_cur_cand_mask = g_paths[0].cand_mask;
  g_path_sig[0] = 0;
  g_path_names[0][0] = 0;
  std::memset(g_scratch_sets, 0, sizeof g_scratch_sets);
  std::memset(g_base_sets, 0, sizeof g_base_sets);
  std::memset(g_set_flags, 0, sizeof g_set_flags);
  std::memset(g_logic_results, 0, sizeof g_logic_results);
  std::memset(g_cand_hilite, 0, sizeof g_cand_hilite);
  g_logic_step = 0;
  g_elim_count = 0;
  g_assign_count = 0;
  g_cover_group_count = 0;
  g_model_services.clear_cand_selection();
  clear_cell_marks(3);
  clear_cell_colours();
}
