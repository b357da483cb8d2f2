// The work bound counts search levels, not time, so that a solve ends at
// the same step on every machine and under every build.
#include "solvers/search_work.h"

#include <algorithm>
#include <limits>

u64 g_search_work;
u64 g_search_work_limit = std::numeric_limits<u64>::max();

namespace {
constexpr u64 NO_LIMIT = std::numeric_limits<u64>::max();
u64 g_run_end = NO_LIMIT;
}  // namespace

void search_work_begin_run() {
  g_run_end = g_search_work + SEARCH_WORK_PER_RUN;
  g_search_work_limit = g_run_end;
}

void search_work_end_run() {
  g_run_end = NO_LIMIT;
  g_search_work_limit = NO_LIMIT;
}

void search_work_begin_pass() {
  if (g_run_end == NO_LIMIT) return;
  g_search_work_limit = std::min(g_run_end, g_search_work + SEARCH_WORK_PER_PASS);
}
