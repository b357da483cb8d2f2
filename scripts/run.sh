#!/usr/bin/env bash
# Installs what is missing, builds an optimised Kemra and starts it from its
# generated home directory.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
kemra_install_deps

build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKEMRA_TESTS=OFF
cmake --build "$build" -j "$(kemra_jobs)" --target kemra
exec "$build/home/kemra" "$@"
