#!/usr/bin/env bash
# Starts Kemra (release build) under Xvfb with openbox, saves a picture of
# the grid of the default puzzle through Puzzle > Save Images > Save Grid
# Image, keeping the proposed name, and shows what was written:
#   <out>-name.png     the "Save Image" box with the proposed name
#   <out>.png          the screen after the save
#   the PNG files of the image folder (read back with ImageMagick's
#   identify) and the link line the dump file got.
#   scripts/demo_export.sh [kemra-executable] [out.png]
# KEMRA_THUMBS=1 (the default) ticks "Save Thumbnail Files" in the same
# submenu first, so a one-third thumbnail is written beside the picture.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${1:-build/release/home/kemra}
out=${2:-kemra-export.png}
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# A copy of the home directory: the run starts from the shipped settings
# and leaves the build's own home as it was.
[ -x "$exe" ] || { echo "no executable at $exe (build with scripts/run.sh first)" >&2; exit 1; }
cp -r "$(dirname "$exe")" "$dir/home"
rm -f "$dir/home/kemra.dfs" "$dir/home/kdump.txt"
home=$dir/home
exe=$home/$(basename "$exe")
export KEMRA_EXPORT_DIR=$dir
export KEMRA_THUMBS=${KEMRA_THUMBS:-1}
mkdir -p "$home/images"
before=$(ls "$home/images")
KEMRA_ACTIONS=$PWD/scripts/demo_export.actions bash scripts/screenshot.sh "$exe" "$out"
[ -f "$dir/name.png" ] && cp "$dir/name.png" "${out%.png}-name.png"
echo "pictures written into the image folder:"
written=0
for f in "$home"/images/*.png; do
  [ -e "$f" ] || continue
  grep -qxF "$(basename "$f")" <<<"$before" && continue
  written=1
  if command -v identify >/dev/null; then identify "$f"; else ls -l "$f"; fi
  cp "$f" "${out%.png}-$(basename "$f")"
done
[ "$written" = 1 ] || echo "(none)"
echo "dump file:"
cat "$home/kdump.txt" 2>/dev/null || echo "(none)"
echo "saved ${out%.png}-name.png, $out and copies of the pictures beside them"
