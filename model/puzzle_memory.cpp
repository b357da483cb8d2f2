// The backup of the puzzle being edited, and the remembered "original" and
// "last" puzzles that are found again by identity even after entries moved.
#include "model/puzzle_memory.h"

#include "model/grid.h"
#include "model/le_bytes.h"
#include "model/puzzle_file.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/window_services.h"

#include <cstring>

namespace {

// Keeps two records of file, folder, case, list selection and identity, copied from the globals of
// the current puzzle and put back into them on reload. A reload overwrites those globals before it
// checks the file, so a failed one leaves them changed too. The original serves one reload after
// each backup, while the last puzzle stays remembered until a reload fails to find it.
struct remembered_puzzle {
  u32 set;
  char file[DIR_TEXT_SIZE];
  char folder[DIR_TEXT_SIZE];
  i32 case_index;
  i32 selection;
  // Zero matches no entry in either look-up.
  u64 id;
};

remembered_puzzle s_original;
remembered_puzzle s_last;

void remember_file(remembered_puzzle* r) {
  put_text(r->file, DIR_TEXT_SIZE, g_puzzle_file_name);
  put_text(r->folder, DIR_TEXT_SIZE, g_puzzle_dir);
  r->id = g_puzzle_id;
}

// Makes a remembered puzzle current again and finds its entry: by its case
// when the entry there still carries its identity, else by identity.
i32 reload_remembered(remembered_puzzle* r, const char* nothing_msg, const char* gone_msg) {
  if (!r->set) {
    log_msg(nothing_msg, LOG_RESULT);
    return RELOAD_NOTHING;
  }
  put_text(g_puzzle_file_name, DIR_TEXT_SIZE, r->file);
  put_text(g_puzzle_dir, DIR_TEXT_SIZE, r->folder);
  g_case_restore = r->case_index;
  g_list_sel = r->selection;
  // Must precede the check, which compares the entry's identity with this global.
  g_puzzle_id = r->id;
  i32 at = check_puzzle_id(nullptr, g_case_restore);
  // -2 means the file can't be opened, so the default file becomes current with no case chosen.
  if (at == -2) {
    log_msg(gone_msg, LOG_TRACE);
    std::strcpy(g_puzzle_file_name, "kemran.sud");
    path_join(g_puzzle_dir, DIR_TEXT_SIZE, g_home_dir, "puzzle");
    g_case_restore = -1;
    g_list_sel = 0;
  } else if (at == -1) {
    // With remembered case 5 and an earlier entry deleted since, the check at 5 gives -1 and this
    // search gives 4, which becomes both case and selection.
    i32 found = find_puzzle_by_id(nullptr, static_cast<u32>(r->id), static_cast<u32>(r->id >> 32));
    if (found >= 0) log_msg("Puzzle number reassigned\n", LOG_TRACE);
    g_case_restore = found >= 0 ? found : -1;
    g_list_sel = found >= 0 ? found : 0;
  }
  // The next reload starts from the place found now.
  r->case_index = g_case_restore;
  r->selection = g_list_sel;
  return g_case_restore == -1 ? RELOAD_NOT_FOUND : RELOAD_FOUND;
}

}  // namespace

void backup_puzzle() {
  // Stays 0 until the backup file is written, so a failed write leaves no original to reload.
  s_original.set = 0;
  remember_file(&s_original);
  s_original.case_index = g_case_restore;
  s_original.selection = g_list_sel;
  u8 buf[BACKUP_SIZE];
  // load_backup reads this same layout: NCANDS grid bytes, then the block.
  std::memcpy(buf, g_grid, NCANDS);
  block_write(buf + NCANDS);
  char path[DIR_TEXT_SIZE + 16];
  if (path_join(path, sizeof(path), g_home_dir, "puzzle.bak") != 0 || file_write_whole(path, buf, sizeof(buf)) != 0) {
    log_msg("Can't open backup file\n", LOG_FAULT);
    return;
  }
  s_original.set = 1;
}

i32 haveorgiload() {
  i32 result = reload_remembered(&s_original, "haveorgiload(0)\n", "Puzzle file is kemran.sud\n");
  s_original.set = 0;
  return result;
}

void save_last(i32 remember) {
  // Without remember only case and selection move; file and identity stay, so a record must
  // already exist.
  if (!remember && !s_last.set) {
    log_msg("Save last:can't do that\n", LOG_FAULT);
    return;
  }
  s_last.case_index = g_case_restore;
  s_last.selection = g_list_sel;
  if (remember) {
    remember_file(&s_last);
    s_last.set = 1;
  }
  set_frame_title(s_last.folder, s_last.file, g_case_restore);
}

i32 havelastload() {
  i32 result = reload_remembered(&s_last, "havelastload(0)\n", "Puzzle file set to kemran.sud\n");
  if (result == RELOAD_NOT_FOUND) s_last.set = 0;
  return result;
}

i32 is_last_file() {
  return s_last.set && std::strcmp(s_last.file, g_puzzle_file_name) == 0 &&
                 std::strcmp(s_last.folder, g_puzzle_dir) == 0
             ? 1
             : 0;
}

const char* last_puzzle_path(i32* case_index) {
  thread_local static char path[DIR_TEXT_SIZE * 2];
  path[0] = 0;
  if (case_index) *case_index = s_last.set ? s_last.case_index : -1;
  if (!s_last.set || s_last.case_index == -1) return path;
  char folder[DIR_TEXT_SIZE];
  // Normalised in a copy, because is_last_file compares the stored folder text exactly.
  put_text(folder, DIR_TEXT_SIZE, s_last.folder);
  path_normalise(folder);
  if (path_join(path, sizeof(path), folder, s_last.file) != 0) path[0] = 0;
  return path;
}
