# Configures a build folder with CMake only when it needs it. Sourced by
# run.sh and test.sh.
#
# kemra_configure BUILD GENERATOR -DNAME=VALUE...
#   runs CMake's configure step for the source tree in the current folder
#   into BUILD, unless BUILD is configured already with these values and
#   GENERATOR (empty: whichever it has). Once configured, "cmake --build"
#   configures again by itself whenever a CMakeLists.txt or a folder it
#   globs changes. A folder made with another generator is configured
#   anew, and so built once from the start (the compiler cache helps).

# Prints the value of NAME in the CMake cache CACHE; fails when it has none.
kemra_cache_value() {
  local name=$1 line
  while IFS= read -r line; do
    case $line in "$name":*=*) printf '%s\n' "${line#*=}"; return 0 ;; esac
  done < "$2"
  return 1
}

# Whether the CMake cache CACHE holds each -DNAME=VALUE as given.
kemra_cache_holds() {
  local cache=$1 option name
  shift
  for option; do
    name=${option#-D}
    name=${name%%[:=]*}
    [ "$(kemra_cache_value "$name" "$cache")" = "${option#*=}" ] || return 1
  done
}

kemra_configure() {
  local build=$1 generator=$2 cache=$1/CMakeCache.txt current
  shift 2
  if [ -f "$cache" ]; then
    current=$(kemra_cache_value CMAKE_GENERATOR "$cache") || current=
    if [ -n "$generator" ] && [ "$current" != "$generator" ]; then
      echo "$build was made for ${current:-another generator}: configuring it anew for $generator"
      rm -rf "$cache" "$build/CMakeFiles"
    elif { [ -f "$build/build.ninja" ] || [ -f "$build/Makefile" ]; } && kemra_cache_holds "$cache" "$@"; then
      return 0
    fi
  fi
  cmake -S . -B "$build" ${generator:+-G "$generator"} "$@"
}

# The generator run.sh builds with: Ninja, whose build with nothing to do
# takes a fraction of a second, where it is installed.
kemra_fast_generator() {
  command -v ninja >/dev/null 2>&1 && echo Ninja
  return 0
}
