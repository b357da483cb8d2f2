#!/usr/bin/env bash
# Two builds' step solves of one corpus set, run at the same time, each on
# a core of its own, swapping the cores every round: on a machine whose
# speed drifts from minute to minute the ratio of the two stays steady.
#
# Usage: [BENCH_FAMILY=name] scripts/bench_pair.sh BENCH_A BENCH_B [set] [rounds] [repetitions]
# BENCH_A and BENCH_B are kemra_bench binaries (for example an older
# commit's and today's); set defaults to qqwing_intermediate (see
# bench/solve_bench.cpp for the names). BENCH_FAMILY picks another family
# that reports cpu_median_ms, such as BM_CountCorpus (bench/count_bench.cpp);
# it defaults to BM_SolveCorpus. BENCH_CORES="C1 C2" picks the two cores
# (the last two by default), so that pairs can run side by side. Each round
# prints the lowest cpu_median_ms of each over the repetitions and the
# ratio A/B.
set -euo pipefail

[ $# -ge 2 ] || { sed -n '2,14p' "$0" >&2; exit 2; }
a=$1 b=$2 set=${3:-qqwing_intermediate} rounds=${4:-4} reps=${5:-5}
family=${BENCH_FAMILY:-BM_SolveCorpus}
cores=$(nproc)
[ "$cores" -ge 2 ] || { echo "two cores are needed" >&2; exit 1; }
read -r c1 c2 <<<"${BENCH_CORES:-$((cores - 2)) $((cores - 1))}"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Google Benchmark writes counters of 1000 and more with a k suffix
# ("cpu_median_ms=1.1535k"), so the suffix is read as a factor.
lowest_median() {
  taskset -c "$1" "$2" --benchmark_filter="^$family/$set/" --benchmark_repetitions="$reps" 2>/dev/null |
    awk '$1 ~ /iterations:1$/' | grep -o 'cpu_median_ms=[0-9.e+-]*[kMGmu]\?' | cut -d= -f2 |
    awk '{ f = 1; s = substr($0, length($0)); if (s == "k") f = 1e3; else if (s == "M") f = 1e6; else if (s == "G") f = 1e9;
           else if (s == "m") f = 1e-3; else if (s == "u") f = 1e-6; if (f != 1 || s ~ /[a-zA-Z]/) $0 = substr($0, 1, length($0) - 1);
           printf "%.6g\n", $0 * f }' | sort -g | head -1
}

for round in $(seq 1 "$rounds"); do
  if [ $((round % 2)) = 1 ]; then ca=$c1 cb=$c2; else ca=$c2 cb=$c1; fi
  lowest_median "$ca" "$a" >"$out/a" &
  lowest_median "$cb" "$b" >"$out/b"
  wait
  ma=$(cat "$out/a") mb=$(cat "$out/b")
  printf 'round %d: A %s ms  B %s ms  A/B %s\n' "$round" "$ma" "$mb" "$(python3 -c "print(round($ma / $mb, 2))")"
done
