#!/usr/bin/env bash
# The engine's sound in the shipped game, captured through SDL's disk audio
# driver while revving on the dyno (scripts/audio/capture_engine.sh), for a
# four (bike 0) and a single (bike 3), checked against what it must reach:
#   idle     centroid above 150 Hz, at least 20% of the energy above 300 Hz
#   limiter  centroid above 1 kHz, at least 10% of the energy above 2 kHz,
#            RMS at least 6 dB over idle
#   both     peaks at or below -1 dBFS
# and the two bikes' idle pulse rates apart. Prints the figures; exits 1 when
# one falls short.
#
#   bench/engine_sound_capture.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
status=0
pulses=()
for bike in 0 3; do
  out=$(scripts/audio/capture_engine.sh "$build" "$bike")
  echo "bike $bike"
  echo "$out" | sed 's/^/  /'
  figures=$(echo "$out" | awk '
    /^idle:/    { for (i = 1; i <= NF; i++) { if ($i == "rms") ir = $(i+1); if ($i == "peak") ip = $(i+1); if ($i == "centroid") ic = $(i+1); if ($i == ">300") i3 = $(i+2); if ($i == "pulse") pu = $(i+1) } }
    /^limiter:/ { for (i = 1; i <= NF; i++) { if ($i == "rms") lr = $(i+1); if ($i == "peak") lp = $(i+1); if ($i == "centroid") lc = $(i+1); if ($i == ">2") l2 = $(i+2) } }
    END {
      sub("%", "", i3); sub("%", "", l2)
      bad = ""
      if (ic <= 150) bad = bad " idle-centroid"
      if (i3 < 20) bad = bad " idle-above-300"
      if (lc <= 1000) bad = bad " limiter-centroid"
      if (l2 < 10) bad = bad " limiter-above-2k"
      if (lr - ir < 6) bad = bad " loudness"
      if (ip > -1 || lp > -1) bad = bad " peak"
      printf "%s|%s\n", pu, bad
    }')
  pulses+=("${figures%%|*}")
  if [ -n "${figures#*|}" ]; then
    echo "  short of:${figures#*|}"
    status=1
  fi
done
echo "idle pulse rates: bike 0 ${pulses[0]} Hz, bike 3 ${pulses[1]} Hz"
awk -v a="${pulses[0]}" -v b="${pulses[1]}" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d > 5) }' ||
  { echo "the two bikes pulse alike"; status=1; }
exit $status
