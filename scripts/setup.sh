#!/usr/bin/env bash
# Installs what building, running and testing need, from Debian packages, when it is missing.
set -euo pipefail
packages=(cmake ninja-build g++ clang clang-format pkg-config libsdl2-dev libpng-dev zlib1g-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev console-data marble-qt-data tzdata
  gmt gmt-gshhg-high gmt-gshhg-low gmt-dcw python3 gpsd gpsd-clients xvfb xdotool x11-apps openbox)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi
