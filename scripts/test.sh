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

# The sanitizer build needs about 2.5 GB; where the disk is short, the suite's build tree (about
# 1 GB, its tests passed) goes first.
free_kb=$(df --output=avail -k . | tail -1)
if [ "$free_kb" -lt 4000000 ]; then
  echo "== $((free_kb / 1024)) MB free: the suite's build tree is removed"
  rm -rf build
fi

echo "== suite with AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz harnesses"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCLIENT_SANITIZE=ON -DCLIENT_FUZZ=ON -DCLIENT_BENCH=OFF >/dev/null
cmake --build build-asan
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build-asan
# ctest's summary is held back and printed last, after how many inputs each fuzz harness executed.
rm -f fuzz/*.executions
summary='/% tests passed, [0-9]+ tests failed out of/'
status=0
ctest --output-on-failure -j "$jobs" | tee ctest.log | awk "$summary { held = 1 } !held" || status=$?
echo "== fuzz executions"
cat fuzz/*.executions 2>/dev/null || echo "no fuzz harness ran"
awk "$summary { line = \$0; held = 1; next } held { print } END { print line }" ctest.log
exit "$status"
