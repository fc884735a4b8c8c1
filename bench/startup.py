#!/usr/bin/env python3
# Copyright (C) 2026 The mechanisms authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up time and peak memory of the program against the minimal Qt Widgets program.

Each program is started on the display in $DISPLAY with MECHANISMS_REPORT_FIRST_PAINT=1, the
two in turn, ROUNDS times. The time is from just before the process is started to its first
frame (the moment it reports on its standard error, on the same monotonic clock). The peak
memory is the process's VmHWM, read once the first frame is out and the program has run on
for a moment, as a user would see it; then the process is ended.

usage: startup.py PROGRAM MINIMAL [ROUNDS]
prints one line per program:  startup NAME median_ms X min_ms Y vmhwm_kib Z
"""
import os
import signal
import statistics
import subprocess
import sys
import time

SETTLE_S = 0.5
PATIENCE_S = 30.0


def run_once(program):
    env = dict(os.environ, MECHANISMS_REPORT_FIRST_PAINT="1")
    start_ms = time.monotonic_ns() / 1e6
    proc = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        deadline = time.monotonic() + PATIENCE_S
        painted_ms = None
        for line in proc.stderr:
            if line.startswith("first-paint-monotonic-ms "):
                painted_ms = float(line.split()[1])
                break
            if time.monotonic() > deadline:
                break
        if painted_ms is None:
            raise RuntimeError(f"{program} reported no first paint")
        time.sleep(SETTLE_S)
        with open(f"/proc/{proc.pid}/status") as status:
            hwm = next(int(l.split()[1]) for l in status if l.startswith("VmHWM:"))
        return painted_ms - start_ms, hwm
    finally:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def main():
    program, minimal = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 11
    results = {program: [], minimal: []}
    # A first start of each warms the file cache; it is not counted.
    for p in (minimal, program):
        run_once(p)
    for _ in range(rounds):
        for p in (minimal, program):
            results[p].append(run_once(p))
    for p, name in ((minimal, "minimal_window"), (program, "mechanisms")):
        times = [t for t, _ in results[p]]
        hwms = [h for _, h in results[p]]
        print(f"startup {name} median_ms {statistics.median(times):.3f} "
              f"min_ms {min(times):.3f} vmhwm_kib {int(statistics.median(hwms))}", flush=True)


if __name__ == "__main__":
    main()
