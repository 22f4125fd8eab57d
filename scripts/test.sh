#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once in the normal build and once more
# under AddressSanitizer and UndefinedBehaviorSanitizer; last the release build, whose trained
# simulator must play its checked games without a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

for preset in default asan; do
  echo "== build: $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== test: $preset"
  ctest --preset "$preset" -j "$jobs" --timeout 1500
done

echo "== build: release"
scripts/build-release.sh
