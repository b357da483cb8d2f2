#include "engine/raster/projection.h"

#include "engine/raster/colours.h"
#include "engine/raster/line_walk.h"
#include "engine/raster/pixels.h"
#include "engine/view_state.h"
#include "model/puzzle_settings.h"
#include "platform/words.h"

#include <cmath>

float g_view_matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
float g_texture_factor = 0.9f;
float g_translucent_factor = 0.9f;

namespace {


inline bool in_frame(i32 x, i32 y) { return x >= 0 && x < FRAME_W && y >= 0 && y < FRAME_H; }
inline u32 frame_index(i32 x, i32 y) { return static_cast<u32>(y) * FRAME_W + static_cast<u32>(x); }
inline u8* frame_pixel(u32 index) { return g_frame + index * 3; }

// Depth at step i of n between z0 and z1, truncated.
inline i32 depth_at(i32 z0, i32 z1, i64 i, i64 n) {
  if (n == 0) return z0;
  return static_cast<i32>(z0 + static_cast<double>(z1 - z0) * static_cast<double>(i) / static_cast<double>(n));
}

// Each channel: t + floor((old - t) * w / 256).
u32 blend_toward(u32 t, u32 old, i32 w) {
  u32 out = 0;
  for (int ch = 0; ch < 3; ++ch) {
    i32 tc = static_cast<i32>((t >> (8 * ch)) & 0xFF);
    i32 oc = static_cast<i32>((old >> (8 * ch)) & 0xFF);
    out |= static_cast<u32>((tc + (((oc - tc) * w) >> 8)) & 0xFF) << (8 * ch);
  }
  return out;
}

u32 outline_colour(u32 colour, u32 flags) {
  if (flags & QUAD_OUTLINE_FILL) return colour;
  if (flags & QUAD_OUTLINE_GREY) return colour <= 4 ? 0x808080 : 0x000000;
  if (colour == 0xE0E000 || colour == 0xE0E0E0 || colour == 0x00E0E0) return 0xA0A0A0;
  u32 out = 0;
  for (int ch = 0; ch < 3; ++ch) {
    u32 c = (colour >> (8 * ch)) & 0xFF;
    out |= (c - ((30 * c) >> 8)) << (8 * ch);
  }
  return out;
}

// The x range of a span clipped to the frame's columns.
inline bool clip_span(i32* x0, i32* x1, i32 y) {
  if (y < 0 || y >= FRAME_H) return false;
  if (*x0 < 0) *x0 = 0;
  if (*x1 > FRAME_W - 1) *x1 = FRAME_W - 1;
  return *x0 <= *x1;
}

// Depth across a span from (x0, z0) to (x1, z1); a one-pixel span takes z0.
inline i32 span_depth(i32 x, i32 x0, i32 z0, i32 x1, i32 z1) {
  if (x1 == x0) return z0;
  return static_cast<i32>(static_cast<double>(x - x0) * (z1 - z0) / static_cast<double>(x1 - x0) + z0);
}

void opaque_span(i32 x0, i32 y, i32 z0, i32 x1, i32 z1, u32 colour) {
  i32 a = x0, b = x1;
  if (!clip_span(&a, &b, y)) return;
  for (i32 x = a; x <= b; ++x) {
    i32 z = span_depth(x, x0, z0, x1, z1);
    u32 idx = frame_index(x, y);
    if (g_depth[idx] > z) {
      g_depth[idx] = z;
      store_pixel(frame_pixel(idx), colour);
    }
  }
}

}  // namespace

void rotation_matrix(float* m, float a, float b, float c) {
  float ca = std::cos(a), sa = std::sin(a);
  float cb = std::cos(b), sb = std::sin(b);
  float cc = std::cos(c), sc = std::sin(c);
  m[0] = cc * cb;
  m[1] = ca * sc - cc * sb * sa;
  m[2] = cc * sb * ca + sc * sa;
  m[3] = -sc * cb;
  m[4] = sc * sb * sa + ca * cc;
  m[5] = cc * sa - sc * sb * ca;
  m[6] = -sb;
  m[7] = -sa * cb;
  m[8] = cb * ca;
}

void mat3_mul_vec(const float* m, float x, float y, float z, float* out) {
  out[0] = m[0] * x + m[1] * y + m[2] * z;
  out[1] = m[3] * x + m[4] * y + m[5] * z;
  out[2] = m[6] * x + m[7] * y + m[8] * z;
}

void mat3_transform3(const float* m, float* ox, float* oy, float* oz, const float* v) {
  float r[3];
  mat3_mul_vec(m, v[0], v[1], v[2], r);
  *ox = r[0], *oy = r[1], *oz = r[2];
}

void mat3t_mul_vec(const float* m, float x, float y, float z, float* out) {
  out[0] = m[0] * x + m[3] * y + m[6] * z;
  out[1] = m[1] * x + m[4] * y + m[7] * z;
  out[2] = m[2] * x + m[5] * y + m[8] * z;
}

void project_point(const float* m, float x, float y, float z, float* out) {
  float r[3];
  mat3_mul_vec(m, x, y, z, r);
  float k = 1.0f / (1.0f + 0.00025f * r[2]);
  out[0] = k * r[0], out[1] = k * r[1], out[2] = r[2];
}

float project_point3(const float* m, float* ox, float* oy, float* oz, const float* v) {
  float r[3];
  mat3_mul_vec(m, v[0], v[1], v[2], r);
  float k = 1.0f / (1.0f + 0.00025f * r[2]);
  *ox = k * r[0], *oy = k * r[1], *oz = r[2];
  return k;
}

float view_scale() {
  return g_view_3d.load() && g_turn_scale >= TURN_SCALE_FLAT ? g_turn_scale : 1.0f;
}

void draw_3d_quad(const float corners[4][3], u32 colour, u32 flags) {
  bool perspective = g_view_3d.load() && (g_view_flags & VF_PERSPECTIVE);
  const float s = view_scale();
  i32 x[4], y[4], z[4];
  for (int k = 0; k < 4; ++k) {
    float v[3] = {corners[k][0], corners[k][1], corners[k][2]};
    if (flags & QUAD_TEXTURED) {
      float d = static_cast<float>(g_depth_offset);
      v[2] = (g_3d_flags & D3_NO_SHADING) ? d : -d;
    }
    v[0] *= s, v[1] *= s, v[2] *= s;
    float tx, ty, tz;
    if (perspective) project_point3(g_view_matrix, &tx, &ty, &tz, v);
    else mat3_transform3(g_view_matrix, &tx, &ty, &tz, v);
    x[k] = static_cast<i32>(tx), y[k] = static_cast<i32>(ty), z[k] = static_cast<i32>(tz);
  }
  fill_quad_3d(FRAME_CX, FRAME_CY, x, y, z, colour, flags);
}

void fill_quad_3d(i32 cx, i32 cy, const i32* x, const i32* y, const i32* z, u32 colour, u32 flags) {
  i32 px[4], py[4];
  i32 ymin = 0, ymax = 0;
  for (int k = 0; k < 4; ++k) {
    px[k] = x[k] + cx;
    py[k] = cy - y[k];
    if (k == 0 || py[k] < ymin) ymin = py[k];
    if (k == 0 || py[k] > ymax) ymax = py[k];
  }

  i32 ex[EDGE_STORE], ey[EDGE_STORE], ez[EDGE_STORE];
  i32 count = 0;
  for (int k = 0; k < 4; ++k) {
    int j = (k + 1) & 3;
    count += trace_edge_3d(ex + count, ey + count, ez + count, px[k], py[k], z[k], px[j], py[j], z[j],
                           EDGE_STORE - count);
  }

  if (flags & QUAD_OUTLINE) {
    u32 oc = outline_colour(colour, flags);
    for (int k = 0; k < 4; ++k) {
      int j = (k + 1) & 3;
      draw_line_3d(px[k], py[k], z[k], px[j], py[j], z[j], oc);
    }
  }

  // Rows outside the frame draw nothing, so only the frame's rows are
  // bucketed: per row the stored pixel of least and of greatest x, the
  // first one found winning a tie.
  i32 top = ymin < 0 ? 0 : ymin;
  i32 bottom = ymax > FRAME_H - 1 ? FRAME_H - 1 : ymax;
  if (top > bottom) return;
  i32 least[FRAME_H], most[FRAME_H];
  for (i32 r = top; r <= bottom; ++r) least[r] = most[r] = -1;
  for (i32 i = 0; i < count; ++i) {
    i32 r = ey[i];
    if (r < top || r > bottom) continue;
    if (least[r] < 0 || ex[i] < ex[least[r]]) least[r] = i;
    if (most[r] < 0 || ex[i] > ex[most[r]]) most[r] = i;
  }
  for (i32 r = top; r <= bottom; ++r) {
    if (least[r] < 0) continue;
    i32 a = least[r], b = most[r];
    if (flags & QUAD_TEXTURED) texture_span_3d(ex[a], r, ez[a], ex[b], r, ez[b], g_texture_factor);
    else if (flags & QUAD_TRANSLUCENT) blend_span_3d(ex[a], r, ez[a], ex[b], r, ez[b], colour, g_translucent_factor);
    else opaque_span(ex[a], r, ez[a], ex[b], ez[b], colour);
  }
}

void draw_line_3d(i32 x0, i32 y0, i32 z0, i32 x1, i32 y1, i32 z1, u32 colour) {
  line_walk w = line_walk_setup(x0, y0, x1, y1);
  i32 zs = w.swapped ? z1 : z0;
  i32 ze = w.swapped ? z0 : z1;
  bool black_end = !w.steep && w.dy != 0;
  i64 first, last;
  line_walk_clip(w, FRAME_W, FRAME_H, &first, &last);
  line_walk_run(w, first, last, [&](i32 x, i32 y, i64 i) {
    if (!in_frame(x, y)) return;
    i32 z = depth_at(zs, ze, i, w.n);
    u32 idx = frame_index(x, y);
    if (g_depth[idx] >= z) {
      g_depth[idx] = z;
      store_pixel(frame_pixel(idx), (black_end && i == w.n) ? 0x000000 : colour);
    }
  });
}

i32 trace_edge_3d(i32* ox, i32* oy, i32* oz, i32 x0, i32 y0, i32 z0, i32 x1, i32 y1, i32 z1, i32 capacity) {
  if (capacity < 2) return 0;
  line_walk w = line_walk_setup(x0, y0, x1, y1);
  i32 zs = w.swapped ? z1 : z0;
  i32 ze = w.swapped ? z0 : z1;
  i32 count = 0;
  line_walk_run(w, 0, static_cast<i64>(capacity) - 2, [&](i32 x, i32 y, i64 i) {
    ox[count] = x;
    oy[count] = y;
    oz[count] = depth_at(zs, ze, i, w.n);
    ++count;
  });
  return count;
}

void blend_span_3d(i32 x0, i32 y, i32 z0, i32 x1, i32, i32 z1, u32 colour, float factor) {
  i32 w = static_cast<i32>(256.0f * factor);
  i32 a = x0, b = x1;
  if (!clip_span(&a, &b, y)) return;
  for (i32 x = a; x <= b; ++x) {
    i32 z = span_depth(x, x0, z0, x1, z1);
    u32 idx = frame_index(x, y);
    if (g_depth[idx] > z) store_pixel(frame_pixel(idx), blend_toward(colour, load_pixel(frame_pixel(idx)), w));
  }
}

void texture_span_3d(i32 x0, i32 y, i32 z0, i32 x1, i32, i32 z1, float factor) {
  i32 w = static_cast<i32>(256.0f * factor);
  i32 a = x0, b = x1;
  if (!clip_span(&a, &b, y)) return;
  float slope = x1 == x0 ? 0.0f : static_cast<float>(z1 - z0) / static_cast<float>(x1 - x0);
  i32 side = static_cast<i32>(g_square_side);
  float h = static_cast<float>(g_grid_px / 2);
  i32 s = static_cast<i32>(shade_weight());
  // Back to model space: the matrix is a rotation, the view scale undone.
  const float unscale = 1.0f / view_scale();
  for (i32 x = a; x <= b; ++x) {
    i32 z = static_cast<i32>(static_cast<float>(z0) + slope * static_cast<float>(x - x0));
    u32 idx = frame_index(x, y);
    if (!(g_depth[idx] > z)) continue;
    float m[3];
    mat3t_mul_vec(g_view_matrix, static_cast<float>(x - FRAME_CX), static_cast<float>(FRAME_CY - y),
                  static_cast<float>(z), m);
    m[0] *= unscale, m[1] *= unscale;
    // The lookup stays inside the square image itself.
    float fu = h + m[0], fv = h - m[1];
    u32 texel = TEXEL_DEFAULT;
    if (fu > -1.0f && fv > -1.0f && fu < static_cast<float>(side) && fv < static_cast<float>(side)) {
      i32 tx = static_cast<i32>(fu), ty = static_cast<i32>(fv);
      texel = load_pixel(g_square_rgb + (static_cast<i64>(ty) * side + tx) * 3);
    }
    u8* p = frame_pixel(idx);
    switch (texel & 3) {
      case 3:
        store_pixel(p, texel);
        g_depth[idx] = z;
        break;
      case 2:
        break;
      case 1:
        store_pixel(p, blend_toward(texel, factor < 0.1f ? g_frame_colour : load_pixel(p), s));
        break;
      default:
        store_pixel(p, blend_toward(texel, load_pixel(p), w));
        break;
    }
  }
}

void sharpen_pixel(u8* dst, const u8* src, i32 stride) {
  i32 c = src[0] + src[1] + src[2];
  if (c == 0) {  // black stays black (and the ratio below is undefined)
    dst[0] = dst[1] = dst[2] = 0;
    return;
  }
  i32 s = 0;
  // The eight neighbours of each byte, one byte (not one pixel) to either
  // side, which weighs the pixel's own channels in: on an even area the sum
  // is still eight times the pixel's.
  for (int i = 0; i < 3; ++i) {
    const u8* p = src + i;
    s += p[-stride - 1] + p[-stride] + p[-stride + 1] + p[-1] + p[1] + p[stride - 1] + p[stride] + p[stride + 1];
  }
  double f = 1.0 + (1.0 - (static_cast<double>(s) / c) * 0.125) * 1.5;
  if (f < 0.3) f = 0.3;
  for (int i = 0; i < 3; ++i) {
    double v = src[i] * f;
    dst[i] = v >= 255.0 ? 255 : static_cast<u8>(v);
  }
}

u8 mean_3x3(const u8* src, i32 stride) {
  u32 sum = 0;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) sum += src[r * stride + c * 3];
  return static_cast<u8>(sum / 9);
}
