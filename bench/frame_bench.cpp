// Times one whole frame of the wait state with an X-wing path on the grid,
// in the flat and in the turned view: once as a plain redraw (the mouse
// moved), once with the evaluation of the path after a change (the first
// frame of a new wait). The frame loop polls every 50 ms while idle, so a
// frame should take well under 10 ms.
#include "engine/raster/fonts.h"
#include "tests/render/scene_frames.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <string>
#include <unistd.h>

namespace {

// The build's home directory lies beside the benchmark's directory.
void load_bench_fonts() {
  static bool done;
  if (done) return;
  done = true;
  char exe[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return;
  exe[n] = 0;
  std::string dir(exe);
  dir = dir.substr(0, dir.find_last_of('/'));
  dir = dir.substr(0, dir.find_last_of('/')) + "/home/gfonts";
  load_fonts_from(dir.c_str());
}

void BM_Frame(benchmark::State& state, const char* scene, bool after_change) {
  load_bench_fonts();
  const scenes::scene* s = scenes::find(scene);
  scenes::prepare(*s);
  scenes::draw_one_frame();
  for (auto _ : state) {
    if (after_change) g_last_drawn_path = -1;
    scenes::draw_one_frame();
    benchmark::DoNotOptimize(g_frame[FRAME_BYTES / 2]);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  g_view_3d.store(0);
}

BENCHMARK_CAPTURE(BM_Frame, flat_redraw, "xwing_flat", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, flat_after_change, "xwing_flat", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, turned_redraw, "xwing_turned", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, turned_after_change, "xwing_turned", true)->Unit(benchmark::kMillisecond);

}  // namespace
