#!/usr/bin/env bash
# Installs the Debian packages Redline builds with, when any is missing.
# --packaging adds what `cpack -G DEB` needs to find the package's
# dependencies (dpkg-shlibdeps, file); --docs adds oggenc (vorbis-tools) for
# scripts/audio/render_docs.sh, which the build and the tests do without.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsqlite3-dev libssl-dev nlohmann-json3-dev libfmt-dev libcli11-dev libglm-dev
  libsdl2-dev libepoxy-dev libstb-dev libimgui-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev
  # redline-balance writes Chart.js into its report page; the tests draw that page in Chromium.
  node-chart.js chromium
)
[ "${1:-}" = "--packaging" ] && packages+=(dpkg-dev file)
[ "${1:-}" = "--docs" ] && packages+=(vorbis-tools)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
