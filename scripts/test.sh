#!/usr/bin/env bash
# Installs what is missing, builds Quintrel and runs every test: once in a normal build,
# once with AddressSanitizer and UndefinedBehaviorSanitizer (clang), where the fuzz
# targets also run briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
export QUINTREL_RESTART_COMMAND=true QT_QPA_PLATFORM=offscreen

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
bash scripts/package-test.sh

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DQUINTREL_SANITIZE=ON -DQUINTREL_FUZZ=ON -DQUINTREL_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -j "$jobs"

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
for f in build-asan/fuzz/fuzz_*; do
  [ -f "$f" ] && [ -x "$f" ] || continue
  echo "fuzzing $(basename "$f") for 20 s"
  mkdir -p "$corpus/$(basename "$f")"
  ASAN_OPTIONS=detect_leaks=0 "$f" -max_total_time=20 -rss_limit_mb=2048 -malloc_limit_mb=64 "$corpus/$(basename "$f")" 2>&1 | tail -n 2
done
echo "all tests passed"
