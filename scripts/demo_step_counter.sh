#!/usr/bin/env bash
# The step solver window at the end of a solve and after the next puzzle, in
# pictures (the program under Xvfb and openbox, on a copy of its home, so
# the home's puzzle file is left as it is):
#   step-counter-1-solved.png   an expert puzzle pasted, solved with "Solve
#                               Puzzle ...", and walked with the next-step
#                               button to its end: the counter reads "End of
#                               N", the list ends with the step that solved
#                               the grid, and the solve button rests greyed
#   step-counter-2-loaded.png   Ctrl-O loads the puzzle of the puzzle list:
#                               the window shows no time, paths, score, face
#                               or step of the solved puzzle
#   scripts/demo_step_counter.sh [kemra-executable] [out-dir]
# Needs xclip besides what scripts/screenshot.sh needs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/demo_home.sh
demo_home "${1:-build/release/home/kemra}" "${2:-demo-step-counter}"
# Wings, kites and chains between singles.
export KEMRA_PUZZLE
KEMRA_PUZZLE=$(grep -v '^#' tests/corpus/qqwing-expert.txt | cut -c1-81 | sed -n 7p)
KEMRA_ACTIONS=$PWD/scripts/demo_step_counter.actions bash scripts/screenshot.sh "$home/kemra" \
  "$KEMRA_DEMO_DIR/step-counter-2-loaded.png"
ls "$KEMRA_DEMO_DIR"/step-counter-*.png
