#!/usr/bin/env bash
# Frame time of the game window at 540x960 through a scripted session, under
# a virtual X server with Mesa's software OpenGL, as on CI machines without a
# GPU.
#
#   bench/window_frame_time.sh [BUILD_DIR] [CPUS] [SESSION] [LEVEL]
#
# BUILD_DIR defaults to build/default; CPUS (a taskset list, default "0,1")
# pins the game and its software rasteriser to two cores; SESSION is the
# automation script played (default bench/window_rev_session.rl, revving in
# the garage; bench/window_race_session.rl plays races), on the save of a
# player past the tutorial (written with tools/savefile's redline-save);
# LEVEL, when given, is written into it too, so races run on the environment
# of that level (the level mod 3). OPTIONS in the environment adds options of
# the game (OPTIONS=--cheats with bench/window_cheat_panel_session.rl measures
# the cheat panel open over the garage). Prints the median,
# 95th percentile and worst frame in milliseconds (whole frames: the game's
# frame, drawing, the buffer swap), and the share of 16.7 ms frames met.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
cpus=${2:-0,1}
session=${3:-bench/window_rev_session.rl}
level=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/data"
"$build/tools/savefile/redline-save" "$work/data/save.db" TUTOR_STATE=4 RACE_COUNT=1 ${level:+LEVEL=$level}

export LIBGL_ALWAYS_SOFTWARE=1
export LP_NUM_THREADS=2  # llvmpipe's rasteriser threads: one per pinned core
read -r -a options <<<"${OPTIONS:-}"
run=(taskset -c "$cpus" "$build/redline" --script "$session" --data-dir "$work/data" --seed 1
  --frame-times "$work/frames.txt" "${options[@]}")
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "${run[@]}" >/dev/null || true
else
  "${run[@]}" >/dev/null || true
fi

if [ ! -s "$work/frames.txt" ]; then
  echo "no frame times were written: the game could not open its window (see its messages above)" >&2
  exit 1
fi

# The first frames load the scene and warm the shader caches: leave them out.
tail -n +31 "$work/frames.txt" | sort -g | awk '
  { t[NR] = $1; if ($1 <= 16.7) ok++ }
  END {
    if (NR == 0) { print "no frames were measured"; exit 1 }
    printf "frames %d  median %.2f ms  p95 %.2f ms  worst %.2f ms  within 16.7 ms: %.1f%%\n",
      NR, t[int((NR + 1) / 2)], t[int(NR * 0.95 + 0.5)], t[NR], 100 * ok / NR
  }'
