#!/usr/bin/env bash
# The step solver window ("Mostly Patient Sudoku Solver").
# 1. The program under openbox: its Solver button on the bar opens the
#    window beside the main window (full interface, tree panel closed):
#    <out>-program.png.
# 2. The window alone at both interface levels, from the GUI test binary
#    (the simple interface has no menu item): solver-level2.png shows the
#    method-tree panel open with User 1's tree expanded; solver-level0.png
#    the narrow window without mode box, solver choice and tree toggle.
#   scripts/demo_solver_window.sh [kemra-executable] [out-dir] [test_gui]
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${1:-build/release/home/kemra}
dir=${2:-demo-solver}
tests=${3:-build/test/tests/test_gui}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

export KEMRA_ACTIONS=$PWD/scripts/demo_solver_window.actions
bash scripts/screenshot.sh "$exe" "$dir/solver-program.png"

[ -x "$tests" ] || { echo "no GUI test binary at $tests (build the test tree)" >&2; exit 1; }
KEMRA_DEMO_DIR=$dir ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$tests" --gtest_filter='SolverWindowTest.DemoPictures' >/dev/null
ls "$dir"/solver-*.png
