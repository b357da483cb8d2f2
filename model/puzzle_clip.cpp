// Copy, cut and paste of runs of entries through the clip file
// "__temp__.cbf" in the home directory.
#include "model/puzzle_clip.h"

#include "model/le_bytes.h"
#include "model/puzzle_format.h"
#include "model/puzzle_io.h"
#include "platform/paths.h"
#include "platform/window_services.h"

#include <cstring>

namespace {

const char* clip_path() {
  thread_local static char path[DIR_TEXT_SIZE + 16];
  path_join(path, sizeof(path), g_home_dir, CLIP_FILE_NAME);
  return path;
}

// Marks the listed entries; returns how many distinct entries were listed,
// or -1 when an index is not below count.
i32 mark_listed(u8* marks, const u16* indices, i32 n, i32 count) {
  std::memset(marks, 0, MAX_PUZZLES);
  i32 distinct = 0;
  for (i32 k = 0; k < n; ++k) {
    if (indices[k] >= count) return -1;
    if (!marks[indices[k]]) ++distinct;
    marks[indices[k]] = 1;
  }
  return distinct;
}

}  // namespace

i32 copy_puzzles_to_clip(const u16* indices, i32 n) {
  if (n < 1) return 0;
  pfile f;
  if (pfile_open(&f, current_puzzle_path(), "Can't open puzzle file4\n", LOG_FAULT) != 0) return 0;
  u8 marks[MAX_PUZZLES];
  i32 copied = mark_listed(marks, indices, n, f.header.count);
  pfile_out out;
  if (copied < 0) log_msg("Cut beyond end of file4\n", LOG_FAULT);
  if (copied < 0 || pout_begin(&out, clip_path(), "Can't open copy file4\n") != 0) {
    pfile_close(&f);
    return 0;
  }
  pout_header(&out, f.raw_header, copied, 0);
  for (i32 i = 0; i < f.header.count; ++i)
    if (marks[i]) pout_copy_entry(&out, &f, i);
  pfile_close(&f);
  return pout_finish(&out) == 0 ? 1 : 0;
}

i32 delete_puzzle_list(const u16* indices, i32 n, i32 follow) {
  if (n < 1) return -2;
  pfile_edit ed;
  if (pedit_begin(&ed, current_puzzle_path(), "Can't delete puzzle file\n", LOG_FAULT, "Can't open temp file-3\n") != 0)
    return -2;
  i32 count = ed.in.header.count;
  // Every entry to go must still be the one the list shows.
  for (i32 k = 0; k < n; ++k) {
    if (listing_matches(ed.path, &ed.in, indices[k])) continue;
    pedit_abort(&ed);
    refuse_changed_entry(current_puzzle_path(), indices[k], "Nothing was deleted.");
    return -2;
  }
  u8 marks[MAX_PUZZLES];
  i32 removed = mark_listed(marks, indices, n, count);
  if (removed < 0) {
    log_msg("Cut beyond end of file\n", LOG_FAULT);
    pedit_abort(&ed);
    return -2;
  }
  i32 new_count = count - removed;
  i32 first = 0;
  while (first < count && !marks[first]) ++first;
  i32 new_case = new_count == 0 || removed == 0 ? 0 : first >= new_count ? new_count - 1 : first;
  i32 followed = -1;
  pout_header(&ed.out, ed.in.raw_header, new_count, new_case);
  for (i32 i = 0, kept = 0; i < count; ++i) {
    if (marks[i]) continue;
    if (i == follow) followed = kept;
    pout_copy_entry(&ed.out, &ed.in, i);
    ++kept;
  }
  if (pedit_finish(&ed) != 0) return -2;
  g_npuzzles = new_count;
  g_case_num = new_case;
  return followed;
}

i32 paste_puzzles(i32 position) {
  if (position < 0) return 0;
  pfile_edit ed;
  if (pedit_begin(&ed, current_puzzle_path(), "Can't open puzzle file5\n", LOG_FAULT, "Can't open out file5\n") != 0)
    return 0;
  pfile clip;
  if (pfile_open(&clip, clip_path(), "Can't open copy file5\n", LOG_FAULT) != 0) {
    pedit_abort(&ed);
    return 0;
  }
  i32 count = ed.in.header.count, added = clip.header.count;
  if (position > count) position = count;
  if (count + added >= MAX_PUZZLES || added == 0) {
    if (added > 0) log_printf(LOG_RESULT, "File limit: %d puzzles\n", MAX_PUZZLES);
    pedit_abort(&ed);
    pfile_close(&clip);
    return 0;
  }
  i32 new_count = count + added;
  i32 new_case = position >= new_count ? new_count - 1 : position;
  pout_header(&ed.out, ed.in.raw_header, new_count, new_case);
  for (i32 i = 0; i < position; ++i) pout_copy_entry(&ed.out, &ed.in, i);
  // Entries already in the file keep their identities, so the original and
  // the last puzzle are found again; each pasted entry gets a new one, so a
  // copy pasted into its own file never shares an identity.
  for (i32 i = 0; i < added; ++i) {
    u8 rec[RECSIZE];
    if (pfile_read_entry(&clip, i, rec) != 0) {
      ed.out.failed = 1;
      break;
    }
    if (get_i32(rec + EH_MARKER) == ENTRY_MARKER) {
      u64 id = new_puzzle_id();
      put_u32(rec + EH_FLAGS, get_u32(rec + EH_FLAGS) | ENTRY_HAS_ID);
      put_u32(rec + EH_ID_LOW, static_cast<u32>(id));
      put_u32(rec + EH_ID_HIGH, static_cast<u32>(id >> 32));
    }
    pout_entry(&ed.out, rec);
  }
  for (i32 i = position; i < count; ++i) pout_copy_entry(&ed.out, &ed.in, i);
  pfile_close(&clip);
  if (pedit_finish(&ed) != 0) return 0;
  g_npuzzles = new_count;
  g_case_num = new_case;
  return added;
}

void remove_clip_file() { file_remove(clip_path()); }
