#include "tests/support/qqwing.h"

#include <cstdio>
#include <cstdlib>

bool have_qqwing() { return std::system("command -v qqwing >/dev/null 2>&1") == 0; }

int qqwing_count(const std::string& puzzle) {
  const std::string cmd = "echo " + puzzle + " | qqwing --count-solutions --solve --csv 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char line[256];
  int count = -1;
  // CSV: a header line, then "solution,count,".
  while (fgets(line, sizeof line, p)) {
    int n = 0;
    if (std::sscanf(line, "%*81[0-9.],%d", &n) == 1) count = n;
  }
  pclose(p);
  return count;
}
