#!/usr/bin/env bash
# Every include of the program's own headers must point down the floors: the format; the disk and
# the lists; core and controls; the feature folders; app. Folders on one floor never include one
# another, so the benchmark, beside app, uses everything but app.
# The sources of the QtCore-only libraries (the format, the disk, the lists, core, and each feature
# folder's commands) include no header of Qt's widget or GUI modules, even by a path the compiler
# would find.
# Prints each include that breaks a rule and fails when there is one.
set -euo pipefail
root=$1

rank() {
  case $1 in
    format) echo 0 ;;
    disk | lists) echo 1 ;;
    core | controls) echo 2 ;;
    browse | items | categories | search | export | table) echo 3 ;;
    app | bench) echo 4 ;;
    *) echo -1 ;;
  esac
}

faults=0
for dir in format disk lists core controls browse items categories search export table app bench; do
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

# The sources of a folder's QtCore-only library (the one not named ...dialogs), one a line.
core_library_files() {
  awk '/^kwib_library\(/ { inside = ($0 !~ /dialogs$/); next }
       inside && /USES/ { inside = 0 }
       inside && !/SOURCES/ { for (i = 1; i <= NF; ++i) print $i }' "$root/$1/CMakeLists.txt"
}

for dir in format disk lists core browse items categories search export table; do
  while read -r file; do
    [[ -n $file ]] || continue
    if hits=$(grep -nE '^#include <Qt(Widgets|Gui)/' "$root/$dir/$file"); then
      sed "s#^#$dir/$file:#" <<<"$hits"
      faults=1
    fi
  done < <(core_library_files "$dir")
done
exit $faults
