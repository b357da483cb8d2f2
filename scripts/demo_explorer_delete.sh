#!/usr/bin/env bash
# The Puzzle File Explorer's Delete File on a file shown on its page, in
# pictures (the program under Xvfb and openbox):
#   delete-1-new-file.png   a right click on the tree's root: its menu
#   delete-2-shown.png      New File "scratch": the new file is open on the page
#   delete-3-menu.png       a right click on scratch.sud selects it: its menu
#   delete-4-confirm.png    Delete File asks before the file goes
#   delete-5-deleted.png    scratch.sud is gone from the tree and the folder
#   delete-6-refused.png    New File "kemran" is refused on the explorer's
#                           status line ("An entry of that name exists")
#   scripts/demo_explorer_delete.sh [kemra-executable] [out-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${1:-build/release/home/kemra}
dir=${2:-demo-explorer-delete}
mkdir -p "$dir"
export KEMRA_DEMO_DIR=$(cd "$dir" && pwd)
export KEMRA_PUZZLE_DIR=$(cd "$(dirname "$exe")" && pwd)/puzzle
# A scratch file left by a run that was cut short.
rm -f "$KEMRA_PUZZLE_DIR/scratch.sud"
KEMRA_ACTIONS=$PWD/scripts/demo_explorer_delete.actions bash scripts/screenshot.sh "$exe" \
  "$KEMRA_DEMO_DIR/delete-6-refused.png"
ls "$KEMRA_DEMO_DIR"/delete-*.png
if [ -e "$KEMRA_PUZZLE_DIR/scratch.sud" ]; then
  echo "scratch.sud was not deleted" >&2
  rm -f "$KEMRA_PUZZLE_DIR/scratch.sud"
  exit 1
fi
