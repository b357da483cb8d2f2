#!/usr/bin/env bash
# Shows kemra-cli as a user meets it, first in a terminal, then in Kemra:
#   1. in a tmux terminal: count and solve of three qqwing puzzles, a make,
#      then a solve of the whole of top95 with its progress line, stopped by
#      Ctrl+C (each screen saved as text: terminal-*.txt);
#   2. a list imported into the default puzzle file of a copy of the built
#      home, Kemra started on that home under Xvfb and openbox with its
#      puzzle list open (imported.png), and the file exported again
#      (export.txt), the same lines as the list imported.
# Output goes to the folder given (default demo-cli/).
#   scripts/demo_cli.sh [release-build-dir] [out-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
out=$(realpath -m "${2:-demo-cli}")
cli=$(realpath "$build/home/kemra-cli")
[ -x "$cli" ] || { echo "no kemra-cli in $build/home (build with scripts/run.sh first)" >&2; exit 1; }
command -v tmux >/dev/null || { echo "the terminal part needs tmux (apt-get install tmux)" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
session=kemra-cli-demo-$$
trap 'tmux kill-session -t "$session" 2>/dev/null || true; rm -rf "$work"' EXIT
corpus=$PWD/tests/corpus

# --- 1. The terminal ---------------------------------------------------------
tmux new-session -d -s "$session" -x 200 -y 50 -c "$work"
pane() { tmux capture-pane -p -t "$session" -J; }
type_line() { tmux send-keys -t "$session" "$1" Enter; }
wait_for() {  # the pane shows the text, within the seconds
  local text=$1 seconds=$2
  for _ in $(seq 1 $((seconds * 10))); do
    pane | grep -qF -- "$text" && return 0
    sleep 0.1
  done
  echo "the terminal never showed: $text" >&2
  pane >&2
  return 1
}
type_line "export PS1='$ '; clear"
sleep 0.5
type_line "head -3 $corpus/qqwing-expert.txt | cut -c1-81 > three.txt; $cli count three.txt; echo count status \$?"
wait_for "count status 0" 30
type_line "$cli solve --steps three.txt > solved.txt; echo solve status \$?; head -12 solved.txt"
wait_for "solve status 0" 120
type_line "$cli make --level 4 --count 3 --seed 11; echo make status \$?"
wait_for "make status 0" 120
pane > "$out/terminal-commands.txt"

type_line "clear; $cli solve --jobs 2 $corpus/top95.txt > top95.out; echo top95 status \$?"
wait_for " of 95 puzzles" 60
sleep 1
pane > "$out/terminal-progress.txt"
tmux send-keys -t "$session" C-c
wait_for "top95 status 130" 30
type_line "wc -l < top95.out; tail -c 200 top95.out | tail -1 | cut -f1-7"
sleep 1
pane > "$out/terminal-stopped.txt"
grep -q "top95 status 130" "$out/terminal-stopped.txt" || { echo "Ctrl+C did not end the run with status 130" >&2; exit 1; }

# --- 2. Kemra on a file that kemra-cli filled -------------------------------
home=$work/home
cp -r "$build/home/." "$home/"
rm -f "$home/kemra.dfs"
head -20 "$corpus/qqwing-expert.txt" | awk '{ printf "%s qqwing expert %d\n", $1, NR }' > "$work/list.txt"
"$cli" import "$work/list.txt" --into "$home/puzzle/kemran.sud" 2> "$out/import.txt"
cat "$out/import.txt"
"$cli" export "$home/puzzle/kemran.sud" > "$out/export.txt"
# The file's own entries first, then the twenty imported ones as they were listed.
tail -20 "$out/export.txt" | tr '\t' ' ' | diff - "$work/list.txt" > /dev/null ||
  { echo "the export does not give back the imported list" >&2; exit 1; }
actions=$work/actions.sh
cat > "$actions" <<'ACTIONS'
xdotool mousemove --window "$KEMRA_WINDOW" 739 45 click 1; sleep 1.5
ACTIONS
KEMRA_ACTIONS=$actions bash scripts/screenshot.sh "$home/kemra" "$out/imported.png"
echo "pictures and texts in $out"
