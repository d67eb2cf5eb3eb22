#!/usr/bin/env bash
# 10-maps.sh BUILD_DIR STATION_DIR: writes the sample maps and MAPLIST.USA into the station
# directory from the World Data Bank II outlines and city positions (Debian: marble-qt-data).
set -euo pipefail
build=$1
dir=$2
if [ ! -x "$build/mapconvert" ]; then
  echo "10-maps: $build/mapconvert is not built; no sample maps" >&2
  exit 0
fi
if [ ! -d /usr/share/marble/data/mwdbii ]; then
  echo "10-maps: /usr/share/marble/data/mwdbii is missing (install marble-qt-data); no sample maps" >&2
  exit 0
fi
mkdir -p "$dir/MAPS"
"$build/mapconvert" --out "$dir" > "$dir/MAPS/mapconvert.log"
