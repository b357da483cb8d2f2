#!/usr/bin/env bash
# The puzzle maker against `qqwing --generate`, in the same run: each makes
# the same number of puzzles at comparable levels (maker level 0 = singles
# only against qqwing "simple", 3 against "intermediate", 6 against
# "expert"), and puzzles per second are printed for both.
#
# Usage: scripts/bench_maker.sh [puzzles per level] [release build dir]
# The count defaults to 50; the build dir to build/bench-release, which is
# configured (Release, no tests) and built when kemra_bench is missing.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
count=${1:-50}
build=${2:-$root/build/bench-release}
bench=$build/bench/kemra_bench

command -v qqwing >/dev/null || { echo "qqwing is not installed (scripts/deps.sh)" >&2; exit 1; }
if [ ! -x "$bench" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKEMRA_TESTS=OFF >/dev/null
  cmake --build "$build" --target kemra_bench -j 2 >/dev/null
fi

printf '%-8s %-13s %8s %12s %12s %8s\n' level qqwing puzzles "kemra p/s" "qqwing p/s" ratio
for pair in 0:simple 3:intermediate 6:expert; do
  level=${pair%%:*}
  theirs_level=${pair#*:}
  ours=$(KEMRA_MAKER_COUNT=$count "$bench" --benchmark_filter="^BM_MakePuzzle/${level}/" --benchmark_format=json 2>/dev/null |
    python3 -c 'import json, sys; print(json.load(sys.stdin)["benchmarks"][0]["items_per_second"])')
  start=$(date +%s.%N)
  made=$(qqwing --generate "$count" --difficulty "$theirs_level" --one-line | grep -c '^[0-9.]\{81\}$' || true)
  end=$(date +%s.%N)
  [ "$made" -eq "$count" ] || echo "qqwing made $made of $count $theirs_level puzzles" >&2
  python3 - "$level" "$theirs_level" "$count" "$ours" "$start" "$end" <<'PY'
import sys
level, name, count, ours, start, end = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5]), float(sys.argv[6])
theirs = count / (end - start)
print(f"{level:<8} {name:<13} {count:8d} {ours:12.1f} {theirs:12.1f} {ours / theirs:8.2f}")
PY
done
