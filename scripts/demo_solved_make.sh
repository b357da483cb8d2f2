#!/usr/bin/env bash
# Starts Kemra under Xvfb on a copy of its home, pastes a solved grid
# (Ctrl-V), saves it as a new puzzle (Ctrl-A), loads that entry from the
# puzzle list (Ctrl-O) and makes a level 0 puzzle with the bar's maker
# button: the log window reports "New puzzle 0.00", not the load. Writes
#   <out>-loaded.png  the solved grid loaded from the file
#   <out>.png         the made puzzle and the log's "New puzzle" line
#   scripts/demo_solved_make.sh [kemra-executable] [out.png]
# Needs xclip besides what scripts/screenshot.sh needs.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${1:-build/release/home/kemra}
out=${2:-kemra-solved-make.png}
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
command -v xclip >/dev/null || { echo 'xclip is missing (scripts/deps.sh installs it)' >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# The saved entry goes into a copy of the home, not into the built one.
cp -r "$(dirname "$exe")" "$dir/home"
export KEMRA_CLIP_DIR=$dir
export KEMRA_CLIP_PUZZLE=527316489896542731314987562172453896689271354453698217941825673765134928238769145
KEMRA_ACTIONS=$PWD/scripts/demo_solved_make.actions bash scripts/screenshot.sh "$dir/home/$(basename "$exe")" "$out"
[ -f "$dir/loaded.png" ] && cp "$dir/loaded.png" "${out%.png}-loaded.png"
echo "saved ${out%.png}-loaded.png and $out"
