#!/usr/bin/env bash
# Writes docs/audio/engine_bike0_four.ogg and docs/audio/engine_bike3_single.ogg:
# the shipped game's engine revved on the dyno from idle to the limiter and
# back (scripts/audio/capture_engine.sh's session, its last 16 seconds), for
# the four-cylinder sports bike and the single-cylinder supermoto, so a
# reader can hear them. Needs oggenc (Debian's vorbis-tools:
# scripts/install-deps.sh --docs) and a build with the game.
#
#   scripts/audio/render_docs.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/default}
command -v oggenc >/dev/null || { echo "oggenc is missing: scripts/install-deps.sh --docs" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p docs/audio

render() {
  local bike=$1 out=$2
  scripts/audio/capture_engine.sh "$build" "$bike" "$work/capture.raw" >/dev/null
  # The capture is 32-bit float stereo at 48 kHz; oggenc takes 16-bit raw.
  python3 - "$work/capture.raw" "$work/capture.s16" <<'PY'
import array, sys
samples = array.array("f")
with open(sys.argv[1], "rb") as f:
    samples.frombytes(f.read())
keep = 16 * 48000 * 2
samples = samples[-keep:]
out = array.array("h", (max(-32767, min(32767, int(round(s * 32767)))) for s in samples))
with open(sys.argv[2], "wb") as f:
    out.tofile(f)
PY
  oggenc --quiet -r -B 16 -C 2 -R 48000 -q 1 \
    -t "Redline engine: bike $bike, idle to the limiter and back" -o "$out" "$work/capture.s16"
  echo "$out: $(du -k "$out" | cut -f1) KiB"
}

render 0 docs/audio/engine_bike0_four.ogg
render 3 docs/audio/engine_bike3_single.ogg
