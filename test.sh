#!/usr/bin/env bash
# Installs what is missing, checks the layout of the sources, builds, and runs every test: a
# plain build, then the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then the fuzz targets briefly, and last a Release build that runs every benchmark once.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
jobs=$(nproc)

echo "== source layout"
scripts/check_format.sh
python3 scripts/check_layers.py

echo "== plain build"
scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizer build"
scripts/build.sh build-asan -DKOVA_SANITIZE=ON -DKOVA_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== fuzz targets (short runs)"
scripts/fuzz.sh short

echo "== benchmarks (Release build, one short run each)"
scripts/bench_smoke.sh build-release
