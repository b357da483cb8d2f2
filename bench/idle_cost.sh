#!/usr/bin/env bash
# Idle cost of the started program: with the default puzzle loaded and no
# input, the CPU share of one core and the resident memory, under Xvfb.
#   bench/idle_cost.sh [kemra-executable] [seconds]
# Prints "map_seconds=<t> cpu_percent=<x> rss_mib=<y>" (map_seconds: from
# the start until the main window is on the screen). Not a test: timings
# vary by machine.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${1:-build/release/home/kemra}
seconds=${2:-10}
[ -x "$exe" ] || { echo "no executable at $exe (build with scripts/run.sh first)" >&2; exit 1; }

export KEMRA_SCRIPTS=$PWD/scripts
inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat > "$inner" <<'INNER'
source "$KEMRA_SCRIPTS/xvfb_kemra.sh"
exe=$1; seconds=$2
start=$(date +%s.%N)
"$exe" >/dev/null 2>&1 &
pid=$!
kemra_wait_window || { echo 'the window did not appear' >&2; kill "$pid"; exit 1; }
mapped=$(date +%s.%N)
sleep 3  # start-up, the first load and analysis
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks); s0=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks); s1=$(date +%s.%N)
rss_kib=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
awk -v t="$((t1 - t0))" -v hz="$hz" -v a="$s0" -v b="$s1" -v rss="$rss_kib" -v m0="$start" -v m1="$mapped" \
  'BEGIN { printf "map_seconds=%.2f cpu_percent=%.2f rss_mib=%.1f\n", m1 - m0, 100 * t / hz / (b - a), rss / 1024 }'
kemra_close "$pid"
INNER
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$inner" "$exe" "$seconds"
