#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test (GUI tests under Xvfb):
# first each test in a process of its own (CTest), then each test binary
# once whole, its tests in a shuffled order, so that a test that leaves
# state behind for the next one fails here. No test is run twice.
# Each run, under CI too, picks a new order and prints its seed;
# KEMRA_TEST_SEED=n runs the shuffled pass in the order of seed n again.
# Every landing so tries an order not tried before.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/test

if [ "${1:-}" != --in-display ]; then
  source scripts/deps.sh
  source scripts/configure.sh
  kemra_install_deps
  kemra_configure "$build" "" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEMRA_SANITIZE=ON
  cmake --build "$build" -j "$(kemra_jobs)"
  # One X display for the whole run.
  exec xvfb-run -a bash scripts/test.sh --in-display
fi

source scripts/deps.sh
jobs=$(kemra_jobs)

# The display answers before the first test needs it.
for _ in $(seq 600); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || { echo "the X display $DISPLAY did not answer within 60 s" >&2; exit 1; }

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
start=$(date +%s)
(cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 900) || status=1
echo "CTest: $(($(date +%s) - start)) s"

# Whole binaries, shuffled, side by side; a failing binary's output is shown.
# A new order each run (Google Test takes seeds 1..99999), so that runs over
# time try many orders; the seed printed here repeats one.
if [ -n "${KEMRA_TEST_SEED:-}" ]; then
  seed=$KEMRA_TEST_SEED
else
  seed=$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))
fi
echo "Whole test binaries in a shuffled order, seed $seed (KEMRA_TEST_SEED=$seed repeats it)"
logs="$build/shuffled"
rm -rf "$logs" && mkdir -p "$logs"
start=$(date +%s)
run_binary() {
  local bin=$1 seed=$2 logs=$3 name asan=$ASAN_OPTIONS
  name=$(basename "$bin")
  # GTK keeps allocations of its own (as in tests/CMakeLists.txt).
  [ "$name" = test_gui ] && asan="detect_leaks=0:abort_on_error=1"
  if (cd "$(dirname "$bin")" && ASAN_OPTIONS=$asan timeout 1800 "./$name" --gtest_shuffle \
        --gtest_random_seed="$seed" --gtest_brief=1) >"$logs/$name.log" 2>&1; then
    echo "  $name passed"
  else
    echo "  $name FAILED (seed $seed); its output:"
    grep -E '^\[  FAILED  \]|Failure|ERROR|Sanitizer' "$logs/$name.log" | head -100
    tail -n 30 "$logs/$name.log"
    return 1
  fi
}
export -f run_binary
find "$build/tests" -maxdepth 1 -name 'test_*' -type f -perm -u+x | sort |
  xargs -P "$jobs" -I{} bash -c 'run_binary "$@"' _ {} "$seed" "$logs" || status=1
echo "Shuffled pass, seed $seed: $(($(date +%s) - start)) s"
exit $status
