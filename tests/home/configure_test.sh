#!/usr/bin/env bash
# The configure step of run.sh and test.sh (scripts/configure.sh), with a
# stand-in for cmake on the PATH: a build folder configured already, with
# the generator and the values asked for, is not configured again; one
# with another value, none yet, or no build files is; one made with another
# generator is configured anew for the one asked for, its old cache gone.
#   configure_test.sh <source folder>
set -euo pipefail
src=$1
source "$src/scripts/configure.sh"
source "$(dirname "$0")/test_support.sh"

mkdir -p "$work/bin"
printf '#!/bin/sh\necho "cmake $*" >> "%s"\n' "$work/calls" > "$work/bin/cmake"
chmod +x "$work/bin/cmake"
export PATH="$work/bin:$PATH"
build=$work/build
options=(-DCMAKE_BUILD_TYPE=Release -DKEMRA_TESTS=OFF)

# A build folder as CMake leaves it.
lay_out() {
  rm -rf "$build" && mkdir -p "$build/CMakeFiles"
  printf '%s\n' "# This is the CMakeCache file." "CMAKE_BUILD_TYPE:STRING=$2" \
    "CMAKE_GENERATOR:INTERNAL=$1" "CMAKE_GENERATOR_INSTANCE:INTERNAL=" "KEMRA_TESTS:BOOL=OFF" > "$build/CMakeCache.txt"
  if [ "$1" = Ninja ]; then touch "$build/build.ninja"; else touch "$build/Makefile"; fi
}
# configure GENERATOR: the cmake command run, or "-" for none.
configure() {
  : > "$work/calls"
  kemra_configure "$build" "$1" "${options[@]}" > "$work/out" || fail "kemra_configure failed"
  if [ -s "$work/calls" ]; then cat "$work/calls"; else echo -; fi
}

# layout (generator,build type; "none": no folder; "nofiles": no build files), generator asked for,
# the cmake command expected.
while IFS='|' read -r layout asked expected; do
  case $layout in
    none) rm -rf "$build" ;;
    nofiles) lay_out Ninja Release; rm "$build/build.ninja" ;;
    *) lay_out "${layout%,*}" "${layout#*,}" ;;
  esac
  got=$(configure "$asked")
  [ "$got" = "$expected" ] || fail "$layout, asked for '$asked': ran '$got', not '$expected'"
done <<EOF
Ninja,Release|Ninja|-
Ninja,Release||-
Unix Makefiles,Release||-
Ninja,Debug|Ninja|cmake -S . -B $build -G Ninja ${options[*]}
Unix Makefiles,Debug||cmake -S . -B $build ${options[*]}
none|Ninja|cmake -S . -B $build -G Ninja ${options[*]}
nofiles|Ninja|cmake -S . -B $build -G Ninja ${options[*]}
EOF

# Another generator: the old cache and CMake's own folder go, so that CMake
# takes the new generator.
lay_out "Unix Makefiles" Release
touch "$build/CMakeFiles/old"
[ "$(configure Ninja)" = "cmake -S . -B $build -G Ninja ${options[*]}" ] || fail "a Makefiles folder was not configured for Ninja"
[ ! -e "$build/CMakeCache.txt" ] && [ ! -e "$build/CMakeFiles/old" ] || fail "the old cache was left"
grep -q "configuring it anew for Ninja" "$work/out" || fail "the switch was not said: $(cat "$work/out")"
echo "passed"
