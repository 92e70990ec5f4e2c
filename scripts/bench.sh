#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
# Builds bukvy and its benchmarks, runs them on a private X server and Qt's
# offscreen platform, and prints every figure with its target. Exits 1 when
# a target is missed. The benchmarks' own chatter goes to build/bench.log.
#
#   scripts/bench.sh --busy
# does the same beside busy loops on half of the processors, which it starts
# and ends itself: the figures must hold on a loaded machine too.
#
#   scripts/bench.sh WITH WITHOUT [THIRD]
# runs only the start-up bench, on two builds of bukvy taking turns (with and
# without a change, say) and the baseline or a third build in the same turns:
# the figures' ratios are then WITH against each of the others.
set -euo pipefail
busy=0
if [ "${1:-}" = --busy ]; then
    busy=$(( $(nproc) / 2 ))
    shift
fi
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"
"$top/scripts/setup.sh" building running testing
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUKVY_BENCH=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" >/dev/null

runtime=$(mktemp -d)
xvfb=
loops=()
# Ends with the script's own status: what the killed processes say goes.
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null || :
    [ ${#loops[@]} -gt 0 ] && kill "${loops[@]}" 2>/dev/null && wait "${loops[@]}" 2>/dev/null || :
    rm -rf "$runtime"
}
trap cleanup EXIT
for _ in $(seq "$busy"); do
    ( while :; do :; done ) &
    loops+=($!)
done
# -displayfd picks a free display and writes its number once it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$runtime/display" 2>"$runtime/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$runtime/display" ] && break
    sleep 0.1
done
[ -s "$runtime/display" ] || { echo "Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$(cat "$runtime/display")"
export XDG_RUNTIME_DIR="$runtime"

log="$build/bench.log"
: >"$log"
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6)${loops:+, busy loops on ${#loops[@]} of them}"
echo
if [ $# -ge 2 ]; then
    "$build/bench/bench_startup" "$1" "$2" 15 "${3:-$build/bench/bench_baseline}" 150 2>>"$log"
    exit
fi
status=0
# 15 full runs of each program for memory and the frame check, and 150 more
# turns at start-up alone: times here vary by a fifth from run to run.
"$build/bench/bench_startup" "$build/bukvy" "$build/bench/bench_baseline" 15 "$build/bench/bench_widgets" 150 2>>"$log" || status=1
echo
QT_QPA_PLATFORM=xcb "$build/bench/bench_memory" 2>>"$log" || status=1
echo
QT_QPA_PLATFORM=offscreen "$build/bench/bench_events" --benchmark_color=false 2>>"$log" || status=1
echo
if [ "$status" -eq 0 ]; then echo "Every target met."; else echo "Some target was missed."; fi
exit "$status"
