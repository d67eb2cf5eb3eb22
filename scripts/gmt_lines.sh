#!/usr/bin/env bash
# gmt_lines.sh DIR: writes the shorelines, rivers and borders the sample maps are made from, as
# the multi-segment text of `gmt coast -M`, one file per resolution and kind:
#   crude (the world), low (the USA map), intermediate (the 480-mile regional maps) and high
#   (the area and local maps around Washington and Baltimore);
#   -shore (coasts and lakes, by level), -rivers (major rivers), -streams (the smaller ones),
#   -borders (national), -states (the US states).
# Fails (and writes nothing) when gmt or its high-resolution data is not installed.
set -euo pipefail
dir=$1
command -v gmt > /dev/null || exit 1
rm -rf "$dir"
mkdir -p "$dir"
regions=(
  "crude d c"
  "low -135/-55/15/60 l"
  "intermediate -135/-60/18/56 i"
  "high -82/-72/35/43 h"
)
for region_line in "${regions[@]}"; do
  read -r name region resolution <<< "$region_line"
  if [ "$region" = d ]; then area=(-Rd); else area=("-R$region"); fi
  coast() { gmt coast "${area[@]}" "-D$resolution" -M "$@"; }
  coast -W > "$dir/$name-shore.txt" || { rm -rf "$dir"; exit 1; }
  coast -I1 -I2 > "$dir/$name-rivers.txt"
  coast -I3 -I4 -I5 > "$dir/$name-streams.txt"
  coast -N1 > "$dir/$name-borders.txt"
  coast -N2 > "$dir/$name-states.txt"
done
# A missing resolution's data gives empty files: the converter then keeps World Data Bank II.
[ -s "$dir/high-shore.txt" ] || { rm -rf "$dir"; exit 1; }
