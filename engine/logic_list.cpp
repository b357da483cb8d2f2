#include "engine/logic_list.h"

#include "engine/captions.h"
#include "engine/diagram_view.h"
#include "engine/frame.h"
#include "engine/grid_layers.h"
#include "engine/grid_picture.h"
#include "engine/loop_words.h"
#include "engine/path_marks.h"
#include "engine/raster/colours.h"
#include "engine/raster/fonts.h"
#include "engine/raster/pixels.h"
#include "engine/raster/view.h"
#include "engine/view_state.h"
#include "logic/base_cover.h"
#include "logic/classifier.h"
#include "logic/cover_groups.h"
#include "logic/diagram.h"
#include "logic/diagram_order.h"
#include "logic/exact_cover.h"
#include "logic/exact_cover_paths.h"
#include "logic/methods.h"
#include "logic/path_grid.h"
#include "logic/path_score.h"
#include "logic/paths.h"
#include "logic/set_overlap.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "model/status_table.h"
#include "model/undo.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <cstdio>
#include <cstring>
#include <iterator>

u32 g_logic_evaluations;
i32 g_cover_group_seen;
u32 g_step_new;
u32 g_path_overlap;

namespace {

constexpr i32 CAPTION_MARGIN = 4;           // pixels kept free at the window's right edge
constexpr u32 MODE_CLEAR = LOPT_EDIT_MODES | LOPT_COVER_GROUPS;
constexpr u32 STEP_KEPT = 0x10000 | 0x4000; // a step-solver path that asks for a linking step
constexpr u32 STEP_TEST = 0x1014400;
constexpr i32 RECOMPUTE_ABORTED = -999999;
constexpr i32 RECOMPUTE_REFUSED = XC_REFUSED;
constexpr u32 CAPTION_INK = 0x000000;
constexpr i32 CAPTION_FONT = 1;
constexpr i32 CAPTION_LINE = 16;
constexpr i32 CAPTION_DEPTH = -1000000;  // nearer than anything of the cube

// The path whose last evaluation failed (a stop, a model limit, illegal
// logic): it is not evaluated again while it stays the path drawn last.
i32 g_failed_path = -1;
// Evaluation is under way (a nested frame must not start another).
u32 g_evaluating;

bool truth_or_candidate_mode() { return (g_logic_opts & (LOPT_CANDIDATES | LOPT_TRUTHS)) != 0; }

// Whether the path's results are out of date; *linking is set when the
// evaluation also has to run the proof of the path's sets (a linking step).
bool needs_recompute(u32 path, const logic_path& lp, bool* linking) {
  const bool window = g_solver_win_open.load() != 0;
  const bool step_wanted = window && (lp.flags & STEP_TEST) == STEP_KEPT;
  *linking = ((lp.flags & PF_PENDING) || step_wanted) && !(lp.flags & PF_SINGLES);
  const bool drawn_last = static_cast<i32>(path) == g_last_drawn_path;
  const bool current = (lp.flags & PF_RESULTS) || g_failed_path == static_cast<i32>(path);
  if (!drawn_last || !current) return true;
  if (g_cover_group_shown != g_cover_group_seen) return true;
  if (lp.step_word != static_cast<u16>(g_logic_step)) return true;
  return (lp.flags & PF_PENDING) || step_wanted;
}

// The path's sets before the proof, by the drawing mode.
void prepare_sets(u32 path, logic_path* lp, bool linking) {
  const u32 request = g_load_recompute;
  if (request) {
    update_path_eliminations(path, request == 1 ? 3 : 0, 0);
    g_load_recompute = 0;
    return;
  }
  if (g_logic_opts & LOPT_CANDIDATES) {
    path_to_grid(path);
    derive_path_sets(path);
    return;
  }
  if ((g_logic_opts & LOPT_TRUTHS) && (linking || (g_logic_opts & LOPT_AUTO_LINKS))) {
    select_path(lp, 1);
    if (linking) show_linking_step(static_cast<i32>(g_step));
    compute_path_eliminations(path, 1);
    if (linking) {
      show_linking_step(-1);
      lp->flags &= ~PF_PENDING;
      if (g_solver_win_open.load() && path == 0) step_save(0);
    }
    return;
  }
  if (g_cover_group_count > 0) apply_set_combo(static_cast<u32>(g_cover_group_shown));
  else select_path(lp, 1);
}

// The classifier's name into the path's name slot, never past its end.
void keep_path_name(u32 path) {
  std::snprintf(g_path_names[path], PATH_NAME_SIZE, "%.*s", static_cast<int>(PATH_NAME_SIZE - 1), g_logic_name);
}

// The step solver's name of a linking step that matches the step on show.
void name_linking_step(u32 path, const logic_path& lp) {
  if (path >= STEP_NAME_SLOTS || !step_path_same(1)) return;
  const char* kind = (lp.flags & PF_NODE_PATH) ? "whip" : "path";
  std::snprintf(g_step_names[path], STEP_NAME_SIZE, "%s[%d] %.*s. ", kind, static_cast<int>(g_step),
                static_cast<int>(PATH_NAME_SIZE - 1), g_logic_name);
}

// Over the edit limit no step of the evaluation may run: one refusal for
// the whole of it, the path left with no results and named after the
// refusal, and not tried again until the next analysis.
bool refused_over_limit(u32 path, logic_path* lp) {
  if (!xc_refuse_over_limit("Logic", path)) return false;
  path_clear_result(path);
  g_failed_path = static_cast<i32>(path);
  select_path(lp, 1);
  set_status_values(0);
  sync_menu_checks(1);
  return true;
}

void evaluate(u32 path, logic_path* lp, bool linking) {
  ++g_logic_evaluations;
  g_stop_search.store(0);
  g_cover_group_seen = g_cover_group_shown;
  // The proof writes the picture marks of the logic afresh.
  std::memset(g_picture_marks, 0, sizeof g_picture_marks);
  if (refused_over_limit(path, lp)) return;
  prepare_sets(path, lp, linking);
  const i32 r = path_recompute(path, 1);
  const bool done = r != RECOMPUTE_ABORTED && r != RECOMPUTE_REFUSED;
  g_failed_path = done ? -1 : static_cast<i32>(path);
  if (done) {
    get_gstats(path, 99, 1);
    keep_path_name(path);
    build_diagram(lp);
    score_path(lp);
    lp->step_word = static_cast<u16>(g_logic_step);
    if (lp->nnodes != static_cast<u16>(lp->ntruths)) lp->flags &= ~PF_NODE_PATH;
    if (g_solver_win_open.load()) {
      if (linking) name_linking_step(path, *lp);
      draw_solver_status(2, 0);
    }
    if (g_puzzle_loaded.load()) diagram_restore_order();
  }
  if (truth_or_candidate_mode()) load_path_sets(path);
  set_status_values(0);
  sync_menu_checks(1);
}

// The name line and the rank line of the caption.
void name_captions(u32 path) {
  const logic_path& lp = g_paths[path];
  std::snprintf(g_captions[3], CAPTION_SIZE, "%s p%d/%d%c", g_path_names[path], lp.result_counts[0],
                lp.result_counts[1], g_wrong_elimination ? '!' : ' ');
  const char rank = (lp.rank >= 0 && lp.rank <= 9) ? static_cast<char>('0' + lp.rank) : '?';
  std::snprintf(g_captions[4], CAPTION_SIZE, "rank %c", rank);
}

// The caption lines go into the frame at the nearest depth, so that no face
// drawn later in the frame (the square image's face) covers them: each line
// is drawn into a scratch strip first and its ink copied over.
// A line longer than the room before the window's right edge is cut after
// the last whole name (at a blank or a '-') that leaves room for "...".
// Draws into the current target, a strip CAPTION_LINE high; returns the
// drawn width.
i32 draw_caption_line(const char* text, i32 room) {
  constexpr const char* MORE = "...";
  constexpr i32 BELOW = CAPTION_LINE;  // measured there: the strip clips it away
  static i32 ends[CAPTION_SIZE];       // x after each character
  i32 n = 0, x = 0;
  for (; n < CAPTION_SIZE && text[n]; ++n)
    ends[n] = x += draw_char(static_cast<u8>(text[n]), x, BELOW, CAPTION_INK, COLOUR_CLEAR, CAPTION_FONT);
  if (x <= room) return draw_string(0, 0, text, CAPTION_INK, COLOUR_CLEAR, CAPTION_FONT);
  const i32 more = draw_string(0, BELOW, MORE, CAPTION_INK, COLOUR_CLEAR, CAPTION_FONT);
  i32 cut = 0;
  for (i32 k = 0; k < n && ends[k] + more <= room; ++k)
    if (text[k] == ' ' || text[k] == '-') cut = k + 1;
  static char shown[CAPTION_SIZE + 4];
  std::snprintf(shown, sizeof shown, "%.*s%s", cut, text, MORE);
  return draw_string(0, 0, shown, CAPTION_INK, COLOUR_CLEAR, CAPTION_FONT);
}

void draw_captions() {
  constexpr i32 STRIP_W = 8 * CAPTION_SIZE;
  constexpr u32 CAPTION_KEY_COLOUR = 0x010203;
  static u8 strip[STRIP_W * CAPTION_LINE * 3];
  i32 x, y;
  caption_origin(&x, &y);
  // The window shows the frame from its view origin on, as wide as the
  // layout leaves the grid panel (the whole display buffer when unknown).
  i32 view_x, view_y;
  view_window_origin(&view_x, &view_y);
  const i32 shown = word_i32(g_shown_width);
  const i32 right = view_x + (shown > 0 && shown < PANEL_W ? shown : PANEL_W) - CAPTION_MARGIN;
  for (int i = 0; i < NCAPTIONS; ++i) {
    if (!g_captions[i][0]) continue;
    for (u32 k = 0; k < sizeof strip; k += 3) store_pixel(strip + k, CAPTION_KEY_COLOUR);
    set_draw_buffer(strip, STRIP_W, CAPTION_LINE);
    const i32 width = draw_caption_line(g_captions[i], right - x);
    for (i32 r = 0; r < CAPTION_LINE; ++r)
      for (i32 c = 0; c < width && c < STRIP_W; ++c) {
        const u8* p = strip + (r * STRIP_W + c) * 3;
        if (load_pixel(p) == CAPTION_KEY_COLOUR) continue;
        const i32 fx = x + c, fy = y + i * CAPTION_LINE + r;
        if (fx < 0 || fx >= FRAME_W || fy < 0 || fy >= FRAME_H) continue;
        const u32 idx = static_cast<u32>(fy) * FRAME_W + static_cast<u32>(fx);
        store_pixel(g_frame + idx * 3, load_pixel(p));
        g_depth[idx] = CAPTION_DEPTH;
      }
  }
  set_draw_buffer(g_frame, FRAME_W);
}

// One row of the legend: a sample, then its label.
enum sample_kind { S_ELIM, S_CANNIBAL, S_ASSIGN, S_ZONE, S_AUR, S_TRUE, S_CELL, S_CAND, S_LINKED, S_STRONG, S_WEAK };

void legend_row(i32 x, i32 y, sample_kind kind, const char* label) {
  const i32 font = g_cell_size <= 12 ? 0 : 1;
  switch (kind) {
    case S_ELIM: draw_candidate_marker_a('5', x, y, 0x000003, MARK_ELIMINATED, 0, font); break;
    case S_CANNIBAL: draw_candidate_marker_c('5', x, y, 0x000003, MARK_ELIMINATED, 0, font); break;
    case S_ASSIGN: draw_candidate_marker_b('5', x, y, 0x000003, MARK_ASSIGNED, 0, font); break;
    case S_ZONE: fill_rect(x - 3, y + 1, x + 9, y + 12, 0xE0E000); break;
    case S_AUR:
      draw_candidate_marker_a('5', x, y, 0x000003, MARK_OTHER, 0, font);
      draw_line(g_draw_target, x - 1, y + 13, x + 7, y + 13, g_draw_width, AUR_BAR_COLOUR);
      break;
    case S_TRUE: draw_candidate_marker_a('5', x, y, 0x000003, MARK_OTHER, 0, font); break;
    case S_CELL:
      fill_rect(x - 3, y + 1, x + 9, y + 12, colour_blend(g_box_colour_a, 0x0000FF, 180));
      draw_rect(x - 3, y + 1, x + 9, y + 12, TILE_DARK);
      break;
    case S_CAND: draw_char('5', x, y - 1, CAND_INK, COLOUR_CLEAR, font); break;
    case S_LINKED: draw_candidate_marker_a('5', x, y, 0x000003, 0x88CCFF, 0, font); break;
    case S_STRONG: fill_rect(x - 3, y + 6, x + 9, y + 7, TRUTH_ZONE_COLOUR); break;
    case S_WEAK:
      for (i32 k = x - 3; k <= x + 9; k += 3) draw_line(g_draw_target, k, y + 6, k + 1, y + 6, g_draw_width, LINK_ZONE_COLOUR);
      break;
  }
  draw_string(x + 16, y, label, 0x000000, COLOUR_CLEAR, font);
}

}  // namespace

void caption_origin(i32* x, i32* y) {
  const i32 cx = word_i32(g_caption_x), cy = word_i32(g_caption_y);
  if (cx || cy) {
    *x = cx;
    *y = cy;
    return;
  }
  // Above the grid's place in the frame.
  *x = FRAME_CX - g_grid_px / 2;
  *y = FRAME_CY - g_grid_px / 2 - 8 - NCAPTIONS * CAPTION_LINE;
}

void draw_logic_list(u32 path, u32 flags) {
  // 1. The per-frame marks.
  std::memset(g_label_once, 0, sizeof g_label_once);
  std::memset(g_sets_drawn, 0, sizeof g_sets_drawn);
  clear_set_draw_flags();
  g_drawn_set_count = 0;
  g_wrong_elimination = 0;
  if (g_npaths <= 0 || path >= static_cast<u32>(g_npaths)) {
    draw_captions();
    // A grid without logic (a solved one) still ends the load with its
    // first frame; left set, the next make would be reported as a load.
    g_puzzle_loaded.store(0);
    return;
  }

  // 2. A nested frame draws the layer only.
  if (flags & RW_AFTER_PRESENT) {
    draw_3d_logic(g_paths[path].flags, 1);
    name_captions(path);
    draw_captions();
    return;
  }

  // 3. A path drawn anew gets its bitmaps tidied.
  logic_path* lp = &g_paths[path];
  if (static_cast<i32>(path) != g_last_drawn_path) {
    clean_path_busets(path);
    g_failed_path = -1;  // a new wait or another path: a failure is tried again
  }
  if (truth_or_candidate_mode()) g_cover_group_count = 0;

  // 4, 5. Evaluate when the results are not current. The picture export
  // draws from another thread and never evaluates; nor does a frame drawn
  // while an evaluation is under way.
  bool linking = false;
  bool recomputed = false;
  const bool due = needs_recompute(path, *lp, &linking);
  if (g_solver_win_open.load() && g_step_new && (g_logic_opts & LOPT_CANDIDATES))
    g_logic_opts = (g_logic_opts & ~MODE_CLEAR) | LOPT_TRUTHS;
  if (due && !g_export_active && !g_evaluating) {
    g_evaluating = 1;
    evaluate(path, lp, linking);
    g_evaluating = 0;
    g_stop_search.store(1);
    recomputed = true;
  }

  // 6. The layer of the current path.
  std::memset(g_diagram_layout, 0, sizeof g_diagram_layout);
  g_step_new = 0;
  path_mark(lp, recomputed ? 1 : 0);
  g_path_overlap = path_check(lp);
  draw_3d_logic(lp->flags, (g_view_flags & VF_HIDE_LOGIC) ? 1 : 0);
  name_captions(path);
  draw_captions();
  draw_diagram_view();
  g_puzzle_loaded.store(0);
  g_stop_search.store(1);
}

void draw_result_marks() {
  // Each row: its sample, its label, and the option it needs (0: none).
  struct legend { sample_kind kind; char label[12]; u8 needs; };
  enum : u8 { NEEDS_NONE, NEEDS_AUR, NEEDS_ALS };
  static const legend plain[] = {{S_ELIM, "Eliminate", NEEDS_NONE},   {S_CANNIBAL, "Cannibal", NEEDS_NONE},
                                 {S_ASSIGN, "Assignment", NEEDS_NONE}, {S_ZONE, "Elim. Zone", NEEDS_NONE},
                                 {S_AUR, "AUR Cand.", NEEDS_AUR},      {S_TRUE, "True Cand.", NEEDS_NONE},
                                 {S_CELL, "Cell", NEEDS_NONE}};
  static const legend links[] = {{S_CAND, "Candidate", NEEDS_NONE}, {S_LINKED, "Linked Can", NEEDS_NONE},
                                 {S_STRONG, "Strong", NEEDS_NONE},  {S_WEAK, "Weak", NEEDS_NONE},
                                 {S_TRUE, "Rank0", NEEDS_NONE},     {S_LINKED, "Virt. SIS", NEEDS_ALS},
                                 {S_AUR, "Fish Fin", NEEDS_NONE},   {S_CELL, "Cell", NEEDS_NONE}};
  const bool plain_mode = (g_display_mode & 0x0F) <= 1;
  const legend* rows = plain_mode ? plain : links;
  const int n = plain_mode ? static_cast<int>(std::size(plain)) : static_cast<int>(std::size(links));
  const i32 x = g_grid_origin_x + word_i32(g_marks_x) + 8;
  i32 y = g_grid_origin_y + word_i32(g_marks_y) + 8;
  const i32 step = g_cell_size <= 12 ? 16 : 20;
  for (int i = 0; i < n; ++i) {
    if (rows[i].needs == NEEDS_AUR && !(g_logic_opts & LOPT_APPLY_AURS)) continue;
    if (rows[i].needs == NEEDS_ALS && !(g_perm_flags & PERM_SHOW_ALS)) continue;
    legend_row(x, y, rows[i].kind, rows[i].label);
    y += step;
  }
}

void draw_logic_to_square_image(i32 with_grid) {
  select_draw_target(1);
  g_picture_shows_results = 1;
  if (with_grid) draw_grid_picture(1);
  draw_logic_picture();
  g_picture_shows_results = 0;
  select_draw_target(0);
  if (g_options & OPT_LEGEND) draw_result_marks();
}
