#!/usr/bin/env bash
# Starts Kemra under Xvfb on the default puzzle and presses the bar's
# "Make a New Puzzle" button: the maker makes a puzzle of the chosen level
# (as the KEMRA menu's maker items last chose), the log window reports
# "New puzzle 3.00" (the rating) and the grid shows the new puzzle.
# KEMRA_MAKER_ITEM=6 first chooses "Level 7-8 - Beyond Extreme" in
# Settings > Puzzle Maker ("New puzzle 7.00"); KEMRA_MAKER_WAIT is the time
# given to the make (default 8 s).
#   scripts/demo_maker.sh [kemra-executable] [out.png]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${2:-kemra-maker.png}
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
KEMRA_ACTIONS=$PWD/scripts/demo_maker.actions bash scripts/screenshot.sh "${1:-build/release/home/kemra}" "$out"
