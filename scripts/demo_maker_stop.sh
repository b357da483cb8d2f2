#!/usr/bin/env bash
# Starts Kemra under Xvfb on a copy of its home, chooses "Make Harder and
# Harder" with minimal, not symmetrical, puzzles (a make that runs until it
# is stopped; the home starts with symmetrical ones), presses the bar's maker
# button and, while the make runs, takes a picture (the status table counts
# its Loops and shows the best Difficulty so far); then LogicTools > "*Stop"
# ends it.
# The log says "Puzzle maker stopped, the puzzle is unchanged", the grid and
# the title are those from before the make. Writes into <out-dir>:
#   before.png   the loaded puzzle
#   running.png  the make under way
#   stopped.png  after the stop
# and fails when the grid or the title after the stop differ from before.
#   scripts/demo_maker_stop.sh [kemra-executable] [out-dir]
# KEMRA_MAKER_WAIT is the time given to the make before the stop (6 s).
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${1:-build/release/home/kemra}
out=${2:-kemra-maker-stop}
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
command -v compare >/dev/null || { echo "ImageMagick's compare is missing" >&2; exit 1; }
mkdir -p "$out"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# The options the menu sets are saved at exit: a copy of the home keeps the
# built one as it was.
cp -r "$(dirname "$exe")" "$dir/home"
export KEMRA_SHOT_DIR=$out
KEMRA_ACTIONS=$PWD/scripts/demo_maker_stop.actions bash scripts/screenshot.sh "$dir/home/$(basename "$exe")" "$out/stopped.png"

# The grid's square in the pictures (the window as openbox places it on the
# 1280x1024 screen): it must show the same puzzle before and after.
grid=506x506+321+203
convert "$out/before.png" -crop "$grid" +repage "$dir/grid-before.png"
convert "$out/stopped.png" -crop "$grid" +repage "$dir/grid-after.png"
diff_pixels=$(compare -metric AE "$dir/grid-before.png" "$dir/grid-after.png" null: 2>&1 || true)
echo "grid pixels that differ after the stop: $diff_pixels"
echo "title before: $(cat "$out/title-before.txt")"
echo "title after:  $(cat "$out/title-after.txt")"
[ "$diff_pixels" = 0 ] || { echo 'the grid changed' >&2; exit 1; }
cmp -s "$out/title-before.txt" "$out/title-after.txt" || { echo 'the title changed' >&2; exit 1; }
echo "saved $out/before.png $out/running.png $out/stopped.png"
