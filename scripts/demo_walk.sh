#!/usr/bin/env bash
# A walk through the grid's cell menu and the step solver window: pictures
# walk-cell-menu.png (Shift + right click on a candidate), walk-favor-menu.png
# (the solver window's " Favor " menu), walk-method-panel.png (its first
# item opened the method panel) and walk-reopened.png (the window opened
# again after closing with the panel shown: wide, and the log free of
# library assertions).
#   scripts/demo_walk.sh [kemra-executable] [out-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${2:-demo-walk}
mkdir -p "$dir"
export KEMRA_WALK_DIR=$(cd "$dir" && pwd)
KEMRA_ACTIONS=$PWD/scripts/demo_walk.actions bash scripts/screenshot.sh "${1:-build/release/home/kemra}" \
  "$KEMRA_WALK_DIR/walk-reopened.png"
ls "$KEMRA_WALK_DIR"/walk-*.png
