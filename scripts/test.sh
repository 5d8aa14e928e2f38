#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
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

# Each fuzz target briefly, from a copy of its seed folders (the repository stays as it is)
# and with its dictionary; what a run adds to the corpus is thrown away with the copy.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for f in build-asan/fuzz/fuzz_*; do
  [ -f "$f" ] && [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus="$work/$name"
  mkdir -p "$corpus"
  if [ -f "$f.seeds" ]; then
    while IFS= read -r seeds; do
      [ -n "$seeds" ] && cp -r "$seeds"/. "$corpus"/
    done < "$f.seeds"
  fi
  dict=()
  [ -s "$f.dict" ] && dict=(-dict="$f.dict")
  echo "fuzzing $name for 20 s"
  if ! TMPDIR="$work" ASAN_OPTIONS=detect_leaks=0 "$f" "${dict[@]}" -max_total_time=20 -rss_limit_mb=2048 \
    -malloc_limit_mb=64 -artifact_prefix="$work/$name-" "$corpus" >"$work/$name.log" 2>&1; then
    # What it found, and the input that shows it.
    grep -v '^INFO\|^#' "$work/$name.log" | tail -n 40
    for found in "$work/$name"-*; do [ -f "$found" ] && { echo "input: $found"; od -A x -t x1z "$found" | head -n 20; }; done
    echo "fuzzing $name FAILED"
    exit 1
  fi
  tail -n 1 "$work/$name.log"
done
echo "all tests passed"
