#pragma once
// Fixed scenes of the grid on screen: a puzzle, a logic path on it and a
// view. The golden-picture tests, the render tool and the frame benchmark
// draw the same scenes (tests/render/scene_frames.h draws them through the
// frame loop). Header-only, so that each of them compiles it in.
#include "engine/raster/colours.h"
#include "engine/raster/fonts.h"
#include "engine/raster/pixels.h"
#include "engine/raster/projection.h"
#include "engine/view_state.h"
#include "logic/paths.h"
#include "logic/view_words.h"
#include "model/compact.h"
#include "model/grid.h"
#include "model/nodes.h"
#include "model/puzzle_ops.h"
#include "model/puzzle_settings.h"
#include "model/row_numbers.h"
#include "model/settings.h"
#include "platform/words.h"
#include "tests/corpus_reader/corpus.h"

#include <cstring>
#include <string>

namespace scenes {

// A puzzle whose first candidates hold an X-wing on digit 1: rows 1 and 8
// have the digit only in columns 1 and 7, so the two columns lose it
// everywhere else.
constexpr char XWING_GIVENS[] = "..6.2..4....1....7.8..4..6371.8..4...28.....16..2..3.8.....6.....4....7.....518..";
constexpr char XWING_SOLUTION[] =
    "376528149495163287281749563713895426528634791649217358852376914134982675967451832";
constexpr int XWING_TRUTHS[2] = {row_set(0, 0), row_set(7, 0)};
constexpr int XWING_LINKS[2] = {col_set(0, 0), col_set(6, 0)};

// The view defaults of a new puzzle.
constexpr u32 VIEW_FLAGS_DEFAULT = 0x02140200;

enum view_kind { FLAT, TURNED };

struct scene {
  const char* name;
  view_kind view;
  bool with_path;
};

constexpr scene SCENES[] = {
    {"xwing_flat", FLAT, true},
    {"xwing_turned", TURNED, true},
    {"nopath_flat", FLAT, false},
};

// The view: the grid unit 14, the flat view or the cube turned by two fixed
// angles (shaded faces, candidates as boxes), and the visible window placed
// so that the grid and its caption lie inside it.
inline void set_view(view_kind view) {
  g_options = 0;
  g_grid_unit.store(14);
  set_word_i32(g_view_x, 0);
  set_word_i32(g_view_y, view == FLAT ? 60 : 90);
  set_word_i32(g_blit_x, 0);
  set_word_i32(g_blit_y, 0);
  g_highlight_intensity.store(SHADE_DEFAULT);
  setup_view_geometry();
  setup_colours();
  g_turn_scale = 0.9f;
  g_texture_factor = 0.9f;
  g_translucent_factor = 0.9f;
  if (view == FLAT) {
    g_view_flags = VIEW_FLAGS_DEFAULT;
    g_3d_flags = 0x01;
    g_view_angle_a = g_view_angle_b = 0.0f;
  } else {
    g_view_flags = VIEW_FLAGS_DEFAULT | 0x02;
    g_3d_flags = 0x04;
    g_view_angle_a = 0.22f;
    g_view_angle_b = -0.3f;
  }
  g_3d_flags_req.store(g_3d_flags);
  g_view_anim = 0;
}

// Loads the givens with the candidates they leave, and analyses the grid as
// the engine loop does.
inline void load_puzzle(const char* givens) {
  corpus_puzzle p{givens, "", 1};
  load_corpus_grid(p);
  eliminate_peers_of_givens();
  grid_to_row_numbers();
  grid_to_cell_digits();
  std::memset(g_logic_results, 0, sizeof g_logic_results);
  std::memset(g_picture_marks, 0, sizeof g_picture_marks);
  std::memset(g_cell_marks, 0, sizeof g_cell_marks);
  std::memset(g_cand_marks, 0, sizeof g_cand_marks);
  std::memset(g_cell_colours, 0, sizeof g_cell_colours);
  clear_cand_marks();
  g_solution_known = 0;
  build_candidate_nodes();
  build_set_records();
  build_links();
  edit_setup();
  reset_paths();
  g_logic_opts = LOPT_TRUTHS;
  g_load_recompute = 0;
  g_puzzle_loaded.store(0);
}

// Opens a new current path with these truths and links, as the mouse
// handlers leave it.
inline void open_path(const int* truths, int nt, const int* links, int nl) {
  new_path(1);
  for (int i = 0; i < nt; ++i) bm_set(g_sets, static_cast<u32>(truths[i]));
  for (int i = 0; i < nl; ++i) bm_set(g_lets, static_cast<u32>(links[i]));
  g_engine_cmd.store(0);
}

// FNV-1a over the whole frame.
inline u64 frame_hash() {
  u64 h = 1469598103934665603ull;
  for (u32 i = 0; i < FRAME_BYTES; ++i) {
    h ^= g_frame[i];
    h *= 1099511628211ull;
  }
  return h;
}

inline const scene* find(const std::string& name) {
  for (const scene& s : SCENES)
    if (name == s.name) return &s;
  return nullptr;
}

}  // namespace scenes
