#!/usr/bin/env bash
# Builds the category-file fuzzer with clang and runs it for the given number of seconds (default 60).
# The corpus it grows is kept in build-fuzz/corpus between runs.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
CC=clang CXX=clang++ cmake -S "$here" -B "$here/build-fuzz" -DKWIB_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build-fuzz" --target fuzz_category_files -j"$(nproc)"
mkdir -p "$here/build-fuzz/corpus" "$here/build-fuzz/findings"
"$here/build-fuzz/fuzz_category_files" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
  -artifact_prefix="$here/build-fuzz/findings/" -print_final_stats=1 \
  "$here/build-fuzz/corpus" "$here/tests/data/fuzz-seeds"
