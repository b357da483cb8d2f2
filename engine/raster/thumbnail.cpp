// Thumbnails of exported pictures (see thumbnail.h). The picture export
// writes them beside the picture; nothing else reads them.
#include "engine/raster/thumbnail.h"

#include "engine/raster/projection.h"

#include <cstdlib>

namespace {

// The one-third picture, unsharpened: thumbnail row r (from the top) is the
// mean of the source rows 3k .. 3k + 2 counted from the bottom, k = th-1-r.
void block_means(u8* mean, const u8* pixels, i32 height, i32 row_pixels, i32 tw, i32 th) {
  const i64 stride = static_cast<i64>(tw) * 3;
  for (i32 r = 0; r < th; ++r) {
    const i32 first_up = 3 * (th - 1 - r);
    for (i32 x = 0; x < tw; ++x)
      for (i32 ch = 0; ch < 3; ++ch) {
        i32 sum = 0;
        for (i32 j = 0; j < 3; ++j) {
          const u8* row = pixels + static_cast<i64>(height - 1 - first_up - j) * row_pixels * 3;
          for (i32 i = 0; i < 3; ++i) sum += row[(3 * x + i) * 3 + ch];
        }
        mean[r * stride + x * 3 + ch] = static_cast<u8>(sum / 9);
      }
  }
}

void sharpen(u8* out, const u8* mean, i32 tw, i32 th) {
  const i32 stride = tw * 3;
  for (i32 r = 0; r < th; ++r)
    for (i32 x = 0; x < tw; ++x) {
      const i64 at = static_cast<i64>(r) * stride + x * 3;
      if (r == 0 || r == th - 1 || x == 0 || x == tw - 1) {
        for (i32 ch = 0; ch < 3; ++ch) out[at + ch] = mean[at + ch];
      } else {
        sharpen_pixel(out + at, mean + at, stride);
      }
    }
}

// The thumbnail centred on a fixed square of the background colour.
u8* on_fixed_square(const u8* thumb, i32 tw, i32 th, u32 background) {
  constexpr i32 S = THUMB_FIXED_SIDE;
  u8* canvas = static_cast<u8*>(std::malloc(static_cast<size_t>(S) * S * 3));
  if (!canvas) return nullptr;
  for (i32 i = 0; i < S * S; ++i) {
    canvas[i * 3] = static_cast<u8>(background);
    canvas[i * 3 + 1] = static_cast<u8>(background >> 8);
    canvas[i * 3 + 2] = static_cast<u8>(background >> 16);
  }
  const i32 ox = (S - tw) / 2, oy = (S - th) / 2;
  for (i32 dy = 0; dy < S; ++dy) {
    const i32 ty = dy - oy;
    if (ty < 0 || ty >= th) continue;
    for (i32 dx = 0; dx < S; ++dx) {
      const i32 tx = dx - ox;
      if (tx < 0 || tx >= tw) continue;
      for (i32 ch = 0; ch < 3; ++ch) canvas[(dy * S + dx) * 3 + ch] = thumb[(static_cast<i64>(ty) * tw + tx) * 3 + ch];
    }
  }
  return canvas;
}

}  // namespace

i32 make_thumbnail(const u8* pixels, i32 width, i32 height, i32 row_pixels, i32 fixed, u32 background,
                   thumb_image* out) {
  *out = {0, 0, nullptr};
  const i32 tw = width / 3, th = height / 3;
  if (tw < 1 || th < 1) return THUMB_EMPTY;
  const size_t bytes = static_cast<size_t>(tw) * th * 3;
  u8* mean = static_cast<u8*>(std::calloc(1, bytes));
  u8* sharp = static_cast<u8*>(std::calloc(1, bytes));
  if (!mean || !sharp) {
    std::free(mean);
    std::free(sharp);
    return THUMB_NO_MEMORY;
  }
  block_means(mean, pixels, height, row_pixels, tw, th);
  sharpen(sharp, mean, tw, th);
  std::free(mean);
  if (!fixed) {
    *out = {tw, th, sharp};
    return THUMB_MADE;
  }
  u8* canvas = on_fixed_square(sharp, tw, th, background);
  std::free(sharp);
  if (!canvas) return THUMB_NO_MEMORY;
  *out = {THUMB_FIXED_SIDE, THUMB_FIXED_SIDE, canvas};
  return THUMB_MADE;
}

void thumb_release(thumb_image* t) {
  std::free(t->pixels);
  *t = {0, 0, nullptr};
}
