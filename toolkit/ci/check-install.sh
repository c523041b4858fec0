#!/usr/bin/env bash
# The toolkit as another game gets it: configures the toolkit's project on
# its own (tests on), builds it and runs its tests, installs it into a scratch
# prefix, then configures and builds the example with find_package only (no
# path into this tree), runs it and checks its event log lines.
# Usage: toolkit/ci/check-install.sh [WORK_DIR]   (default: a temp dir, removed after)
set -euo pipefail
toolkit=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -ge 1 ]; then
  work=$1
else
  work=$(mktemp -d "${TMPDIR:-/tmp}/redline-toolkit-XXXXXX")
  trap 'rm -rf "$work"' EXIT
fi
jobs=${JOBS:-4}
fail() { echo "check-install: $*" >&2; exit 1; }

cmake -S "$toolkit" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DREDLINE_WERROR=ON \
  -DREDLINE_TOOLKIT_BUILD_TESTS=ON >/dev/null
cmake --build "$work/build" -j "$jobs" >/dev/null
ctest --test-dir "$work/build" -j "$jobs" --output-on-failure >"$work/ctest.log" ||
  { tail -30 "$work/ctest.log"; fail "the toolkit's own tests failed"; }
cmake --install "$work/build" --prefix "$work/prefix" >/dev/null

for file in include/toolkit/facade/corvo_tool_kit.h include/toolkit/host/toolkit_host.h \
  lib/cmake/RedlineToolkit/RedlineToolkitConfig.cmake lib/cmake/RedlineToolkit/RedlineToolkitConfigVersion.cmake \
  bin/redline-keylist; do
  [ -e "$work/prefix/$file" ] || fail "the install has no $file"
done
# Private headers stay out of the package.
[ ! -e "$work/prefix/include/toolkit/hub/events_observer.h" ] || fail "the install has the private hub header"
[ -z "$(grep -rl '"engine/' "$work/prefix/include")" ] || fail "an installed header includes the engine"
# Each public header compiles on its own against the install alone.
(cd "$work/prefix/include" && find toolkit -name '*.h' | sort) | while read -r header; do
  echo "#include \"$header\"" | ${CXX:-c++} -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Werror \
    -I "$work/prefix/include" -x c++ - || fail "the installed $header does not compile on its own"
done

# The example knows only the prefix. Its settings asset gets a key list
# encrypted by the installed key-list tool.
cmake -S "$toolkit/examples/text_demo" -B "$work/example" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/example" >/dev/null
data=$work/data
cp -R "$toolkit/examples/text_demo/data" "$data"
"$work/prefix/bin/redline-keylist" encrypt "$toolkit/examples/text_demo/keys.json" \
  --asset "$data/Resources/CorvoGames/SdkKeySettings.json" >/dev/null 2>"$work/keylist.err" ||
  { cat "$work/keylist.err"; fail "the installed redline-keylist could not encrypt the example's keys"; }
"$work/example/text_demo" "$data" >"$work/out.txt" 2>"$work/err.txt" ||
  { cat "$work/err.txt"; fail "the example exited with $?"; }

for line in "event: ads sdk_initialized" \
  "event: ads interstitial_shown unit=demo-inter-unit placement=demo_pause" \
  "event: ads interstitial_hidden unit=demo-inter-unit placement=demo_pause" \
  "event: ads rewarded_reward_received unit=demo-rewarded-unit placement=demo_bonus label=coins amount=1" \
  "event: ads rewarded_hidden unit=demo-rewarded-unit placement=demo_bonus" \
  "event: game_analytics progression Start World 1 Phase level_cycle_number=0 level_number=1 level_position=1 level_type=Regular" \
  "event: game_analytics remote_configs_updated keys=4 ab_testing_id=demo ab_testing_variant_id=a" \
  "reward granted: yes" "remote inters_cd: 1"; do
  grep -qxF "$line" "$work/out.txt" || { cat "$work/out.txt"; fail "the example printed no line \"$line\""; }
done
if grep -q '^\[error\]' "$work/err.txt"; then cat "$work/err.txt"; fail "the example logged an error"; fi
echo "check-install: RedlineToolkit $(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$work/build/CMakeCache.txt") installs to $work/prefix; the example built on it ran ($(grep -c '^event: ' "$work/out.txt") events)"
