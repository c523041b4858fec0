#!/usr/bin/env bash
# Plays the demo (redline --headless, seed 1, a fresh save) on a settings
# record of your choice instead of the shipped one and prints its log: the
# balancing bot. The other assets are the shipped ones.
#   bench/balance/measure.sh [SETTINGS_JSON] [REDLINE]
# Defaults: bench/balance/GameSettings.json (the first-ten-minutes values)
# and build/default/redline.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
settings="$(realpath "${1:-$root/bench/balance/GameSettings.json}")"
redline="$(realpath "${2:-$root/build/default/redline}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/assets"
for entry in "$root"/assets/*; do
  [ "$(basename "$entry")" = GameSettings.json ] || ln -s "$entry" "$work/assets/"
done
cp "$settings" "$work/assets/GameSettings.json"
REDLINE_ASSETS="$work/assets" "$redline" --headless --seed 1 --data-dir "$work/data" 2>/dev/null
