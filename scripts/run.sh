#!/usr/bin/env bash
# Builds the client and runs its main job.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target client
CLIENT_DEVSERVER_ACCOUNT=tools/devserver/accounts/new_role.json exec ./build/app/client --script scripts/main_job.txt
