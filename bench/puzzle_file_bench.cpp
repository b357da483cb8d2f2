// Listing and loading from a full puzzle collection file of 2000 entries,
// and a save over one entry (a whole-file rewrite).
#include "model/grid.h"
#include "model/le_bytes.h"
#include "model/puzzle_file.h"
#include "model/puzzle_format.h"
#include "model/puzzle_ops.h"
#include "model/puzzle_settings.h"
#include "platform/files.h"
#include "platform/window_services.h"
#include "tests/corpus_reader/corpus.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

void quiet(const char*, u32) {}

// A temporary home with puzzle/kemran.sud holding 2000 entries made from
// the top95 corpus. Removed at exit.
struct full_file {
  std::string home;
  // Saves one real entry, then copies its record MAX_PUZZLES times in memory and writes the file
  // once, which avoids a whole-file rewrite for each entry.
  full_file() {
    window_services services{};
    services.log_msg = quiet;
    install_window_services(&services);
    // mkdtemp writes the name it picks over the X's, so this must be a writable array.
    char tmpl[] = "/tmp/kemra-bench-XXXXXX";
    home = mkdtemp(tmpl);
    ::mkdir((home + "/puzzle").c_str(), 0755);
    puzzle_paths_init(home.c_str());
    create_puzzle_file(g_puzzle_dir, "kemran.sud");
    std::vector<corpus_puzzle> corpus = read_corpus("top95.txt");
    puzzle_settings_defaults();
    load_corpus_grid(corpus[0]);
    save_puzzle(-1, "top95 #1");
    std::vector<u8> one(FILE_HEADER_SIZE + RECSIZE);
    file_read_whole(current_puzzle_path(), one.data(), one.size());
    std::vector<u8> file(FILE_HEADER_SIZE + static_cast<size_t>(MAX_PUZZLES) * RECSIZE);
    std::copy(one.begin(), one.begin() + FILE_HEADER_SIZE, file.begin());
    put_i32(file.data(), MAX_PUZZLES);
    for (i32 i = 0; i < MAX_PUZZLES; ++i) {
      u8* rec = file.data() + FILE_HEADER_SIZE + static_cast<size_t>(i) * RECSIZE;
      std::copy(one.begin() + FILE_HEADER_SIZE, one.end(), rec);
      // Only id, name and grid differ between records; the rest stays as saved for the first
      // puzzle. Ids and names count from 1, so record 0 gets id 1 and "puzzle 1".
      put_u32(rec + EH_ID_LOW, static_cast<u32>(i + 1));
      put_text(rec + EH_NAME, NAME_SIZE, ("puzzle " + std::to_string(i + 1)).c_str());
      // The grid passes through the global g_grid, which holds the last entry's puzzle afterwards.
      load_corpus_grid(corpus[static_cast<size_t>(i) % corpus.size()]);
      std::copy(g_grid, g_grid + NCANDS, rec + ENTRY_GRID);
    }
    file_write_whole(current_puzzle_path(), file.data(), file.size());
  }
  ~full_file() { std::system(("rm -rf '" + home + "'").c_str()); }
};

// Built on the first call and shared by all three benchmarks. Each calls it before its loop, so
// the building is not timed.
full_file& fixture() {
  static full_file f;
  return f;
}

void BM_ListNames(benchmark::State& state) {
  fixture();
  for (auto _ : state) benchmark::DoNotOptimize(read_puzzle_names());
}
BENCHMARK(BM_ListNames)->Unit(benchmark::kMillisecond);

void BM_LoadEntry(benchmark::State& state) {
  fixture();
  i32 index = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(load_puzzle(index, nullptr, LOAD_WITH_SETTINGS));
    // 997 shares no factor with 2000, so the index runs 0, 997, 1994, 991 and so on, and meets
    // each entry once before it repeats.
    index = (index + 997) % MAX_PUZZLES;
  }
}
BENCHMARK(BM_LoadEntry)->Unit(benchmark::kMicrosecond);

// Registered last because its saves rename entries of the shared file, which the other two
// benchmarks read.
void BM_SaveOverEntry(benchmark::State& state) {
  fixture();
  i32 index = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(save_puzzle(index, "saved again"));
    index = (index + 997) % MAX_PUZZLES;
  }
}
BENCHMARK(BM_SaveOverEntry)->Unit(benchmark::kMillisecond);

}  // namespace
