#!/usr/bin/env bash
# Fails when modules include each other round a circle. A module is x.h with
# its x.cpp; module A uses module B when a file of A includes B's header. In a
# circle no module can be read, tested or changed alone, so what both sides
# need moves into a lower file of its own. Tests, benchmarks and tools are
# not modules of the program and are not counted.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

dirs=()
for d in platform model logic solvers engine gui cli data; do [[ -d $d ]] && dirs+=("$d"); done
(( ${#dirs[@]} )) || { echo "circles: no source folders here" >&2; exit 1; }

# One line per include that names a file of the tree: "from-module to-module".
edges() {
  grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${dirs[@]}" |
  while IFS=: read -r file _ text; do
    target=${text#*\"}
    target=${target%%\"*}
    if [[ -f $target ]]; then :
    elif [[ -f $(dirname "$file")/$target ]]; then target=$(realpath -m --relative-to=. "$(dirname "$file")/$target")
    else continue
    fi
    from=${file%.*} to=${target%.*}
    [[ $from != "$to" ]] && echo "$from $to"
  done
  # Every module, so that one without includes is still counted.
  find "${dirs[@]}" \( -name '*.h' -o -name '*.cpp' \) | sed 's/\.[^.]*$//' | sort -u | sed 's/.*/& &/'
}

# Strongly connected groups of two or more modules (Tarjan).
edges | sort -u | awk '
  { if ($1 != $2) { out[$1, ++n[$1]] = $2 } node[$1] = 1; node[$2] = 1 }
  function visit(v,   i, w, group, size) {
    index_of[v] = low[v] = next_index++
    stack[++top] = v; on_stack[v] = 1
    for (i = 1; i <= n[v]; i++) {
      w = out[v, i]
      if (!(w in index_of)) { visit(w); if (low[w] < low[v]) low[v] = low[w] }
      else if (on_stack[w] && index_of[w] < low[v]) low[v] = index_of[w]
    }
    if (low[v] == index_of[v]) {
      group = ""; size = 0
      do { w = stack[top--]; on_stack[w] = 0; group = w " " group; size++ } while (w != v)
      if (size > 1) { print size " " group; circles++; in_circles += size }
    }
  }
  END {
    total = 0
    for (v in node) { total++; if (!(v in index_of)) visit(v) }
    if (circles) {
      printf "%d circles, %d modules in them, of %d\n", circles, in_circles, total > "/dev/stderr"
      exit 1
    }
    printf "circles: none among %d modules\n", total
  }' | sort
