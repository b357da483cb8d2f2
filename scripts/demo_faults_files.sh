#!/usr/bin/env bash
# Shows, in the running release build under Xvfb and a window manager, how
# Kemra deals with damaged or left-over files. Each case runs on a fresh
# temporary copy of the home directory:
#   scratch   a save killed before its rename left kemran.sud.tmpXXXXXX:
#             gone after the start, similar foreign names kept
#   damaged   a cut-short kemran.sud: a message box names the file and the
#             reason, and the file is left as it was      (faults-damaged.png)
#   settings  kemra.dfs of 808 random bytes: the window opens in its place
#             with the default layout; the log lists the repairs
#                                                         (faults-settings.png)
#   link      a truth, then a link that touches no truth: refused with a
#             log line, and Ctrl+Z takes back the truth
#                                  (faults-link.png, faults-link-undo.png)
#   fifo      a FIFO in place of kemran.sud: the window opens with the
#             damaged-file notice                           (faults-fifo.png)
#   readonly  kemran.sud without write permission: Save as New is refused
#             with a notice and the file stays byte-identical
#                                                       (faults-readonly.png)
#   short     kemra.dfs cut to 500 bytes and no kemrabak.dfs: the program
#             starts with the default settings, says so on stderr and in
#             the log, and leaves a good kemra.dfs at exit
#                                                   (faults-short-settings.png)
#   scripts/demo_faults_files.sh [kemra-executable] [output-folder]
# Needs xvfb-run, xdotool, ImageMagick's import; openbox when installed.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${1:-build/release/home/kemra}
outdir=${2:-.}
[ -x "$exe" ] || { echo "no executable at $exe (build with scripts/run.sh first)" >&2; exit 1; }
mkdir -p "$outdir"
outdir=$(cd "$outdir" && pwd)
home_src=$(cd "$(dirname "$exe")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KEMRA_SCRIPTS=$PWD/scripts

# A fresh copy of the home directory for one case.
fresh_home() {
  rm -rf "$work/home"
  cp -a "$home_src" "$work/home"
  rm -f "$work/home/kemra.dfs" "$work/home"/*.log
}

# Runs the program of the copied home under Xvfb with the actions of a case
# (a shell text sourced while it runs).
run_case() {
  local actions=$1
  cat > "$work/inner.sh" <<'INNER'
source "$KEMRA_SCRIPTS/xvfb_kemra.sh"
command -v openbox >/dev/null && { openbox >/dev/null 2>&1 & sleep 0.5; }
cd "$KEMRA_HOME"
./kemra > "$KEMRA_HOME/stderr.log" 2>&1 &
pid=$!
shot() { import -window root "$1"; }
# Waits up to 5 s for a window whose title starts with $1 and prints its id.
find_box() {
  local box=""
  for _ in $(seq 1 100); do
    box=$(xdotool search --onlyvisible --name "^$1" 2>/dev/null | head -1 || true)
    [ -n "$box" ] && break
    sleep 0.05
  done
  echo "$box"
}
# Waits for the notice titled $1, says whether it came, takes the picture $2
# with it on the screen and closes it.
notice_shot() {
  local box
  box=$(find_box "$1")
  [ -n "$box" ] && echo "notice shown: $1" || echo "NO NOTICE SHOWN: $1"
  sleep 1
  shot "$2"
  [ -n "$box" ] && xdotool windowfocus --sync "$box" key Return
  sleep 0.5
}
# Closes the main window as its close box does (the window manager's
# Alt+F4); kemra_close answers the exit question and waits. A program that
# does not end within 8 s is killed, so that the demo goes on.
close_kemra() {
  local win
  win=$(xdotool search --onlyvisible --name '^KEMRA-V2' 2>/dev/null | head -1 || true)
  [ -n "$win" ] && xdotool windowactivate --sync "$win" key alt+F4 2>/dev/null || true
  ( sleep 8; kill -0 "$pid" 2>/dev/null && echo "the program did not end: killed" && kill -KILL "$pid" ) &
  kemra_close "$pid"
}
source "$KEMRA_CASE"
close_kemra
INNER
  printf '%s\n' "$actions" > "$work/case.sh"
  KEMRA_HOME=$work/home KEMRA_CASE=$work/case.sh ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} \
    xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/inner.sh"
}

echo "== scratch: a killed save's scratch file beside the puzzle file"
fresh_home
p=$work/home/puzzle
printf 'half a puzzle file' > "$p/kemran.sud.tmpQ1w2E3"
for n in kemran.sud.tmp kemran.sud.tmpAB12C kemran.sud.tmp.notes kemran.sud.tmpABCDEF.txt; do
  printf 'not ours' > "$p/$n"
done
echo "before: $(cd "$p" && ls | tr '\n' ' ')"
run_case 'kemra_wait_window || exit 1; sleep 1'
echo "after:  $(cd "$p" && ls | tr '\n' ' ')"
[ ! -e "$p/kemran.sud.tmpQ1w2E3" ] && echo "stale scratch file removed" || echo "STALE SCRATCH FILE STILL THERE"
for n in kemran.sud.tmp kemran.sud.tmpAB12C kemran.sud.tmp.notes kemran.sud.tmpABCDEF.txt; do
  [ -e "$p/$n" ] || echo "FOREIGN FILE $n REMOVED"
done

echo "== damaged: kemran.sud cut short"
fresh_home
head -c 3000 "$work/home/puzzle/kemran.sud" > "$work/cut.sud"
cp "$work/cut.sud" "$work/home/puzzle/kemran.sud"
run_case "
kemra_wait_window || exit 1
notice_shot 'Damaged Puzzle File' '$outdir/faults-damaged.png'
"
cmp -s "$work/cut.sud" "$work/home/puzzle/kemran.sud" && echo "damaged file left unchanged" || echo "DAMAGED FILE CHANGED"
grep -a 'truncated' "$work/home/stderr.log" || true

echo "== settings: kemra.dfs of 808 random bytes"
fresh_home
head -c 808 /dev/urandom > "$work/home/kemra.dfs"
run_case "
kemra_wait_window || exit 1
sleep 2
win=\$(xdotool search --onlyvisible --name '^KEMRA-V2' | head -1)
xdotool getwindowgeometry \"\$win\"
shot '$outdir/faults-settings.png'
"
grep -a '^Settings:' "$work/home/stderr.log" | head -5 || true

echo "== link: a link that touches no truth"
fresh_home
# Under the window manager the grid starts at (321, 203), 56.1 pixels a
# cell; digit 8 sits 28 right and 47 down in its cell. Truth R38 from
# 8r3c1 and 8r3c3, a double click off the grid for links, then the link
# r98 from 8r9c2 and 8r9c3, which touches no truth.
run_case "
kemra_wait_window || exit 1
sleep 1
xdotool mousemove 349 362 click 1; sleep 0.5
xdotool mousemove 461 362 click 1; sleep 1
xdotool mousemove 880 500 click --repeat 2 --delay 60 1; sleep 0.7
xdotool mousemove 405 699 click 1; sleep 0.5
xdotool mousemove 461 699 click 1; sleep 1.5
shot '$outdir/faults-link.png'
xdotool key ctrl+z; sleep 1.5
shot '$outdir/faults-link-undo.png'
"
echo "== fifo: a FIFO in place of kemran.sud"
fresh_home
rm -f "$work/home/puzzle/kemran.sud"
mkfifo "$work/home/puzzle/kemran.sud"
run_case "
kemra_wait_window && echo 'window shown' || { echo 'NO WINDOW: start-up blocked'; exit 1; }
notice_shot 'Damaged Puzzle File' '$outdir/faults-fifo.png'
"
[ -p "$work/home/puzzle/kemran.sud" ] && echo "the FIFO was left as it was" || echo "THE FIFO WAS REPLACED"
grep -a 'not a regular file' "$work/home/stderr.log" | head -2 || true

echo "== readonly: Save as New on a read-only kemran.sud"
fresh_home
chmod 444 "$work/home/puzzle/kemran.sud"
cp -p "$work/home/puzzle/kemran.sud" "$work/before.sud"
inode=$(stat -c %i "$work/home/puzzle/kemran.sud")
run_case "
kemra_wait_window || exit 1
sleep 1.5
win=\$(xdotool search --onlyvisible --name '^KEMRA-V2' | head -1)
xdotool windowactivate --sync \"\$win\" key ctrl+a
box=\$(find_box 'Save as New Puzzle')
[ -n \"\$box\" ] && xdotool windowfocus --sync \"\$box\" key Return || echo 'NO SAVE BOX'
notice_shot 'Read-only Puzzle File' '$outdir/faults-readonly.png'
"
cmp -s "$work/before.sud" "$work/home/puzzle/kemran.sud" && echo "read-only file byte-identical" || echo "READ-ONLY FILE CHANGED"
[ "$(stat -c %i "$work/home/puzzle/kemran.sud")" = "$inode" ] && echo "same file (inode), mode $(stat -c %A "$work/home/puzzle/kemran.sud")" || echo "FILE REPLACED"

echo "== short: kemra.dfs of 500 bytes, no kemrabak.dfs"
fresh_home
rm -f "$work/home/kemrabak.dfs"
head -c 500 /dev/urandom > "$work/home/kemra.dfs"
run_case "
kemra_wait_window && echo 'window shown' || { echo 'NO WINDOW'; exit 1; }
sleep 2
shot '$outdir/faults-short-settings.png'
"
grep -a '^Settings:' "$work/home/stderr.log" | head -2 || true
echo "kemra.dfs after exit: $(stat -c %s "$work/home/kemra.dfs") bytes"

echo "saved $outdir/faults-damaged.png $outdir/faults-settings.png $outdir/faults-link.png $outdir/faults-link-undo.png"
echo "      $outdir/faults-fifo.png $outdir/faults-readonly.png $outdir/faults-short-settings.png"
