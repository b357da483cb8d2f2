// The navigator's request reaches the chaotic search through the engine
// loop: the mode is stored first, then the command bit; the run ends with
// the stop flag set, so the navigator sees the engine idle again.
#include "platform/engine_commands.h"
#include "platform/words.h"
#include "solvers/chaos.h"
#include "solvers/chaos_run.h"
#include "tests/engine/loop_harness.h"
#include "tests/support/recording_services.h"

#include <gtest/gtest.h>

namespace {

struct chaos_request : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(start_engine()); }
  void TearDown() override {
    g_nav_mode.store(0);
    EXPECT_TRUE(stop_engine());
  }
};

TEST_F(chaos_request, TheChaosBitRunsOneSearchAndLeavesTheEngineIdle) {
  g_nav_mode.store(NAV_SCAN);
  g_engine_cmd.store(CMD_CHAOS_SEARCH);
  const std::vector<trace_event> t = serve();
  EXPECT_NE(summary(t).find("B W"), std::string::npos) << summary(t);
  EXPECT_TRUE(logged("\nChaos "));
  EXPECT_TRUE(logged("done\n"));
  EXPECT_FALSE(logged("puzzle solved"));  // the harness grid holds no digit
  EXPECT_EQ(g_stop_search.load(), 1u);
  EXPECT_EQ(g_engine_cmd.load(), 0u);
}

}  // namespace
