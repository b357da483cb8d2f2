// kemra-cli import and export, run as a user types them: lists into new and
// existing collection files, the entry limit, bad lines, files that are no
// collection, imports and the program's own save into one file at once, and
// the export that imports back to the same text.
#include "cli/collection.h"

#include "tests/cli/cli_run.h"
#include "model/grid.h"
#include "model/le_bytes.h"
#include "model/paste_puzzle.h"
#include "model/puzzle_file.h"
#include "model/puzzle_format.h"
#include "model/puzzle_ops.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "platform/window_services.h"
#include "platform/words.h"
#include "tests/corpus_reader/corpus.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bytes = std::vector<u8>;

// Only a command that hangs (a refused file opened in a blocking way) runs
// into this; it is then killed and the test fails.
constexpr int CEILING_MS = 120000;

const fs::path CORPUS_DIR = KEMRA_CORPUS_DIR;

bytes read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_bytes(const fs::path& path, const bytes& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

std::string read_text(const fs::path& path) {
  const bytes b = read_bytes(path);
  return std::string(b.begin(), b.end());
}

void write_text(const fs::path& path, const std::string& text) { write_bytes(path, bytes(text.begin(), text.end())); }

// Waits for a child's exit; -1 when it outlived the ceiling (then killed),
// 128 + n when signal n ended it.
int wait_exit(pid_t pid) {
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (pidfd >= 0) {
    pollfd p{pidfd, POLLIN, 0};
    const int ready = ::poll(&p, 1, CEILING_MS);
    ::close(pidfd);
    if (ready <= 0) ::kill(pid, SIGKILL);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGKILL && pidfd >= 0 ? -1 : 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

struct run_result {
  int status = -1;
  std::string out, err;
};

// A started kemra-cli: its output goes to files of the test's folder.
struct started {
  pid_t pid = -1;
  fs::path out, err;
  run_result wait() {
    run_result r;
    r.status = wait_exit(pid);
    r.out = read_text(out);
    r.err = read_text(err);
    return r;
  }
};

class CliCollectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kemra-cli-test-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    // Read-only files and folders of a test go with the rest.
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(dir_, ec))
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  // Starts kemra-cli in the test's folder with args, standard input from
  // the file stdin_file (or nothing); with feed set, from a pipe whose
  // writing end *feed receives.
  started start(const std::vector<std::string>& args, const std::string& stdin_file = "", int* feed = nullptr) {
    started s;
    const int n = ++runs_;
    s.out = dir_ / ("out" + std::to_string(n) + ".txt");
    s.err = dir_ / ("err" + std::to_string(n) + ".txt");
    std::vector<std::string> all{cli_path()};
    all.insert(all.end(), args.begin(), args.end());
    int pipe_fds[2] = {-1, -1};
    if (feed && ::pipe2(pipe_fds, O_CLOEXEC) != 0) return s;
    s.pid = ::fork();
    if (s.pid == 0) {
      if (::chdir(dir_.c_str()) != 0) ::_exit(120);
      const int in = feed ? pipe_fds[0] : ::open(stdin_file.empty() ? "/dev/null" : stdin_file.c_str(), O_RDONLY);
      const int out = ::open(s.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = ::open(s.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (in < 0 || out < 0 || err < 0) ::_exit(121);
      ::dup2(in, 0);
      ::dup2(out, 1);
      ::dup2(err, 2);
      std::vector<char*> argv;
      for (std::string& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(122);
    }
    if (feed) {
      ::close(pipe_fds[0]);
      *feed = pipe_fds[1];
    }
    return s;
  }
  run_result run(const std::vector<std::string>& args, const std::string& stdin_file = "") {
    return start(args, stdin_file).wait();
  }
  // Imports the list text (written to a file of that name) into the file.
  run_result import_text(const std::string& list_name, const std::string& text, const std::string& into) {
    write_text(dir_ / list_name, text);
    return run({"import", list_name, "--into", into});
  }
  std::string exported(const std::string& file) {
    const run_result r = run({"export", file});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return r.out;
  }
  // The names in the folder that are not the test's own output files.
  std::set<std::string> folder_names() {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) {
      const std::string n = e.path().filename().string();
      if (n.rfind("out", 0) != 0 && n.rfind("err", 0) != 0) out.insert(n);
    }
    return out;
  }

  fs::path dir_;
  int runs_ = 0;
};

std::vector<corpus_puzzle> corpus(const char* name) {
  std::vector<corpus_puzzle> list = read_corpus(name);
  EXPECT_FALSE(list.empty()) << name;
  return list;
}

// A list of puzzles with comments, one a line.
std::string list_of(const std::vector<corpus_puzzle>& puzzles, const std::string& tag, size_t n) {
  std::string text;
  for (size_t i = 0; i < n && i < puzzles.size(); ++i)
    text += puzzles[i].givens + "  " + tag + std::to_string(i + 1) + "\n";
  return text;
}

i32 header_count(const bytes& file) { return get_i32(file.data() + FH_COUNT); }
const u8* record(const bytes& file, i32 i) { return file.data() + FILE_HEADER_SIZE + static_cast<size_t>(i) * RECSIZE; }

// The grid a puzzle pasted into the program holds: each given placed, and
// in every other cell the digits that no given of its row, column or box
// holds.
bytes pasted_grid(const std::string& givens) {
  bytes grid(NCANDS, 0);
  for (int cell = 0; cell < NCELLS; ++cell) {
    const int r = cell / 9, c = cell % 9;
    for (int d = 0; d < 9; ++d) {
      const char digit = static_cast<char>('1' + d);
      if (givens[static_cast<size_t>(cell)] != '.') {
        grid[static_cast<size_t>(cell * 9 + d)] = givens[static_cast<size_t>(cell)] == digit ? GB_PLACED : 0;
        continue;
      }
      bool seen = false;
      for (int o = 0; o < NCELLS && !seen; ++o) {
        const int ro = o / 9, co = o % 9;
        const bool peer = ro == r || co == c || (ro / 3 == r / 3 && co / 3 == c / 3);
        seen = peer && givens[static_cast<size_t>(o)] == digit;
      }
      grid[static_cast<size_t>(cell * 9 + d)] = seen ? 0 : GB_PRESENT;
    }
  }
  return grid;
}

// The givens the settings block of a record keeps, '.' for none.
std::string block_givens(const u8* rec) {
  std::string out(81, '.');
  for (int r = 0; r < 9; ++r) {
    u32 v = get_u32(rec + ENTRY_BLOCK + (r < 8 ? BLK_ORIG_ROWS + 4 * static_cast<u32>(r) : BLK_ORIG_ROW9));
    for (int c = 0; c < 9; ++c, v /= 10)
      if (v % 10) out[static_cast<size_t>(r * 9 + c)] = static_cast<char>('0' + v % 10);
  }
  return out;
}

std::string name_of(const u8* rec) {
  puzzle_entry_header h;
  entry_header_decode(rec, &h);
  return h.name;
}

// Sets the name field of entry i, bytes as given.
void set_raw_name(bytes* file, i32 i, const std::string& name) {
  u8* field = file->data() + FILE_HEADER_SIZE + static_cast<size_t>(i) * RECSIZE + EH_NAME;
  std::memset(field, 0, NAME_SIZE);
  std::memcpy(field, name.data(), std::min<size_t>(name.size(), NAME_MAX_CHARS));
}

}  // namespace

// top95 lines are "puzzle solution": each becomes an entry named by its
// solution, holding what a paste of the puzzle holds, and the export gives
// the list back with a tab in place of the blank.
TEST_F(CliCollectionTest, ACorpusListImportsIntoANewFileAndExportsBack) {
  const std::vector<corpus_puzzle> top95 = corpus("top95.txt");
  const std::string list = (CORPUS_DIR / "top95.txt").string();
  ASSERT_TRUE(fs::exists(list)) << list;

  const run_result r = run({"import", list, "--into", "top.sud"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "kemra-cli: 95 puzzles imported into top.sud (now 95 entries)\n");

  const bytes file = read_bytes(dir_ / "top.sud");
  ASSERT_EQ(file.size(), static_cast<size_t>(FILE_HEADER_SIZE + 95 * RECSIZE));
  EXPECT_EQ(header_count(file), 95);
  EXPECT_EQ(get_i32(file.data() + FH_CASE), 0);  // a new file opens at its first entry
  EXPECT_EQ(get_i32(file.data() + FH_VERSION), PUZZLE_FILE_VERSION);
  std::set<u64> ids;
  for (i32 i = 0; i < 95; ++i) {
    SCOPED_TRACE(i);
    const u8* rec = record(file, i);
    puzzle_entry_header h;
    entry_header_decode(rec, &h);
    EXPECT_EQ(h.marker, ENTRY_MARKER);
    EXPECT_EQ(h.flags, static_cast<u32>(ENTRY_HAS_ID));
    EXPECT_EQ(h.features, FEATURES_CURRENT);
    EXPECT_NE(h.id, 0u);
    ids.insert(h.id);
    EXPECT_EQ(std::string(h.name), top95[static_cast<size_t>(i)].solution);
    const std::string& givens = top95[static_cast<size_t>(i)].givens;
    EXPECT_TRUE(bytes(rec + ENTRY_GRID, rec + ENTRY_GRID + NCANDS) == pasted_grid(givens));
    EXPECT_EQ(block_givens(rec), givens);
  }
  EXPECT_EQ(ids.size(), 95u) << "every entry has an identity of its own";

  std::string expected;
  for (const corpus_puzzle& p : top95) expected += p.givens + "\t" + p.solution + "\n";
  EXPECT_EQ(exported("top.sud"), expected);
}

// The entry of an import is byte for byte the one the program's paste and
// "Save as New Puzzle" write for the same puzzle and name (its identity
// aside, which is new for every entry).
TEST_F(CliCollectionTest, AnImportedEntryIsWhatPasteAndSaveAsNewWrite) {
  const std::vector<corpus_puzzle> puzzles = {corpus("top95.txt").at(0), corpus("sudoku17-sample.txt").at(3),
                                              corpus("qqwing-simple.txt").at(0)};
  ASSERT_EQ(import_text("three.txt", list_of(puzzles, "pasted ", 3), "imported.sud").status, 0);

  // The program's own road, in a process of its own so that the words it
  // changes go with it: a fresh start's settings, the paste, the save.
  ASSERT_EQ(run({"import", "--into", "saved.sud"}).status, 0);  // an empty file, as "New File" makes
  const pid_t pid = ::fork();
  if (pid == 0) {
    window_services quiet{};
    quiet.log_msg = [](const char*, u32) {};
    install_window_services(&quiet);
    settings_defaults();
    std::snprintf(g_puzzle_dir, DIR_TEXT_SIZE, "%s", dir_.c_str());
    std::snprintf(g_puzzle_file_name, DIR_TEXT_SIZE, "saved.sud");
    for (size_t i = 0; i < puzzles.size(); ++i) {
      puzzle_settings_defaults();
      std::snprintf(g_paste_text, PASTE_TEXT_SIZE, "%s", puzzles[i].givens.c_str());
      if (paste_puzzle_text() != 1) ::_exit(1);
      if (save_puzzle(-1, ("pasted " + std::to_string(i + 1)).c_str()) != 1) ::_exit(2);
    }
    ::_exit(0);
  }
  ASSERT_EQ(wait_exit(pid), 0);

  const bytes imported = read_bytes(dir_ / "imported.sud"), saved = read_bytes(dir_ / "saved.sud");
  ASSERT_EQ(header_count(imported), 3);
  ASSERT_EQ(header_count(saved), 3);
  // The headers agree but for the case the file opens at, which an import
  // leaves where it was.
  bytes head_a(imported.begin(), imported.begin() + FILE_HEADER_SIZE), head_b(saved.begin(), saved.begin() + FILE_HEADER_SIZE);
  EXPECT_EQ(get_i32(head_a.data() + FH_CASE), 0);
  for (bytes* h : {&head_a, &head_b}) put_i32(h->data() + FH_CASE, 0);
  EXPECT_TRUE(head_a == head_b);
  for (i32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    bytes a(record(imported, i), record(imported, i) + ENTRY_USED_SIZE);
    bytes b(record(saved, i), record(saved, i) + ENTRY_USED_SIZE);
    for (bytes* r : {&a, &b}) std::fill(r->begin() + EH_ID_LOW, r->begin() + EH_ID_HIGH + 4, 0);
    for (size_t k = 0; k < a.size(); ++k) EXPECT_EQ(a[k], b[k]) << "record byte " << k;
  }
}

// Names as the comments of the lines give them, and as an export then
// shows them.
TEST_F(CliCollectionTest, CommentsNameTheEntries) {
  const std::string p = corpus("top95.txt").at(1).givens;
  const std::string e_acute = "\xc3\xa9";
  const struct {
    std::string comment;  // after the puzzle and a blank
    std::string name;     // the name shown by the export
  } rows[] = {
      {"", ""},
      {"   spaced   out   ", "spaced   out"},
      {"tab\tinside\t", "tab\tinside"},
      {std::string(100, 'n'), std::string(NAME_MAX_CHARS, 'n')},
      // A cut that would split a character keeps the whole character out.
      {std::string(NAME_MAX_CHARS - 1, 'a') + e_acute + "zz", std::string(NAME_MAX_CHARS - 1, 'a')},
      {std::string(NAME_MAX_CHARS - 2, 'a') + e_acute + "zz", std::string(NAME_MAX_CHARS - 2, 'a') + e_acute},
      // A blank that the cut leaves at the end goes too.
      {std::string(NAME_MAX_CHARS - 1, 'b') + " c", std::string(NAME_MAX_CHARS - 1, 'b')},
      {"bell\x07" "and\x7f" "del", "bell?and?del"},
      {"caf" + e_acute + " \xff bytes", "caf" + e_acute + " \xff bytes"},
  };
  std::string list, expected;
  for (const auto& row : rows) {
    list += p + (row.comment.empty() ? "" : " " + row.comment) + "\n";
    expected += p + (row.name.empty() ? "" : "\t" + row.name) + "\n";
  }
  const run_result r = import_text("names.txt", list, "names.sud");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(exported("names.sud"), expected);
}

// An export imported into a new file exports to the same bytes, whatever
// the names hold: blanks at either end, tabs, control characters, bytes
// that are no UTF-8, nothing at all.
TEST_F(CliCollectionTest, AnExportImportsBackToTheSameText) {
  const std::vector<std::string> names = {
      "plain",
      "  blanks around  ",
      "\ttab first, tab\tinside, tab last\t",
      "line\nbreak\rand return",
      "\v\f",
      "   ",
      "",
      "caf\xc3\xa9 and \xff\xfe stray bytes",
      std::string(NAME_MAX_CHARS - 2, 'x') + "\xc3\xa9",
      "ends in a control\x01",
  };
  const std::vector<corpus_puzzle> puzzles = corpus("qqwing-expert.txt");
  ASSERT_EQ(import_text("list.txt", list_of(puzzles, "entry ", names.size()), "first.sud").status, 0);
  bytes file = read_bytes(dir_ / "first.sud");
  for (size_t i = 0; i < names.size(); ++i) set_raw_name(&file, static_cast<i32>(i), names[i]);
  write_bytes(dir_ / "first.sud", file);

  const std::string text = exported("first.sud");
  ASSERT_EQ(lines_of(text).size(), names.size());
  write_text(dir_ / "exported.txt", text);
  const run_result r = run({"import", "exported.txt", "--into", "second.sud"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(exported("second.sud"), text);
  // The same text again through standard input.
  const run_result piped = run({"import", "-", "--into", "third.sud"}, (dir_ / "exported.txt").string());
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(exported("third.sud"), text);

  // JSON Lines carry the names as stored; bytes that are no UTF-8 become
  // U+FFFD instead of ending the export.
  const run_result json = run({"export", "--json", "first.sud"});
  ASSERT_EQ(json.status, 0) << json.err;
  const std::vector<std::string> lines = lines_of(json.out);
  ASSERT_EQ(lines.size(), names.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    const nlohmann::json j = nlohmann::json::parse(lines[i]);
    EXPECT_EQ(j.at("entry").get<int>(), static_cast<int>(i) + 1);
    EXPECT_EQ(j.at("puzzle").get<std::string>(), puzzles[i].givens);
    if (i != 7) {
      EXPECT_EQ(j.at("name").get<std::string>(), names[i]);
    }
  }
  EXPECT_EQ(nlohmann::json::parse(lines[7]).at("name").get<std::string>(),
            "caf\xc3\xa9 and \xef\xbf\xbd\xef\xbf\xbd stray bytes");
}

TEST_F(CliCollectionTest, AnInvalidEntryIsNamedAndSkippedByTheExport) {
  const std::vector<corpus_puzzle> puzzles = corpus("qqwing-easy.txt");
  ASSERT_EQ(import_text("list.txt", list_of(puzzles, "e", 3), "three.sud").status, 0);
  bytes file = read_bytes(dir_ / "three.sud");
  put_i32(file.data() + FILE_HEADER_SIZE + RECSIZE + EH_MARKER, 12345);
  write_bytes(dir_ / "three.sud", file);
  for (const bool json : {false, true}) {
    const run_result r = run(json ? std::vector<std::string>{"export", "--json", "three.sud"}
                                  : std::vector<std::string>{"export", "three.sud"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "kemra-cli: three.sud: entry 2 is not a puzzle (its marker is 12345, not 99998): skipped\n");
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].find("e1") != std::string::npos && lines[1].find("e3") != std::string::npos) << r.out;
  }
}

// A file near its limit takes what fits; the rest is counted out, and a
// file that is full stays byte for byte as it was.
TEST_F(CliCollectionTest, AFullFileTakesWhatFitsAndCountsTheRest) {
  const std::vector<corpus_puzzle> puzzles = corpus("qqwing-intermediate.txt");
  ASSERT_EQ(import_text("one.txt", list_of(puzzles, "filler", 1), "one.sud").status, 0);
  const bytes one = read_bytes(dir_ / "one.sud");
  const struct {
    i32 had, listed, stored;
  } rows[] = {{1995, 10, 5}, {MAX_PUZZLES, 3, 0}, {1999, 1, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.had);
    // Filled by copying one entry: a file of this size is too slow to save entry by entry.
    bytes big(one.begin(), one.begin() + FILE_HEADER_SIZE);
    put_i32(big.data() + FH_COUNT, row.had);
    put_i32(big.data() + FH_CASE, 7);  // the entry the user was on
    for (i32 i = 0; i < row.had; ++i) big.insert(big.end(), record(one, 0), record(one, 0) + RECSIZE);
    write_bytes(dir_ / "big.sud", big);

    const run_result r = import_text("ten.txt", list_of(puzzles, "new ", static_cast<size_t>(row.listed)), "big.sud");
    const i32 left = row.listed - row.stored;
    std::string err;
    if (left > 0)
      err = "kemra-cli: big.sud is full at 2000 puzzles: " + std::to_string(left) +
            (left == 1 ? " puzzle was" : " puzzles were") + " left out\n";
    err += "kemra-cli: " + std::to_string(row.stored) + (row.stored == 1 ? " puzzle" : " puzzles") +
           " imported into big.sud (now " + std::to_string(row.had + row.stored) + " entries)\n";
    EXPECT_EQ(r.err, err);
    EXPECT_EQ(r.status, left > 0 ? 1 : 0);
    const bytes after = read_bytes(dir_ / "big.sud");
    ASSERT_EQ(header_count(after), row.had + row.stored);
    EXPECT_EQ(get_i32(after.data() + FH_CASE), 7) << "the file no longer opens where the user was";
    EXPECT_TRUE(std::equal(big.begin() + FILE_HEADER_SIZE, big.end(), after.begin() + FILE_HEADER_SIZE))
        << "an entry that was there changed";
    for (i32 k = 0; k < row.stored; ++k) EXPECT_EQ(name_of(record(after, row.had + k)), "new " + std::to_string(k + 1));
    if (row.stored == 0) {
      EXPECT_TRUE(after == big);
    }
  }
}

// Each bad line gets one message naming the list as the user named it and
// the line; the other lines are imported.
TEST_F(CliCollectionTest, EachBadLineIsToldOnceAndTheRestImported) {
  const std::vector<corpus_puzzle> puzzles = corpus("top95.txt");
  const std::string good = puzzles.at(2).givens;
  std::string clash = good, bad_char = good;
  clash[1] = good[0] != '.' ? good[0] : '1';
  clash[0] = clash[1];
  bad_char[40] = 'x';
  // Row 1 holds 1 to 8, so its last cell needs the 9 that column 9 already has.
  const std::string no_solution = "12345678." "........9" + std::string(63, '.');
  // Two cells of givens only: very many solutions, and kept (users study such grids).
  const std::string many = "1" + std::string(79, '.') + "2";
  const struct {
    std::string line;
    std::string reason;  // empty: imported
  } rows[] = {
      {good + " first", ""},
      {good.substr(0, 80), "wrong length: 80 characters, a puzzle has 81"},
      {"", ""},
      {bad_char, "not a digit or '.': 'x' at column 41"},
      {"# a comment line", ""},
      {clash, "givens clash: "},
      {no_solution, "no solution"},
      {many + " many", ""},
      {good + good.substr(0, 3), "wrong length: 84 characters, a puzzle has 81"},
  };
  std::string list;
  for (const auto& row : rows) list += row.line + "\n";
  write_text(dir_ / "mixed.txt", list);
  for (const bool piped : {false, true}) {
    SCOPED_TRACE(piped);
    const std::string into = piped ? "piped.sud" : "mixed.sud";
    const run_result r = piped ? run({"import", "--into", into}, (dir_ / "mixed.txt").string())
                               : run({"import", "mixed.txt", "--into", into});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    const std::vector<std::string> err = lines_of(r.err);
    std::vector<std::string> expected;
    for (size_t i = 0; i < std::size(rows); ++i)
      if (!rows[i].reason.empty())
        expected.push_back("kemra-cli: " + std::string(piped ? "-" : "mixed.txt") + ":" + std::to_string(i + 1) +
                           ": " + rows[i].reason);
    ASSERT_EQ(err.size(), expected.size() + 1) << r.err;
    for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(err[k].rfind(expected[k], 0), 0u) << err[k];
    EXPECT_EQ(err.back(), "kemra-cli: 2 puzzles imported into " + into + " (now 2 entries)");
    EXPECT_EQ(exported(into), good + "\tfirst\n" + many + "\tmany\n");
  }
}

// A read-only collection, a folder, a FIFO and a damaged file in the
// target's place are refused at once, named with the reason, and left as
// they were; the export refuses the ones it cannot read.
TEST_F(CliCollectionTest, FilesThatAreNoWritableCollectionAreRefusedUntouched) {
  const std::vector<corpus_puzzle> puzzles = corpus("top95.txt");
  write_text(dir_ / "list.txt", list_of(puzzles, "p", 5));
  ASSERT_EQ(run({"import", "list.txt", "--into", "good.sud"}).status, 0);
  const bytes good = read_bytes(dir_ / "good.sud");
  const struct {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* why;
    int export_status;
  } rows[] = {
      {"readonly.sud",
       [&](const fs::path& p) {
         write_bytes(p, good);
         ::chmod(p.c_str(), 0444);
       },
       "is read-only", 0},
      {"folder.sud", [](const fs::path& p) { fs::create_directory(p); }, "is a folder, not a file", 1},
      {"fifo.sud", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }, "is not a regular file", 1},
      {"short.sud", [&](const fs::path& p) { write_bytes(p, bytes(good.begin(), good.begin() + 100)); },
       "is not a puzzle collection file", 1},
      {"truncated.sud", [&](const fs::path& p) { write_bytes(p, bytes(good.begin(), good.end() - RECSIZE)); },
       "is not a puzzle collection file", 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path path = dir_ / row.name;
    row.make(path);
    const bytes before = fs::is_regular_file(path) ? read_bytes(path) : bytes();
    const std::set<std::string> names = folder_names();

    const run_result r = run({"import", "list.txt", "--into", row.name});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // One line: the file, why, and that nothing was imported.
    EXPECT_EQ(r.err.rfind(std::string("kemra-cli: ") + row.name + " " + row.why, 0), 0u) << r.err;
    EXPECT_EQ(lines_of(r.err).size(), 1u) << r.err;
    EXPECT_TRUE(r.err.ends_with(": nothing was imported\n")) << r.err;
    EXPECT_EQ(folder_names(), names) << "a scratch file was left behind";
    if (fs::is_regular_file(path)) {
      EXPECT_TRUE(read_bytes(path) == before);
    }
    EXPECT_EQ(fs::is_directory(path), std::string(row.name) == "folder.sud");
    EXPECT_EQ(fs::is_fifo(path), std::string(row.name) == "fifo.sud");

    const run_result e = run({"export", row.name});
    EXPECT_EQ(e.status, row.export_status) << e.err;
    if (row.export_status != 0) {
      EXPECT_EQ(e.err.rfind(std::string("kemra-cli: ") + row.name + " " + row.why, 0), 0u) << e.err;
    }
  }
}

bool write_all(int fd, const std::string& text) {
  for (size_t sent = 0; sent < text.size();) {
    const ssize_t n = ::write(fd, text.data() + sent, text.size() - sent);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

// Two imports and the program's own "Save as New" into one file at the same
// time: each writer's entries all land, whole and together, in one order or
// another, and nothing else of the file is lost; into a new file too. The
// writers are let go together: each has read its list and waits for the
// end of its input (the saver for its signal), and the test closes them all.
TEST_F(CliCollectionTest, ImportsAndASaveAtOnceAllLandWhole) {
  const std::vector<corpus_puzzle> first = corpus("qqwing-simple.txt"), second = corpus("qqwing-easy.txt");
  const std::vector<corpus_puzzle> top95 = corpus("top95.txt");
  constexpr int SAVES = 10;
  write_text(dir_ / "base.txt", list_of(top95, "base ", 95));
  for (const bool new_file : {false, true}) {
    SCOPED_TRACE(new_file ? "into a new file" : "into a file of 95 entries");
    const std::string into = new_file ? "new.sud" : "shared.sud";
    if (!new_file) {
      ASSERT_EQ(run({"import", "base.txt", "--into", into}).status, 0);
    }

    int feed_a = -1, feed_b = -1, go[2] = {-1, -1};
    started a = start({"import", "-", "--into", into}, "", &feed_a);
    started b = start({"import", "--into", into}, "", &feed_b);
    ASSERT_EQ(::pipe2(go, O_CLOEXEC), 0);
    // A new file gets no save: "Save as New" needs the file to be there.
    const pid_t saver = new_file ? -1 : ::fork();
    if (saver == 0) {
      ::close(feed_a);
      ::close(feed_b);
      ::close(go[1]);
      char c;
      if (::read(go[0], &c, 1) != 0) ::_exit(3);
      window_services quiet{};
      quiet.log_msg = [](const char*, u32) {};
      install_window_services(&quiet);
      std::snprintf(g_puzzle_dir, DIR_TEXT_SIZE, "%s", dir_.c_str());
      std::snprintf(g_puzzle_file_name, DIR_TEXT_SIZE, "%s", into.c_str());
      load_corpus_grid(top95.at(7));
      for (int k = 1; k <= SAVES; ++k)
        if (save_puzzle(-1, ("saved " + std::to_string(k)).c_str()) != 1) ::_exit(1);
      ::_exit(0);
    }
    ::close(go[0]);
    EXPECT_TRUE(write_all(feed_a, list_of(first, "A ", first.size())));
    EXPECT_TRUE(write_all(feed_b, list_of(second, "B ", second.size())));
    ::close(feed_a);
    ::close(feed_b);
    ::close(go[1]);
    const run_result ra = a.wait(), rb = b.wait();
    if (saver > 0) {
      EXPECT_EQ(wait_exit(saver), 0);
    }
    EXPECT_EQ(ra.status, 0) << ra.err;
    EXPECT_EQ(rb.status, 0) << rb.err;

    const size_t base = new_file ? 0 : 95, saves = new_file ? 0 : SAVES;
    const std::vector<std::string> lines = lines_of(exported(into));
    ASSERT_EQ(lines.size(), base + first.size() + second.size() + saves);
    std::map<std::string, size_t> at;  // name -> line
    for (size_t i = 0; i < lines.size(); ++i) {
      ASSERT_GT(lines[i].size(), 82u) << lines[i];
      EXPECT_TRUE(at.emplace(lines[i].substr(82), i).second) << "twice: " << lines[i];
    }
    const auto expect_run = [&](const std::vector<corpus_puzzle>& list, const std::string& tag, size_t n) {
      ASSERT_TRUE(at.count(tag + "1")) << tag;
      const size_t from = at[tag + "1"];
      for (size_t k = 0; k < n; ++k) {
        const std::string name = tag + std::to_string(k + 1);
        ASSERT_TRUE(at.count(name)) << name;
        EXPECT_EQ(at[name], from + k) << name << " is not in its import's place";
        EXPECT_EQ(lines[at[name]].substr(0, 81), list[k].givens) << name;
      }
    };
    if (!new_file) {
      expect_run(top95, "base ", 95);
      EXPECT_EQ(at["base 1"], 0u);
    }
    expect_run(first, "A ", first.size());
    expect_run(second, "B ", second.size());
    for (size_t k = 1; k <= saves; ++k) EXPECT_TRUE(at.count("saved " + std::to_string(k))) << k;
  }
  EXPECT_EQ(folder_names(), (std::set<std::string>{"base.txt", "new.sud", "shared.sud"}))
      << "a scratch file was left behind";
}
