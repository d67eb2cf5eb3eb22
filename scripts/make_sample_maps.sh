#!/usr/bin/env bash
# make_sample_maps.sh MAPCONVERT OUT_DIR: the sample maps and MAPLIST.USA every new station
# directory gets, from the World Data Bank II outlines and city positions (Debian:
# marble-qt-data). Without that data there are no sample maps, and the build goes on.
set -euo pipefail
mapconvert=$1
out=$2
if [ ! -d /usr/share/marble/data/mwdbii ]; then
  echo "sample maps: /usr/share/marble/data/mwdbii is missing (install marble-qt-data)" >&2
  exit 0
fi
rm -rf "$out.new"
mkdir -p "$out.new/MAPS"
"$mapconvert" --out "$out.new" > "$out.new/MAPS/mapconvert.log"
rm -f "$out.new/MAPS/mapconvert.log"
rm -rf "$out"
mv "$out.new" "$out"
