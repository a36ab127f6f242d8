#!/usr/bin/env bash
# Builds the client and runs its main job.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target client
exec ./build/app/client --script scripts/main_job.txt
