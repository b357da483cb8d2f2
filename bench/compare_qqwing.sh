#!/usr/bin/env bash
# Counting up to two solutions per puzzle: the backtracking solver (through
# the kemra_bench benchmark BM_BtSolve) against `qqwing --solve
# --count-solutions` on the same corpus files, in the same run. Prints
# puzzles per second for both and their ratio.
#
# Usage: bench/compare_qqwing.sh [release build dir]
# The build dir defaults to build/bench-release and is configured (Release,
# no sanitizers, no tests) and built when kemra_bench is missing there.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench-release}
bench=$build/bench/kemra_bench

command -v qqwing >/dev/null || { echo "qqwing is not installed (Debian package qqwing)" >&2; exit 1; }
if [ ! -x "$bench" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKEMRA_TESTS=OFF >/dev/null
  cmake --build "$build" --target kemra_bench -j "$(nproc)" >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-22s %14s %14s %8s\n' corpus "kemra p/s" "qqwing p/s" ratio
for pair in "sudoku17:sudoku17-sample.txt" "top95:top95.txt"; do
  name=${pair%%:*}
  file=$root/tests/corpus/${pair#*:}

  ours=$("$bench" --benchmark_filter="^BM_BtSolve/${name}\$" --benchmark_format=json --benchmark_min_time=1 2>/dev/null |
    python3 -c 'import json, sys; print(json.load(sys.stdin)["benchmarks"][0]["items_per_second"])')

  # qqwing reads the puzzles from standard input; repeat the file so that
  # its own start-up weighs little.
  cut -c1-81 "$file" > "$work/one.txt"
  : > "$work/puzzles.txt"
  count=$(wc -l < "$work/one.txt")
  repeats=$(( (20000 + count - 1) / count ))
  for _ in $(seq "$repeats"); do cat "$work/one.txt" >> "$work/puzzles.txt"; done
  total=$(( count * repeats ))
  start=$(date +%s.%N)
  qqwing --solve --count-solutions --nosolution < "$work/puzzles.txt" > "$work/out.txt"
  end=$(date +%s.%N)
  unique=$(grep -c "unique" "$work/out.txt" || true)
  if [ "$unique" -ne "$total" ]; then
    echo "qqwing answered $unique of $total puzzles as unique" >&2
  fi

  python3 - "$name" "$ours" "$total" "$start" "$end" <<'EOF'
import sys
name, ours, total, start, end = sys.argv[1], float(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5])
theirs = total / (end - start)
print(f"{name:<22} {ours:14.0f} {theirs:14.0f} {ours / theirs:8.2f}")
EOF
done
