#!/usr/bin/env bash
# Every include of the program's own headers must point down the layers: storage, core, controls,
# the feature folders, app. Folders on one floor never include one another, so the benchmark, beside
# app, uses everything but app.
# Prints each include that points elsewhere and fails when there is one.
set -euo pipefail
root=$1

rank() {
  case $1 in
    storage) echo 0 ;;
    core) echo 1 ;;
    controls) echo 2 ;;
    browse | items | categories | search | export) echo 3 ;;
    app | bench) echo 4 ;;
    *) echo -1 ;;
  esac
}

faults=0
for dir in storage core controls browse items categories search export app bench; do
  own=$(rank "$dir")
  while IFS=: read -r file line target; do
    used=${target%%/*}
    used_rank=$(rank "$used")
    wrong=
    if [[ $used_rank -lt 0 || $used_rank -gt $own ]]; then
      wrong=yes
    elif [[ $used_rank -eq $own && $used != "$dir" ]]; then
      wrong=yes
    fi
    if [[ -n $wrong ]]; then
      echo "$file:$line includes $target"
      faults=1
    fi
  done < <(cd "$root" && grep -HnoE '^#include "[^"]+/[^"]+"' "$dir"/*.cpp "$dir"/*.h |
             sed -E 's/#include "([^"]+)"/\1/')
done
exit $faults
