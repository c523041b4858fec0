#!/usr/bin/env bash
# The mid-race pictures of the README, one per race environment: the race
# of a save past the tutorial at "LEVEL" 0, 1 and 2 (the environment is the
# level mod 3), written with tools/savefile's redline-save; the game is run
# with the window.
#   docs/screenshots/race_environments.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/default}
for level in 0 1 2; do
  data=$(mktemp -d)
  "$build/tools/savefile/redline-save" "$data/save.db" TUTOR_STATE=4 RACE_COUNT=1 MONEY=100000 LEVEL=$level
  sed "s|FILE|docs/screenshots/race_environment$level.png|" docs/screenshots/race_midrace.rl >"$data/shot.rl"
  "$build/redline" --data-dir "$data" --seed 1 --script "$data/shot.rl" >/dev/null
  rm -rf "$data"
done
