// Output lines of kemra-cli; JSON by nlohmann-json, tab-separated by hand
// (no quoting is needed: no field holds a tab or a newline).
#include "cli/output.h"

#include <cmath>
#include <cstdio>

double cli_round2(double v) { return std::round(v * 100.0) / 100.0; }

std::string cli_line(const cli_fields& f, bool json) {
  if (json) return f.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::string line;
  bool first = true;
  for (const auto& [key, value] : f.items()) {
    if (value.is_array()) continue;
    if (!first) line += '\t';
    first = false;
    if (value.is_null()) {
      line += '-';
    } else if (value.is_string()) {
      line += value.get<std::string>();
    } else if (value.is_number_float()) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.2f", value.get<double>());
      line += buf;
    } else {
      line += value.dump();
    }
  }
  return line + "\n";
}
