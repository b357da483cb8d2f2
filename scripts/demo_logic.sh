#!/usr/bin/env bash
# Starts Kemra under Xvfb on the default puzzle, draws a truth and a link
# with the mouse and saves a picture of the result:
#   click 8r3c1, 8r3c3        -> truth R38 (digit 8 in row 3)
#   double click off the grid -> the next pair is a link
#   Alt-click 8r2c3, 8r3c1    -> link b18 (digit 8 in box 1)
# The logic list then names "Locked candidates, claiming" with two
# eliminations (8r2c1, 8r2c3). Positions are those of the default layout.
#   scripts/demo_logic.sh [kemra-executable] [out.png]
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${1:-build/release/home/kemra}
out=${2:-kemra-logic.png}
[ -x "$exe" ] || { echo "no executable at $exe (build with scripts/run.sh first)" >&2; exit 1; }
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac

export KEMRA_SCRIPTS=$PWD/scripts
inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat > "$inner" <<'INNER'
source "$KEMRA_SCRIPTS/xvfb_kemra.sh"
exe=$1; out=$2
"$exe" >/dev/null 2>&1 &
pid=$!
kemra_wait_window || { echo 'the window did not appear' >&2; kill "$pid"; exit 1; }
sleep 3
xdotool mousemove 348 340 click 1; sleep 0.5
xdotool mousemove 461 340 click 1; sleep 1
xdotool mousemove 880 500 click --repeat 2 --delay 60 1; sleep 0.7
xdotool mousemove 461 283 keydown alt click 1 keyup alt; sleep 0.7
xdotool mousemove 348 340 keydown alt click 1 keyup alt; sleep 2
import -window root "$out"
kemra_close "$pid"
INNER
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} xvfb-run -a -s "-screen 0 1280x1024x24" bash "$inner" "$exe" "$out"
echo "saved $out"
