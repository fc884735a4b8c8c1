#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them all, then prints each figure beside its goal.
# Measured by hand, not in CI: the machine is shared, so every goal is a ratio of two figures
# taken in the same run, and each figure is a median over repetitions.
#   bash bench/run.sh            # everything, about five minutes
#   REPETITIONS=3 bash bench/run.sh
# Environment: BUILD (build directory, default build-bench), REPETITIONS (default 5),
# ROUNDS (start-up and opening rounds, default 11).
#
# Copyright (C) 2026 The mechanisms authors
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${BUILD:-$root/build-bench}
repetitions=${REPETITIONS:-5}
rounds=${ROUNDS:-11}

scripts/deps.sh build
scripts/deps.sh bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMECHANISMS_BUILD_BENCHMARKS=ON \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$build" -j2 --target screen_bench open_screen minimal_window mechanisms

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

echo "== screen benchmarks (offscreen, $repetitions repetitions)"
QT_QPA_PLATFORM=offscreen "$build/bench/screen_bench" \
    --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/screens.json" --benchmark_out_format=json >/dev/null

# One X server for the start-up and opening measurements, on a display nobody uses.
display=
for n in $(seq 90 120); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=:$n; break; fi
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$out"' EXIT
for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

# Twice: as Qt shows windows by default, through X shared memory, and with that turned off
# (QT_XCB_NO_MITSHM=1). Under Xvfb every new window's first frame through shared memory
# waits about 40 ms, whatever the program, which hides what the program itself costs.
for transport in shm noshm; do
    env=()
    [ "$transport" = noshm ] && env=(QT_XCB_NO_MITSHM=1)
    echo "== start-up against the minimal program (Xvfb $display, $transport, $rounds rounds each)"
    env DISPLAY="$display" "${env[@]}" python3 bench/startup.py "$build/src/mechanisms" \
        "$build/bench/minimal_window" "$rounds" | tee "$out/startup-$transport.txt"
    echo "== opening each screen from the menu ($transport, $rounds rounds each)"
    env DISPLAY="$display" "${env[@]}" "$build/bench/open_screen" "$rounds" 2>/dev/null |
        tee "$out/open-$transport.txt"
done

echo
python3 bench/report.py "$out/screens.json" "$out/startup-shm.txt" "$out/open-shm.txt" \
    "$out/startup-noshm.txt" "$out/open-noshm.txt"
