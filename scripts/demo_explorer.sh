#!/usr/bin/env bash
# Starts Kemra under Xvfb, opens the Puzzle File Explorer on the sample
# library (KEMRA menu, "Sudoku Methods Library"), opens library/top95.sud in
# its tree and clicks a puzzle of its list, which loads it into the grid;
# the picture shows the explorer beside the grid with the puzzle loaded.
#   scripts/demo_explorer.sh [kemra-executable] [out.png]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${2:-kemra-explorer.png}
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
KEMRA_ACTIONS=$PWD/scripts/demo_explorer.actions bash scripts/screenshot.sh "${1:-build/release/home/kemra}" "$out"
