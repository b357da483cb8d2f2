#!/usr/bin/env bash
# Shows the Chaotic Search Navigator and the outcome dialog under Xvfb with
# openbox. No menu, button or key of Kemra opens either, so the demo runs
# kemra-tools-demo, the program with that one route added (gui/tools_demo.cpp):
#   start                        -> the navigator beside the main window    OUT-open.png
#   "All Sets", "Nodes", then
#   "Scan Trace"                 -> a chaotic search from every candidate of
#                                   the default puzzle runs to its end (log:
#                                   p723 ... p773, its summary, "done")     OUT-complete.png
#   list line 5, Ctrl+O          -> puzzle 5 of the default file (top95 #1)
#   "All Sets", "Nodes",
#   "Scan Trace"                 -> a longer run: its progress in the log    OUT-running.png
#   "Scan Trace" again           -> the press sets the stop flag: the log
#                                   ends with "done" long before the last
#                                   candidate, and no summary line           OUT-stopped.png
#   argument outcome1            -> the outcome dialog of a won game        OUT-outcome.png
#   ESC                          -> the dialog ends with its third button
#                                   (log: "outcome dialog 1: button 3")
# Each run starts from a copy of the home directory, so the build's own is
# left alone.
#   scripts/demo_navigator.sh [build-home] [out-base]
set -euo pipefail
cd "$(dirname "$0")/.."
home=${1:-build/release/home}
out=${2:-demo-navigator}
[ -x "$home/kemra-tools-demo" ] || {
  echo "no $home/kemra-tools-demo (cmake --build build/release --target kemra-tools-demo)" >&2; exit 1; }
mkdir -p "$(dirname "$out")"
export KEMRA_SCRIPTS=$PWD/scripts KEMRA_HOME_COPY=$(realpath "$home") KEMRA_OUT=$(realpath -m "$out")
inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat > "$inner" <<'INNER'
set -u
source "$KEMRA_SCRIPTS/xvfb_kemra.sh"
kemra_start_wm || exit 1
shot() { import -window root "$1" 2>/dev/null || xwd -root -silent | convert xwd:- "$1"; }
window() {  # a visible window named like $1, waiting up to 10 s
  for _ in $(seq 1 200); do
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 | grep . && return 0
    sleep 0.05
  done
  return 1
}
run() {  # a fresh copy of the home, the demo host started with "$@"
  h=$(mktemp -d /tmp/kemra-nav.XXXXXX)
  cp -r "$KEMRA_HOME_COPY"/. "$h"/
  "$h/kemra-tools-demo" "$@" >"$h/stderr.txt" 2>&1 &
  pid=$!
  kemra_wait_window || { echo 'the main window did not appear' >&2; cat "$h/stderr.txt" >&2; exit 1; }
  sleep 2
}

run
win=$(window '^KEMRA-V2')
nav=$(window 'Chaotic Search Navigator') || { echo 'no navigator' >&2; exit 1; }
# Beside the main window, so both show.
xdotool windowmove --sync "$nav" 870 60 2>/dev/null || true
sleep 0.5
shot "$KEMRA_OUT-open.png"
# The run's settings are the puzzle's: set them after each load.
path_from_each_candidate() {
  xdotool mousemove --window "$nav" 349 92 click 1    # "All Sets"
  sleep 0.3
  xdotool mousemove --window "$nav" 349 110 click 1   # "Nodes": a path from each candidate
  sleep 0.3
}
scan_trace() { xdotool mousemove --window "$nav" 95 156 click 1; }
path_from_each_candidate
scan_trace
sleep 3
shot "$KEMRA_OUT-complete.png"
# Puzzle 5 of the default file (top95 #1) keeps a run busy for seconds.
xdotool mousemove --window "$win" 739 45 click 1    # the puzzle list
sleep 1
xdotool mousemove --window "$win" 471 198 click 1   # its fifth line
sleep 1
xdotool windowactivate --sync "$win" 2>/dev/null || true
xdotool key ctrl+o                                   # load it
sleep 4
echo "loaded: $(xdotool getwindowname "$win")"
path_from_each_candidate
shot "$KEMRA_OUT-set.png"
scan_trace
sleep 1
shot "$KEMRA_OUT-running.png"
scan_trace   # a search runs: the press sets the stop flag
sleep 1.5
shot "$KEMRA_OUT-stopped.png"
kemra_close "$pid"

run outcome1
box=$(window 'KEMRA Game') || { echo 'no outcome dialog' >&2; exit 1; }
sleep 0.5
shot "$KEMRA_OUT-outcome.png"
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Escape
sleep 1
shot "$KEMRA_OUT-outcome-closed.png"
kemra_close "$pid"
kemra_stop_wm
INNER
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} xvfb-run -a -s "-screen 0 1280x1024x24" bash "$inner"
echo "saved $KEMRA_OUT-{open,complete,running,stopped,outcome,outcome-closed}.png"
