#!/usr/bin/env bash
# Builds the release (build/release): first a build that counts which branches and calls whole
# games take, then a run of the simulator over every table shape, then the same folder rebuilt
# with those counts so the compiler lays out and inlines the code the game actually runs.
# Afterwards build/release holds the game, the tools and the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${RUMMY_JOBS:-$(nproc)}
dir=build/release

echo "== release: counting build"
cmake --preset release -DRUMMY_PGO=generate >/dev/null
find "$dir" -name '*.gcda' -delete
cmake --build --preset release -j "$jobs" --target rummy-sim

echo "== release: training games"
# The stores on a memory file system when there is one: every save is a flushed write.
data=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$data"' EXIT
sim="$dir/tools/rummy-sim"
for seats in 2 3 4 5; do
  "$sim" --games 150 --seats "$seats" --data-dir "$data/i$seats" --json >/dev/null
  "$sim" --games 100 --seats "$seats" --no-checks --data-dir "$data/b$seats" --json >/dev/null
done
for seats in 2 3 4; do
  "$sim" --games 50 --seats "$seats" --variant nepali --data-dir "$data/n$seats" --json >/dev/null
done

echo "== release: optimised build"
cmake --preset release -DRUMMY_PGO=use >/dev/null
cmake --build --preset release -j "$jobs"
"$sim" --games 20 --seats 4 --data-dir "$data/check"
