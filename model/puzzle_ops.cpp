// The puzzle file operations on single entries: listing, loading, saving,
// inserting, deleting, renaming, the web address, look-ups by identity,
// new files and the rebuild of the default file from its template.
#include "model/puzzle_ops.h"

#include "model/grid.h"
#include "model/le_bytes.h"
#include "model/puzzle_buffer.h"
#include "model/puzzle_format.h"
#include "model/puzzle_io.h"
#include "model/undo.h"
#include "platform/paths.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <bit>
#include <cstring>

namespace {

constexpr u32 NAME_POOL_SIZE = 200000;
char s_name_pool[NAME_POOL_SIZE];
const char NO_PUZZLE[] = " <no puzzle> ";
const char NO_NAME[] = "";

void clear_name_list(i32 from) {
  for (i32 i = from; i < MAX_PUZZLES; ++i) {
    g_puzzle_names[i] = NO_NAME;
    g_puzzle_has_url[i] = 0;
  }
}

// How a rewrite changes the entries: the new entry goes in before entry
// `at`, takes its place, or entry `at` is left out.
enum edit_kind { EDIT_INSERT, EDIT_REPLACE, EDIT_REMOVE };

// Finishes the locked rewrite e with a new count and current case, applying
// one edit at entry `at` (at == count appends).
i32 rewrite_entries(pfile_edit* e, i32 count, i32 current_case, i32 at, const u8* rec, edit_kind edit) {
  const pfile* f = &e->in;
  pout_header(&e->out, f->raw_header, count, current_case);
  for (i32 i = 0; i <= f->header.count; ++i) {
    if (i == at) {
      if (edit != EDIT_REMOVE) pout_entry(&e->out, rec);
      if (edit != EDIT_INSERT) continue;
    }
    if (i < f->header.count) pout_copy_entry(&e->out, f, i);
  }
  return pedit_finish(e);
}

// Writes entry `index` anew, the rest of the file as it was. 1 or 0.
i32 rewrite_one_entry(pfile_edit* e, i32 index, const u8* rec) {
  return rewrite_entries(e, e->in.header.count, e->in.header.current_case, index, rec, EDIT_REPLACE) == 0 ? 1 : 0;
}

// The entry a command replaces or removes must be the one the list shows;
// otherwise the rewrite is dropped and the user told. True when it is.
bool entry_is_the_listed_one(pfile_edit* e, i32 index, const char* not_done) {
  if (listing_matches(e->path, &e->in, index)) return true;
  pedit_abort(e);
  refuse_changed_entry(e->path, index, not_done);
  return false;
}

// Makes the new entry of a save or insert from the current puzzle.
u64 build_current_entry(u8* rec, const char* name) {
  u64 id = new_puzzle_id();
  build_entry(rec, ENTRY_HAS_ID | (url_is_valid(g_puzzle_url) ? ENTRY_HAS_URL : 0u), id, name);
  return id;
}

// The current puzzle became the entry rec at index with identity id; the
// undo states of the puzzle it was become states of that entry.
void adopt_written_entry(const u8* rec, u64 id, i32 index) {
  grid_identity was;
  identity_of_grid(&was);
  puzzle_entry_header e;
  entry_header_decode(rec, &e);
  g_puzzle_id = id;
  g_case_restore = index;
  g_cur_has_url = (e.flags & ENTRY_HAS_URL) ? 1 : 0;
  put_text(g_puzzle_name, NAME_SIZE, e.name);
  history_retie(was);
}

i32 load_backup() {
  char path[DIR_TEXT_SIZE + 16];
  u8 buf[BACKUP_SIZE];
  if (path_join(path, sizeof(path), g_home_dir, "puzzle.bak") != 0 ||
      file_read_whole(path, buf, sizeof(buf)) != BACKUP_SIZE) {
    log_msg("Can't open restore file\n", LOG_FAULT);
    return 0;
  }
  std::memcpy(g_grid, buf, NCANDS);
  block_read(buf + NCANDS, 0);
  block_post_load(0);
  g_puzzle_loaded.store(1);
  grid_to_cell_digits();
  return 1;
}

// Writes a new identity into an entry that has none, and the current case
// into the file header, in place, under the file's lock and only while the
// entry still reads as it did when it was loaded (raw_read): a rewrite by
// another writer meanwhile may have put another puzzle there. A file that
// cannot be written keeps both.
void write_back_after_load(const char* path, i32 index, const u8* raw_read, const u8* raw_entry,
                           bool entry_changed) {
  if (!file_is_writable(path)) return;
  const int fd = file_open_locked(path, 1);
  if (fd < 0) return;
  const i64 at = FILE_HEADER_SIZE + static_cast<i64>(index) * RECSIZE;
  u8 now[ENTRY_HEADER_SIZE];
  if (file_read_at(fd, at, now, sizeof(now)) == 0 && std::memcmp(now, raw_read, sizeof(now)) == 0) {
    if (entry_changed && file_write_at(fd, at, raw_entry, ENTRY_HEADER_SIZE) == 0)
      listing_set_entry(path, index, entry_mark(raw_entry));
    u8 case_word[4];
    put_i32(case_word, index);
    file_write_at(fd, FH_CASE, case_word, sizeof(case_word));
  }
  file_close(fd);
}

// Why entry index of f cannot be renamed or have its web address read or
// written; null when it can, and rec then holds the entry.
const char* entry_refusal(const pfile* f, i32 index, u8* rec) {
  puzzle_entry_header h;
  if (f->header.count == 0) return "Empty puzzle file\n";
  if (index >= f->header.count) return "Beyond end of pfile\n";
  if (pfile_read_entry(f, index, rec) != 0) return "Puzzle file is truncated\n";
  entry_header_decode(rec, &h);
  return entry_is_valid(h) ? nullptr : "Invalid file entry\n";
}

// Begins the locked rewrite of a file for renaming an entry or writing its
// web address, and reads the entry, which must be valid and the one listed.
i32 edit_valid_entry(pfile_edit* e, const char* path, i32 index, u8* rec) {
  if (index < 0) {
    log_msg("Bad index entry\n", LOG_RESULT);
    return -1;
  }
  if (pedit_begin(e, path, "Can't open puzzle file\n", LOG_PROGRESS, "Can't open temp file-5\n") != 0) return -1;
  if (const char* refusal = entry_refusal(&e->in, index, rec)) {
    log_msg(refusal, LOG_RESULT);
    pedit_abort(e);
    // An entry the list showed is gone: another program shortened the file.
    if (index >= e->in.header.count && index < listing_count(path))
      refuse_changed_entry(path, index, "Nothing was changed.");
    return -1;
  }
  return entry_is_the_listed_one(e, index, "Nothing was changed.") ? 0 : -1;
}

}  // namespace

i32 read_puzzle_names() {
  pfile f;
  if (pfile_open(&f, current_puzzle_path(), "No puzzle file\n", LOG_FAULT) != 0) {
    g_npuzzles = 0;
    clear_name_list(0);
    return 0;
  }
  i32 n = f.header.count;
  u32 used = 0;
  static u64 marks[MAX_PUZZLES];
  for (i32 i = 0; i < n; ++i) {
    u8 raw[ENTRY_HEADER_SIZE];
    puzzle_entry_header e{};
    marks[i] = 0;
    if (pfile_read_entry_header(&f, i, raw) == 0) {
      entry_header_decode(raw, &e);
      marks[i] = entry_mark(raw);
    }
    const char* name = entry_is_valid(e) ? e.name : NO_PUZZLE;
    size_t len = std::strlen(name);
    char* slot = s_name_pool + used;
    std::memcpy(slot, name, len + 1);
    used += static_cast<u32>(len + 1);
    g_puzzle_names[i] = slot;
    g_puzzle_has_url[i] = entry_is_valid(e) && (e.flags & ENTRY_HAS_URL) ? 1 : 0;
  }
  clear_name_list(n);
  pfile_close(&f);
  listing_store(current_puzzle_path(), marks, n);
  i32 c = f.header.current_case;
  if (c < 0 || c > n) {
    g_case_num = n;
    log_msg("fix case_num\n", LOG_PLAIN);
  } else {
    g_case_num = c;
  }
  g_npuzzles = n;
  return n;
}

i32 load_puzzle(i32 index, char* name_out, i32 mode) {
  if (mode == LOAD_BACKUP) return load_backup();
  if (index < 0) {
    if (name_out) std::strcpy(name_out, "test case<0.");
    return 0;
  }
  const char* path = current_puzzle_path();
  pfile f;
  if (pfile_open(&f, path, "Can't load puzzle-1\n", LOG_PROGRESS) != 0) return 0;
  g_npuzzles = f.header.count;
  if (f.header.count == 0) {
    g_feature_mask = 0;
    pfile_close(&f);
    return 0;
  }
  if (index >= f.header.count) {
    log_msg("Too many puzzles\n", LOG_FAULT);
    pfile_close(&f);
    return 0;
  }
  u8 rec[RECSIZE];
  i32 got = pfile_read_entry(&f, index, rec);
  pfile_close(&f);
  puzzle_entry_header e;
  entry_header_decode(rec, &e);
  if (got != 0 || !entry_is_valid(e)) {
    log_msg("Invalid file entry\n", LOG_FAULT);
    return 0;
  }
  u8 raw_read[ENTRY_HEADER_SIZE];
  std::memcpy(raw_read, rec, sizeof(raw_read));
  bool new_id = !(e.flags & ENTRY_HAS_ID) || e.id == 0;
  if (new_id) {
    e.id = new_puzzle_id();
    e.flags |= ENTRY_HAS_ID;
    put_u32(rec + EH_FLAGS, e.flags);
    put_u32(rec + EH_ID_LOW, static_cast<u32>(e.id));
    put_u32(rec + EH_ID_HIGH, static_cast<u32>(e.id >> 32));
  }
  write_back_after_load(path, index, raw_read, rec, new_id);

  g_cur_has_url = (e.flags & ENTRY_HAS_URL) ? 1 : 0;
  g_puzzle_id = e.id;
  g_feature_mask = e.features;
  std::memcpy(g_grid, rec + ENTRY_GRID, NCANDS);
  if (mode == LOAD_WITH_SETTINGS) block_read(rec + ENTRY_BLOCK, block_layout(rec + ENTRY_BLOCK, e.features));
  else g_load_recompute = 0;
  if (e.features != 0) block_post_load(e.features < FEATURES_CURRENT ? 1 : 0);
  put_text(g_puzzle_name, NAME_SIZE, e.name);
  if (name_out) std::strcpy(name_out, g_puzzle_name);
  g_case_num = index;
  g_puzzle_loaded.store(1);
  grid_to_cell_digits();
  if (e.features < FEATURES_CURRENT && !g_grid_changed.load())
    log_printf(LOG_TRACE, "Puzzle Version %d\n", std::popcount(static_cast<u32>(e.features) & 0x1FFu));
  return 1;
}

i32 save_puzzle(i32 index, const char* name) {
  pfile_edit ed;
  if (pedit_begin(&ed, current_puzzle_path(), "Can't open outfile-2\n", LOG_FAULT, "Can't open outfile-2\n") != 0) return 0;
  // An index past the entries the list showed is an append ("Save as New"
  // gives the list's count): another program may have added entries since
  // the list was read, and none of them may be replaced.
  const i32 listed = listing_count(ed.path);
  if (index >= 0 && listed >= 0 && index >= listed) index = -1;
  i32 count = ed.in.header.count;
  i32 slot = index < 0 || index >= count ? count : index;
  if (slot >= MAX_PUZZLES) {
    log_printf(LOG_RESULT, "File limit: %d puzzles\n", MAX_PUZZLES);
    pedit_abort(&ed);
    return 0;
  }
  // An entry to be replaced (or one the list shows that is gone) must still
  // be the puzzle the user sees.
  if (index >= 0 && !entry_is_the_listed_one(&ed, index, "The puzzle was not saved.")) return 0;
  u8 rec[RECSIZE];
  u64 id = build_current_entry(rec, name);
  bool append = slot == count;
  i32 new_count = append ? count + 1 : count;
  i32 new_case = append ? -1 : slot;
  if (rewrite_entries(&ed, new_count, new_case, slot, rec, EDIT_REPLACE) != 0) return 0;
  adopt_written_entry(rec, id, slot);
  i32 clues = 0, cands = 0;
  for (u8 b : g_grid) {
    if (b == GB_PLACED) ++clues;
    else if (b & GB_PRESENT) ++cands;
  }
  log_printf(LOG_PLAIN, "Save %d clues, %d cand.\n", clues, cands);
  g_npuzzles = new_count;
  g_case_num = new_case;
  g_diagram_saved = 0;
  return 1;
}

i32 insert_puzzle(i32 position, const char* name) {
  pfile_edit ed;
  if (pedit_begin(&ed, current_puzzle_path(), "Can't open insert file-2\n", LOG_FAULT, "Can't open temp file-4\n") != 0) return 0;
  i32 count = ed.in.header.count;
  if (count > MAX_PUZZLES - 2) {
    log_printf(LOG_RESULT, "File limit: %d puzzles\n", MAX_PUZZLES);
    pedit_abort(&ed);
    return 0;
  }
  if (position < 0 || position > count) position = count;
  u8 rec[RECSIZE];
  u64 id = build_current_entry(rec, name);
  if (rewrite_entries(&ed, count + 1, position, position, rec, EDIT_INSERT) != 0) return 0;
  adopt_written_entry(rec, id, position);
  g_npuzzles = count + 1;
  g_case_num = position;
  return position + 1;
}

i32 delete_puzzle(i32 index) {
  pfile_edit ed;
  if (pedit_begin(&ed, current_puzzle_path(), "Can't delete puzzle-3\n", LOG_FAULT, "Can't open temp file-3\n") != 0) return 0;
  i32 count = ed.in.header.count;
  if (!entry_is_the_listed_one(&ed, index, "Nothing was deleted.")) return 0;
  if (index < 0 || index >= count) {
    pedit_abort(&ed);
    return 0;
  }
  // The current case follows its puzzle; the deleted one hands over to 0.
  i32 c = ed.in.header.current_case;
  i32 new_case = c == index ? 0 : c > index ? c - 1 : c;
  if (rewrite_entries(&ed, count - 1, new_case, index, nullptr, EDIT_REMOVE) != 0) return 0;
  g_npuzzles = count - 1;
  g_case_num = new_case;
  return 1;
}

i32 rename_puzzle(const char* name, const char* path, i32 index) {
  pfile_edit ed;
  u8 rec[RECSIZE];
  if (edit_valid_entry(&ed, path ? path : current_puzzle_path(), index, rec) != 0) return 0;
  put_text(rec + EH_NAME, NAME_SIZE, name);
  return rewrite_one_entry(&ed, index, rec);
}

i32 puzzle_url_io(char* url, const char* path, i32 index, i32 write) {
  u8 rec[RECSIZE];
  const char* target = path ? path : current_puzzle_path();
  if (!write) {
    pfile f;
    if (index < 0) {
      log_msg("Bad index entry\n", LOG_RESULT);
      return 0;
    }
    if (pfile_open(&f, target, "Can't open puzzle file\n", LOG_PROGRESS) != 0) return 0;
    const char* refusal = entry_refusal(&f, index, rec);
    pfile_close(&f);
    if (refusal) {
      log_msg(refusal, LOG_RESULT);
      if (index >= f.header.count && index < listing_count(target))
        refuse_changed_entry(target, index, "Nothing was changed.");
      return 0;
    }
    get_text(url, URL_SIZE, rec + ENTRY_URL);
    return 1;
  }
  pfile_edit ed;
  if (edit_valid_entry(&ed, target, index, rec) != 0) return 0;
  u32 flags = get_u32(rec + EH_FLAGS) & ~ENTRY_HAS_URL;
  put_text(rec + ENTRY_URL, URL_SIZE, url);
  if (url_is_valid(reinterpret_cast<const char*>(rec + ENTRY_URL))) flags |= ENTRY_HAS_URL;
  put_u32(rec + EH_FLAGS, flags);
  return rewrite_one_entry(&ed, index, rec);
}

i32 find_puzzle_by_id(const char* path, u32 id_low, u32 id_high) {
  u64 id = static_cast<u64>(id_low) | static_cast<u64>(id_high) << 32;
  pfile f;
  if (pfile_open(&f, path ? path : current_puzzle_path(), nullptr, LOG_PLAIN) != 0) return -2;
  i32 found = -1;
  for (i32 i = 0; id != 0 && found < 0 && i < f.header.count; ++i) {
    u8 raw[ENTRY_HEADER_SIZE];
    puzzle_entry_header e;
    if (pfile_read_entry_header(&f, i, raw) != 0) break;
    entry_header_decode(raw, &e);
    if (entry_is_valid(e) && (e.flags & ENTRY_HAS_ID) && e.id == id) found = i;
  }
  pfile_close(&f);
  return found;
}

i32 check_puzzle_id(const char* path, i32 index) {
  pfile f;
  if (pfile_open(&f, path ? path : current_puzzle_path(), nullptr, LOG_PLAIN) != 0) return -2;
  i32 result = -1;
  u8 raw[ENTRY_HEADER_SIZE];
  if (index >= 0 && index < f.header.count && pfile_read_entry_header(&f, index, raw) == 0) {
    puzzle_entry_header e;
    entry_header_decode(raw, &e);
    if (entry_is_valid(e) && (e.flags & ENTRY_HAS_ID) && e.id != 0 && e.id == g_puzzle_id) result = index;
  }
  pfile_close(&f);
  return result;
}

i32 set_default_case() {
  const char* path = current_puzzle_path();
  const i32 index = g_case_restore;
  if (index < 0) return 0;
  const int fd = file_is_writable(path) ? file_open_locked(path, 1) : -1;
  if (fd < 0) {
    log_msg("Can't set default case\n", LOG_FAULT);
    return 0;
  }
  // Under the lock the entry must still be the grid's puzzle: another
  // writer may have moved it since it was saved.
  u8 head[FILE_HEADER_SIZE], entry[ENTRY_HEADER_SIZE];
  i32 done = 0;
  if (file_read_at(fd, 0, head, sizeof(head)) == 0 && index < get_i32(head + FH_COUNT) &&
      file_read_at(fd, FILE_HEADER_SIZE + static_cast<i64>(index) * RECSIZE, entry, sizeof(entry)) == 0) {
    puzzle_entry_header e;
    entry_header_decode(entry, &e);
    if (entry_is_valid(e) && e.id == g_puzzle_id) {
      u8 case_word[4];
      put_i32(case_word, index);
      done = file_write_at(fd, FH_CASE, case_word, sizeof(case_word)) == 0 ? 1 : 0;
    }
  }
  file_close(fd);
  if (done) g_case_num = index;
  return done;
}

i32 create_puzzle_file(const char* folder, const char* name) {
  char dir[DIR_TEXT_SIZE];
  char path[DIR_TEXT_SIZE * 2];
  put_text(dir, DIR_TEXT_SIZE, folder);
  path_normalise(dir);
  if (!path_name_is_safe(name) || path_join(path, sizeof(path), dir, name) != 0) {
    log_msg("Can't open new puzzle file\n", LOG_FAULT);
    return 0;
  }
  if (file_exists(path)) {
    log_msg("Puzzle file exists.\n", LOG_FAULT);
    return 0;
  }
  puzzle_file_header h{};
  h.version = PUZZLE_FILE_VERSION;
  u8 raw[FILE_HEADER_SIZE];
  file_header_encode(raw, h);
  if (file_write_whole(path, raw, sizeof(raw)) != 0) {
    log_msg("Can't open new puzzle file\n", LOG_FAULT);
    return 0;
  }
  g_npuzzles = 0;
  return 1;
}

i32 restore_new_puzzle_file(const char* folder) {
  char dir[DIR_TEXT_SIZE];
  char from[DIR_TEXT_SIZE + 16], to[DIR_TEXT_SIZE + 16];
  put_text(dir, DIR_TEXT_SIZE, folder);
  path_normalise(dir);
  if (path_join(from, sizeof(from), dir, "__knew__.su_") != 0 || path_join(to, sizeof(to), dir, "kemran.sud") != 0)
    return 0;
  static u8 buf[TEMPLATE_MAX];
  i64 n = file_read_whole(from, buf, sizeof(buf));
  if (n < 0) return 0;
  return file_write_whole(to, buf, static_cast<size_t>(n)) == 0 ? 1 : 0;
}
