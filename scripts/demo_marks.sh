#!/usr/bin/env bash
# Cell colours in pictures (the program under Xvfb and openbox, on a copy of
# its home, so the home's files are left as they are):
#   marks-1-hatch.png   five cells in the five "Mark Cell" colours, then
#                       "Mark Hatch" in red on r5c5: its houses turn red, the
#                       cells outside keep their colours, the ones inside of
#                       another colour turn the clash grey
#   marks-2-pasted.png  a puzzle pasted with Ctrl-V starts without colours
#   marks-3-undo.png    Ctrl-Z: the old puzzle with all its colours
#   marks-4-redo.png    Ctrl-Shift-Z: the pasted puzzle again, without them
#   scripts/demo_marks.sh [kemra-executable] [out-dir]
# Needs xclip besides what scripts/screenshot.sh needs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/demo_home.sh
demo_home "${1:-build/release/home/kemra}" "${2:-demo-marks}"
# "Easter monster": one digit a cell, '.' for an empty one.
export KEMRA_CLIP_PUZZLE=1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1
KEMRA_ACTIONS=$PWD/scripts/demo_marks.actions bash scripts/screenshot.sh "$home/kemra" \
  "$KEMRA_DEMO_DIR/marks-4-redo.png"
ls "$KEMRA_DEMO_DIR"/marks-*.png
