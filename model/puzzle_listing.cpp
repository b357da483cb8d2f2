// What the puzzle lists show: a mark of every entry header of the files
// listed last, so that a command on entry N finds out, inside its locked
// rewrite, whether another writer has put a different puzzle there since.
#include "model/puzzle_format.h"
#include "model/puzzle_io.h"
#include "model/puzzle_ops.h"
#include "platform/window_services.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// The main list and the explorer's second page may show two files.
constexpr int LISTINGS = 2;

struct listing {
  std::string path;
  i32 count = 0;
  u32 age = 0;
  u64 marks[MAX_PUZZLES] = {};
};

std::mutex s_mutex;
listing s_lists[LISTINGS];
u32 s_clock;

// Listings are kept by the file's real path, so that the same file named
// two ways (the main list's folder and name, an explorer page's path, a
// link) is one listing.
std::string canonical(const char* path) {
  char real[PATH_MAX];
  if (!path) return std::string();
  return ::realpath(path, real) ? std::string(real) : std::string(path);
}

listing* find_locked(const std::string& key) {
  for (listing& l : s_lists)
    if (!l.path.empty() && l.path == key) return &l;
  return nullptr;
}

}  // namespace

u64 entry_mark(const u8* raw_header) {
  u64 h = 1469598103934665603ull;
  for (i32 i = 0; i < ENTRY_HEADER_SIZE; ++i) h = (h ^ raw_header[i]) * 1099511628211ull;
  return h | 1;
}

void listing_store(const char* path, const u64* marks, i32 count) {
  if (!path || !*path || count < 0 || count > MAX_PUZZLES) return;
  const std::string key = canonical(path);
  std::lock_guard<std::mutex> lk(s_mutex);
  listing* l = find_locked(key);
  if (!l) {
    l = &s_lists[0];
    for (listing& other : s_lists)
      if (other.age < l->age) l = &other;
    l->path = key;
  }
  l->count = count;
  l->age = ++s_clock;
  std::memcpy(l->marks, marks, sizeof(u64) * static_cast<size_t>(count));
}

void listing_update(const char* path, const u64* marks, i32 count) {
  if (count < 0 || count > MAX_PUZZLES) return;
  const std::string key = canonical(path);
  std::lock_guard<std::mutex> lk(s_mutex);
  listing* l = find_locked(key);
  if (!l) return;
  l->count = count;
  std::memcpy(l->marks, marks, sizeof(u64) * static_cast<size_t>(count));
}

void listing_set_entry(const char* path, i32 index, u64 mark) {
  const std::string key = canonical(path);
  std::lock_guard<std::mutex> lk(s_mutex);
  listing* l = find_locked(key);
  if (l && index >= 0 && index < l->count) l->marks[index] = mark;
}

i32 listing_matches(const char* path, const pfile* f, i32 index) {
  u64 listed = 0;
  {
    const std::string key = canonical(path);
    std::lock_guard<std::mutex> lk(s_mutex);
    const listing* l = find_locked(key);
    if (!l || index < 0 || index >= l->count) return 1;
    listed = l->marks[index];
  }
  u8 raw[ENTRY_HEADER_SIZE];
  if (index >= f->header.count || pfile_read_entry_header(f, index, raw) != 0) return 0;
  return entry_mark(raw) == listed ? 1 : 0;
}

i32 listing_count(const char* path) {
  const std::string key = canonical(path);
  std::lock_guard<std::mutex> lk(s_mutex);
  const listing* l = find_locked(key);
  return l ? l->count : -1;
}

void refuse_changed_entry(const char* path, i32 index, const char* not_done) {
  log_printf(LOG_FAULT, "Puzzle file changed: entry %d is not the puzzle listed\n", index + 1);
  char text[DIR_TEXT_SIZE * 2 + 320];
  std::snprintf(text, sizeof(text),
                "The puzzle file\n%s\nwas changed by another program after its list was read: entry %d is no "
                "longer the puzzle the list showed.\n%s The list now shows the file as it is.",
                path, index + 1, not_done);
  show_notice(text, "Puzzle File Changed");
  // The list is read again (which renews the marks) and shown.
  if (canonical(path) == canonical(current_puzzle_path())) {
    read_puzzle_names();
    fill_puzzle_list(1);
  }
}
