// Whole lists of puzzles into a puzzle file: the entry a pasted puzzle
// saved as new would be, a new empty file made without ever replacing one,
// and many entries appended in one locked rewrite (a rewrite per puzzle
// would copy a full file two thousand times).
#include "model/puzzle_append.h"

#include "model/bitset.h"
#include "model/grid.h"
#include "model/model_services.h"
#include "model/puzzle_buffer.h"
#include "model/puzzle_format.h"
#include "model/puzzle_io.h"
#include "model/row_numbers.h"
#include "platform/file_ops.h"
#include "platform/files.h"
#include "platform/window_services.h"

#include <cstring>

void build_pasted_entry(u8* rec, const u8* digits, const char* name) {
  // A new grid's settings, then what a paste does to them: no logic, no
  // web address; a fresh puzzle has no cell colours either.
  puzzle_settings_defaults();
  clear_logic_for_new_puzzle();
  clear_cell_colours();
  std::memcpy(g_cell_digits, digits, NCELLS);
  digits_to_grid();
  grid_to_row_numbers();
  // The paste's own singles scan of kind 0: it places nothing and only
  // removes the candidates that the givens see.
  g_model_services.scan_singles(0);
  build_entry(rec, ENTRY_HAS_ID, new_puzzle_id(), name);
}

i32 create_puzzle_file_at(const char* path) {
  if (file_kind(path) != FILE_ERR_MISSING) return 0;
  file_replace rep;
  if (file_replace_begin(&rep, path) != 0) return -1;
  if (rep.target_fd >= 0) {
    file_replace_abort(&rep);
    return 0;
  }
  puzzle_file_header h{};
  h.version = PUZZLE_FILE_VERSION;
  u8 raw[FILE_HEADER_SIZE];
  file_header_encode(raw, h);
  if (file_write(rep.fd, raw, sizeof(raw)) != 0 || file_sync(rep.fd) != 0) {
    file_replace_abort(&rep);
    return -1;
  }
  // The scratch file takes the name only while nothing has it: another
  // writer may have made the file meanwhile, and that one is kept.
  const int moved = fop_move(rep.temp, rep.target);
  if (moved == FOP_OK) rep.temp[0] = 0;
  file_replace_abort(&rep);
  if (moved == FOP_EXISTS) return 0;
  return moved == FOP_OK ? 1 : -1;
}

i32 append_puzzle_entries(const char* path, const u8* recs, i32 n, i32* count) {
  pfile_edit ed;
  if (pedit_begin(&ed, path, "Can't open puzzle file\n", LOG_FAULT, "Can't open temp file\n") != 0) return -1;
  const i32 had = ed.in.header.count;
  const i32 room = MAX_PUZZLES - had;
  const i32 take = n < room ? n : room;
  *count = had;
  if (take <= 0) {
    pedit_abort(&ed);
    return 0;
  }
  // The count grows; the case the file opens at stays the user's.
  pout_header(&ed.out, ed.in.raw_header, had + take, ed.in.header.current_case);
  for (i32 i = 0; i < had; ++i) pout_copy_entry(&ed.out, &ed.in, i);
  for (i32 i = 0; i < take; ++i) pout_entry(&ed.out, recs + static_cast<size_t>(i) * RECSIZE);
  if (pedit_finish(&ed) != 0) return -1;
  *count = had + take;
  return take;
}
