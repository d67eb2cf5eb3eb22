#!/usr/bin/env bash
# prepare_demo.sh BUILD_DIR STATION_DIR: makes a ready-to-run demo station when it does not
# exist yet (folders and shipped defaults, sample maps, a configuration playing the demo log).
set -euo pipefail
build=$1
dir=$2
[ -d "$dir" ] && exit 0
mkdir -p "$dir"
"$build/kova" --dir "$dir" --prepare-only
[ -d share/demo/station ] && cp -rn share/demo/station/. "$dir"/
for step in scripts/prepare.d/*.sh; do
  [ -f "$step" ] && "$step" "$build" "$dir"
done
exit 0
