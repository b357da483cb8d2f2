#pragma once
// The turned view's geometry and its depth-buffered rasteriser, and the two
// small pixel filters of the picture export.
//
// Model space: x right, y up, z away from the viewer, in pixels, origin at
// the cube's centre. A transformed point (x, y, z) lands on frame pixel
// (625 + x, 475 - y) with depth z (smaller is nearer). Floats become
// integers by truncation toward zero.
#include "platform/types.h"

// Row-major 3 x 3: m0 m1 m2 / m3 m4 m5 / m6 m7 m8.
extern float g_view_matrix[9];
extern float g_texture_factor;      // the square image is mapped while below 0.95
extern float g_translucent_factor;  // weight of the old pixel in translucent faces

constexpr u32 TEXEL_DEFAULT = 0xA05090;  // where a texture lookup falls outside
constexpr int EDGE_STORE = 2400;         // pixels of the four edges of one quad

// Flags of draw_3d_quad and fill_quad_3d.
enum : u32 {
  QUAD_TRANSLUCENT = 1,
  QUAD_TEXTURED = 2,
  QUAD_OUTLINE = 4,
  QUAD_OUTLINE_GREY = 8,   // outline 0x808080 (colour word <= 4) or black
  QUAD_OUTLINE_FILL = 16,  // outline in the fill colour
};

// Rz(-c) Ry(b) Rx(-a); orthonormal, so its transpose is its inverse.
void rotation_matrix(float* m, float a, float b, float c);
void mat3_mul_vec(const float* m, float x, float y, float z, float* out);
void mat3_transform3(const float* m, float* ox, float* oy, float* oz, const float* v);
void mat3t_mul_vec(const float* m, float x, float y, float z, float* out);
// (x', y', z') = M v; k = 1 / (1 + 0.00025 z'); the result is (k x', k y', z').
void project_point(const float* m, float x, float y, float z, float* out);
float project_point3(const float* m, float* ox, float* oy, float* oz, const float* v);

// The turned view is drawn at g_turn_scale about the cube's centre so that
// it keeps inside the window; the flat view (and a scale too small to draw
// in depth) at 1. Model points are multiplied by it before the matrix.
float view_scale();

// One face: the four corners go through g_view_matrix (with perspective in
// the turned view when g_view_flags asks for it) and are filled around the
// frame's centre.
void draw_3d_quad(const float corners[4][3], u32 colour, u32 flags);
void fill_quad_3d(i32 cx, i32 cy, const i32* x, const i32* y, const i32* z, u32 colour, u32 flags);
// Depth-tested line in frame coordinates; a pixel is written when the stored
// depth is greater than or equal to its own.
void draw_line_3d(i32 x0, i32 y0, i32 z0, i32 x1, i32 y1, i32 z1, u32 colour);
// Records the pixels of one edge (at most capacity - 1); returns their count.
i32 trace_edge_3d(i32* ox, i32* oy, i32* oz, i32 x0, i32 y0, i32 z0, i32 x1, i32 y1, i32 z1, i32 capacity);
void blend_span_3d(i32 x0, i32 y, i32 z0, i32 x1, i32 y1, i32 z1, u32 colour, float factor);
void texture_span_3d(i32 x0, i32 y, i32 z0, i32 x1, i32 y1, i32 z1, float factor);

// One sharpened B, G, R pixel from its 3 x 3 neighbourhood; stride is the
// row length in bytes. A black pixel stays black.
void sharpen_pixel(u8* dst, const u8* src, i32 stride);
// Integer mean of one channel over a 3 x 3 block (pixels 3 bytes apart).
u8 mean_3x3(const u8* src, i32 stride);
