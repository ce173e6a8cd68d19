#!/usr/bin/env bash
# Installs what is missing, builds Kwib 2 and starts it in the current directory (its categories
# live in ./Kat), or in the directory given.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/tools/install-deps.sh"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" -j"$(nproc)" --target kwib2
exec "$here/build/kwib2" "$@"
