#!/usr/bin/env bash
# The balance simulator's speed: one simulated player (typical, four hours of
# game time) on one core, as times real time; then 100 players of four hours
# each on every core (or JOBS), as wall time. The demo player's own speed
# (an hour of `redline --headless`) first, for comparison.
#   bench/balance/speed.sh [BUILD_DIR]     (default build/default)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(realpath "${1:-$root/build/default}")"
jobs="${JOBS:-$(nproc)}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

seconds() { local start=$(date +%s.%N); "$@" >/dev/null 2>&1; echo "$(date +%s.%N) - $start" | bc; }

demo=$(seconds "$build/redline" --headless --seed 1 --frames 216000)
echo "demo player, 1 h of game time: ${demo} s wall, $(echo "3600 / $demo" | bc)x real time"
one=$(seconds "$build/redline-balance" --profile typical --players 1 --hours 4 --jobs 1 --out "$out/one")
echo "one simulated player, 4 h on one core: ${one} s wall, $(echo "14400 / $one" | bc)x real time"
many=$(seconds "$build/redline-balance" --profile typical --players 100 --hours 4 --jobs "$jobs" --out "$out/many")
echo "100 simulated players x 4 h on $jobs processes: ${many} s wall"
echo "(load average while measuring: $(cut -d' ' -f1-3 /proc/loadavg))"
