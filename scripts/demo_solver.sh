#!/usr/bin/env bash
# Starts Kemra under Xvfb on the default puzzle file, loads a puzzle three
# lines down its list (usually puzzle 4, "Expert 1 (qqwing)", which needs
# more than singles; KEMRA_PUZZLE_DOWN=0 keeps puzzle 1), opens the step solver
# ("Mostly Patient Sudoku Solver") from its bar button, presses
# "Solve Puzzle ..." and saves a picture once the solve is listed: one line
# per step, the score ("Total=..  Most=..") and the time.
#   scripts/demo_solver.sh [kemra-executable] [out.png]
# Positions are those of the default layout: the puzzle list, the load
# button and bar position 12 of the main window; the solve button at (380, 105) of the solver window's client
# area, below its menu bar (auto settings: the action row at y 95).
set -euo pipefail
cd "$(dirname "$0")/.."
actions=$(mktemp)
trap 'rm -f "$actions"' EXIT
cat > "$actions" <<'ACTIONS'
sleep 1
if [ "${KEMRA_PUZZLE_DOWN:-3}" -gt 0 ]; then
  xdotool mousemove --window "$KEMRA_WINDOW" ${KEMRA_LIST_X:-740} ${KEMRA_BAR_Y:-42} click 1; sleep 1
  xdotool key --repeat "${KEMRA_PUZZLE_DOWN:-3}" --delay 200 Down; sleep 0.3
  xdotool key Return; sleep 1
  xdotool mousemove --window "$KEMRA_WINDOW" ${KEMRA_LOAD_X:-774} ${KEMRA_BAR_Y:-42} click 1; sleep 2
fi
xdotool mousemove --window "$KEMRA_WINDOW" ${KEMRA_SOLVER_BUTTON_X:-301} ${KEMRA_BAR_Y:-42} click 1
source "$KEMRA_SCRIPTS/demo_solver_wait.sh"
sleep 1
xdotool mousemove --window "$solver" ${KEMRA_SOLVE_X:-380} ${KEMRA_SOLVE_Y:-132} click 1
sleep ${KEMRA_SOLVE_WAIT:-8}
# With KEMRA_PICK_PNG: that picture after the fourth line of the solution
# is clicked (the grid of that step on show); the main picture follows.
if [ -n "${KEMRA_PICK_PNG:-}" ]; then
  xdotool mousemove --window "$solver" ${KEMRA_LINE_X:-130} ${KEMRA_LINE_Y:-203} click 1; sleep 2
  if command -v import >/dev/null; then import -window root "$KEMRA_PICK_PNG"
  else xwd -root -silent | convert xwd:- "$KEMRA_PICK_PNG"; fi
fi
ACTIONS
KEMRA_ACTIONS=$actions bash scripts/screenshot.sh "${1:-build/release/home/kemra}" "${2:-kemra-solver.png}"
