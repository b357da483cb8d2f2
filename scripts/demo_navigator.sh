#!/usr/bin/env bash
# Shows the Chaotic Search Navigator and the outcome dialog under Xvfb with
# openbox. No menu, button or key of Kemra opens either, so the demo runs
# kemra-tools-demo, the program with that one route added (gui/tools_demo.cpp):
#   start                        -> the navigator beside the main window    OUT-open.png
#   "Scan Trace"                 -> a chaotic search runs on the default
#                                   puzzle (log: its progress)              OUT-running.png
#   "Scan Trace" again           -> the stop flag ends the run              OUT-stopped.png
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
nav=$(window 'Chaotic Search Navigator') || { echo 'no navigator' >&2; exit 1; }
# Beside the main window, so both show.
xdotool windowmove --sync "$nav" 870 60 2>/dev/null || true
sleep 0.5
shot "$KEMRA_OUT-open.png"
xdotool mousemove --window "$nav" 95 156 click 1   # "Scan Trace"
sleep 2
shot "$KEMRA_OUT-running.png"
xdotool mousemove --window "$nav" 95 156 click 1   # again: stop
sleep 1.5
shot "$KEMRA_OUT-stopped.png"
kemra_close "$pid"

run outcome1
box=$(window 'KEMRA Game') || { echo 'no outcome dialog' >&2; exit 1; }
sleep 0.5
shot "$KEMRA_OUT-outcome.png"
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key --window "$box" Escape
sleep 1
shot "$KEMRA_OUT-outcome-closed.png"
kemra_close "$pid"
kemra_stop_wm
INNER
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} xvfb-run -a -s "-screen 0 1280x1024x24" bash "$inner"
echo "saved $KEMRA_OUT-{open,running,stopped,outcome,outcome-closed}.png"
