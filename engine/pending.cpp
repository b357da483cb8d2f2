// Functions whose real bodies have not landed yet. Each logs one line and
// refuses; none pretends to succeed.
#include "platform/types.h"
#include "platform/window_services.h"

void row_numbers_to_grid() {
  log_msg("row_numbers_to_grid: not built yet, the grid is unchanged\n", LOG_FAULT);
}
