#!/usr/bin/env bash
# Two ctest runs at once on one build, inside this run: each builds its own
# template, runs a database test on it and cleans up, and neither touches the
# other's folder nor this run's.
#   execucoes_paralelas.sh <build folder> <test name>
set -euo pipefail
build=$1 teste=$2
proprio="$ORVANE_TEST_DIR/template.fdb"
[[ -f "$proprio" ]] || { echo "FALHA: this run has no template at $proprio" >&2; exit 1; }
log=$(mktemp -d "$ORVANE_TEST_DIR/paralelas.XXXXXX")
for n in 1 2; do
  (cd "$build" && ctest -R "^${teste}\$" --output-on-failure >"$log/$n.txt" 2>&1; echo $? >"$log/$n.rc") &
done
wait
falhou=0
for n in 1 2; do
  if [[ "$(cat "$log/$n.rc")" != 0 ]]; then
    echo "FALHA: run $n:" >&2
    cat "$log/$n.txt" >&2
    falhou=1
  fi
done
[[ -f "$proprio" ]] || { echo "FALHA: a run at once removed this run's template" >&2; falhou=1; }
rm -rf "$log"
exit $falhou
