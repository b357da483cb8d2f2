/*
 * Draws the puzzle as a cube whose axes are column, row and digit: the board on the back wall,
 * candidate boxes, and the sets and eliminations of the current logic path. Positions become model
 * points, boxes are built from six faces, and everything goes through the view matrix into the
 * frame with a depth test. draw_3d_board has to come before the shaded layers, as it computes the
 * face shades they use. In the flat view the depth axis is seen end on, so digits are spread into
 * a 3 x 3 cluster and several layers take a simpler form. Global drawing state such as the
 * translucency factor and the view flags is changed for a while and put back, so an early return
 * in the wrong place would leak into later layers. Bevels and diagram runs at the end are plain 2D
 * work.
 */
#include "engine/grid_layers.h"

#include "engine/captions.h"
#include "engine/grid_picture.h"
#include "engine/raster/colours.h"
#include "engine/raster/fonts.h"
#include "engine/raster/pixels.h"
#include "engine/raster/projection.h"
#include "engine/view_state.h"
#include "logic/colour_ramps.h"
#include "logic/path_grid.h"
#include "logic/paths.h"
#include "model/compact.h"
#include "model/cursor.h"
#include "model/nodes.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "platform/words.h"

#include <cmath>
#include <cstring>

// Brightness weights from 0 to 255, one per shade, refreshed by compute_face_shades and looked up
// through FACE_SHADE.
i32 g_face_shades[6];
// Non-zero lets draw_3d_logic show the cursor's sets even when neither list option is on.
u32 g_set_display;
u32 g_search_display;
u32 g_display_options;
u32 g_stacked_frames;
// Raised when an elimination hits the digit of the known solution; draw_3d_eliminations does not
// lower it.
u32 g_wrong_elimination;
// Set when a cell has had its back-wall label, since nine digits share one cell there;
// draw_3d_candidates resets it in the turned view.
u8 g_label_once[NCELLS];
u8 g_sets_drawn[NSETS];
// Each entry is a set index, with SET_LINK_FLAG added for a link. The list is rebuilt by
// draw_3d_logic and handed to the caption.
u32 g_drawn_set_list[DRAWN_SETS_MAX];
i32 g_drawn_set_count;
u8 g_diagram_layout[81][81];

// All nine have 1 in the low two bits, which is the material code; shading replaces it with 3.
const u32 g_digit_colours[9] = {0xFFFF01, 0x80FF01, 0x00FFFD, 0x5555FD, 0xFF8001,
                                0x00FF81, 0xD555D5, 0x0080FD, 0xFF2B29};
const u32 g_set_kind_colours[4] = {0xF090D0, 0x50E0A0, 0x80E0FF, 0xE0C050};

namespace {

// View option bits (g_view_flags) read here.
// g_3d_flags bits.
// g_options bit of the print colours.

constexpr u32 WALL_SHADOW_COLOUR = 0xB3B0AC;
constexpr u32 ZONE_COLOUR = 0xE0E000;
constexpr u32 ZONE_PLACED_COLOUR = 0xE0E0E0;
constexpr u32 CAND_ELIM_COLOUR = 0xFF8003;
constexpr u32 WRONG_ELIM_COLOUR = 0x808080;
constexpr u32 BOARD_PRINT_COLOUR = 0xE8F0F4;
constexpr u32 LINE_THICK = 0x909090;
constexpr u32 LINE_THICK_SEARCH = 0xA0A0A0;
constexpr u32 LINE_THIN = 0xD0D0D0;
constexpr u32 BEVEL_LIGHT = 0xEEEEEE;
constexpr u32 BEVEL_DARK = 0x808080;
constexpr u32 DIAGRAM_PANEL_COLOUR = 0xE0DDD4;

// Colour of a set by its kind, in the logic layer and in member joins.
constexpr u32 LOGIC_KIND_COLOURS[4] = {0xF04080, 0x40F080, 0x4080F0, 0xC0907C};
// Colour of a set of the first list by its kind.
constexpr u32 PATH_KIND_COLOURS[4] = {0xC04080, 0x309060, 0x4080C0, 0xAF8073};
constexpr u32 FLAT_SET_COLOUR = 0x808080;
constexpr u32 LINK_COLOUR = 0x505050;
constexpr i32 CHAIN_DARK_START_AFTER = 12;  // sets of a chain whose first set is drawn dark

constexpr double SHADE_PHASE = 1.1283791670955126;
constexpr double HALF_PI = 1.5707963267948966;

// The cluster offsets of the nine digits: column and row of each in the 3 x 3
// pattern of a cell.
constexpr i32 CLUSTER_COL[9] = {0, 1, 2, 0, 1, 2, 0, 1, 2};
constexpr i32 CLUSTER_ROW[9] = {0, 0, 0, 1, 1, 1, 2, 2, 2};

// The unit cube's faces, four corners each, in storage order top, bottom,
// far, near, left, right; the corners run round each face.
enum : int { FACE_TOP, FACE_BOTTOM, FACE_FAR, FACE_NEAR, FACE_LEFT, FACE_RIGHT };
constexpr float UNIT_CUBE[6][4][3] = {
    {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}},
    {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},
    {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},
    {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}},
    {{-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}},
    {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}},
};
// The shade of each face (index into S1..S6).
constexpr int FACE_SHADE[6] = {5, 4, 0, 1, 2, 3};
constexpr int BOX_ORDER[6] = {FACE_NEAR, FACE_FAR, FACE_BOTTOM, FACE_TOP, FACE_LEFT, FACE_RIGHT};
constexpr int SLAB_ORDER[6] = {FACE_LEFT, FACE_RIGHT, FACE_FAR, FACE_NEAR, FACE_BOTTOM, FACE_TOP};

// One candidate position takes four size units, so nine fill the cube side of 36. With g_cell_size
// 10 the pitch is 40, the side 360 and the half side 180, which puts the back wall at z = 360 -
// 180 = 180.
inline i32 pitch() { return 4 * g_cell_size; }
inline i32 cube_side() { return 36 * g_cell_size; }
inline i32 half_side() { return cube_side() / 2; }
// z of the back wall.
inline i32 back_wall_z() { return 9 * pitch() - half_side(); }
inline bool turned_view() { return !layers_flat_view(); }
inline bool perspective() { return g_view_3d.load() && (g_view_flags & VF_PERSPECTIVE); }

// A model point through the view matrix, as draw_3d_quad maps its corners.
void view_point(float x, float y, float z, float* out) {
  const float s = view_scale();
  x *= s, y *= s, z *= s;
  if (perspective()) project_point(g_view_matrix, x, y, z, out);
  else mat3_mul_vec(g_view_matrix, x, y, z, out);
}

// Each channel moved toward 0x44 by the shade; the blue byte's material
// code becomes 3 (opaque).
u32 shaded(u32 colour, i32 s) {
  u32 out = 0;
  for (int ch = 0; ch < 3; ++ch) {
    i32 c = static_cast<i32>((colour >> (8 * ch)) & 0xFF);
    // A shade of 0 gives plain 0x44 and 255 almost the full colour. For a channel of 255 and a
    // shade of 128: 187 * 128 >> 8 = 93, plus 68 gives 161. Channels below 0x44 are raised toward
    // it in the same way.
    i32 v = (((c - 0x44) * s) >> 8) + 0x44;
    out |= static_cast<u32>(v & 0xFF) << (8 * ch);
  }
  return out | 3;
}

// All three conditions must hold; otherwise every face gets the colour unchanged, material code
// included.
bool shading_on(u32 flags) { return (flags & BOX_SHADED) && g_view_3d.load() && (g_3d_flags & D3_SHADED); }

void face_colours(u32 colour, u32 flags, u32 out[6]) {
  const bool shade = shading_on(flags);
  for (int f = 0; f < 6; ++f) out[f] = shade ? shaded(colour, g_face_shades[FACE_SHADE[f]]) : colour;
}

// Draws the faces of the box lo..hi in the given order.
void draw_faces(const float lo[3], const float hi[3], const int order[6], const u32 colours[6], u32 quad_flags) {
  float centre[3], half[3];
  for (int a = 0; a < 3; ++a) {
    // With centre and half size, the unit cube's -1 corners land on lo and its +1 corners on hi.
    centre[a] = (lo[a] + hi[a]) * 0.5f;
    half[a] = (hi[a] - lo[a]) * 0.5f;
  }
  for (int k = 0; k < 6; ++k) {
    const int f = order[k];
    float corners[4][3];
    for (int i = 0; i < 4; ++i)
      for (int a = 0; a < 3; ++a) corners[i][a] = centre[a] + UNIT_CUBE[f][i][a] * half[a];
    draw_3d_quad(corners, colours[f], quad_flags);
  }
}

// The far face of lo..hi flattened onto the back wall, in front of it.
void draw_wall_shadow(const float lo[3], const float hi[3], u32 flags) {
  if (!turned_view() || !(g_view_flags & VF_WALL_SHADOWS)) return;
  // Smaller z is nearer to the viewer, so one unit less than the wall keeps the shadow from losing
  // the depth test against it.
  const float z = static_cast<float>(back_wall_z() - 1);
  const float corners[4][3] = {{lo[0], lo[1], z}, {hi[0], lo[1], z}, {hi[0], hi[1], z}, {lo[0], hi[1], z}};
  draw_3d_quad(corners, WALL_SHADOW_COLOUR, flags);
}

// Model point of a position: a candidate position when cand, else the
// three values as they are; with cluster the flat cluster offset is added.
void position_point(i32 row, i32 col, i32 digit, bool cand, bool cluster, float* out) {
  if (cand) cand_model_point(row, col, digit, out);
  else out[0] = static_cast<float>(row), out[1] = static_cast<float>(col), out[2] = static_cast<float>(digit);
  // Only the flat view needs the offset: there the nine digits of a cell differ in depth alone and
  // would fall on one spot.
  if (cand && cluster && layers_flat_view() && digit >= 0 && digit <= 8) {
    float dx, dy;
    cluster_offset(digit, &dx, &dy);
    out[0] += dx;
    out[1] += dy;
  }
}

// A position's projected centre, written into the hit-test tables.
void record_projection(i32 row, i32 col, i32 digit, const float* centre) {
  // cand_model_point lets rows and digits outside 0..8 through as raw coordinates; such positions
  // have no slot in the tables.
  if (row < 0 || row > 8 || col < 0 || col > 8 || digit < 0 || digit > 8) return;
  float p[3];
  view_point(centre[0], centre[1], centre[2], p);
  const i32 cand = cand_index(row, col, digit);
  g_proj_x[cand] = static_cast<i16>(static_cast<i32>(p[0]));
  g_proj_y[cand] = static_cast<i16>(static_cast<i32>(p[1]));
}

// A line between two model points, depth tested, in frame coordinates.
void line_3d(const float* a, const float* b, u32 colour) {
  float pa[3], pb[3];
  view_point(a[0], a[1], a[2], pa);
  view_point(b[0], b[1], b[2], pb);
  // Model y grows upward and frame rows grow downward, hence the subtraction from FRAME_CY.
  draw_line_3d(FRAME_CX + static_cast<i32>(pa[0]), FRAME_CY - static_cast<i32>(pa[1]), static_cast<i32>(pa[2]),
               FRAME_CX + static_cast<i32>(pb[0]), FRAME_CY - static_cast<i32>(pb[1]), static_cast<i32>(pb[2]), colour);
}

// One ring of a bevel: top and left in the light tone, right and bottom in
// the dark one, drawn top, right, bottom, left.
void bevel_ring(i32 x0, i32 y0, i32 x1, i32 y1, u32 light, u32 dark) {
  // The order settles the shared corners: the right edge overwrites the top-right one with the
  // dark tone, and the left edge, drawn last, turns the bottom-left one light.
  draw_line(g_draw_target, x0, y0, x1, y0, g_draw_width, light);
  draw_line(g_draw_target, x1, y0, x1, y1, g_draw_width, dark);
  draw_line(g_draw_target, x1, y1, x0, y1, g_draw_width, dark);
  draw_line(g_draw_target, x0, y1, x0, y0, g_draw_width, light);
}

// The slab thickness of the logic layer.
inline i32 slab_thickness() { return g_label_layout[1]; }

// Candidate box half size in the turned view, and its label size.
inline i32 cand_half() {
  // The division truncates, so small sizes could reach 0; at least 3 keeps the box visible. With a
  // label size of 8 the half size is 13 at CELL_SIZE_MAX.
  const i32 h = (g_label_size + 5) * g_cell_size / CELL_SIZE_MAX;
  return h < 3 ? 3 : h;
}
inline i32 special_half() { return 13 * g_cell_size / CELL_SIZE_MAX; }
// Box half size of a candidate mark in the flat cluster.
inline i32 cluster_half() { return (g_cell_size + 2) / 2 - 1; }

// Present members of a set as candidate indices; the virtual set 324
// through its compact mask. Returns how many.
u32 set_members(i32 set, u16* out) {
  // An index outside the sets counts as empty. The caller's array must hold NCANDS entries,
  // because the virtual set is not limited to nine members.
  if (set < 0 || set >= NSETS) return 0;
  if (set < NREALSETS) {
    const set_rec& r = g_set_recs[set];
    const u32 n = r.count > 9 ? 9 : r.count;
    for (u32 i = 0; i < n; ++i) out[i] = r.present[i];
    return n;
  }
  return set_present_cands(set, out, NCANDS);
}

// First and last of the nine member positions of a set (present or not).
void set_extent(i32 set, i32* r0, i32* c0, i32* d0, i32* r1, i32* c1, i32* d1) {
  // The index within a kind splits into house and position. For k = 32, a is 3 and b is 5: a row
  // set covers row 3, digit 5, columns 0 to 8, while a box set covers rows 3 to 5 and columns 0 to
  // 2. Digits count from 0.
  const i32 k = set % 81, a = k / 9, b = k % 9;
  switch (set_kind(set)) {
    case KIND_ROW: *r0 = *r1 = a, *d0 = *d1 = b, *c0 = 0, *c1 = 8; break;
    case KIND_COL: *c0 = *c1 = a, *d0 = *d1 = b, *r0 = 0, *r1 = 8; break;
    case KIND_CELL: *r0 = *r1 = a, *c0 = *c1 = b, *d0 = 0, *d1 = 8; break;
    default:
      *d0 = *d1 = b;
      *r0 = (a / 3) * 3, *r1 = *r0 + 2;
      *c0 = (a % 3) * 3, *c1 = *c0 + 2;
      break;
  }
}

// The extent of the given members: least and greatest row, column, digit.
void members_extent(const u16* m, u32 n, i32 lo[3], i32 hi[3]) {
  // The limits start crossed so that the first member sets both. With no members they stay
  // crossed, which is why draw_member_slab leaves before calling this.
  lo[0] = lo[1] = lo[2] = 8;
  hi[0] = hi[1] = hi[2] = 0;
  for (u32 i = 0; i < n; ++i) {
    const i32 v[3] = {cand_row(m[i]), cand_col(m[i]), cand_digit(m[i])};
    for (int a = 0; a < 3; ++a) {
      if (v[a] < lo[a]) lo[a] = v[a];
      if (v[a] > hi[a]) hi[a] = v[a];
    }
  }
}

// One set drawn through its present members: a pillar for one member, a
// chain of spans member to member when joined, else one slab over their
// extent.
void draw_member_slab(const u16* m, u32 n, bool joined, i32 thickness, u32 colour, u32 flags, u32 set_flags) {
  if (n == 0) return;
  if (n == 1) {
    const i32 r = cand_row(m[0]), c = cand_col(m[0]), d = cand_digit(m[0]);
    // The extra 2 lifts a set of full thickness above slab_thickness(), so draw_3d_set_span skips
    // its thinning and style rules and the single member stays easy to see.
    draw_3d_set_span(r, c, d, r, c, d, thickness + 2, colour, flags, set_flags);
    return;
  }
  if (joined) {
    // n members give n - 1 spans in list order, each with knobs at its own ends.
    for (u32 i = 0; i + 1 < n; ++i)
      draw_3d_set_span(cand_row(m[i]), cand_col(m[i]), cand_digit(m[i]), cand_row(m[i + 1]), cand_col(m[i + 1]),
                       cand_digit(m[i + 1]), thickness, colour, flags, set_flags);
    return;
  }
  i32 lo[3], hi[3];
  // The slab fills the whole extent, so it also passes over positions between the members where no
  // candidate is present.
  members_extent(m, n, lo, hi);
  draw_3d_set_span(lo[0], lo[1], lo[2], hi[0], hi[1], hi[2], thickness, colour, flags, set_flags);
}

void note_drawn_set(u32 entry) {
  // When the list is full the entry is dropped; the set is still drawn and is only absent from the
  // caption.
  if (g_drawn_set_count < DRAWN_SETS_MAX) g_drawn_set_list[g_drawn_set_count++] = entry;
}

}  // namespace

// ---- Geometry -------------------------------------------------------------------

bool layers_flat_view() { return !g_view_3d.load() || g_turn_scale < TURN_SCALE_FLAT; }

void cand_model_point(i32 row, i32 col, i32 digit, float* out) {
  // Points are the centres of their positions, with row 0 at the top and digit 0 nearest. For
  // g_cell_size 10 the position 0, 0, 0 lies at x -160, y 160, z -160, and row 8 at y -160. A row
  // or digit outside 0..8 is used directly as a coordinate, while the column is scaled whatever
  // its value.
  const i32 p = pitch(), h = half_side();
  out[0] = static_cast<float>(col * p - h + p / 2);
  out[1] = (row >= 0 && row <= 8) ? static_cast<float>(h - row * p - p / 2) : static_cast<float>(row);
  out[2] = (digit >= 0 && digit <= 8) ? static_cast<float>(digit * p - h + p / 2) : static_cast<float>(digit);
}

void model_to_frame(float x, float y, float z, i32* fx, i32* fy) {
  float p[3];
  view_point(x, y, z, p);
  *fx = FRAME_CX + static_cast<i32>(p[0]);
  *fy = FRAME_CY - static_cast<i32>(p[1]);
}

void cluster_offset(i32 digit, float* dx, float* dy) {
  *dx = *dy = 0;
  if (digit < 0 || digit > 8) return;
  // With g_cell_size 14 the step is 16: digit index 0 moves by -16, +16 to the upper left, index 4
  // stays in the middle, and index 5 moves by +16, 0. An index outside 0..8 gets no offset.
  const i32 step = g_cell_size + 2;
  i32 x = (CLUSTER_COL[digit] - 1) * step, y = -(CLUSTER_ROW[digit] - 1) * step;
  if (g_alt_layout) {
    x += g_alt_digit_dx[digit];
    y -= g_alt_digit_dy[digit];  // the table is in screen rows (downward)
  }
  *dx = static_cast<float>(x);
  *dy = static_cast<float>(y);
}

// ---- Faces, boxes and slabs ---------------------------------------------------------

void compute_face_shades(float da, float db) {
  const double a = static_cast<double>(g_view_angle_a + da), b = static_cast<double>(g_view_angle_b + db);
  const double A = std::fabs(a), B = std::fabs(b);
  // At angles of 0 the near face gets 255 and the far, left and right faces 0, so a view straight
  // on shows full colour. Each value is an absolute sine, cosine or product of them, so it stays
  // within 0..1 before scaling.
  const double s[6] = {
      std::fabs(std::sin(A) * std::sin(B)),
      std::fabs(std::cos(B) * std::cos(A)),
      std::fabs(std::cos(b + HALF_PI)),
      std::fabs(std::sin(B)),
      std::fabs(std::cos((a + SHADE_PHASE) * (a + SHADE_PHASE) + b * b)),
      std::fabs(std::cos(b * b + (a - SHADE_PHASE) * (a - SHADE_PHASE))),
  };
  for (int i = 0; i < 6; ++i) g_face_shades[i] = static_cast<i32>(s[i] * 255.0);
}

// sx, sy and sz are half sizes. Without BOX_CAND_POS the first three arguments are model x, y and
// z in that order, as draw_3d_board passes them, not a row, column and digit.
void draw_3d_box(i32 row, i32 col, i32 digit, i32 sx, i32 sy, i32 sz, u32 colour, u32 flags) {
  u32 colours[6];
  face_colours(colour, flags, colours);
  const bool shadow = flags & BOX_WALL_SHADOW;
  const bool cand = flags & BOX_CAND_POS;
  float c[3];
  position_point(row, col, digit, cand, false, c);
  // The centre is recorded before the cluster offset is applied; the offset moves only the box
  // that is drawn.
  if (cand && (flags & BOX_RECORD)) record_projection(row, col, digit, c);
  if (cand && (flags & BOX_CLUSTER)) position_point(row, col, digit, true, true, c);
  const float lo[3] = {c[0] - sx, c[1] - sy, c[2] - sz};
  const float hi[3] = {c[0] + sx, c[1] + sy, c[2] + sz};
  // The textured bit is masked out, so the faces of a box stay plain whatever the caller passes.
  draw_faces(lo, hi, BOX_ORDER, colours, flags & BOX_FACE_FLAGS & ~QUAD_TEXTURED);
  if (flags & BOX_BACK_WALL) {
    // Where the box lies on the back wall: its outline there.
    const float z = static_cast<float>(back_wall_z() - 1);
    const float a[3] = {lo[0], lo[1], z}, b[3] = {hi[0], lo[1], z}, d[3] = {hi[0], hi[1], z}, e[3] = {lo[0], hi[1], z};
    line_3d(a, b, WALL_SHADOW_COLOUR);
    line_3d(b, d, WALL_SHADOW_COLOUR);
    line_3d(d, e, WALL_SHADOW_COLOUR);
    line_3d(e, a, WALL_SHADOW_COLOUR);
  }
  if (shadow) draw_wall_shadow(lo, hi, QUAD_OUTLINE_FILL | ((g_3d_flags & D3_NO_SHADING) ? static_cast<u32>(QUAD_TRANSLUCENT) : 0u));
}

void draw_3d_slab(i32 row0, i32 col0, i32 digit0, i32 row1, i32 col1, i32 digit1, i32 thickness, u32 colour,
                  u32 flags) {
  u32 colours[6];
  face_colours(colour, flags, colours);
  const bool cand = flags & BOX_CAND_POS;
  const bool cluster = flags & BOX_CLUSTER;
  float p[3], q[3];
  position_point(row0, col0, digit0, cand, cluster, p);
  position_point(row1, col1, digit1, cand, cluster, q);
  float lo[3], hi[3];
  for (int a = 0; a < 3; ++a) {
    // The two ends may come in either order on each axis. The thickness is added on all sides:
    // ends at x -160 and 160 with a thickness of 5 give a slab from -165 to 165.
    lo[a] = (p[a] < q[a] ? p[a] : q[a]) - static_cast<float>(thickness);
    hi[a] = (p[a] < q[a] ? q[a] : p[a]) + static_cast<float>(thickness);
  }
  draw_faces(lo, hi, SLAB_ORDER, colours, flags & BOX_FACE_FLAGS & ~QUAD_TEXTURED);
  if (flags & BOX_WALL_SHADOW)
    draw_wall_shadow(lo, hi, QUAD_OUTLINE_FILL | ((g_3d_flags & D3_NO_SHADING) ? static_cast<u32>(QUAD_TRANSLUCENT) : 0u));
}

void draw_3d_set_span(i32 row0, i32 col0, i32 digit0, i32 row1, i32 col1, i32 digit1, i32 thickness, u32 colour,
                      u32 flags, u32 set_flags) {
  float p[3], q[3];
  position_point(row0, col0, digit0, true, true, p);
  position_point(row1, col1, digit1, true, true, q);
  // The slab styles apply only in the turned view and up to normal thickness; anything thicker,
  // such as the pillar of a single member, keeps its shape and colour.
  if (turned_view() && thickness <= slab_thickness()) {
    const u32 vf = g_view_flags;
    // Read before the styles edit the flags, since the grey style below must go by what the caller
    // asked for.
    const bool translucent = flags & BOX_TRANSLUCENT;
    if ((vf & VF_THIN_SLABS) && !translucent) thickness = 3;
    if (vf & VF_OUTLINE_SLABS) {
      if (set_flags & 0x1800) --thickness;
      if (flags & BOX_TRANSLUCENT) flags = (flags & ~BOX_TRANSLUCENT) | BOX_OUTLINE_GREY;
    }
    // With both styles on, this step undoes the swap made by the outline style: the grey outline
    // goes and the translucent bit comes back.
    if (vf & VF_GREY_SLABS) {
      if (!translucent) colour = LINK_COLOUR;
      if (flags & BOX_OUTLINE_GREY) flags = (flags & ~BOX_OUTLINE_GREY) | BOX_TRANSLUCENT;
    }
    --thickness;
  }
  // The reductions above can bring a thin slab to 0 or below, which would leave no volume or turn
  // it inside out.
  if (thickness < 1) thickness = 1;
  // The ends are model coordinates by now. Left in place, the position flags would make
  // draw_3d_slab convert them a second time.
  const u32 slab_flags = flags & ~(BOX_CAND_POS | BOX_CLUSTER | BOX_RECORD);
  const i32 pi[3] = {static_cast<i32>(p[0]), static_cast<i32>(p[1]), static_cast<i32>(p[2])};
  const i32 qi[3] = {static_cast<i32>(q[0]), static_cast<i32>(q[1]), static_cast<i32>(q[2])};
  draw_3d_slab(pi[0], pi[1], pi[2], qi[0], qi[1], qi[2], thickness, colour, slab_flags);
  // When both ends fall on one point the slab is already a block, and knobs would only make it
  // bigger.
  if (pi[0] == qi[0] && pi[1] == qi[1] && pi[2] == qi[2]) return;
  // A knob at each end shows where the set stops.
  const i32 k = thickness + 1;
  draw_3d_box(pi[0], pi[1], pi[2], k, k, k, colour, slab_flags & ~BOX_WALL_SHADOW);
  draw_3d_box(qi[0], qi[1], qi[2], k, k, k, colour, slab_flags & ~BOX_WALL_SHADOW);
}

void draw_3d_set(i32 set, u32 flags) {
  if (set < 0 || set >= NREALSETS) return;
  const bool flat = layers_flat_view();
  const i32 kind = set_kind(set);
  u32 colour = g_set_kind_colours[kind];
  i32 thickness = slab_thickness();
  // The later tests win: the cursor colour replaces the highlight, which replaces the neutral
  // tone, though the highlight's thickness remains.
  if (flags & SET3D_NEUTRAL) colour = SET_NEUTRAL_COLOUR;
  if (flags & SET3D_HIGHLIGHT) {
    colour = flat ? 0x808080 : 0xFFFF03;
    thickness = thickness / 2 + 1;
  }
  if (flags & SET3D_CURSOR) colour = 0xDDDDD3;
  // Not put back on return; draw_3d_logic sets its own value again after its calls.
  g_translucent_factor = flat ? 0.92f : 0.94f;
  // Noted before the flat view's early return, so a set that is skipped as already covered is
  // still marked.
  g_set_draw_flags[set] |= (flags & SET3D_FIRST_LIST) ? SDF_ZONE_A : SDF_ZONE_B;
  if (flat) {
    if (g_sets_drawn[set]) return;
    if (kind == KIND_CELL) {
      g_sets_drawn[set] = 1;
    } else {
      // Nine consecutive sets share one row, column or box and differ in digit, so in the flat
      // view one stands for all of them. Drawing set 95 marks 90 to 98. A cell set has no such
      // siblings and marks itself alone.
      const i32 group = (set / 9) * 9;
      for (i32 s = group; s < group + 9; ++s) g_sets_drawn[s] = 1;
    }
  }
  i32 r0, c0, d0, r1, c1, d1;
  set_extent(set, &r0, &c0, &d0, &r1, &c1, &d1);
  draw_3d_set_span(r0, c0, d0, r1, c1, d1, thickness, colour, BOX_TRANSLUCENT | BOX_OUTLINE | BOX_SHADED, 0);
}

void draw_3d_label(i32 row, i32 col, i32 digit, i32 size, u32 colour, u32 flags) {
  // Only the digit and size are checked for all labels; row and column are checked just for
  // back-wall labels, which use them as an array index.
  if (digit < 0 || digit > 8 || size <= 0) return;
  const i32 cell = row * 9 + col;
  if (flags & LABEL_BACK_WALL) {
    if (cell < 0 || cell >= NCELLS || g_label_once[cell]) return;
    g_label_once[cell] = 1;
  }
  const float kept = g_translucent_factor;
  if (flags & (LABEL_DARK | LABEL_SOFT)) g_translucent_factor = 0.75f;
  // The dark flag wins over any colour given, and a colour of 0 means the default ink.
  if (flags & LABEL_DARK) colour = 0x000003;
  else if (colour == 0) colour = 0x202020;

  // The glyph's ink, read from the label font (at most 8 x 16).
  const i32 font = g_label_font >= 0 && g_label_font < NFONTS ? g_label_font : 3;
  const font_desc& f = g_fonts[font];
  const i32 gw = f.width < 8 ? f.width : 8, gh = f.height < 16 ? f.height : 16;
  // Glyphs are stored one after another at full font size, even though at most 8 x 16 of each is
  // read. Digit index 0 is the character '1', code 49, so in an 8 x 16 font its glyph starts at
  // byte 49 * 128 = 6272.
  const u8* glyph = g_font_glyphs[font] + static_cast<u32>('1' + digit) * static_cast<u32>(f.height * f.width);

  float c[3];
  position_point(row, col, digit, true, false, c);
  if (flags & LABEL_CLUSTER) {
    float dx, dy;
    cluster_offset(digit, &dx, &dy);
    c[0] += dx * static_cast<float>(size) / 8.0f;
    c[1] += dy * static_cast<float>(size) / 8.0f;
  }
  // Just in front of a box whose half depth equals the size, or of the wall's lines for a
  // back-wall label.
  const float z = (flags & LABEL_BACK_WALL) ? static_cast<float>(back_wall_z() - 2) : c[2] - static_cast<float>(size) - 1;
  // The glyph's cell is mapped onto a square of side 2 * size.
  const float scale = 2.0f * static_cast<float>(size) / static_cast<float>(gh);
  // Enlarged pixels are sampled several times so that no holes open between them. A size of 12
  // with 16 rows gives a scale of 1.5 and 2 x 2 samples; a size of 8 gives 1.0 and one sample.
  const i32 sub = static_cast<i32>(std::ceil(scale));
  for (i32 gy = 0; gy < gh; ++gy) {
    const u8* row_bytes = glyph + gy * f.width;
    for (i32 gx = 0; gx < gw; ++gx) {
      // An end mark stops this glyph row only; the next row starts afresh.
      if (row_bytes[gx] == GLYPH_END) break;
      if (row_bytes[gx] != GLYPH_INK) continue;
      for (i32 sy = 0; sy < sub; ++sy)
        for (i32 sx = 0; sx < sub; ++sx) {
          const float mx = c[0] + (static_cast<float>(gx - gw / 2) + (sx + 0.5f) / sub) * scale;
          const float my = c[1] - (static_cast<float>(gy - gh / 2) + (sy + 0.5f) / sub) * scale;
          float p[3];
          view_point(mx, my, z, p);
          const i32 x = FRAME_CX + static_cast<i32>(p[0]), y = FRAME_CY - static_cast<i32>(p[1]);
          if (x < 0 || x >= FRAME_W || y < 0 || y >= FRAME_H) continue;
          const u32 idx = static_cast<u32>(y) * FRAME_W + static_cast<u32>(x);
          const i32 depth = static_cast<i32>(p[2]);
          // Ink may lie up to 2 units behind what is there and still show, which absorbs rounding
          // between a label and the face it sits on.
          if (depth > g_depth[idx] + 2) continue;
          g_depth[idx] = depth;
          store_pixel(g_frame + idx * 3, colour);
        }
    }
  }
  g_translucent_factor = kept;
}

// ---- The layers ----------------------------------------------------------------------

void draw_3d_candidates() {
  // In the flat view nothing below runs, so the hit-test and label tables are not reset either.
  if (layers_flat_view()) return;
  // All positions are hidden first; a box drawn with BOX_RECORD brings its own back, so candidates
  // that are not shown cannot be hit.
  for (i16& x : g_proj_x) x = PROJ_HIDDEN;
  std::memset(g_label_once, 0, sizeof g_label_once);
  const u32 vf = g_view_flags;
  const bool cands_shown = (vf & VF_CAND_BOXES) && !(vf & VF_HIDE_CANDS);
  // Comparing both bits at once requires the boxes to be on and the hiding bit to be off.
  const bool placed_shown = (vf & (VF_PLACED_BOXES | VF_PLACED_HIDDEN)) == VF_PLACED_BOXES || g_display_options == 0x10000000;
  const i32 half = cand_half(), special = special_half();
  const i32 placed_half = 14 * g_cell_size / CELL_SIZE_MAX, placed_depth = 2;
  const float kept = g_translucent_factor;
  g_translucent_factor = 0.75f;
  for (i32 cand = 0; cand < NCANDS; ++cand) {
    const i32 r = cand_row(cand), c = cand_col(cand), d = cand_digit(cand);
    const u8 g = g_grid[cand];
    if ((g & GB_PRESENT) && cands_shown) {
      const bool cursor = static_cast<u32>(cand) == g_cur_cand && g_cur_hover;
      const bool marked = (vf & VF_RESULT_MARKS) && g_cand_marks[cand];
      const bool is_special = cursor || marked;
      // The cursor takes precedence over a result mark: white for the cursor, grey for a mark.
      const u32 colour = is_special ? (cursor ? 0xFFFFFF : 0x606060) : g_digit_colours[d];
      const i32 h = is_special ? special : half;
      draw_3d_box(r, c, d, h, h, h, colour,
                  BOX_RECORD | BOX_CLUSTER | BOX_CAND_POS | BOX_WALL_SHADOW | BOX_OUTLINE | BOX_TRANSLUCENT | BOX_SHADED);
      draw_3d_label(r, c, d, is_special ? 8 : g_label_size + 2, 0x202020, 0);
    } else if (g == GB_PLACED && placed_shown) {
      // A placed digit is a shallow plate without a label, and it records no projection.
      draw_3d_box(r, c, d, placed_half, placed_half, placed_depth, g_digit_colours[d],
                  BOX_CAND_POS | BOX_OUTLINE | BOX_SHADED);
    }
  }
  g_translucent_factor = kept;
}

void draw_3d_board() {
  // First, because the board's own boxes are shaded as well as the layers drawn after it.
  compute_face_shades(0.0f, 0.0f);
  const bool flat = layers_flat_view();
  const i32 n = cube_side(), h = half_side(), p = pitch();
  const bool search = g_search_display != 0;

  // (1) The bevelled frame of the flat view.
  if ((g_3d_flags & D3_SHADED) && !(g_3d_flags & D3_NO_SHADING) && (flat || (g_3d_flags & D3_FLAT_CHOSEN))) {
    // The bevel writes to the current draw target, so the frame has to be selected beforehand.
    set_draw_buffer(g_frame, FRAME_W);
    draw_bevel_frame(624 - h, 474 - h, n + 1, n + 1, 3);
  }

  // (2) The cells of the board on the back wall, in the box colours.
  u32 colour_a = g_box_colour_a & ~3u, colour_b = g_box_colour_b & ~3u;
  if ((g_options & OPT_PRINT_COLOURS) || search) colour_a = colour_b = BOARD_PRINT_COLOUR;
  const float back = static_cast<float>(back_wall_z());
  for (i32 r = 0; r < 9; ++r)
    for (i32 c = 0; c < 9; ++c) {
      // The colours alternate by box, not by cell: row 0, column 4 gives 0 + 1 = 1 and takes the
      // second colour.
      const u32 colour = ((r / 3 + c / 3) & 1) ? colour_b : colour_a;
      const i32 x = c * p - h + p / 2, y = h - r * p - p / 2;
      // A half depth of 2 around a centre 2 behind the wall puts the near face exactly on the
      // wall, one unit behind the lines and shadows.
      draw_3d_box(x, y, static_cast<i32>(back) + 2, p / 2, p / 2, 2, colour, BOX_SHADED);
    }

  // (3) House and cell lines on the board, and the cube's edges.
  const u32 thick = search ? LINE_THICK_SEARCH : LINE_THICK;
  const float fh = static_cast<float>(h), z = back - 1;
  for (i32 i = 0; i <= 9; ++i) {
    const u32 colour = (i % 3 == 0) ? thick : LINE_THIN;
    const float v = static_cast<float>(i * p - h);
    const float a[3] = {-fh, v, z}, b[3] = {fh, v, z};
    const float c[3] = {v, -fh, z}, d[3] = {v, fh, z};
    line_3d(a, b, colour);
    line_3d(c, d, colour);
  }
  if (!flat) {
    // (4) The back wall's corners turned with the view, joined to the front.
    for (i32 i = 0; i < 4; ++i) {
      // The two low bits of i choose the sides, so 0 to 3 visits each of the four corners once.
      const float x = (i & 1) ? fh : -fh, y = (i & 2) ? fh : -fh;
      const float front[3] = {x, y, -fh}, rear[3] = {x, y, z};
      line_3d(front, rear, thick);
    }
    const float corner[4][3] = {{-fh, -fh, -fh}, {fh, -fh, -fh}, {fh, fh, -fh}, {-fh, fh, -fh}};
    // The mask brings the index after 3 back to 0 and closes the front square.
    for (i32 i = 0; i < 4; ++i) line_3d(corner[i], corner[(i + 1) & 3], thick);
  } else {
    // A last bevel round the grid's place.
    set_draw_buffer(g_frame, FRAME_W);
    bevel_ring(FRAME_CX - h - 1, FRAME_CY - h - 1, FRAME_CX + h + 1, FRAME_CY + h + 1, BEVEL_LIGHT, BEVEL_DARK);
  }
}

void draw_3d_eliminations() {
  const bool flat = layers_flat_view();
  // Left changed on return; draw_3d_logic restores its saved value afterwards.
  g_translucent_factor = flat ? 0.8f : 0.94f;
  const bool zones = g_view_flags & VF_ELIM_ZONES;
  // A zone is 4 * g_cell_size - 6 wide, so neighbouring zones stay 6 units apart at any size.
  const i32 zone_half = 2 * g_cell_size - 3;
  // One more than a candidate's box in the turned view, so the elimination encloses the box
  // already drawn there and is not hidden by it.
  const i32 half = flat ? cluster_half() : cand_half() + 1;
  for (i32 cand = 0; cand < NCANDS; ++cand) {
    const u8 m = g_logic_results[cand];
    if (!(m & 0x03) || (m & 0x40)) continue;
    const i32 r = cand_row(cand), c = cand_col(cand), d = cand_digit(cand);
    if (zones) {
      const bool placed = g_cell_digits[r * 9 + c] != 0;
      draw_3d_box(r, c, d, zone_half, zone_half, zone_half, placed ? ZONE_PLACED_COLOUR : ZONE_COLOUR,
                  BOX_RECORD | BOX_CAND_POS | BOX_WALL_SHADOW | BOX_OUTLINE | BOX_TRANSLUCENT);
    }
    // The zone above marks the position even when the candidate is gone; this box needs a
    // candidate still present.
    if (g_grid[cand] & GB_PRESENT) {
      u32 colour = CAND_ELIM_COLOUR;
      // d counts from 0 and the solution digits from 1.
      if (g_solution_known && g_solution[r * 9 + c] == d + 1) {
        colour = WRONG_ELIM_COLOUR;
        g_wrong_elimination = 1;
      }
      draw_3d_box(r, c, d, half, half, half, colour, BOX_CAND_POS | BOX_CLUSTER | BOX_OUTLINE | BOX_SHADED);
    }
  }
}

void draw_3d_set_members(i32 set, u32, u32, i32 style) {
  u16 m[NCANDS];
  const u32 n = set_members(set, m);
  if (n == 0) return;
  const bool flat = layers_flat_view();
  const float kept = g_translucent_factor;
  g_translucent_factor = flat ? 0.8f : 0.88f;
  const u32 vf = g_view_flags;
  // draw_3d_set_span reads the slab styles from the global flags, so they are masked while the
  // joins are drawn. Both globals are put back at the end, and a return added in between would
  // have to restore them too.
  g_view_flags = vf & ~VF_SLAB_STYLE;
  // The virtual set has no kind of its own and borrows that of set 0.
  const u32 colour = style == 1 ? 0x202020 : LOGIC_KIND_COLOURS[set_kind(set < NREALSETS ? set : 0)];
  if (n == 1 && flat) {
    const i32 r = cand_row(m[0]), c = cand_col(m[0]), d = cand_digit(m[0]);
    const i32 w = g_cell_size >= 14 ? 12 : g_cell_size >= 12 ? 11 : 10;
    float p[3];
    position_point(r, c, d, true, true, p);
    const i32 z = back_wall_z() + 2;
    draw_3d_box(static_cast<i32>(p[0]), static_cast<i32>(p[1]), z + 9, w / 2, w / 2, 9, colour,
                BOX_TRANSLUCENT | BOX_OUTLINE);
  } else {
    // Joined, so the members are linked one to the next and not covered by a single slab.
    draw_member_slab(m, n, true, slab_thickness(), colour, BOX_TRANSLUCENT | BOX_OUTLINE | BOX_SHADED | BOX_WALL_SHADOW,
                     0);
  }
  g_view_flags = vf;
  g_translucent_factor = kept;
}

u32 path_set_colour(u32 path, i32 set, i32 index, i32 count, i32 style) {
  u32 colour;
  if (set >= NREALSETS) {
    colour = g_chaining.load() ? LINK_COLOUR : 0x909090;
  } else {
    colour = PATH_KIND_COLOURS[set_kind(set)];
    if (g_set_flags[set] & SETF_USER_MARK) colour = 0x202020;
  }
  // Each test below may replace the colour chosen so far, so the last one that applies decides;
  // for a chain the ramp overrides even style 1.
  if (g_search_display) colour = 0x303030;
  if (style == 1) colour = 0x202020;
  // A chain runs through the colour ramp from its first set to its last;
  // a long chain keeps its start dark so that it can be found.
  const bool chain = path < static_cast<u32>(MAX_PATH) && (g_paths[path].flags & PF_NODE_PATH);
  // A count above 1 is needed because count - 1 is the divisor, and the index test keeps the ramp
  // lookup in range.
  if (chain && count > 1 && index >= 0 && index < count) {
    // The first set gets entry 0 and the last the final entry; of 5 sets, index 2 lands in the
    // middle. A chain of 13 has its first set darkened below, one of 12 does not.
    const u32 entry = static_cast<u32>(index) * (COLOUR_RAMP_SIZE - 1) / static_cast<u32>(count - 1);
    colour = (g_colour_ramp[entry] & ~0x3u) | 0x3u;  // material: opaque
    if (index == 0 && count > CHAIN_DARK_START_AFTER) colour = 0x202020;
  }
  return colour;
}

void draw_3d_path_set(u32 path, i32 set, i32 index, i32 count, i32 style) {
  if (set < 0 || set >= NSETS || set == VSET_ELIM) return;
  const bool flat = layers_flat_view();
  i32 thickness = slab_thickness();
  if (set >= NREALSETS) {
    if (flat) return;  // the virtual set has no colour of its own in the flat view
    // One unit thinner than a real set, so the virtual set stands out less where both run
    // together.
    --thickness;
  }
  const u32 colour = path_set_colour(path, set, index, count, style);
  u16 m[NCANDS];
  const u32 n = set_members(set, m);
  draw_member_slab(m, n, false, thickness, colour, BOX_TRANSLUCENT | BOX_OUTLINE | BOX_SHADED | BOX_WALL_SHADOW,
                   g_set_flags[set]);
}

void draw_3d_logic(u32 path_flags, u32 all_sets) {
  (void)path_flags;
  // Reset before the early return, so that without a valid path the list of an earlier frame does
  // not remain.
  g_drawn_set_count = 0;
  if (g_npaths <= 0 || g_cur_path >= static_cast<u32>(g_npaths)) return;
  const u32 path = g_cur_path;
  const logic_path& lp = g_paths[path];
  const u32 vf = g_view_flags;
  const bool flat = layers_flat_view();
  const bool sets_shown = g_set_display || (vf & (VF_FIRST_LIST | VF_SET_LIST));
  const float kept = g_translucent_factor;

  // 1. The node path of a chain, coloured by place along it.
  u8 in_chain[NSETS] = {};
  if ((lp.flags & PF_NODE_PATH) && lp.nnodes > 1) {
    // The stored path has room for NODE_PATH_MAX nodes, so a larger count is cut to that before
    // the loop.
    const i32 count = lp.nnodes > NODE_PATH_MAX ? static_cast<i32>(NODE_PATH_MAX) : lp.nnodes;
    for (i32 i = 0; i < count; ++i) {
      if (lp.nodes[i] < NSETS) in_chain[lp.nodes[i]] = 1;
      // The count passed is the trimmed one, so the colour ramp still ends on the last node drawn.
      draw_3d_path_set(path, lp.nodes[i], i, count, 0);
      if ((vf & VF_FIRST_LIST) && sets_shown) draw_3d_set(lp.nodes[i], SET3D_FIRST_LIST);
      // draw_3d_set leaves its own factor behind, which the next node must not inherit.
      g_translucent_factor = kept;
    }
  }

  // 2. The truths, then the links, each through its present members.
  const u8* truths = path_truth_bitmap(path);
  const u8* links = path_link_bitmap(path);
  g_translucent_factor = flat ? 0.92f : 0.94f;
  for (int pass = 0; pass < 2; ++pass) {
    for (i32 s = 0; s < NSETS; ++s) {
      const bool truth = bm_test(truths, static_cast<u32>(s));
      // A set that is both truth and link is drawn in the first pass only, as a truth.
      if (pass == 0 ? !truth : (truth || !bm_test(links, static_cast<u32>(s)))) continue;
      // Unless all sets are asked for, a link needs its flag in g_set_flags besides its bit in the
      // path's bitmap.
      if (pass == 1 && !all_sets && !(g_set_flags[s] & SETF_LINK)) continue;
      if (s == VSET_ELIM) continue;
      u16 m[NCANDS];
      const u32 n = set_members(s, m);
      if (n == 0) continue;
      // Noted before the chain test below, so truths already drawn as chain nodes still reach the
      // caption. Sets without present members do not.
      note_drawn_set(static_cast<u32>(s) | (pass ? SET_LINK_FLAG : 0));
      const i32 kind = s < NREALSETS ? set_kind(s) : KIND_BOX;
      u32 colour, flags;
      i32 thickness = slab_thickness();
      if (!flat && (vf & VF_OUTLINE_SLABS)) {
        colour = pass ? 0xC0C0C3 : 0xFFFFFF;
        flags = BOX_SHADED | BOX_WALL_SHADOW | BOX_OUTLINE_GREY | BOX_OUTLINE;
      } else {
        colour = LOGIC_KIND_COLOURS[kind];
        if (flat && kind != KIND_BOX) colour = FLAT_SET_COLOUR;
        flags = BOX_WALL_SHADOW | BOX_OUTLINE | BOX_TRANSLUCENT | BOX_SHADED;
      }
      if (pass == 1) {
        // Links: thinner, in the link colour unless the outline style holds.
        thickness -= 2;
        if (flat || !(vf & VF_OUTLINE_SLABS)) colour = LINK_COLOUR;
      }
      // Flags override the kind and link colours, and a forced set takes precedence over a user
      // mark.
      if (g_set_flags[s] & SETF_FORCED) colour = g_search_display ? 0xA0A0A0 : 0x202020;
      else if (g_set_flags[s] & SETF_USER_MARK) colour = 0xF0F080;
      // A truth of the chain already stands in its place's colour.
      if (pass == 1 || !in_chain[s]) draw_member_slab(m, n, false, thickness, colour, flags, g_set_flags[s]);
      if (vf & VF_GREY_CANDS)
        for (u32 i = 0; i < n; ++i) {
          const i32 h = cand_half();
          draw_3d_box(cand_row(m[i]), cand_col(m[i]), cand_digit(m[i]), h, h, h, 0x909090,
                      BOX_CAND_POS | BOX_CLUSTER | BOX_OUTLINE | BOX_SHADED);
        }
      if ((vf & VF_SET_LIST) && s < NREALSETS && (!(g_set_flags[s] & 0x10) || (vf & VF_FIRST_LIST)))
        draw_3d_set(s, (g_set_flags[s] & 0xFFFF) | SET3D_NEUTRAL);
      // Set again for the next set, because draw_3d_set may have changed it.
      g_translucent_factor = flat ? 0.92f : 0.94f;
    }
  }

  // 4. The cursor cell's row, column and cell sets.
  if (sets_shown && g_cur_hover && g_cur_cand < static_cast<u32>(NCANDS)) {
    const i32 c = static_cast<i32>(g_cur_cand);
    const i32 r = cand_row(c), col = cand_col(c), d = cand_digit(c);
    // Three of the four sets through the cursor candidate; its box set is not drawn.
    draw_3d_set(row_set(r, d), SET3D_CURSOR);
    draw_3d_set(col_set(col, d), SET3D_CURSOR);
    draw_3d_set(cell_set(r, col), SET3D_CURSOR);
  }
  g_translucent_factor = kept;

  // 5. The eliminations, then the caption of the drawn sets.
  draw_3d_eliminations();
  g_translucent_factor = kept;
  // No caption is drawn while chaining is in progress.
  if (!g_chaining.load()) draw_path_caption(static_cast<i32>(path), g_drawn_set_list, g_drawn_set_count);
}

// ---- 2-D drawing for other pictures --------------------------------------------------

void draw_diagram_panel(i32 columns, i32 rows, i32 x, i32 y) {
  constexpr i32 w = 8, h = 8;  // the diagram's cell width and height
  const i32 right = columns * w + x - 4 + 58, bottom = rows * h + y - 4 + 48;
  if (w > 8) {
    fill_rect(x - 4, y - 4, right, bottom, DIAGRAM_PANEL_COLOUR);
    if (g_view_flags & VF_CELL_COLOURS)
      for (i32 k = 0; k < rows; ++k)
        fill_rect(x + 39, y + 32 + k * h, right - 14, y + 32 + (k + 1) * h - 1, DIAGRAM_PANEL_COLOUR);
  }
  u32 light = BEVEL_LIGHT, dark = BEVEL_DARK;
  // The second ring lies one pixel further out and is lighter: 0xEEEEEE becomes 0xFEFEFE and
  // 0x808080 becomes 0xC0C0C0, so the bevel fades outward.
  for (i32 ring = 0; ring < 2; ++ring) {
    bevel_ring(x - 5 - ring, y - 5 - ring, right + 1 + ring, bottom + 1 + ring, light, dark);
    light = (light + 0x101010) & 0xFFFFFF;
    dark = (dark + 0x404040) & 0xFFFFFF;
  }
}

void draw_bevel_frame(i32 x, i32 y, i32 w, i32 h, i32 depth) {
  // Three rings need smaller steps. Light runs 0xEE, 0xF6, 0xFE per channel; at 0x10 a step the
  // third ring would pass 0xFF and carry into the next channel.
  const u32 light_step = depth == 3 ? 0x080808 : 0x101010;
  const u32 dark_step = depth == 3 ? 0x202020 : 0x404040;
  const bool plain = g_search_display || !(g_display_options & 0x8000000);
  // Stacking applies only outside the search display and with its option bit set, and is held to 1
  // to 3 frames.
  const i32 frames = plain ? 1 : (g_stacked_frames < 1 ? 1 : (g_stacked_frames > 3 ? 3 : static_cast<i32>(g_stacked_frames)));
  // Stacked frames give up one ring each, which leaves room between them at their 4-pixel offset.
  const i32 rings = (!plain && frames >= 2) ? depth - 1 : depth;
  for (i32 f = 0; f < frames; ++f) {
    // Each further frame moves 4 pixels right and 4 up, like a pile of sheets.
    const i32 fx = x + 4 * f, fy = y - 4 * f;
    u32 light = BEVEL_LIGHT, dark = BEVEL_DARK;
    for (i32 k = 0; k < rings; ++k) {
      bevel_ring(fx - 1 - k, fy - 1 - k, fx + w + 1 + k, fy + h + 1 + k, light, dark);
      light = (light + light_step) & 0xFFFFFF;
      dark = (dark + dark_step) & 0xFFFFFF;
    }
  }
}

void mark_diagram_run(i32 row, i32 col, i32 digits, i32 a, i32 b, i32 digit, i32 mode) {
  if (digit < 0 || digit > 8 || digits <= 0) return;
  // The ends may come in either order; the loops below need the smaller one first.
  if (a > b) {
    const i32 t = a;
    a = b;
    b = t;
  }
  auto clamp = [](i32 v) { return v < 0 ? 0 : (v > 80 ? 80 : v); };
  // Digit d sits in the middle of its 3 x 3 block of the cell's 9 x 9.
  const i32 dx = 1 + 3 * CLUSTER_COL[digit], dy = 1 + 3 * CLUSTER_ROW[digit];
  if (mode == RUN_HORIZONTAL) {
    if (row < 0 || row > 8) return;
    // With 9 layout cells per grid cell and digit index 5, the offsets are dx 7 and dy 4. Row 2
    // then gives y = 22, and a run from column 1 to 3 covers x 16 to 34.
    const i32 y = row * digits + dy;
    if (y > 80) return;
    const i32 x0 = clamp(a * digits + dx), x1 = clamp(b * digits + dx);
    for (i32 x = x0; x <= x1; ++x) g_diagram_layout[y][x] = 2;
    // The cell just beyond each end is lowered by one instead of being set, and only if it lies
    // inside the layout.
    if (x0 - 1 >= 0) --g_diagram_layout[y][x0 - 1];
    if (x1 + 1 <= 80) --g_diagram_layout[y][x1 + 1];
  } else if (mode == RUN_VERTICAL) {
    if (col < 0 || col > 8) return;
    // The same scheme turned by 90 degrees: the column fixes x, and a and b are rows.
    const i32 x = col * digits + dx;
    if (x > 80) return;
    const i32 y0 = clamp(a * digits + dy), y1 = clamp(b * digits + dy);
    for (i32 y = y0; y <= y1; ++y) g_diagram_layout[y][x] = 2;
    if (y0 - 1 >= 0) --g_diagram_layout[y0 - 1][x];
    if (y1 + 1 <= 80) --g_diagram_layout[y1 + 1][x];
  }
}
