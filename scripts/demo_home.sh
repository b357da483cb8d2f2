# Sourced by demo scripts: demo_home EXE DIR checks that EXE and xclip are
# there, makes the picture folder DIR (exported as KEMRA_DEMO_DIR) and a
# copy of the program's home in $home, removed on exit, so that a demo
# leaves the home's own files as they are.
demo_home() {
  command -v xclip >/dev/null || { echo 'xclip is missing (scripts/deps.sh installs it)' >&2; exit 1; }
  [ -x "$1" ] || { echo "no executable at $1 (build with scripts/run.sh first)" >&2; exit 1; }
  mkdir -p "$2"
  KEMRA_DEMO_DIR=$(cd "$2" && pwd)
  export KEMRA_DEMO_DIR
  home=$(mktemp -d)
  trap 'rm -rf "$home"' EXIT
  cp -a "$(dirname "$1")"/. "$home"/
}
