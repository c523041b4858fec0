#!/usr/bin/env bash
# Captures the shipped game's sound through SDL's disk audio driver while the
# bike revs on the dyno (scripts/audio/rev_capture.rl, in the window under a
# virtual X server), then measures it with redline-soundcheck:
#   idle      the last 2.5 s (3.5 s after the finger was lifted)
#   limiter   the last 2 s before the finger was lifted (the needle at the top)
#
#   scripts/audio/capture_engine.sh [BUILD_DIR] [BIKE] [KEEP_CAPTURE]
#
# BIKE (0..5, default 0) is the bike on the dyno (the save unlocks it and
# upgrades it so the needle reaches the top within the rev);
# KEEP_CAPTURE, when given, is where the raw capture is copied (32-bit float
# stereo, 48 kHz). Prints one line of figures per stretch.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/default}
bike=${2:-0}
keep=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/data"
# Stamina and power upgraded far enough for the needle to reach the top.
record='{"upgrades":[30,30,0,0,0,0],"tunings":[false,false,false,false,false,false,false,false,false,false]}'
"$build/tools/savefile/redline-save" "$work/data/save.db" TUTOR_STATE=4 RACE_COUNT=1 LEVEL="$bike" BIKE="$bike" \
  "Bike_$bike=$record" >/dev/null

export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/capture.raw" LIBGL_ALWAYS_SOFTWARE=1
run=("$build/redline" --sound --script scripts/audio/rev_capture.rl --data-dir "$work/data" --seed 1)
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "${run[@]}" >"$work/out.txt" 2>"$work/err.txt" || true
else
  "${run[@]}" >"$work/out.txt" 2>"$work/err.txt" || true
fi
if [ ! -s "$work/capture.raw" ]; then
  echo "no sound was captured: the game could not open its window or its disk audio device" >&2
  cat "$work/err.txt" >&2
  exit 1
fi
[ -n "$keep" ] && cp "$work/capture.raw" "$keep"
tr '\n' ' ' <"$work/out.txt" | sed 's/text RpmText = /\n/g; s/\\n/ /g' | sed '/^ *$/d; s/^/shown: /'
echo
echo "idle:    $("$build/tools/soundcheck/redline-soundcheck" "$work/capture.raw" -2.5 -0.01 | cut -d: -f2-)"
echo "limiter: $("$build/tools/soundcheck/redline-soundcheck" "$work/capture.raw" -8.5 -6.5 | cut -d: -f2-)"
