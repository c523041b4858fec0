#!/usr/bin/env bash
# Makes the README's pictures of the screens, each script on a data directory
# of its own, with the game window:
#   docs/screenshots/screens.sh [BUILD_DIR]
# tutorial.rl starts from a fresh save; the others from the save of a player
# past the tutorial, written with tools/savefile's redline-save.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/default}
options=()  # extra options of the game for the next run
run() {  # run SCRIPT [KEY=VALUE...]
  local script=$1 data
  shift
  data=$(mktemp -d)
  if [ $# -gt 0 ]; then "$build/tools/savefile/redline-save" "$data/save.db" "$@"; fi
  "$build/redline" --data-dir "$data" --seed 1 "${options[@]}" --script "docs/screenshots/$script" >/dev/null
  rm -rf "$data"
  options=()
}
past_tutorial=(TUTOR_STATE=4 RACE_COUNT=1 MONEY=100000)
run tutorial.rl
run tuning.rl "${past_tutorial[@]}"
run race.rl "${past_tutorial[@]}"
run race_lose.rl "${past_tutorial[@]}"
run garage_upgrades.rl "${past_tutorial[@]}"
run prompt_rate_us.rl TUTOR_STATE=4 RACE_COUNT=1
options=(--cheats)
run cheat_panel.rl "${past_tutorial[@]}"
