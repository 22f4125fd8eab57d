#!/usr/bin/env bash
# Installs what is missing, builds the game and launches it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
# Only the programs it launches; scripts/test.sh builds the rest.
cmake --build --preset default -j "$(nproc)" --target rummy rummy-hand
if [ -x build/default/app/rummy ]; then
  exec build/default/app/rummy "$@"
else
  exec build/default/tools/rummy-hand --help
fi
