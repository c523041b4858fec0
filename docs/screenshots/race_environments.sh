#!/usr/bin/env bash
# The mid-race pictures of the README, one per race environment: the race
# of a fresh save at "LEVEL" 0, 1 and 2 (the environment is the level mod 3).
# The level is written into the fresh save with the sqlite3 command-line
# tool (Debian package sqlite3); the game is run with the window.
#   docs/screenshots/race_environments.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/default}
for level in 0 1 2; do
  data=$(mktemp -d)
  "$build/redline" --headless --data-dir "$data" --frames 3 >/dev/null
  sqlite3 "$data/save.db" "INSERT OR REPLACE INTO preferences (key, int_value, text_value) VALUES ('LEVEL', $level, NULL)"
  sed "s|FILE|docs/screenshots/race_environment$level.png|" docs/screenshots/race_midrace.rl >"$data/shot.rl"
  "$build/redline" --data-dir "$data" --seed 1 --script "$data/shot.rl" >/dev/null
  rm -rf "$data"
done
