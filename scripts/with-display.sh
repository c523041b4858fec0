#!/usr/bin/env bash
# Runs a command with an X display: the desktop's when there is one, else a
# virtual X server (Xvfb, software OpenGL), so the window and render tests
# run on machines without a screen. Without either, the command runs as it
# is and the window tests skip themselves.
set -euo pipefail
if [ -n "${DISPLAY:-}" ] || ! command -v xvfb-run >/dev/null 2>&1; then
  exec "$@"
fi
# Mesa's software renderer; the screen is larger than the 540x960 window.
export LIBGL_ALWAYS_SOFTWARE=1
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"
