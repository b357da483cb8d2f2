#include "platform/engine_lock.h"
#include "platform/engine_thread.h"
#include "platform/ticks.h"
#include "platform/words.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

std::atomic<u32> g_passes{0};

// A body shaped like the engine loop: work under the lock, then wait for a
// request with the lock released, until quit is asked.
void polling_body() {
  while (!engine_quit_requested()) {
    EXPECT_TRUE(engine_lock_held());
    g_passes.fetch_add(1);
    engine_sleep_unlocked(5);
  }
}

// A body that keeps the lock for a long job and still polls the quit flag.
std::atomic<u32> g_busy_started{0};
void busy_body() {
  g_busy_started.store(1);
  while (!engine_quit_requested()) {
    volatile u32 spin = 0;
    for (int i = 0; i < 1000; ++i) spin = spin + 1;
  }
}

// The ceiling of a wait for something that must happen: only a hang
// reaches it on a loaded machine; a passing wait returns at once.
constexpr u32 CEILING_MS = 30000;

bool wait_for(const std::atomic<u32>& w, u32 value) {
  u64 end = tick_ms() + CEILING_MS;
  while (w.load() < value)
    if (tick_ms() > end) return false;
    else sleep_ms(1);
  return true;
}

}  // namespace

TEST(EngineThread, StartsPausesResumesAndQuits) {
  g_passes.store(0);
  ASSERT_EQ(engine_thread_start(polling_body), 0);
  EXPECT_EQ(engine_thread_start(polling_body), -1);  // one engine thread only
  ASSERT_TRUE(wait_for(g_passes, 3));

  // Pause: holding the engine lock stops the loop at its next wait.
  ASSERT_EQ(engine_thread_suspend(CEILING_MS), 0);
  u32 frozen = g_passes.load();
  sleep_ms(30);
  EXPECT_LE(g_passes.load(), frozen + 1);
  EXPECT_EQ(engine_thread_suspend(10), -1);  // already suspended

  ASSERT_EQ(engine_thread_resume(), 0);
  EXPECT_EQ(engine_thread_resume(), -1);
  ASSERT_TRUE(wait_for(g_passes, frozen + 3));

  engine_thread_request_quit();
  EXPECT_EQ(engine_thread_join(CEILING_MS), 0);
  EXPECT_EQ(engine_thread_running(), 0);
}

TEST(EngineThread, GuiLockAttemptFailsWhileEngineIsBusy) {
  g_busy_started.store(0);
  ASSERT_EQ(engine_thread_start(busy_body), 0);
  ASSERT_TRUE(wait_for(g_busy_started, 1));
  {
    engine_lock_scope scope(20);
    EXPECT_EQ(scope.locked, 0);
  }
  EXPECT_EQ(engine_lock_held(), 0);
  engine_thread_request_quit();
  EXPECT_EQ(engine_thread_join(CEILING_MS), 0);
  // With the engine gone the lock is free again.
  engine_lock_scope scope(20);
  EXPECT_EQ(scope.locked, 1);
}

TEST(EngineThread, JoinIsBoundedWhenTheBodyDoesNotReturn) {
  static std::atomic<u32> release{0};
  ASSERT_EQ(engine_thread_start([] {
              while (!release.load()) sleep_ms(1);
            }),
            0);
  const u64 start = tick_ms();
  EXPECT_EQ(engine_thread_join(50), -1);
  // Bounded: the body never returns by itself, so an unbounded join would
  // not come back at all; the margin is for a loaded machine.
  EXPECT_LT(tick_ms() - start, CEILING_MS);
  // The detached thread ends before the next test starts an engine thread.
  release.store(1);
  const u64 end = tick_ms() + CEILING_MS;
  while (engine_thread_running() && tick_ms() < end) sleep_ms(1);
  ASSERT_EQ(engine_thread_running(), 0);
  release.store(0);
}
