#!/usr/bin/env bash
# fuzz.sh short|long: builds the libFuzzer targets with clang and runs each one.
# "short" is the bounded run CI does (a few seconds a target); "long" runs each for an hour.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-short}
seconds=10
[ "$mode" = long ] && seconds=3600
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKOVA_FUZZ=ON -DKOVA_BENCH=OFF -DKOVA_SDL=OFF -DKOVA_WERROR=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target kova_fuzz_all
shopt -s nullglob
targets=(build-fuzz/fuzz/fuzz_*)
for t in "${targets[@]}"; do
  name=$(basename "$t")
  corpus=fuzz/corpus/${name#fuzz_}
  work=build-fuzz/corpus-$name
  mkdir -p "$work"
  echo "-- $name for ${seconds}s"
  seeds=()
  [ -d "$corpus" ] && seeds=("$corpus")
  "$t" -max_total_time="$seconds" -rss_limit_mb=2048 "$work" "${seeds[@]}" 2>&1 | tail -3
done
echo "fuzz: ${#targets[@]} targets ran"
