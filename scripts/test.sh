#!/usr/bin/env bash
# Builds and runs every test: the suite, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, then each fuzz harness for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)

echo "== suite"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
(cd build && ctest --output-on-failure -j "$jobs")

echo "== suite with AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz harnesses"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCLIENT_SANITIZE=ON -DCLIENT_FUZZ=ON -DCLIENT_BENCH=OFF >/dev/null
cmake --build build-asan
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build-asan
ctest --output-on-failure -j "$jobs"
