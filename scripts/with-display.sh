#!/usr/bin/env bash
# Runs a command with an X display: the desktop's when there is one, else a
# virtual X server (Xvfb, software OpenGL), so the window and render tests
# run on machines without a screen. Without either, the command runs as it
# is and the window tests skip themselves.
set -euo pipefail
if [ -n "${DISPLAY:-}" ] || ! command -v xvfb-run >/dev/null 2>&1; then
  exec "$@"
fi
# Mesa's software renderer; the screen holds the largest window the tests open (1920x1080, 1080x1920).
export LIBGL_ALWAYS_SOFTWARE=1
exec xvfb-run -a -s "-screen 0 2048x2048x24 -nolisten tcp" "$@"
