#!/usr/bin/env bash
# Windowed cold start: the time from starting the game to its first buffer
# swap (the first frame the window shows), over fresh processes, under a
# virtual X server with Mesa's software OpenGL as on CI machines without a GPU.
#
#   bench/cold_start.sh [BUILD_DIR] [RUNS] [BASELINE_BUILD_DIR]
#
# BUILD_DIR defaults to build/default, RUNS to 11. Each round also starts
# the floor (bench/cold_start_floor.c, built here: an SDL + OpenGL program
# that opens the same kind of window and swaps once) and, when given, the
# game of BASELINE_BUILD_DIR, one after the other, so a loaded, shared
# machine weighs on all of them alike. A preloaded library
# (bench/first_swap_exit.c, built here with cc) notes the time the first
# swap returns and ends the process there. The game starts as a player
# starts it (vsync and sound on) on the save of a player past the tutorial.
# One run first warms Mesa's shader cache and is not counted;
# EMPTY_SHADER_CACHE=1 gives every run an empty cache of its own instead.
# Prints, for each, the median, the fastest and the slowest time to the
# first swap in milliseconds and each game's median over the floor's; then
# the median time to the process's end, which adds the kernel's teardown of
# the process after the swap (more for a process holding more memory).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
runs=${2:-11}
baseline=${3:-}
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -shared -fPIC -o "$work/first_swap_exit.so" bench/first_swap_exit.c -ldl
# shellcheck disable=SC2046  # sdl2-config's words are separate flags
cc -O2 -o "$work/floor" bench/cold_start_floor.c $(sdl2-config --cflags --libs) -lGL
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

# Microseconds from start to the first swap's return and to the process's
# end, of a game build directory or "floor".
one_run() {
  if [ "${EMPTY_SHADER_CACHE:-0}" = 1 ]; then
    rm -rf "$work/shader-cache"
    export MESA_SHADER_CACHE_DIR="$work/shader-cache"
  fi
  local start end swap
  rm -f "$work/swap-time"
  start=$(date +%s%N)
  if [ "$1" = floor ]; then
    FIRST_SWAP_TIME_FILE="$work/swap-time" LD_PRELOAD="$work/first_swap_exit.so" "$work/floor" >/dev/null 2>&1 || true
  else
    FIRST_SWAP_TIME_FILE="$work/swap-time" LD_PRELOAD="$work/first_swap_exit.so" "$1/redline" --data-dir "$work/data" --seed 1 >/dev/null 2>&1 || true
  fi
  end=$(date +%s%N)
  # A run that never swapped counts its whole time.
  swap=$(cat "$work/swap-time" 2>/dev/null || echo "$end")
  echo "$(((swap - start) / 1000)) $(((end - start) / 1000))"
}

subjects=(floor "$build")
if [ -n "$baseline" ]; then subjects+=("$baseline"); fi
for subject in "${subjects[@]}"; do one_run "$subject" >/dev/null; done
for _ in $(seq "$runs"); do
  for subject in "${subjects[@]}"; do echo "$subject $(one_run "$subject")"; done
done | awk '
  function sort(v, m,   a, b, x) {
    for (a = 1; a <= m; ++a) for (b = a + 1; b <= m; ++b) if (v[b] < v[a]) { x = v[a]; v[a] = v[b]; v[b] = x }
  }
  {
    ++n[$1]; t[$1, n[$1]] = $2 / 1000; e[$1, n[$1]] = $3 / 1000
    if (!($1 in seen)) { seen[$1] = 1; order[++k] = $1 }
  }
  END {
    for (i = 1; i <= k; ++i) {
      s = order[i]; m = n[s]
      for (a = 1; a <= m; ++a) { v[a] = t[s, a]; w[a] = e[s, a] }
      sort(v, m); sort(w, m)
      median[s] = v[int((m + 1) / 2)]; ended[s] = w[int((m + 1) / 2)]
      printf "%-20s runs %d  median %.1f ms  fastest %.1f ms  slowest %.1f ms", s, m, median[s], v[1], v[m]
      if (s != "floor") printf "  %.2fx the floor", median[s] / median["floor"]
      printf "\n"
    }
    printf "to the process end (with its teardown):"
    for (i = 1; i <= k; ++i) printf "  %s %.1f ms", order[i], ended[order[i]]
    printf "\n"
  }'
