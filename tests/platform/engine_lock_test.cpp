#include "platform/engine_lock.h"
#include "platform/ticks.h"
#include "platform/words.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Another thread in the engine's place: it takes the lock, says so, and
// gives it back once `release` is set.
struct lock_holder {
  std::atomic<int> held{0};
  std::atomic<int> release{0};
  std::thread thread;

  void start() {
    thread = std::thread([this] {
      engine_lock();
      held.store(1);
      while (!release.load()) sleep_ms(1);
      engine_unlock();
    });
    while (!held.load()) sleep_ms(1);
  }
  void finish() {
    release.store(1);
    thread.join();
  }
};

// Puts back the stop word the engine keeps while no search runs.
struct kept_stop_word {
  u32 saved = g_stop_search.load();
  ~kept_stop_word() { g_stop_search.store(saved); }
};

}  // namespace

// Between searches the engine holds the lock only to finish a step or draw;
// a click that comes meanwhile waits for it, even past the short wait.
TEST(EngineLock, GuiCallerWaitsOutADrawWhenNoSearchRuns) {
  kept_stop_word kept;
  g_stop_search.store(1);
  lock_holder engine;
  engine.start();
  std::thread late_release([&] {
    sleep_ms(3 * ENGINE_LOCK_GUI_MS);
    engine.release.store(1);
  });
  {
    engine_lock_scope scope;
    EXPECT_EQ(scope.locked, 1);
  }
  late_release.join();
  engine.thread.join();
}

// While a search runs, or while the engine waits for an answer from the GUI
// thread, the caller is turned away after the short wait.
TEST(EngineLock, GuiCallerIsRefusedDuringASearchOrAQuestion) {
  kept_stop_word kept;
  struct { u32 stop_word; int asking; } cases[] = {{0, 0}, {1, 1}};
  for (const auto& c : cases) {
    g_stop_search.store(c.stop_word);
    engine_lock_asking(c.asking);
    lock_holder engine;
    engine.start();
    {
      engine_lock_scope scope;
      EXPECT_EQ(scope.locked, 0) << "stop word " << c.stop_word << ", asking " << c.asking;
      // A caller that asks for no wait is never kept waiting.
      engine_lock_scope at_once(0);
      EXPECT_EQ(at_once.locked, 0);
    }
    engine_lock_asking(0);
    engine.finish();
  }
  EXPECT_EQ(engine_lock_held(), 0);
}
