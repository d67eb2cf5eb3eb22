#!/usr/bin/env bash
# make_sample_maps.sh MAPCONVERT OUT_DIR: the sample maps and MAPLIST.USA every new station
# directory gets. Lines come from the high-resolution shoreline, river and border database of
# the Generic Mapping Tools when it is installed (Debian: gmt, gmt-gshhg-high, gmt-gshhg-low,
# gmt-dcw), else from the World Data Bank II outlines; city positions and the outlines come
# with marble-qt-data. Without that there are no sample maps, and the build goes on.
set -euo pipefail
mapconvert=$1
out=$2
if [ ! -d /usr/share/marble/data/mwdbii ]; then
  echo "sample maps: /usr/share/marble/data/mwdbii is missing (install marble-qt-data)" >&2
  exit 0
fi
rm -rf "$out.new" "$out.gmt"
mkdir -p "$out.new/MAPS"
gmt_args=()
if scripts_dir=$(dirname "$0") && "$scripts_dir/gmt_lines.sh" "$out.gmt"; then
  gmt_args=(--gmt "$out.gmt")
fi
"$mapconvert" --out "$out.new" "${gmt_args[@]}" > "$out.new/MAPS/mapconvert.log"
rm -rf "$out.gmt"
rm -f "$out.new/MAPS/mapconvert.log"
rm -rf "$out"
mv "$out.new" "$out"
