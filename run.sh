#!/usr/bin/env bash
# Installs what is missing, builds into build/, prepares the demo station in demo-station/
# (once), and runs kova on it. With --prepare it stops after building and preparing.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh build
scripts/prepare_demo.sh build demo-station
[ "${1:-}" = --prepare ] && exit 0
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/kova --dir demo-station
fi
echo "No display found: running a short scripted demo headless."
build/kova --dir demo-station --video headless --keys share/demo/demo.keys \
  --snapshot demo-station/demo.png
echo "Snapshot written to demo-station/demo.png"
