#!/usr/bin/env bash
# 10-maps.sh BUILD_DIR STATION_DIR: gives the station directory the sample maps and MAPLIST.USA
# the build made (scripts/make_sample_maps.sh), replacing any it has.
set -euo pipefail
build=$1
dir=$2
if [ ! -d "$build/sample-maps/MAPS" ]; then
  echo "10-maps: $build/sample-maps is not there (marble-qt-data missing?); no sample maps" >&2
  exit 0
fi
mkdir -p "$dir/MAPS" "$dir/MAPLISTS"
cp "$build/sample-maps/MAPS/"* "$dir/MAPS/"
cp "$build/sample-maps/MAPLISTS/"* "$dir/MAPLISTS/"
