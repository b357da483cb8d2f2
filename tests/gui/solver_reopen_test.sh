#!/usr/bin/env bash
# The step solver opened, closed with its EXIT button and opened again, in
# the real program under a window manager (openbox takes its frame off a
# window that hides, which the toolkit must not take as the next window's
# frame): every opening has the window's own size and the toolkit complains
# of nothing. Usage: solver_reopen_test.sh SOURCE_DIR HOME_DIR
set -euo pipefail
src=$1
home=$2
if [ "${3:-}" != --in-display ]; then
  source "$src/tests/home/test_support.sh"
  cp -r "$home" "$work/home"
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$src" "$work/home" --in-display
fi

source "$src/scripts/xvfb_kemra.sh"
fail() { echo "FAILED: $*" >&2; exit 1; }
kemra_start_wm
trap 'kemra_stop_wm' EXIT
cd "$home"
./kemra >stderr.txt 2>&1 &
pid=$!
trap 'kill -KILL $pid 2>/dev/null; kemra_stop_wm' EXIT
kemra_wait_window || fail "the main window did not show"
main=$(xdotool search --onlyvisible --name '^KEMRA-V2' | head -1)

solver_window() { xdotool search --onlyvisible --name '^Mostly Patient Sudoku Solver' 2>/dev/null | head -1; }
solver_shown() { [ -n "$(solver_window)" ]; }
no_solver_window() { [ -z "$(solver_window)" ]; }
menu_open() { xdotool search --onlyvisible --class 'kemra' 2>/dev/null | grep -qv "^$main\$"; }

sizes=()
for round in 1 2 3; do
  # KEMRA, then "Mostly Patient Sudoku Solver".
  xdotool mousemove --window "$main" 451 14 click 1
  poll 20 menu_open || fail "round $round: the KEMRA menu did not open"
  xdotool mousemove --window "$main" 545 40 click 1
  poll 60 solver_shown || fail "round $round: the step solver did not open"
  s=$(solver_window)
  sizes+=("$(xwininfo -id "$s" | awk '/Width:|Height:/ {printf "%s ", $2}')")
  xdotool mousemove --window "$s" 424 462 click 1
  poll 60 no_solver_window || fail "round $round: EXIT did not close the step solver"
done

grep -E 'Gtk-(CRITICAL|WARNING)' stderr.txt && fail "the toolkit complained (above)"
[ "${sizes[0]}" = "${sizes[1]}" ] && [ "${sizes[0]}" = "${sizes[2]}" ] \
  || fail "the openings differ in size: ${sizes[*]}"
echo "three openings, each ${sizes[0]}, and no complaint from the toolkit"
