#!/usr/bin/env bash
# Fails when a source file includes a header of a higher layer. The layers run
# one way: platform <- model <- logic <- solvers <- engine <- gui, and the
# command-line program cli stands beside gui on the engine: neither includes
# the other. Tests, benchmarks and the data generators may include anything.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

layers=(platform model logic solvers engine gui cli)
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done
# The two tops are peers: each may include the engine and below, not the other.
rank[cli]=${rank[gui]}

bad=0
for i in "${!layers[@]}"; do
  layer=${layers[$i]}
  [[ -d $layer ]] || continue
  while IFS=: read -r file line text; do
    target=${text#*\"}
    target=${target%%/*}
    if (( ${rank[$target]:--1} > ${rank[$layer]} )) || { [[ $target != "$layer" ]] && (( ${rank[$target]:--1} == ${rank[$layer]} )) && [[ $layer == gui || $layer == cli ]]; }; then
      echo "$file:$line: $layer includes a header of the higher layer $target: $text" >&2
      bad=1
    fi
  done < <(grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$layer" || true)
done
if (( bad )); then
  echo "Layers run one way: ${layers[*]}; a file includes only its own layer or a lower one." >&2
  exit 1
fi
echo "layers: every include runs downward"
