// The byte layouts of puzzle collection files and the reading and rewriting
// helpers of the puzzle file operations.
#include "model/puzzle_format.h"

#include "model/grid.h"
#include "model/le_bytes.h"
#include "model/puzzle_io.h"
#include "platform/paths.h"
#include "platform/ticks.h"
#include "platform/window_services.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <unistd.h>

// Converts puzzle file bytes to structs and back, and carries out the checked reading and the
// replacing of whole files. A reader goes through pfile_open, which hands its descriptor to
// pfile_attach for the header checks, then reads entries by index and closes. A rewrite runs from
// pout_begin through pout_header and the entries to pout_finish or pout_abort; pedit_begin and
// pedit_finish wrap both halves for a file that is read while it is replaced. Write failures stay
// in pfile_out until the finish, so callers need not test each write. The folder words come from
// puzzle_paths_init, which must run before current_puzzle_path or remove_stale_scratch_files.
char g_home_dir[DIR_TEXT_SIZE];
char g_puzzle_dir[DIR_TEXT_SIZE];
char g_library_dir[DIR_TEXT_SIZE];
char g_puzzle_file_name[DIR_TEXT_SIZE] = "kemran.sud";

i32 g_npuzzles;
i32 g_case_num;
i32 g_case_restore = -1;
i32 g_list_sel;
u32 g_file_version = PUZZLE_FILE_VERSION;

const char* g_puzzle_names[MAX_PUZZLES];
u8 g_puzzle_has_url[MAX_PUZZLES];

char g_puzzle_name[NAME_SIZE] = "<no case>";
u64 g_puzzle_id;
u32 g_cur_has_url;
i32 g_feature_mask;

void file_header_encode(u8* out, const puzzle_file_header& h) {
  put_i32(out + FH_COUNT, h.count);
  put_i32(out + FH_CASE, h.current_case);
  put_i32(out + FH_VERSION, h.version);
  // The reserved bytes fill the header from offset 12 to its end, 12 + 116 = 128, so a decoded
  // header encodes back to the same bytes.
  std::memcpy(out + 12, h.reserved, sizeof(h.reserved));
}

void file_header_decode(const u8* in, puzzle_file_header* h) {
  h->count = get_i32(in + FH_COUNT);
  h->current_case = get_i32(in + FH_CASE);
  h->version = get_i32(in + FH_VERSION);
  std::memcpy(h->reserved, in + 12, sizeof(h->reserved));
}

void entry_header_encode(u8* out, const puzzle_entry_header& e) {
  // No field covers bytes 12 to 15 and 24 to 35; clearing first makes them zero. Whatever a file
  // held there is lost when a decoded header is encoded again.
  std::memset(out, 0, ENTRY_HEADER_SIZE);
  put_i32(out + EH_MARKER, e.marker);
  put_u32(out + EH_FLAGS, e.flags);
  put_i32(out + EH_FEATURES, e.features);
  put_u32(out + EH_ID_LOW, static_cast<u32>(e.id));
  // The identity is stored as two 32-bit words, low word first: 0x0000000100000002 puts 2 at
  // offset 16 and 1 at offset 20.
  put_u32(out + EH_ID_HIGH, static_cast<u32>(e.id >> 32));
  put_text(out + EH_NAME, NAME_SIZE, e.name);
}

void entry_header_decode(const u8* in, puzzle_entry_header* e) {
  e->marker = get_i32(in + EH_MARKER);
  e->flags = get_u32(in + EH_FLAGS);
  e->features = get_i32(in + EH_FEATURES);
  // The high word is widened before the shift, because shifting a 32-bit value by 32 is undefined.
  e->id = static_cast<u64>(get_u32(in + EH_ID_LOW)) | static_cast<u64>(get_u32(in + EH_ID_HIGH)) << 32;
  get_text(e->name, NAME_SIZE, in + EH_NAME);
}

u64 new_puzzle_id() {
  static u64 last;
  u64 id = wall_clock_ns();
  // The clock may stand still or be set back, so an identity that is not larger than the last
  // becomes last + 1. With last at 500 and the clock at 480 the result is 501. As last starts at
  // 0, a clock reading of 0 gives 1, which keeps 0 out.
  if (id <= last) id = last + 1;
  last = id;
  return id;
}

i32 url_is_valid(const char* text) {
  if (!text || std::strlen(text) < 5 || !std::strchr(text, '.')) return 0;
  return std::strstr(text, "http://") || std::strstr(text, "https://") ? 1 : 0;
}

void puzzle_paths_init(const char* home) {
  put_text(g_home_dir, DIR_TEXT_SIZE, home);
  // Stripped before the joins below, which build both folders from this word.
  path_strip_trailing(g_home_dir);
  path_join(g_puzzle_dir, DIR_TEXT_SIZE, g_home_dir, "puzzle");
  path_join(g_library_dir, DIR_TEXT_SIZE, g_home_dir, "library");
  std::strcpy(g_puzzle_file_name, "kemran.sud");
}

void remove_stale_scratch_files() {
  // The home folder holds the settings, the backup and the clip file; the
  // puzzle and library folders hold collections.
  static const char* const home_kinds[] = {".dfs", ".set", ".bak", ".cbf", ".sud"};
  for (const char* kind : home_kinds) file_remove_stale_scratch_in(g_home_dir, kind);
  for (const char* dir : {g_puzzle_dir, g_library_dir}) {
    char folder[DIR_TEXT_SIZE];
    put_text(folder, DIR_TEXT_SIZE, dir);
    path_normalise(folder);
    file_remove_stale_scratch_in(folder, ".sud");
  }
}

const char* current_puzzle_path() {
  // The next call on the same thread overwrites this buffer, so a caller that needs the path after
  // the folder or file name changes must copy it first.
  thread_local static char path[DIR_TEXT_SIZE * 2];
  char folder[DIR_TEXT_SIZE];
  // Normalising works on a copy, which leaves g_puzzle_dir as it was set.
  put_text(folder, DIR_TEXT_SIZE, g_puzzle_dir);
  path_normalise(folder);
  path_join(path, sizeof(path), folder, g_puzzle_file_name);
  return path;
}

// --- Reading ------------------------------------------------------------------

namespace {

// The last damaged file shown to the user, so that the listing and the load
// of one start-up do not both show it; any file that opens whole clears it.
std::atomic<u64> s_notified_damage{0};

// Hashes path and reason with a newline between them, so that the same file damaged in another way
// counts as new damage and brings its own notice.
u64 damage_key(const char* path, const char* reason) {
  u64 h = 1469598103934665603ull;
  for (const char* t : {path, "\n", reason})
    for (const char* p = t; *p; ++p) h = (h ^ static_cast<u8>(*p)) * 1099511628211ull;
  // The lowest bit is forced on because 0 in s_notified_damage means that no damage has been
  // shown.
  return h | 1;
}

// A puzzle file that is there but cannot be used: besides the log line the
// user gets a notice that names the file and why, once per damage.
// How notices and log lines name a file: the clip file as such, any other
// as a puzzle file.
struct file_words {
  const char* lower;  // "puzzle file"
  const char* upper;  // "Puzzle file"
  const char* title;  // "Puzzle File"
};

const file_words& words_for(const char* path) {
  static constexpr file_words puzzle = {"puzzle file", "Puzzle file", "Puzzle File"};
  static constexpr file_words clip = {"clip file", "Clip file", "Clip File"};
  // Only the last path component decides, so the clip file is recognised in whatever folder it
  // lies.
  const char* slash = std::strrchr(path, '/');
  return std::strcmp(slash ? slash + 1 : path, CLIP_FILE_NAME) == 0 ? clip : puzzle;
}

// The log line is written on every refusal, the notice only when the key differs from the last one
// shown. Just one key is remembered: damage in file A, then B, then A again gives three notices.
// The text in why is set in the middle of a sentence, so it starts in lower case and has no full
// stop.
void refuse_damaged(const char* path, const char* log_line, const char* why) {
  log_msg(log_line, LOG_FAULT);
  const u64 key = damage_key(path, why);
  if (s_notified_damage.load() == key) return;
  const file_words& w = words_for(path);
  char text[DIR_TEXT_SIZE * 2 + 256], caption[64];
  std::snprintf(text, sizeof(text), "The %s\n%s\ncannot be used: %s.\nThe file was left unchanged.", w.lower, path,
                why);
  std::snprintf(caption, sizeof(caption), "Damaged %s", w.title);
  show_notice(text, caption);
  s_notified_damage.store(key);
}

// Something other than a regular file stands where a puzzle file should be.
void refuse_unusable(const char* path, int code) {
  char line[160], why[160];
  std::snprintf(line, sizeof(line), "%s %s\n", words_for(path).upper, file_error_text(code));
  std::snprintf(why, sizeof(why), "it %s", file_error_text(code));
  refuse_damaged(path, line, why);
}

}  // namespace

i32 pfile_open(pfile* f, const char* path, const char* open_msg, u32 open_style) {
  // Set before anything can fail, so that pfile_close does nothing after a failed open.
  f->fd = -1;
  const int fd = file_open_read(path);
  if (fd < 0) {
    const int code = file_last_error();
    // A missing file is an ordinary case and gets at most a log line; a null or empty open_msg
    // keeps it silent.
    if (code == FILE_ERR_MISSING) {
      if (open_msg && *open_msg) log_msg(open_msg, open_style);
    } else {
      refuse_unusable(path, code);
    }
    return -1;
  }
  return pfile_attach(f, fd, path);
}

i32 pfile_attach(pfile* f, int fd, const char* path) {
  f->fd = fd;
  f->size = file_size(f->fd);
  const char* refusal = nullptr;
  char why[160];
  if (f->size < FILE_HEADER_SIZE || file_read_at(f->fd, 0, f->raw_header, FILE_HEADER_SIZE) != 0) {
    refusal = "Puzzle file header is short\n";
    std::snprintf(why, sizeof(why), "it holds %lld bytes, less than its 128-byte header",
                  static_cast<long long>(f->size < 0 ? 0 : f->size));
  } else {
    file_header_decode(f->raw_header, &f->header);
    // Set before the count is checked, so a file refused for its count or length still changes
    // this word; one with a short header does not.
    g_file_version = static_cast<u32>(f->header.version);
    if (f->header.version != PUZZLE_FILE_VERSION) log_msg("Old or wrong file version.\n", LOG_FAULT);
    i32 n = f->header.count;
    // The last entry may lack its 110 unused bytes, so only the entries before it count in full:
    // two entries need 128 + 2000 + 1890 = 4018 bytes. An empty file needs the header alone, and a
    // negative count must not enter the product.
    i64 needed = FILE_HEADER_SIZE + (n > 0 ? static_cast<i64>(n - 1) * RECSIZE + ENTRY_USED_SIZE : 0);
    if (n > MAX_PUZZLES) refusal = "Too many puzzles in file\n";
    else if (n < 0) refusal = "Bad puzzle count\n";
    else if (f->size < needed) refusal = "Puzzle file is truncated\n";
    // The text is composed even for a good file and is used only when refusal is set.
    if (n < 0 || n > MAX_PUZZLES)
      std::snprintf(why, sizeof(why), "its header counts %d puzzles, and a file holds 0 to %d", n, MAX_PUZZLES);
    else
      std::snprintf(why, sizeof(why), "it holds %lld bytes, too few for the %d puzzles its header counts",
                    static_cast<long long>(f->size), n);
  }
  if (refusal) {
    refuse_damaged(path, refusal, why);
    // Attaching took over the descriptor, so a refusal closes it here and the caller must not
    // close it again.
    pfile_close(f);
    return -1;
  }
  s_notified_damage.store(0);
  return 0;
}

void pfile_close(pfile* f) {
  if (f->fd >= 0) file_close(f->fd);
  f->fd = -1;
}

i32 pfile_read_entry_header(const pfile* f, i32 i, u8* raw) {
  return file_read_at(f->fd, FILE_HEADER_SIZE + static_cast<i64>(i) * RECSIZE, raw, ENTRY_HEADER_SIZE);
}

i32 pfile_read_entry(const pfile* f, i32 i, u8* rec) {
  i64 at = FILE_HEADER_SIZE + static_cast<i64>(i) * RECSIZE;
  i64 avail = f->size - at;
  // In a file of 4018 bytes entry 1 starts at 2128 and has 1890 bytes left, just enough; the other
  // 110 are zeroed in rec. Entry 0 has 3890 left and is read in full. The index is not compared
  // with the header's count, so the caller keeps it in range.
  if (avail < ENTRY_USED_SIZE) return -1;
  size_t n = avail < RECSIZE ? static_cast<size_t>(avail) : static_cast<size_t>(RECSIZE);
  std::memset(rec + n, 0, RECSIZE - n);
  return file_read_at(f->fd, at, rec, n);
}

// --- Rewriting ----------------------------------------------------------------

void report_rewrite_refusal(const char* path, int code, const char* missing_msg, u32 missing_style,
                            const char* other_msg) {
  const file_words& w = words_for(path);
  char text[DIR_TEXT_SIZE * 2 + 256], caption[64];
  switch (code) {
    case FILE_ERR_MISSING: log_msg(missing_msg, missing_style); return;
    case FILE_ERR_FOLDER:
    case FILE_ERR_NOT_REGULAR:
    case FILE_ERR_DANGLING_LINK: refuse_unusable(path, code); return;
    case FILE_ERR_READ_ONLY:
    case FILE_ERR_BUSY:
    case FILE_ERR_DENIED:
      if (code == FILE_ERR_READ_ONLY) {
        log_msg("File is readonly/system\n", LOG_RESULT);
        std::snprintf(caption, sizeof(caption), "Read-only %s", w.title);
      } else {
        std::snprintf(text, sizeof(text), "%s is in use or locked\n", w.upper);
        log_msg(text, LOG_RESULT);
        std::snprintf(caption, sizeof(caption), "%s Not Changed", w.title);
      }
      std::snprintf(text, sizeof(text), "The %s\n%s\n%s: it was not changed.", w.lower, path, file_error_text(code));
      show_notice(text, caption);
      return;
    default:
      // A folder that takes no new file, a full disk: the log alone is not
      // where the user looks, and nothing was saved.
      log_msg(other_msg, LOG_FAULT);
      tell_not_saved(path, code);
      return;
  }
}

void tell_not_saved(const char* path, int code) {
  const file_words& w = words_for(path);
  char text[DIR_TEXT_SIZE * 2 + 256], caption[64];
  std::snprintf(text, sizeof(text), "The %s\n%s\n%s.\nNothing was saved: the file was left as it was.", w.lower,
                path, file_error_text(code));
  std::snprintf(caption, sizeof(caption), "%s Not Saved", w.title);
  show_notice(text, caption);
}

// With no file to read from, a missing target and a failed scratch file share the one message.
i32 pout_begin(pfile_out* out, const char* target, const char* fail_msg) {
  out->failed = 0;
  out->error = FILE_OK;
  out->entries = 0;
  if (file_replace_begin(&out->rep, target) != 0) {
    report_rewrite_refusal(target, file_last_error(), fail_msg, LOG_FAULT, fail_msg);
    return -1;
  }
  return 0;
}

void pout_write(pfile_out* out, const void* data, size_t n) {
  // After the first failure nothing more is written, and error keeps the cause of that failure,
  // not of a later one.
  if (!out->failed && file_write(out->rep.fd, data, n) != 0) {
    out->failed = 1;
    out->error = file_last_error();
  }
}

void pout_header(pfile_out* out, const u8* raw_header, i32 count, i32 current_case) {
  u8 raw[FILE_HEADER_SIZE];
  // Starting from the raw header carries the version and the reserved bytes over unchanged; only
  // the count and the current case are replaced.
  std::memcpy(raw, raw_header, sizeof(raw));
  put_i32(raw + FH_COUNT, count);
  put_i32(raw + FH_CASE, current_case);
  pout_write(out, raw, sizeof(raw));
}

void pout_entry(pfile_out* out, const u8* rec) {
  // Marks are gathered here alone, so an entry written directly through pout_write would be
  // missing from the listing that pedit_finish updates.
  if (out->entries < MAX_PUZZLES) out->marks[out->entries] = entry_mark(rec);
  ++out->entries;
  pout_write(out, rec, RECSIZE);
}

void pout_copy_entry(pfile_out* out, const pfile* f, i32 i) {
  u8 rec[RECSIZE];
  if (out->failed) return;
  if (pfile_read_entry(f, i, rec) != 0) {
    // A failed read spoils the whole rewrite: pout_finish then drops the scratch file rather than
    // replace the target with one that lacks an entry.
    out->failed = 1;
    out->error = FILE_ERR_SYSTEM;
    return;
  }
  pout_entry(out, rec);
}

i32 pout_finish(pfile_out* out) {
  int code = out->error;
  if (out->failed) {
    pout_abort(out);
  } else if (file_replace_commit(&out->rep) == 0) {
    return 0;
  } else {
    code = file_last_error();
  }
  const char* target = out->rep.target[0] ? out->rep.target : "";
  char line[64];
  std::snprintf(line, sizeof(line), "Can't write %s\n", words_for(target).lower);
  log_msg(line, LOG_FAULT);
  tell_not_saved(target, code);
  return -1;
}

void pout_abort(pfile_out* out) { file_replace_abort(&out->rep); }

i32 pedit_begin(pfile_edit* e, const char* path, const char* open_msg, u32 open_style, const char* scratch_msg) {
  // The pointer is kept, not the text, so path must stay valid and unchanged until pedit_finish
  // has updated the listing.
  e->path = path;
  e->in.fd = -1;
  e->out.failed = 0;
  e->out.error = FILE_OK;
  e->out.entries = 0;
  if (file_replace_begin(&e->out.rep, path) != 0) {
    report_rewrite_refusal(path, file_last_error(), open_msg, open_style, scratch_msg);
    return -1;
  }
  // The lock belongs to the rewrite's own descriptor; the reader gets a
  // duplicate, whose closing leaves the lock in place.
  const int fd = e->out.rep.target_fd >= 0 ? ::dup(e->out.rep.target_fd) : -1;
  // An edit needs an existing file to read, so having no target descriptor ends it here with
  // open_msg, after the scratch file is dropped.
  if (fd < 0) {
    file_replace_abort(&e->out.rep);
    log_msg(open_msg, open_style);
    return -1;
  }
  if (pfile_attach(&e->in, fd, path) != 0) {
    file_replace_abort(&e->out.rep);
    return -1;
  }
  return 0;
}

i32 pedit_finish(pfile_edit* e) {
  pfile_close(&e->in);
  if (pout_finish(&e->out) != 0) return -1;
  // Reached only after the replacement succeeded; after a failure the old listing still describes
  // the file, which was left as it was.
  listing_update(e->path, e->out.marks, e->out.entries);
  return 0;
}

void pedit_abort(pfile_edit* e) {
  pfile_close(&e->in);
  pout_abort(&e->out);
}

void build_entry(u8* rec, u32 flags, u64 id, const char* name) {
  puzzle_entry_header e{};
  e.marker = ENTRY_MARKER;
  e.flags = flags;
  e.features = FEATURES_CURRENT;
  e.id = id;
  put_text(e.name, NAME_SIZE, name);
  // Clears the whole record, since the header, grid and block end at byte 1890 and the 110 bytes
  // after them would otherwise hold whatever the caller's buffer held.
  std::memset(rec, 0, RECSIZE);
  entry_header_encode(rec, e);
  std::memcpy(rec + ENTRY_GRID, g_grid, NCANDS);
  block_write(rec + ENTRY_BLOCK);
}
