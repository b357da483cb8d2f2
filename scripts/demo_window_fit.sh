#!/usr/bin/env bash
# Windows that show whole, on the screen, under openbox with the default
# GTK settings (gtk-menu-images off, as on a new desktop):
#   fit-mark-cell.png   the grid's right-click menu (Shift+right click on a
#                       cell): the five "Mark Cell" items show their colours
#   fit-mark-hatch.png  its "Mark Hatch" submenu: five colour swatches
#   fit-normal.png      the main window before the frame's maximize button
#   fit-compact.png     after it: the compact layout, not a maximized window,
#                       its closed puzzle list showing the number of its line
#   fit-solver.png      the step solver window, opened from the KEMRA menu,
#                       wholly on the screen with every control whole
#   scripts/demo_window_fit.sh [kemra-executable] [out-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${1:-build/release/home/kemra}
dir=${2:-demo-window-fit}
mkdir -p "$dir"
export KEMRA_FIT_DIR
KEMRA_FIT_DIR=$(cd "$dir" && pwd)
KEMRA_ACTIONS=$PWD/scripts/demo_window_fit.actions bash scripts/screenshot.sh "$exe" "$KEMRA_FIT_DIR/fit-last.png"
ls "$KEMRA_FIT_DIR"/fit-*.png
