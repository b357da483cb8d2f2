/*
 * Passes the maker's display calls to the installed hook table, keeping only its pointer, so the
 * table must outlive its use.
 */
#include "solvers/maker_view.h"

namespace {
const maker_view_hooks* g_hooks;
}  // namespace

void install_maker_view(const maker_view_hooks* hooks) { g_hooks = hooks; }

void maker_view_begin() {
  if (g_hooks) g_hooks->begin();
}

void maker_view_show_grid() {
  if (g_hooks) g_hooks->show_grid();
}

void maker_view_end() {
  if (g_hooks) g_hooks->end();
}

void maker_view_put_back() {
  if (g_hooks) g_hooks->put_back();
}
