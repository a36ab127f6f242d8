#!/usr/bin/env bash
# Builds the benchmarks in Release, runs every program in bench/ and prints one table: each
# figure beside its baseline measured in the same run, their ratio, and the target where there
# is one (scripts/bench_table.py). Each figure is the median of BENCH_REPETITIONS runs (5 unless
# set); the repetitions of a program's benchmarks run interleaved in random order, so a figure and
# its baseline meet the same load. Exits non-zero when a figure misses its target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
targets=()
for src in bench/*.cpp; do targets+=("bench_$(basename "$src" .cpp)"); done
cmake --build build-release -j"${JOBS:-4}" --target "${targets[@]}"

out=build-release/bench-results
rm -rf "$out" && mkdir -p "$out"
for target in "${targets[@]}"; do
  echo "== $target" >&2
  "build-release/bench/$target" --benchmark_repetitions="${BENCH_REPETITIONS:-5}" \
    --benchmark_enable_random_interleaving=true \
    --benchmark_out="$out/$target.json" --benchmark_out_format=json >"$out/$target.log"
done

exec python3 scripts/bench_table.py "$out"
