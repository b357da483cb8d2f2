#!/usr/bin/env bash
# The step solver window comes back where the user left it, under openbox:
# opened from the Solver button of the button bar, moved to a new place
# (through the window manager, as a drag of its title bar does), closed with
# its close box and opened again, several
# times over; then moved once more and left open while the program is
# closed, and opened in the restarted program. Each opening is checked
# against the place the window was closed at; the first difference ends the
# script with a message and exit status 1. Pictures:
#   place-moved.png      the window moved to its first new place
#   place-reopened.png   opened again after its close box, at that place
#   place-restarted.png  opened in the restarted program, where it was left
# and place.txt records each place seen ("what x y", screen coordinates of
# the window's client area).
#   scripts/demo_solver_place.sh [kemra-executable] [out-dir]
# The program runs from a copy of its home directory (<out-dir>/home).
# Needs xvfb-run, openbox, xdotool, xwininfo and ImageMagick's import.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${1:-build/release/home/kemra}
out=${2:-demo-solver-place}
[ -x "$exe" ] || { echo "no executable at $exe (build with scripts/run.sh first)" >&2; exit 1; }
case "$exe" in /*) ;; *) exe="$PWD/$exe" ;; esac
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out"/place-*.png "$out/place.txt" "$out/stderr.txt"
export KEMRA_SCRIPTS=$PWD/scripts
inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat > "$inner" <<'INNER'
set -uo pipefail
source "$KEMRA_SCRIPTS/xvfb_kemra.sh"
exe=$1; out=$2
home=$out/home
rm -rf "$home"
cp -r "$(dirname "$exe")" "$home"
rm -f "$home/kdump.txt" "$home/kemra.dfs"
exe=$home/$(basename "$exe")
kemra_start_wm || exit 1
pid=
solver=

fail() {
  import -window root "$out/place-failed.png" 2>/dev/null
  echo "demo_solver_place: $*" >&2
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  kemra_stop_wm
  exit 1
}

# Runs the command until it succeeds, for up to the given seconds.
poll() {
  local seconds=$1 end
  shift
  end=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.05
  done
}

window_of() { xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | head -1; }
solver_shown() { solver=$(window_of '^Mostly Patient Sudoku Solver'); [ -n "$solver" ]; }
solver_gone() { [ -z "$(window_of '^Mostly Patient Sudoku Solver')" ]; }
solver_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$solver" ]; }
# Where the window's client area stands on the screen, "x y".
place_of() { xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'; }
place_is() { [ "$(place_of "$solver")" = "$1" ]; }
# The same place, seen twice a tenth of a second apart: the window manager
# is done with the window.
place_settled() {
  local a b
  a=$(place_of "$solver"); sleep 0.1; b=$(place_of "$solver")
  [ -n "$a" ] && [ "$a" = "$b" ]
}
record() { echo "$1 $2" >> "$out/place.txt"; }

start_program() {
  (cd "$home" && exec env ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" "$exe" >/dev/null 2>>"$out/stderr.txt") &
  pid=$!
  poll 30 eval '[ -n "$(window_of "^KEMRA-V2")" ]' || fail "the main window did not appear"
  main=$(window_of '^KEMRA-V2')
  poll 20 eval 'xdotool getwindowname "$main" | grep -q " - puzzle "' || fail "no puzzle was loaded at start"
}

# The Solver button of the button bar (the tour's place for it, in the
# main window's client area).
solver_x=${KEMRA_TOUR_SOLVER_X:-301}
bar_y=${KEMRA_TOUR_BAR_Y:-42}
open_solver() {
  xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
  xdotool mousemove --window "$main" "$solver_x" "$bar_y" click 1
  poll 20 solver_shown || fail "the step solver window did not open from its bar button"
  poll 10 solver_active || fail "the step solver window was not activated"
  poll 10 place_settled || fail "the step solver window did not come to rest"
}

# Moves the window to x, y as the window manager does when the user drags it
# by its title bar (xdotool asks openbox to move the window's frame there).
move_solver() {
  local was
  was=$(place_of "$solver")
  xdotool windowmove "$solver" "$1" "$2"
  poll 10 eval '[ "$(place_of "$solver")" != "$was" ]' || fail "the window did not move from $was"
  poll 10 place_settled || fail "the moved window did not come to rest"
}

close_solver() {
  local x y w
  read -r x y < <(place_of "$solver")
  w=$(xwininfo -id "$solver" | awk '/Width:/ {print $NF}')
  xdotool mousemove $((x + w - 11)) $((y - 11)) click 1
  poll 10 solver_gone || fail "the step solver window did not close from its close box"
}

start_program
open_solver
record opened "$(place_of "$solver")"
# Places all over the screen, the window wholly on it; openbox has put a
# reopened window in the screen's corner at times, so the round is repeated.
places=("310 240" "190 330" "460 270" "260 160" "350 400" "200 240" "760 420" "20 30")
for i in "${!places[@]}"; do
  read -r to_x to_y <<<"${places[$i]}"
  move_solver "$to_x" "$to_y"
  left=$(place_of "$solver")
  record moved "$left"
  [ "$i" = 0 ] && import -window root "$out/place-moved.png"
  close_solver
  open_solver
  record reopened "$(place_of "$solver")"
  place_is "$left" || fail "round $((i + 1)): closed at $left, opened again at $(place_of "$solver")"
  [ "$i" = 0 ] && import -window root "$out/place-reopened.png"
done

# Left open at a new place while the program closes: the place is kept in
# the settings and the restarted program opens the window there.
move_solver 370 160
left=$(place_of "$solver")
record left-open "$left"
kemra_close "$pid"
kill -0 "$pid" 2>/dev/null && fail "the program did not end"
pid=
start_program
open_solver
record restarted "$(place_of "$solver")"
place_is "$left" || fail "left at $left when the program closed, opened at $(place_of "$solver") after the restart"
import -window root "$out/place-restarted.png"
close_solver
kemra_close "$pid"
kemra_stop_wm
INNER
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$inner" "$exe" "$out"
cat "$out/place.txt"
ls "$out"/place-*.png
