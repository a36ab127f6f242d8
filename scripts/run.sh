#!/usr/bin/env bash
# Builds the client and runs its main job.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# A build folder already configured so is only built: its build files re-run CMake when a
# CMakeLists.txt changes.
if ! grep -qs '^CMAKE_BUILD_TYPE:STRING=RelWithDebInfo$' build/CMakeCache.txt || [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build --target client
# A fresh user data folder for every run, so that the job starts with no saved account each time.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
CLIENT_DEVSERVER_ACCOUNT=tools/devserver/accounts/new_role.json ./build/app/client --data "$data" \
  --script scripts/main_job.txt
