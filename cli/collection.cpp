// kemra-cli import and export: puzzle lists into a collection file through
// the program's own locked rewrite (one for the whole list), and a
// collection file out as a list whose import gives the same lines again.
#include "cli/collection.h"

#include "cli/input.h"
#include "cli/jobs.h"
#include "cli/output.h"
#include "engine/seams.h"
#include "model/grid.h"
#include "model/puzzle_append.h"
#include "model/puzzle_entry_text.h"
#include "model/puzzle_file.h"
#include "model/puzzle_file_check.h"
#include "model/puzzle_line.h"
#include "platform/files.h"
#include "solvers/backtrack.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// "1 puzzle", "2 puzzles".
std::string puzzles(size_t n) { return std::to_string(n) + (n == 1 ? " puzzle" : " puzzles"); }

// Why path cannot take an import (or be exported), in words that follow its
// name; empty when it can, or when it is missing. Judged without opening
// anything that could block (a FIFO) and without a word to the log.
std::string file_refusal(const std::string& path, bool for_writing) {
  int code = file_kind(path.c_str());
  if (code == FILE_ERR_MISSING) return {};
  if (code == FILE_OK && for_writing) code = file_can_replace(path.c_str());
  if (code != FILE_OK) return file_error_text(code);
  if (!puzzle_file_looks_valid(path.c_str()))
    return "is not a puzzle collection file (its header or its length is not that of one)";
  return {};
}

// The accepted puzzles of the lists: their entries, as many as a file can
// hold, and how many more there were.
struct import_batch {
  std::vector<u8> recs;
  size_t entries = 0;
  size_t beyond = 0;  // puzzles past MAX_PUZZLES, never built
  bool bad = false;   // a bad line or a list that could not be read
};

void take_line(import_batch* b, const cli_source& src, const std::string& text, bool cut) {
  const puzzle_line p = parse_puzzle_line(text, cut);
  if (p.kind == LINE_SKIP) return;
  cli_task where;
  where.source = src.name;
  where.line = src.line;
  if (p.kind == LINE_BAD) {
    std::fputs(bad_line_message(where, p.reason).c_str(), stderr);
    b->bad = true;
    return;
  }
  u8 digits[NCELLS];
  givens_to_digits(p.givens, digits);
  // A puzzle of several solutions is kept: users study such grids.
  if (solve_digits(2, digits) == 0) {
    std::fputs(bad_line_message(where, "no solution").c_str(), stderr);
    b->bad = true;
    return;
  }
  if (b->entries >= static_cast<size_t>(MAX_PUZZLES)) {
    ++b->beyond;
    return;
  }
  b->recs.resize((b->entries + 1) * RECSIZE);
  build_pasted_entry(b->recs.data() + b->entries * RECSIZE, digits, entry_name_from_comment(p.comment).c_str());
  ++b->entries;
}

void read_list(import_batch* b, const std::string& list) {
  cli_source src;
  std::string why, line;
  if (!cli_source_open(&src, list, &why)) {
    std::fprintf(stderr, "kemra-cli: %s: %s\n", list.c_str(), why.c_str());
    b->bad = true;
    return;
  }
  bool cut = false;
  while (cli_source_next(&src, &line, &cut, &why)) take_line(b, src, line, cut);
  if (!why.empty()) {
    std::fprintf(stderr, "kemra-cli: %s: %s\n", list.c_str(), why.c_str());
    b->bad = true;
  }
  cli_source_close(&src);
}

void refuse(const std::string& path, const std::string& why) {
  std::fprintf(stderr, "kemra-cli: %s %s: nothing was imported\n", path.c_str(), why.c_str());
}

struct export_state {
  const char* path = nullptr;
  bool json = false;
  bool invalid = false;
  std::string out;
};

void export_entry(i32 index, const puzzle_entry_text& e, void* ctx) {
  auto* s = static_cast<export_state*>(ctx);
  if (!e.valid) {
    std::fprintf(stderr, "kemra-cli: %s: entry %d is not a puzzle (its marker is %d, not %d): skipped\n", s->path,
                 index + 1, e.marker, ENTRY_MARKER);
    s->invalid = true;
    return;
  }
  if (s->json) {
    cli_fields f;
    f["entry"] = index + 1;
    f["puzzle"] = e.givens;
    f["name"] = e.name;
    s->out = cli_line(f, true);
  } else {
    const std::string name = name_as_list_text(e.name);
    s->out = std::string(e.givens) + (name.empty() ? "" : "\t" + name) + "\n";
  }
  std::fwrite(s->out.data(), 1, s->out.size(), stdout);
}

}  // namespace

int cli_import(const std::vector<std::string>& lists, const std::string& into) {
  // The entries are built by the model's paste steps, which reach the
  // singles scan through the seams and the solver through its tables.
  install_engine_seams();
  init_box_tables();
  init_mask_tables();
  if (const std::string why = file_refusal(into, true); !why.empty()) {
    refuse(into, why);
    return 1;
  }
  import_batch batch;
  for (const std::string& list : lists.empty() ? std::vector<std::string>{"-"} : lists) read_list(&batch, list);

  if (create_puzzle_file_at(into.c_str()) < 0) {
    const int code = file_last_error();
    const size_t slash = into.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : into.substr(0, slash);
    refuse(into, dir_exists(folder.c_str()) ? std::string("cannot be made: it ") + file_error_text(code)
                                            : std::string("cannot be made: its folder does not exist"));
    return 1;
  }
  i32 count = 0;
  const i32 stored = append_puzzle_entries(into.c_str(), batch.recs.data(), static_cast<i32>(batch.entries), &count);
  if (stored < 0) {
    const int code = file_last_error();
    std::string why = file_refusal(into, true);
    if (why.empty()) why = code != FILE_OK ? file_error_text(code) : "could not be rewritten";
    refuse(into, why);
    return 1;
  }
  const size_t left_out = batch.entries - static_cast<size_t>(stored) + batch.beyond;
  if (left_out > 0)
    std::fprintf(stderr, "kemra-cli: %s is full at %d puzzles: %s %s left out\n", into.c_str(), MAX_PUZZLES,
                 puzzles(left_out).c_str(), left_out == 1 ? "was" : "were");
  std::fprintf(stderr, "kemra-cli: %s imported into %s (now %d %s)\n", puzzles(static_cast<size_t>(stored)).c_str(),
               into.c_str(), count, count == 1 ? "entry" : "entries");
  return batch.bad || left_out > 0 ? 1 : 0;
}

int cli_export(const std::string& file, bool json) {
  std::string why = file_refusal(file, false);
  if (why.empty() && file_kind(file.c_str()) == FILE_ERR_MISSING) why = file_error_text(FILE_ERR_MISSING);
  if (!why.empty()) {
    std::fprintf(stderr, "kemra-cli: %s %s\n", file.c_str(), why.c_str());
    return 1;
  }
  export_state s;
  s.path = file.c_str();
  s.json = json;
  if (read_puzzle_entries(file.c_str(), export_entry, &s) < 0) {
    std::fprintf(stderr, "kemra-cli: %s could not be read\n", file.c_str());
    return 1;
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "kemra-cli: standard output: %s\n", std::strerror(errno));
    return 1;
  }
  return s.invalid ? 1 : 0;
}
