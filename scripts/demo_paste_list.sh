#!/usr/bin/env bash
# A list of puzzles pasted with Ctrl-V, in pictures (the program under Xvfb
# and openbox, on a copy of its home, so the home's puzzle file is left as
# it is):
#   paste-list-1-box.png      20 puzzle lines on the clipboard: the "Data"
#                             box says how many were found and asks to add them
#   paste-list-2-added.png    OK: the puzzle list, opened, shows the new
#                             entries; the grid shows the first of them
#   paste-list-3-too-long.png 1,000 lines: the box names the paste limit and
#                             kemra-cli import
#   scripts/demo_paste_list.sh [kemra-executable] [out-dir]
# Needs xclip besides what scripts/screenshot.sh needs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/demo_home.sh
demo_home "${1:-build/release/home/kemra}" "${2:-demo-paste-list}"
export KEMRA_LIST_20=$home/list20.txt KEMRA_LIST_1000=$home/list1000.txt
grep -v '^#' tests/corpus/qqwing-expert.txt | cut -c1-81 | head -20 > "$KEMRA_LIST_20"
for _ in $(seq 1 50); do cat "$KEMRA_LIST_20"; done > "$KEMRA_LIST_1000"
before=$(od -An -tu4 -N4 "$home/puzzle/kemran.sud" | tr -d ' ')
KEMRA_ACTIONS=$PWD/scripts/demo_paste_list.actions bash scripts/screenshot.sh "$home/kemra" \
  "$KEMRA_DEMO_DIR/paste-list-4-end.png"
after=$(od -An -tu4 -N4 "$home/puzzle/kemran.sud" | tr -d ' ')
echo "entries in the copy's kemran.sud: $before before, $after after"
ls "$KEMRA_DEMO_DIR"/paste-list-*.png
