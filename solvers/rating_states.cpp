#include "solvers/rating_states.h"

#include "solvers/grid_hash.h"
#include "solvers/search_state.h"

#include <cstring>

namespace {

constexpr u32 STATE_SLOTS = 1u << 15;
rated_state g_rated_states[STATE_SLOTS];
u32 g_rated_state_count;
// The slots taken, in the order taken: forgetting frees only those.
u16 g_taken[STATE_SLOTS / 4 * 3];

// The slot of the key, or the free slot it would take.
rated_state& rated_state_slot(u64 a, u64 b) {
  u32 i = static_cast<u32>(a) & (STATE_SLOTS - 1);
  while (g_rated_states[i].a != 0 && !(g_rated_states[i].a == a && g_rated_states[i].b == b))
    i = (i + 1) & (STATE_SLOTS - 1);
  return g_rated_states[i];
}

}  // namespace

void state_key(i32 bound_key, u64* a, u64* b) {
  u8 key[sizeof g_search.mask + sizeof g_search.digit + sizeof bound_key];
  std::memcpy(key, g_search.mask, sizeof g_search.mask);
  std::memcpy(key + sizeof g_search.mask, g_search.digit, sizeof g_search.digit);
  std::memcpy(key + sizeof g_search.mask + sizeof g_search.digit, &bound_key, sizeof bound_key);
  hash_bytes(key, sizeof key, a, b);
}

const rated_state* known_state(u64 a, u64 b) {
  const rated_state& slot = rated_state_slot(a, b);
  return slot.a != 0 ? &slot : nullptr;
}

void keep_state(const rated_state& state) {
  if (g_rated_state_count >= STATE_SLOTS / 4 * 3) forget_rated_states();
  rated_state& slot = rated_state_slot(state.a, state.b);
  if (slot.a == 0) g_taken[g_rated_state_count++] = static_cast<u16>(&slot - g_rated_states);
  slot = state;
}

void forget_rated_states() {
  for (u32 i = 0; i < g_rated_state_count; ++i) g_rated_states[g_taken[i]].a = 0;
  g_rated_state_count = 0;
}
