#!/usr/bin/env bash
# Starts Kemra under Xvfb on the default puzzle, opens the step solver
# ("Mostly Patient Sudoku Solver") from its bar button, presses
# "Solve Puzzle ..." and saves a picture once the solve is listed: one line
# per step, the score ("Total=..  Most=..") and the time.
#   scripts/demo_solver.sh [kemra-executable] [out.png]
# Positions are those of the default layout: bar position 12 of the main
# window; the solve button at (380, 105) of the solver window's client
# area, below its menu bar (auto settings: the action row at y 95).
set -euo pipefail
cd "$(dirname "$0")/.."
actions=$(mktemp)
trap 'rm -f "$actions"' EXIT
cat > "$actions" <<'ACTIONS'
sleep 1
xdotool mousemove --window "$KEMRA_WINDOW" ${KEMRA_SOLVER_BUTTON_X:-301} ${KEMRA_BAR_Y:-42} click 1
solver=""
for _ in $(seq 1 100); do
  solver=$(xdotool search --onlyvisible --name '^Mostly Patient Sudoku Solver' | head -1) && [ -n "$solver" ] && break
  sleep 0.1
done
[ -n "$solver" ] || { echo 'the solver window did not appear' >&2; return 1; }
sleep 1
xdotool mousemove --window "$solver" ${KEMRA_SOLVE_X:-380} ${KEMRA_SOLVE_Y:-132} click 1
sleep ${KEMRA_SOLVE_WAIT:-8}
ACTIONS
KEMRA_ACTIONS=$actions bash scripts/screenshot.sh "${1:-build/release/home/kemra}" "${2:-kemra-solver.png}"
