#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite: first the normal
# build, then the same suite built with AddressSanitizer + UndefinedBehaviorSanitizer, then each
# fuzz target briefly (clang's libFuzzer).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
fuzz_seconds=${CALCORA_FUZZ_SECONDS:-20}

scripts/deps.sh --for-tests

echo "== format"
scripts/format.sh --check

echo "== build and test"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALCORA_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizers"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCALCORA_SANITIZE=ON -DCALCORA_WERROR=ON >/dev/null
cmake --build build-sanitize -j "$jobs"
# Leaks are checked by default; the drawing tests' program turns the check off for itself (the
# GL driver keeps allocations for the process's life), which naming it here would override.
ASAN_OPTIONS=abort_on_error=1:detect_stack_use_after_return=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

echo "== fuzz"
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALCORA_SANITIZE=ON \
  -DCALCORA_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$jobs" --target fuzz_all
shopt -s nullglob
for target in build-fuzz/bin/fuzz_*; do
  name=$(basename "$target")
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds="fuzz/corpus/${name#fuzz_}"
  [ -d "$seeds" ] || seeds=""
  echo "-- $name (${fuzz_seconds}s)"
  "$target" -max_total_time="$fuzz_seconds" -print_final_stats=0 "$corpus" $seeds 2>&1 | tail -n 3
done
echo "all tests passed"
