// The navigator's field rules. The chaotic search takes these words as they
// are, so every value that leaves here is one the search can index with.
#include "gui/tools/navigator_fields.h"

#include "model/grid.h"
#include "model/set_names.h"

#include <cctype>

namespace {

// Beyond every limit of the fields, small enough never to overflow.
constexpr i64 SATURATED = 1000000000;

const u32 number_limits[NAV_NUMBER_FIELDS] = {60000, 200, 99999, 60000, 200, 99999};

bool is_time(nav_number field) { return field == NAV_SEARCH_MS || field == NAV_RETRACE_MS; }

}  // namespace

i64 leading_integer(const char* text) {
  if (!text) return 0;
  while (*text == ' ' || *text == '\t') ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  i64 value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
    if (value < SATURATED) value = value * 10 + (*text - '0');
  }
  return negative ? -value : value;
}

u32 nav_number_limit(nav_number field) { return field < NAV_NUMBER_FIELDS ? number_limits[field] : 0; }

u32 nav_clamp_number(nav_number field, i64 typed) {
  const u32 limit = nav_number_limit(field);
  if (typed < 0) return is_time(field) ? 0 : limit;
  return typed > limit ? limit : static_cast<u32>(typed);
}

i32 nav_read_set(const char* text, i32 previous) {
  const i32 set = parse_set_name(text ? text : "", nullptr, '1');
  return set >= 0 && set <= NSETS - 1 ? set : previous;
}
