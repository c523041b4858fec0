#!/usr/bin/env bash
# Plays the demo player (redline --headless, a fresh save) on designer files
# of your choice instead of the shipped ones and prints its log: one player,
# one seed, every line. For the spread over many players and profiles use
# redline-balance (README, "The balance simulator").
#   bench/balance/measure.sh [--settings FILE] [--bikes FILE] [--seed N] [--frames N] [--redline PATH]
# Defaults: bench/balance/GameSettings.json (the shipped values), the shipped
# Bikes.json, seed 1, the demo's own bound, build/default/redline. A file
# the game refuses is reported with the game's own message (exit status 3).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
settings="$root/bench/balance/GameSettings.json"
bikes="$root/assets/Bikes.json"
redline="$root/build/default/redline"
seed=1
frames=()
while [ $# -gt 0 ]; do
  case "$1" in
    --settings) settings="$2"; shift 2 ;;
    --bikes) bikes="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --frames) frames=(--frames "$2"); shift 2 ;;
    --redline) redline="$2"; shift 2 ;;
    *) echo "measure.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
for file in "$settings" "$bikes" "$redline"; do
  [ -e "$file" ] || { echo "measure.sh: $file does not exist" >&2; exit 2; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/assets"
for entry in "$root"/assets/*; do
  case "$(basename "$entry")" in GameSettings.json|Bikes.json) ;; *) ln -s "$entry" "$work/assets/" ;; esac
done
cp "$(realpath "$settings")" "$work/assets/GameSettings.json"
cp "$(realpath "$bikes")" "$work/assets/Bikes.json"
status=0
REDLINE_ASSETS="$work/assets" "$(realpath "$redline")" --headless --seed "$seed" "${frames[@]}" \
  --data-dir "$work/data" 2>"$work/stderr" || status=$?
# The game's own log lines stay out; anything else it says (a refused file) is shown.
grep -v '^\[info\]' "$work/stderr" | sed "s#$work/assets/GameSettings.json#$settings#; s#$work/assets/Bikes.json#$bikes#" >&2 || true
exit $status
