#!/usr/bin/env bash
# bench_smoke.sh [DIR]: builds the tree in Release (warnings are errors there too) into DIR
# (default build-release) and runs every benchmark once, briefly: a check that the Release
# build and the benchmarks work, not a measurement (bench/README.md says how to measure).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-release}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOVA_BENCH=ON >/dev/null
cmake --build "$dir" -j "${KOVA_JOBS:-$(nproc)}"
found=0
while IFS= read -r bench; do
  found=1
  echo "-- $bench"
  if ! out=$("$bench" --benchmark_min_time=0.01 --benchmark_repetitions=1 2>&1); then
    echo "$out"
    exit 1
  fi
done < <(find "$dir/bench" -type f -perm -u+x -name '*bench*' | sort)
if [ "$found" -eq 0 ]; then
  echo "bench_smoke.sh: no benchmark programs in $dir/bench" >&2
  exit 1
fi
