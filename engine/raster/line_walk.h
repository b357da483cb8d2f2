#pragma once
// The Bresenham walk shared by the 2-D and the depth-tested lines and by the
// edge tracer of the quad fill. A walk can start at any step without
// visiting the ones before it, so a clipped line costs no more than the
// part of it that lies inside its target.
#include "platform/types.h"

struct line_walk {
  i32 xs, ys;   // start pixel after ordering
  i64 n;        // steps along the major axis; the line has n + 1 pixels
  i64 dx, dy;   // absolute extents
  i32 minor_step;  // +1 or -1 on the minor axis
  bool steep;      // major axis y (ordered so that y grows), else x
  bool swapped;    // the ends were exchanged to order them
};

// Orders the ends: shallow lines (dx >= dy) so that x grows, steep ones so
// that y grows.
line_walk line_walk_setup(i32 x0, i32 y0, i32 x1, i32 y1);

// Minor-axis steps taken after `step` major steps. Shallow lines step on
// d > 0, steep lines on d >= 0; the closed forms below give the same counts
// as the incremental walk.
i64 line_walk_minor(const line_walk& w, i64 step);
// The decision value after `step` major steps with m minor steps taken.
i64 line_walk_decision(const line_walk& w, i64 step, i64 m);

// Calls plot(x, y, step) for each step in [first, last] (clamped to the line),
// in walk order.
template <class Plot>
void line_walk_run(const line_walk& w, i64 first, i64 last, Plot plot) {
  if (first < 0) first = 0;
  if (last > w.n) last = w.n;
  if (first > last) return;
  i64 m = line_walk_minor(w, first);
  if (!w.steep) {
    i64 d = line_walk_decision(w, first, m);
    for (i64 i = first;; ++i) {
      plot(static_cast<i32>(w.xs + i), static_cast<i32>(w.ys + w.minor_step * m), i);
      if (i == last) break;
      if (d > 0) {
        ++m;
        d += 2 * (w.dy - w.dx);
      } else {
        d += 2 * w.dy;
      }
    }
  } else {
    i64 d = line_walk_decision(w, first, m);
    for (i64 i = first;; ++i) {
      plot(static_cast<i32>(w.xs + w.minor_step * m), static_cast<i32>(w.ys + i), i);
      if (i == last) break;
      if (d >= 0) {
        ++m;
        d += 2 * (w.dx - w.dy);
      } else {
        d += 2 * w.dx;
      }
    }
  }
}

// The steps of the walk whose major coordinate lies in [0, width) for
// shallow lines or [0, height) for steep ones.
void line_walk_clip(const line_walk& w, i32 width, i32 height, i64* first, i64* last);
