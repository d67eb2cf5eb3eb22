#!/usr/bin/env bash
# bench_decode_pair.sh [LINES] [REPS]: `kova --decode` of this tree against the decoder of an
# older commit, on one generated file of mixed channel traffic, as whole processes.
#
# Builds this tree in Release (build-release/) and the reference commit in a scratch tree
# outside the checkout (never committed), writes the traffic file with
# tools/traffic/make_traffic.py, then runs the two programs in turn, REPS times each (output
# to /dev/null), and prints each run's wall-clock and processor seconds, the medians, their
# ratio (lines a second of this tree over the reference) and each program's peak memory. A
# second file 100 times as long gives the peak memory of this tree's decoder on a long input.
#
# Environment: KOVA_REF_COMMIT (default 8c52817), KOVA_REF_TREE (default /tmp/kova-<commit>),
# KOVA_PAIR_DIR for the traffic files (default /tmp/kova-decode-pair).
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-200000}
reps=${2:-7}
ref=${KOVA_REF_COMMIT:-8c52817}
ref_tree=${KOVA_REF_TREE:-/tmp/kova-$ref}
work=${KOVA_PAIR_DIR:-/tmp/kova-decode-pair}
jobs=${KOVA_JOBS:-3}
at="2026-12-22 15:30:00"
mkdir -p "$work"

echo "== this tree (Release)"
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j "$jobs" --target kova >/dev/null
new=build-release/kova

echo "== reference $ref in $ref_tree (Release)"
if [ ! -x "$ref_tree/build/kova" ]; then
  mkdir -p "$ref_tree"
  git archive "$ref" | tar -x -C "$ref_tree"
  # The reference predates the Release -Werror fix: its warnings stay warnings.
  cmake -S "$ref_tree" -B "$ref_tree/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKOVA_WERROR=OFF -DKOVA_BENCH=OFF >/dev/null
  cmake --build "$ref_tree/build" -j "$jobs" --target kova >/dev/null
fi
old=$ref_tree/build/kova

traffic=$work/traffic-$lines.log
long=$work/traffic-$((lines * 100)).log
[ -s "$traffic" ] || python3 tools/traffic/make_traffic.py --lines "$lines" --out "$traffic"
echo "traffic: $traffic ($(wc -c <"$traffic") bytes, $lines lines)"

# One run as "wall cpu kb": its wall-clock seconds (to the microsecond), its processor seconds
# (user and system, to the hundredth) and its peak resident memory in KB.
run() {
  local start=$EPOCHREALTIME
  /usr/bin/time -f "%U %S %M" -o "$work/time.txt" "$1" --decode --at "$at" "$2" >/dev/null
  local end=$EPOCHREALTIME
  read -r user sys kb <"$work/time.txt"
  awk -v s="$start" -v e="$end" -v u="$user" -v y="$sys" -v k="$kb" \
    'BEGIN { printf "%.3f %.2f %s\n", e - s, u + y, k }'
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

: >"$work/new.txt"
: >"$work/old.txt"
for ((i = 1; i <= reps; ++i)); do
  read -r w_new c_new kb_new < <(run "$new" "$traffic")
  read -r w_old c_old kb_old < <(run "$old" "$traffic")
  echo "run $i: this tree ${w_new} s (cpu ${c_new} s, ${kb_new} KB), $ref ${w_old} s (cpu ${c_old} s, ${kb_old} KB)"
  echo "$w_new $c_new" >>"$work/new.txt"
  echo "$w_old $c_old" >>"$work/old.txt"
done
m_new=$(cut -d' ' -f1 "$work/new.txt" | median)
m_old=$(cut -d' ' -f1 "$work/old.txt" | median)
c_new=$(cut -d' ' -f2 "$work/new.txt" | median)
c_old=$(cut -d' ' -f2 "$work/old.txt" | median)
echo "median wall clock: this tree $m_new s, $ref $m_old s; processor time: $c_new s, $c_old s"
awk -v n="$m_new" -v o="$m_old" -v cn="$c_new" -v co="$c_old" -v l="$lines" 'BEGIN {
  printf "lines a second: this tree %.0f, reference %.0f; ratio %.2f (processor time %.2f)\n",
    l / n, l / o, o / n, co / cn }'

echo "== peak memory of this tree at 1x and 100x"
echo "1x: $(run "$new" "$traffic" | awk '{print $3}') KB"
[ -s "$long" ] || for ((i = 0; i < 100; ++i)); do cat "$traffic"; done >"$long"
echo "100x ($(wc -c <"$long") bytes): $(run "$new" "$long" | awk '{print $3}') KB"
