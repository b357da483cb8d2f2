#include "engine/raster/line_walk.h"

namespace {

using i128 = __int128;

i128 floor_div(i128 a, i128 b) {  // b > 0
  i128 q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

}  // namespace

line_walk line_walk_setup(i32 x0, i32 y0, i32 x1, i32 y1) {
  line_walk w{};
  i64 dx = static_cast<i64>(x1) - x0;
  i64 dy = static_cast<i64>(y1) - y0;
  w.dx = dx < 0 ? -dx : dx;
  w.dy = dy < 0 ? -dy : dy;
  w.steep = w.dx < w.dy;
  // Shallow lines run with growing x, steep lines with growing y.
  w.swapped = w.steep ? y1 < y0 : x1 < x0;
  if (w.swapped) {
    w.xs = x1;
    w.ys = y1;
  } else {
    w.xs = x0;
    w.ys = y0;
  }
  i32 xe = w.swapped ? x0 : x1;
  i32 ye = w.swapped ? y0 : y1;
  if (w.steep) {
    w.n = w.dy;
    w.minor_step = xe > w.xs ? 1 : -1;
  } else {
    w.n = w.dx;
    w.minor_step = ye > w.ys ? 1 : -1;
  }
  return w;
}

i64 line_walk_minor(const line_walk& w, i64 step) {
  if (step <= 0 || w.n == 0) return 0;
  if (!w.steep) {
    // ceil((2 dy i - dx) / (2 dx))
    i128 num = static_cast<i128>(2) * w.dy * step - w.dx;
    return static_cast<i64>(-floor_div(-num, static_cast<i128>(2) * w.dx));
  }
  // floor((2 dx i - dy) / (2 dy)) + 1
  i128 num = static_cast<i128>(2) * w.dx * step - w.dy;
  return static_cast<i64>(floor_div(num, static_cast<i128>(2) * w.dy) + 1);
}

i64 line_walk_decision(const line_walk& w, i64 step, i64 m) {
  i128 a = w.steep ? w.dx : w.dy;  // minor extent
  i128 b = w.steep ? w.dy : w.dx;  // major extent
  return static_cast<i64>(2 * a - b + 2 * a * step - 2 * b * m);
}

void line_walk_clip(const line_walk& w, i32 width, i32 height, i64* first, i64* last) {
  i64 start = w.steep ? w.ys : w.xs;
  i64 extent = w.steep ? height : width;
  *first = start < 0 ? -start : 0;
  *last = extent - 1 - start;
  if (*last > w.n) *last = w.n;
}
