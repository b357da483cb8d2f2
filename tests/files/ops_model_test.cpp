// Random sequences of save, insert, delete, copy, cut, paste, rename and
// web-address writes, checked after every step against a plain vector model
// of the file.
#include "model/puzzle_clip.h"
#include "model/puzzle_ops.h"
#include "tests/files/file_fixture.h"

#include "model/le_bytes.h"

#include <algorithm>
#include <random>
#include <set>

namespace {

// Applies each random operation to the real file and to a vector of entries, then compares the
// two. A tag identifies the puzzle in an entry, and its name and web-address flag travel with it
// through insert, delete, copy and paste. The cases of the switch predict the result from the
// model, make the call and update the model the same way; check then reads the file back. Paste
// gives its entries identities the model cannot predict, so learn_ids fetches them from the file
// before that check.
struct model_entry {
  int tag;
  std::string name;
  u64 id;
  bool url;
};

// The clip holds copies of entries, not indexes, so a later delete or rename does not alter what a
// paste brings in. A current_case of -1 follows an appending save.
struct file_model {
  std::vector<model_entry> entries;
  std::vector<model_entry> clip;
  i32 current_case = 0;
};

u64 entry_id(const bytes& file, int i) {
  const u8* h = file.data() + FILE_HEADER_SIZE + static_cast<size_t>(i) * RECSIZE;
  // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
  return static_cast<u64>(get_u32(h + EH_ID_LOW)) | static_cast<u64>(get_u32(h + EH_ID_HIGH)) << 32;
}

std::string random_name(std::mt19937& rng) {
  std::string name = "n" + std::to_string(rng() % 1000);
  if (rng() % 4 == 0) name.append(80 + rng() % 60, 'x');  // beyond 91 characters
  return name;
}

class ModelTest : public FileTest {
 protected:
  // Compares the file on disk with the model.
  void check(const file_model& m, const char* step) {
    SCOPED_TRACE(step);
    bytes file = read_bytes(puzzle_path());
    i32 n = static_cast<i32>(m.entries.size());
    // Fatal on a wrong size, because the loop below reads records at fixed offsets.
    ASSERT_EQ(file.size(), static_cast<size_t>(FILE_HEADER_SIZE + n * RECSIZE));
    EXPECT_EQ(get_i32(file.data()), n);
    EXPECT_EQ(get_i32(file.data() + FH_CASE), m.current_case);
    EXPECT_EQ(get_i32(file.data() + FH_VERSION), 1);
    std::set<u64> ids;
    for (i32 i = 0; i < n; ++i) {
      const model_entry& e = m.entries[static_cast<size_t>(i)];
      const u8* h = file.data() + FILE_HEADER_SIZE + static_cast<size_t>(i) * RECSIZE;
      EXPECT_EQ(record_tag(file, i), e.tag) << "entry " << i;
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(h + EH_NAME)), e.name) << "entry " << i;
      EXPECT_EQ((get_u32(h + EH_FLAGS) & ENTRY_HAS_URL) != 0, e.url) << "entry " << i;
      if (e.id) {
        EXPECT_EQ(entry_id(file, i), e.id) << "entry " << i;
      }
      EXPECT_NE(entry_id(file, i), 0u);
      ids.insert(entry_id(file, i));
    }
    EXPECT_EQ(ids.size(), static_cast<size_t>(n)) << "identities are unique";
    EXPECT_EQ(read_puzzle_names(), n);
    for (i32 i = 0; i < n; ++i) EXPECT_EQ(std::string(g_puzzle_names[i]), m.entries[static_cast<size_t>(i)].name);
    EXPECT_EQ(entries("puzzle"), std::vector<std::string>{"kemran.sud"}) << "no scratch file is left";
  }

  // Reads the identities the file gave to entries the model does not know.
  void learn_ids(file_model& m) {
    bytes file = read_bytes(puzzle_path());
    for (size_t i = 0; i < m.entries.size(); ++i)
      if (!m.entries[i].id) m.entries[i].id = entry_id(file, static_cast<int>(i));
  }
};

TEST_F(ModelTest, RandomOperationSequencesAgreeWithAVectorModel) {
  std::mt19937 rng(20241);
  make_file(0);
  file_model m;
  int next_tag = 1;
  for (int step = 0; step < 400; ++step) {
    i32 n = static_cast<i32>(m.entries.size());
    int op = static_cast<int>(rng() % 9);
    if (n > 30 && op < 3) op = 3;  // keep the file small
    // Gives -1 to n + 1, so positions before the first and past the last entry are tried too.
    auto any_index = [&] { return static_cast<i32>(rng() % static_cast<u32>(n + 3)) - 1; };
    std::string what;
    switch (op) {
      case 0:
      case 1: {  // save as a new entry or over an existing one
        // An empty file leads to an append, which also keeps the modulo from dividing by zero.
        i32 index = op == 0 || n == 0 ? -1 : static_cast<i32>(rng() % static_cast<u32>(n));
        std::string name = random_name(rng);
        int tag = next_tag++;
        set_test_puzzle(tag, tag);
        bool url = rng() % 2;
        std::strcpy(g_puzzle_url, url ? "http://example.org/x" : "example");
        ASSERT_EQ(save_puzzle(index, name.c_str()), 1);
        model_entry e{tag, name.substr(0, NAME_MAX_CHARS), g_puzzle_id, url};
        if (index < 0) {
          m.entries.push_back(e);
          m.current_case = -1;
        } else {
          m.entries[static_cast<size_t>(index)] = e;
          m.current_case = index;
        }
        EXPECT_EQ(g_case_num, m.current_case);
        what = "save " + std::to_string(index);
        break;
      }
      case 2: {  // insert
        i32 pos = any_index();
        std::string name = random_name(rng);
        int tag = next_tag++;
        set_test_puzzle(tag, tag);
        std::strcpy(g_puzzle_url, "https://example.org/y");
        // Positions outside 0 to n append: with n = 5, both -1 and 6 give at = 5, and the call
        // returns the one-based place 6.
        i32 at = pos < 0 || pos > n ? n : pos;
        ASSERT_EQ(insert_puzzle(pos, name.c_str()), at + 1);
        m.entries.insert(m.entries.begin() + at, model_entry{tag, name.substr(0, NAME_MAX_CHARS), g_puzzle_id, true});
        m.current_case = at;
        what = "insert " + std::to_string(pos);
        break;
      }
      case 3: {  // delete
        i32 index = any_index();
        bool inside = index >= 0 && index < n;
        ASSERT_EQ(delete_puzzle(index), inside ? 1 : 0);
        if (inside) {
          m.entries.erase(m.entries.begin() + index);
          // With current case 5, deleting entry 3 makes it 4 and deleting 5 itself makes it 0; a
          // current case of -1 stays.
          if (m.current_case == index) m.current_case = 0;
          else if (m.current_case > index) --m.current_case;
        }
        what = "delete " + std::to_string(index);
        break;
      }
      case 4:
      case 5: {  // copy, or cut (copy, then delete the list)
        if (n == 0) continue;
        std::vector<u16> list;
        for (u32 k = 0, len = 1 + rng() % 4; k < len; ++k) list.push_back(static_cast<u16>(rng() % static_cast<u32>(n)));
        ASSERT_EQ(copy_puzzles_to_clip(list.data(), static_cast<i32>(list.size())), 1);
        // The list may be unsorted and may repeat an index; {7, 2, 7} puts entries 2 and 7 on the
        // clip, in that order.
        std::set<u16> chosen(list.begin(), list.end());
        m.clip.clear();
        for (u16 i : chosen) m.clip.push_back(m.entries[i]);
        what = "copy";
        if (op == 5) {
          i32 follow = static_cast<i32>(rng() % static_cast<u32>(n));
          // A followed entry that is itself deleted gives -1; otherwise its index drops by the
          // number of deleted entries before it: deleting 1 and 4 moves 6 to 4. The loop compares
          // with the original index, not the falling one.
          i32 want_follow = chosen.count(static_cast<u16>(follow)) ? -1 : follow;
          for (u16 i : chosen)
            if (want_follow >= 0 && i < follow) --want_follow;
          ASSERT_EQ(delete_puzzle_list(list.data(), static_cast<i32>(list.size()), follow), want_follow);
          i32 first = *chosen.begin();
          // Erased from the highest index down, so the lower ones still point at the right
          // entries.
          for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) m.entries.erase(m.entries.begin() + *it);
          i32 left = static_cast<i32>(m.entries.size());
          // The current case becomes the first deleted position, or the last entry if nothing is
          // left there: cutting 4 and 5 out of six entries gives 3.
          m.current_case = left == 0 ? 0 : first >= left ? left - 1 : first;
          what = "cut";
        }
        break;
      }
      case 6: {  // paste
        if (m.clip.empty()) continue;
        i32 pos = any_index();
        i32 added = static_cast<i32>(m.clip.size());
        // Unlike insert, paste refuses a negative position and changes nothing.
        ASSERT_EQ(paste_puzzles(pos), pos < 0 ? 0 : added);
        if (pos >= 0) {
          i32 at = std::min(pos, n);
          std::vector<model_entry> pasted = m.clip;
          for (model_entry& e : pasted) e.id = 0;  // each pasted entry gets a new identity
          m.entries.insert(m.entries.begin() + at, pasted.begin(), pasted.end());
          m.current_case = at;
          learn_ids(m);
        }
        what = "paste " + std::to_string(pos);
        break;
      }
      case 7: {  // rename; the caller's text is not cut
        if (n == 0) continue;
        i32 index = static_cast<i32>(rng() % static_cast<u32>(n));
        std::string name = random_name(rng);
        std::string copy = name;
        ASSERT_EQ(rename_puzzle(name.c_str(), nullptr, index), 1);
        EXPECT_EQ(name, copy);
        m.entries[static_cast<size_t>(index)].name = name.substr(0, NAME_MAX_CHARS);
        what = "rename";
        break;
      }
      default: {  // web address
        if (n == 0) continue;
        i32 index = static_cast<i32>(rng() % static_cast<u32>(n));
        char url[URL_SIZE] = {};
        bool valid = rng() % 2;
        std::strcpy(url, valid ? "http://sudoku.example/a" : "not an address");
        ASSERT_EQ(puzzle_url_io(url, nullptr, index, 1), 1);
        char back[URL_SIZE];
        // The last argument 1 writes and 0 reads. Text that is not an address is still stored;
        // only the flag is off.
        ASSERT_EQ(puzzle_url_io(back, nullptr, index, 0), 1);
        EXPECT_STREQ(back, url);
        m.entries[static_cast<size_t>(index)].url = valid;
        what = "url";
        break;
      }
    }
    check(m, (std::to_string(step) + " " + what).c_str());
    // A fatal failure inside check leaves only that method, so the run has to be stopped here;
    // after a mismatch, file and model would drift further apart.
    if (HasFailure()) return;
  }
}

}  // namespace
