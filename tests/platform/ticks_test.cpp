#include "platform/ticks.h"

#include <gtest/gtest.h>

namespace {
u64 g_fake_ns = 0;
u64 fake_clock() { return g_fake_ns; }
}  // namespace

TEST(Ticks, MonotonicAndReplaceable) {
  u64 a = tick_ns();
  sleep_ms(2);
  u64 b = tick_ns();
  EXPECT_GE(b - a, 2000000u);

  g_fake_ns = 5000000000ull;
  set_tick_source(fake_clock);
  EXPECT_EQ(tick_ns(), 5000000000ull);
  EXPECT_EQ(tick_ms(), 5000u);
  g_fake_ns += 1500000;
  EXPECT_EQ(tick_ms(), 5001u);
  set_tick_source(nullptr);
  EXPECT_GE(tick_ns(), b);
  EXPECT_GT(wall_clock_ns(), 1600000000ull * 1000000000ull);
}
