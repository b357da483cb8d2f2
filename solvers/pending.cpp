// Functions whose real bodies have not landed yet. Each logs one line and
// refuses; none pretends to succeed.
#include "platform/types.h"
#include "platform/window_services.h"

i32 scan_singles(u32 kind_mask) {
  log_msg("scan_singles: the singles scan is not built yet\n", LOG_FAULT);
  return 0;
}

i32 backtrack_solve(i32 max_solutions, u32 trace) {
  log_msg("backtrack_solve: the solver is not built yet\n", LOG_FAULT);
  return 0;
}
