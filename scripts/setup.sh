#!/usr/bin/env bash
# Installs the Debian packages Vespira builds, tests and runs with. Does nothing
# when all of them are there already.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
  zlib1g-dev libjpeg62-turbo-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev
  # draws the editor's own scalable icons
  libqt6svg6
  clang libclang-rt-14-dev
  fonts-dejavu-core
  xvfb xauth
  desktop-file-utils
  # the real programs the style plugin is tested in (Assistant reads its help
  # through the SQLite driver), and what drives them
  designer-qt6 linguist-qt6 assistant-qt6 qt6ct focuswriter cutemaze python3-pyqt6 adwaita-qt6
  python3-xlib libqt6sql6-sqlite
  # a Wayland compositor the tests run programs under, and Qt's platform for it
  weston qt6-wayland
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
