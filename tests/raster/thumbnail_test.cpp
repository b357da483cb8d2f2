// Thumbnails: 3 x 3 means taken from the bottom row up, the sharpened
// inside with plain borders, the fixed 168 x 168 kind, and pictures too
// small for one. Buffers are exactly their size, so ASan sees a stray read.
#include "engine/raster/projection.h"
#include "engine/raster/thumbnail.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

struct picture {
  int w, h;
  std::vector<u8> px;
  picture(int w_, int h_, unsigned seed) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_ * 3) {
    std::mt19937 rng(seed);
    for (u8& b : px) b = static_cast<u8>(rng() % 200 + 20);
  }
  // Mean of the 3 x 3 block with its top-left pixel at (x, y), one channel.
  u8 mean(int x, int y, int ch) const {
    int sum = 0;
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) sum += px[((y + j) * w + x + i) * 3 + ch];
    return static_cast<u8>(sum / 9);
  }
};

struct made {
  thumb_image t{};
  i32 code;
  made(const picture& p, i32 fixed, u32 background = 0)
      : code(make_thumbnail(p.px.data(), p.w, p.h, p.w, fixed, background, &t)) {}
  ~made() { thumb_release(&t); }
  u8 at(int x, int y, int ch) const { return t.pixels[(y * t.width + x) * 3 + ch]; }
};

TEST(Thumbnail, TooSmallPicturesGiveNone) {
  for (auto [w, h] : {std::pair{2, 9}, {9, 2}, {1, 1}}) {
    made m(picture(w, h, 1), 0);
    EXPECT_EQ(m.code, THUMB_EMPTY) << w << "x" << h;
    EXPECT_EQ(m.t.pixels, nullptr);
  }
}

TEST(Thumbnail, BlocksRunFromTheBottomRow) {
  // 5 x 7: one column of blocks; the top row is the one left over.
  const picture p(5, 7, 2);
  made m(p, 0);
  ASSERT_EQ(m.code, THUMB_MADE);
  ASSERT_EQ(m.t.width, 1);
  ASSERT_EQ(m.t.height, 2);
  for (int ch = 0; ch < 3; ++ch) {
    EXPECT_EQ(m.at(0, 0, ch), p.mean(0, 1, ch));
    EXPECT_EQ(m.at(0, 1, ch), p.mean(0, 4, ch));
  }
}

TEST(Thumbnail, InsideIsSharpenedAndBordersArePlain) {
  for (auto [w, h] : {std::pair{12, 12}, {15, 9}, {9, 15}, {3, 3}, {6, 6}}) {
    const picture p(w, h, static_cast<unsigned>(w * 31 + h));
    made m(p, 0);
    ASSERT_EQ(m.code, THUMB_MADE);
    const int tw = w / 3, th = h / 3, dropped = h - 3 * th;
    ASSERT_EQ(m.t.width, tw);
    ASSERT_EQ(m.t.height, th);
    std::vector<u8> means(static_cast<size_t>(tw) * th * 3);
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x)
        for (int ch = 0; ch < 3; ++ch) means[(y * tw + x) * 3 + ch] = p.mean(3 * x, dropped + 3 * y, ch);
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x) {
        u8 want[3];
        const u8* src = means.data() + (y * tw + x) * 3;
        if (y == 0 || y == th - 1 || x == 0 || x == tw - 1) std::copy(src, src + 3, want);
        else sharpen_pixel(want, src, tw * 3);
        for (int ch = 0; ch < 3; ++ch) ASSERT_EQ(m.at(x, y, ch), want[ch]) << w << "x" << h << " at " << x << "," << y;
      }
  }
}

TEST(Thumbnail, FixedKindCentresAndCrops) {
  // 600 x 300: a 200 x 100 thumbnail, 16 columns cropped on each side and
  // 34 rows of paper above it.
  const picture p(600, 300, 3);
  made m(p, 1, 0x102030);
  ASSERT_EQ(m.code, THUMB_MADE);
  ASSERT_EQ(m.t.width, THUMB_FIXED_SIDE);
  ASSERT_EQ(m.t.height, THUMB_FIXED_SIDE);
  EXPECT_EQ(m.at(0, 33, 0), 0x30);
  EXPECT_EQ(m.at(0, 33, 1), 0x20);
  EXPECT_EQ(m.at(0, 33, 2), 0x10);
  EXPECT_EQ(m.at(167, 134, 0), 0x30);
  for (int ch = 0; ch < 3; ++ch) {
    EXPECT_EQ(m.at(0, 34, ch), p.mean(48, 0, ch));     // the thumbnail's first row is plain
    EXPECT_EQ(m.at(167, 133, ch), p.mean(549, 297, ch));  // and its last
  }
}

}  // namespace
