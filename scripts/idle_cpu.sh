#!/usr/bin/env bash
# idle_cpu.sh [BUILD_DIR] [SECONDS]: the CPU time an idle kova takes on the real clock, on a
# fresh copy of the demo station (its stand-in TNC playing the demo log, as ./run.sh runs it),
# over SECONDS (default 60) of real time: once in a real window on a virtual X server (Xvfb),
# once with SDL's dummy video driver. Prints the ticks and the share of one core of each.
# A measurement, not a test: the figures go into bench/README.md.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-60}
kova=$build/kova
work=$(mktemp -d /tmp/kova_idle_XXXXXX)
cleanup() {
  [ -n "${kova_pid:-}" ] && kill "$kova_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
scripts/prepare_demo.sh "$build" "$work/station" >/dev/null
hz=$(getconf CLK_TCK)

# ticks PID: user + system CPU ticks of a process.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# measure NAME: starts kova with the environment set by the caller, lets it settle (start-up,
# the first map), then counts its CPU ticks over the measured time.
measure() {
  local name=$1
  rm -rf "$work/run" && cp -r "$work/station" "$work/run"
  "$kova" --dir "$work/run" --video sdl --clock real >"$work/$name.log" 2>&1 &
  kova_pid=$!
  sleep 8
  kill -0 "$kova_pid" || { echo "$name: kova ended early"; cat "$work/$name.log"; exit 1; }
  local t0 t1
  t0=$(ticks "$kova_pid")
  sleep "$seconds"
  t1=$(ticks "$kova_pid")
  kill "$kova_pid"
  wait "$kova_pid" 2>/dev/null || true
  kova_pid=
  awk -v n="$name" -v t=$((t1 - t0)) -v s="$seconds" -v hz="$hz" \
    'BEGIN { printf "%-28s %4d ticks in %d s: %.2f %% of one core\n", n, t, s, 100 * t / hz / s }'
}

export SDL_AUDIODRIVER=dummy
if command -v Xvfb >/dev/null; then
  display=":$((200 + $$ % 300))"
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 1.5
  DISPLAY=$display measure "window on Xvfb"
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
else
  echo "Xvfb is not installed (scripts/setup.sh installs it): window case skipped"
fi
DISPLAY=${DISPLAY:-:0} SDL_VIDEODRIVER=dummy measure "SDL dummy video driver"
