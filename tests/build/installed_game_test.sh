#!/usr/bin/env bash
# Installs a build into a scratch prefix and runs the installed game from
# another folder: it must start on the installed assets, not the source tree's.
# Usage: installed_game_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/redline-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$work/prefix" >/dev/null
assets=$work/prefix/share/redline/assets
for file in bin/redline share/redline/assets/GameSettings.json \
  share/redline/assets/fonts/DejaVuSans-Bold.ttf share/redline/assets/Resources/CorvoGames/SdkKeySettings.json; do
  [ -f "$work/prefix/$file" ] || fail "the install has no $file"
done
# The toolkit's developer files come with its own package, not the game's.
for file in bin/redline-keylist include/toolkit lib/cmake/RedlineToolkit; do
  [ ! -e "$work/prefix/$file" ] || fail "the game's install has the toolkit's $file"
done

mkdir "$work/elsewhere"
cd "$work/elsewhere"
unset REDLINE_ASSETS
"$work/prefix/bin/redline" --headless --frames 30 --data-dir "$work/data" || fail "the installed game exited with $?"

# Without the installed copy the game stops and names it (the source tree
# still has one): the installed copy is the one read.
rm "$assets/GameSettings.json"
status=0
"$work/prefix/bin/redline" --headless --frames 1 --data-dir "$work/data" 2>"$work/errors" || status=$?
[ "$status" -eq 3 ] || fail "without the installed GameSettings.json the game gave status $status, not 3"
grep -qF "$assets/GameSettings.json" "$work/errors" || fail "the error does not name $assets/GameSettings.json: $(cat "$work/errors")"
echo "installed game runs from $work/prefix on its own assets"
