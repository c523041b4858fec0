#!/usr/bin/env bash
# Makes the Debian package from a configured and built folder, unpacks it into
# a scratch root and runs the unpacked game from another folder, headless and
# (with a display or Xvfb) in a window that must draw and save a picture; then
# checks that the unpacked assets, not the source tree's, are the ones read.
# Usage: scripts/check-package.sh [BUILD_DIR]   (default: build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
build=${1:-build/release}
fail() { echo "check-package: $*" >&2; exit 1; }

rm -f "$build"/redline_*.deb
(cd "$build" && cpack -G DEB >/dev/null) || fail "cpack -G DEB failed in $build"
debs=("$build"/redline_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no redline_*.deb in $build"
deb=${debs[0]}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ "$(dpkg-deb -f "$deb" Package)" = redline ] || fail "$deb is not named redline"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "$deb has version $(dpkg-deb -f "$deb" Version), not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libsdl2-2.0-0 libepoxy0 libsqlite3-0 libssl3 libfmt; do
  [[ $depends == *"$library"* ]] || fail "$deb does not depend on $library (Depends: $depends)"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/redline-package-XXXXXX")
trap 'rm -rf "$work"' EXIT
dpkg -x "$deb" "$work/root"
game=$work/root/usr/bin/redline
[ -x "$game" ] || fail "$deb lacks /usr/bin/redline"
# The key-list tool ships with the toolkit's package (toolkit/README.md), not the players'.
[ ! -e "$work/root/usr/bin/redline-keylist" ] || fail "$deb has /usr/bin/redline-keylist, a developer tool"

mkdir "$work/elsewhere"
cd "$work/elsewhere"
unset REDLINE_ASSETS
"$game" --headless --frames 30 --data-dir "$work/data" || fail "the packaged game exited with $? headless"
if [ -n "${DISPLAY:-}" ] || command -v xvfb-run >/dev/null 2>&1; then
  "$source_dir/scripts/with-display.sh" "$game" --frames 30 --data-dir "$work/data" --screenshot "$work/shot.png" ||
    fail "the packaged game exited with $? in a window"
  [ -s "$work/shot.png" ] || fail "the packaged game saved no picture in a window (did it open one?)"
fi
# Without the unpacked settings the game stops and names them, though the
# source tree still has its own: the package's assets are the ones read.
assets=$work/root/usr/share/redline/assets
rm "$assets/GameSettings.json"
status=0
"$game" --headless --frames 1 --data-dir "$work/data" 2>"$work/errors" || status=$?
[ "$status" -eq 3 ] || fail "without the unpacked GameSettings.json the game gave status $status, not 3"
grep -qF "$assets/GameSettings.json" "$work/errors" || fail "the error does not name $assets/GameSettings.json"
echo "check-package: $(basename "$deb") runs from $work/root (Depends: $depends)"
