#!/usr/bin/env bash
# The end-to-end tour of the running program (release build) under Xvfb
# with openbox: a puzzle from the list, a truth and a link, undo and redo,
# the step solver, a new puzzle, a picture, copy and paste, the explorer on
# library/, and the close box. Saves a picture after each step into the
# output directory and fails, naming the step, when a step shows no result,
# and fails when the program wrote a Gtk-CRITICAL or Gtk-WARNING line.
#   scripts/tour.sh [kemra-executable] [out-dir]
# The program runs from a copy of its home directory (<out-dir>/home), so the
# build's own home stays as it was. The steps are in scripts/tour_steps.sh.
# Needs xvfb-run, openbox, xdotool, xclip, xwininfo and ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${1:-build/release/home/kemra}
out=${2:-kemra-tour}
[ -x "$exe" ] || { echo "no executable at $exe (build with scripts/run.sh first)" >&2; exit 1; }
case "$exe" in /*) ;; *) exe="$PWD/$exe" ;; esac
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
mkdir -p "$out"
rm -f "$out"/[0-9][0-9]-*.png
export KEMRA_SCRIPTS=$PWD/scripts
inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat > "$inner" <<'INNER'
source "$KEMRA_SCRIPTS/xvfb_kemra.sh"
kemra_start_wm || exit 1
status=0
KEMRA_WM=${KEMRA_WM:-openbox} bash "$KEMRA_SCRIPTS/tour_steps.sh" "$1" "$2" || status=$?
kemra_stop_wm
exit "$status"
INNER
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$inner" "$exe" "$out" || status=$?
# The toolkit's complaints (a widget given a size below its own minimum, a
# call on a widget that is gone) are faults of the program: none may appear.
if [ -f "$out/stderr.txt" ] && grep -E 'Gtk-(CRITICAL|WARNING)' "$out/stderr.txt" >&2; then
  echo "tour: the program's output above has Gtk-CRITICAL or Gtk-WARNING lines" >&2
  status=1
fi
echo "pictures of the steps:"
ls "$out"/[0-9][0-9]-*.png 2>/dev/null || echo "(none)"
exit "$status"
