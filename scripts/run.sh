#!/usr/bin/env bash
# Installs what is missing, builds an optimised Kemra and starts it from the
# user's home folder, $XDG_DATA_HOME/kemra (~/.local/share/kemra; KEMRA_HOME
# names another). The first run lays that home out from the built one; later
# runs refresh only the program's own files there and never replace the
# user's puzzles, library, pictures or settings (scripts/home.sh). The
# desktop's application menu gets a "Kemra" entry that starts the same home,
# and ~/.local/bin a link to the command-line program kemra-cli beside it.
# With nothing changed since the last run, each step finds nothing to do:
# no package is missing, the build folder is configured (with Ninja, where
# it is installed), nothing is built and no file of the home is copied.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/configure.sh
source scripts/home.sh
kemra_install_deps

build=build/release
kemra_configure "$build" "$(kemra_fast_generator)" -DCMAKE_BUILD_TYPE=Release -DKEMRA_TESTS=OFF
cmake --build "$build" -j "$(kemra_jobs)" --target kemra kemra-cli

home=$(kemra_user_home)
kemra_install_home "$build/home" "$home"
kemra_install_desktop_entry "$home" || echo "the desktop entry could not be written" >&2
kemra_link_cli "$home" || echo "kemra-cli could not be linked into ~/.local/bin" >&2
echo "Kemra's home: $home"
exec "$home/kemra" "$@"
