#!/usr/bin/env bash
# A chain in the turned (3-D) view: the X-wing puzzle's four sets R1, C1,
# R8 and C7 of digit 1 drawn as a chain, each set in its place's colour of
# the colour ramp (red at the start, through yellow and green, to blue at
# the end). The engine draws the frame through its own frame loop, as the
# grid panel shows it, with the render tool of the test tree:
#   <out>.png        the turned view as the program shows it (the flat
#                    picture mapped onto the cube's face)
#   <out>-sets.png   the same frame without the flat picture, the chain's
#                    slabs alone
#   scripts/demo_chain_3d.sh [kemra_render] [out.png]
# Build the test tree first (kemra_render is one of its targets).
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${1:-build/test/tests/kemra_render}
out=${2:-kemra-chain-3d.png}
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
[ -x "$tool" ] || { echo "no render tool at $tool (build the test tree)" >&2; exit 1; }
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} "$tool" "$out" --chain
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} "$tool" "${out%.png}-sets.png" --chain 1.0
echo "saved $out and ${out%.png}-sets.png"
