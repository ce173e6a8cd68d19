#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/tools/install-deps.sh"
# The test build compiles each folder's files a few at a time as one unit, so Qt's headers are read
# once per unit rather than once per file, and keeps only line tables for backtraces: a fresh run
# stays within minutes on two cores.
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
cmake --build "$here/build" -j"$(nproc)"

# A short fuzzing run over the reading and rewriting of category files, so every change is fuzzed a little.
if command -v clang++ >/dev/null; then
  "$here/tools/fuzz.sh" 30 2>&1 | tail -n 5
else
  echo "Fuzz run skipped: clang++ is not installed, and the fuzzer is built with clang."
fi

cd "$here/build"
ctest --output-on-failure -j"$(nproc)"
