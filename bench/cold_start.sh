#!/usr/bin/env bash
# Windowed cold start: the time from starting the game to its first buffer
# swap (the first frame the window shows), over fresh processes, under a
# virtual X server with Mesa's software OpenGL as on CI machines without a GPU.
#
#   bench/cold_start.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR defaults to build/default, RUNS to 11. A preloaded library
# (bench/first_swap_exit.c, built here with cc) ends each run right after its
# first swap, so a run's wall time is exactly that span. The game starts as a
# player starts it (vsync and sound on) on the save of a player past the
# tutorial. One run first warms Mesa's shader cache and is not counted;
# EMPTY_SHADER_CACHE=1 gives every run an empty cache of its own instead.
# Prints the median, the fastest and the slowest run in milliseconds.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
runs=${2:-11}
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -shared -fPIC -o "$work/first_swap_exit.so" bench/first_swap_exit.c -ldl
mkdir -p "$work/data"
"$build/tools/savefile/redline-save" "$work/data/save.db" TUTOR_STATE=4 RACE_COUNT=1 >/dev/null

# One X server for all runs, so its own start is not in the figures.
if [ -z "${DISPLAY:-}" ]; then
  exec {display_fd}<> <(:)
  Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r -u "$display_fd" display_number
  export DISPLAY=":$display_number"
fi
export LIBGL_ALWAYS_SOFTWARE=1

one_run() {
  if [ "${EMPTY_SHADER_CACHE:-0}" = 1 ]; then
    rm -rf "$work/shader-cache"
    export MESA_SHADER_CACHE_DIR="$work/shader-cache"
  fi
  local start end
  start=$(date +%s%N)
  LD_PRELOAD="$work/first_swap_exit.so" "$build/redline" --data-dir "$work/data" --seed 1 >/dev/null 2>&1 || true
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

one_run >/dev/null
for _ in $(seq "$runs"); do one_run; done | sort -n | awk '
  { t[NR] = $1 / 1000 }
  END { printf "runs %d  median %.1f ms  fastest %.1f ms  slowest %.1f ms\n", NR, t[int((NR + 1) / 2)], t[1], t[NR] }'
