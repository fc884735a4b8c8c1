#!/usr/bin/env python3
# Copyright (C) 2026 The mechanisms authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints each figure that bench/run.sh measured beside its goal, PASS or FAIL.

usage: report.py SCREEN_BENCH_JSON STARTUP_TXT OPEN_TXT [STARTUP_NOSHM_TXT OPEN_NOSHM_TXT]
The last two are the same measurements with Qt's X shared memory turned off.
"""
import json
import sys

FRAME_MS = 1000.0 / 60.0
SCREENS = ["Caption_form", "MainForm", "crank_slider_form", "crank_roller_form",
           "drag_link_form", "crank_shaper_form", "whitworth_form", "pantograph_form",
           "toggle_form"]

failures = 0


def verdict(ok):
    global failures
    failures += 0 if ok else 1
    return "PASS" if ok else "FAIL"


def medians(path):
    """Median over the repetitions of each benchmark's per-iteration median, in ns."""
    with open(path) as f:
        data = json.load(f)
    out = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        name = b["run_name"].split("/iterations:")[0]
        out[name] = {k: v for k, v in b.items() if isinstance(v, (int, float))}
    return out


def lines(path, tag):
    out = {}
    with open(path) as f:
        for line in f:
            parts = line.split()
            if parts and parts[0] == tag:
                out[parts[1]] = {parts[i]: float(parts[i + 1]) for i in range(2, len(parts) - 1, 2)}
    return out


def main():
    bench = medians(sys.argv[1])
    transports = [("X shared memory", sys.argv[2], sys.argv[3])]
    if len(sys.argv) > 5:
        transports.append(("no X shared memory", sys.argv[4], sys.argv[5]))

    def ns(name):
        return bench[name]["median_ns"] if name in bench else None

    print("1. Tick and drive cost, against one full repaint of the same screen at 1920x1080 "
          "(goal: under 1 %; the 3840x2160 share for comparison)")
    for s in SCREENS:
        full = ns(f"full_repaint/{s}/1080p")
        full4k = ns(f"full_repaint/{s}/2160p")
        for kind in ("tick", "drive"):
            t = ns(f"{kind}/{s}")
            if t is None or not full:
                continue
            share = t / full
            print(f"   {kind:5} {s:18} {t:10.0f} ns   {100 * share:6.2f} % of {full / 1e3:8.0f} us"
                  f"   ({100 * t / full4k:5.2f} % at 2160p)   {verdict(share < 0.01)}")

    print("\n2. Repaint after one tick at 3840x2160, against a full repaint "
          "(goal: at most 25 %, and only the area that changed)")
    for s in SCREENS:
        full = ns(f"full_repaint/{s}/2160p")
        name = f"tick_repaint/{s}/2160p"
        t = ns(name)
        if t is None:
            if full:
                print(f"   full  {s:18} {full / 1e3:10.0f} us at 2160p, "
                      f"{ns(f'full_repaint/{s}/1080p') / 1e3:6.0f} us at 1080p (no timer)")
            continue
        c = bench[name]
        window = 3840 * 2160
        painted = c["painted_fraction"] * window
        outside = c["outside_px"] / painted if painted else 0.0
        share = t / full
        ok = share <= 0.25 and outside <= 0.05
        print(f"   tick  {s:18} {t / 1e3:8.0f} us = {100 * share:5.1f} % of {full / 1e3:6.0f} us;"
              f" painted {100 * c['painted_fraction']:5.1f} % of the window,"
              f" changed {100 * c['changed_fraction']:5.1f} %,"
              f" beyond the change {100 * outside:4.1f} % of it   {verdict(ok)}")

    print("\n3. Trace layer with many strokes, against the same with none (goal: at most 1.1x)")
    for res in ("1080p", "2160p"):
        for form, many in (("pantograph_form", 100000), ("crank_slider_form", 10000)):
            full = ns(f"trace_repaint/{form}/{many}/{res}")
            empty = ns(f"trace_repaint/{form}/0/{res}")
            if full and empty:
                r = full / empty
                print(f"   repaint {form:18} {many:6} strokes {res}: {full / 1e3:7.0f} us vs "
                      f"{empty / 1e3:7.0f} us = {r:4.2f}x   {verdict(r <= 1.1)}")
    full = ns("trace_drive/pantograph_form/100000")
    empty = ns("trace_drive/pantograph_form/0")
    if full and empty:
        r = full / empty
        print(f"   drive   pantograph_form 100000 dots: {full:7.0f} ns vs {empty:7.0f} ns = "
              f"{r:4.2f}x   {verdict(r <= 1.1)}")

    print("\n4. Start-up and memory, Qt Charts linked, against a minimal Qt Widgets program "
          "showing one maximised label in the same Ming face (goal: at most 1.10x the time, "
          "1.12x the peak memory), and opening a screen (goal: under one frame)")
    for transport, startup_path, open_path in transports:
        startup = lines(startup_path, "startup")
        opened = lines(open_path, "open")
        print(f"   -- through {transport}")
        m, p = startup.get("minimal_window"), startup.get("mechanisms")
        if m and p:
            rt = p["median_ms"] / m["median_ms"]
            rm = p["vmhwm_kib"] / m["vmhwm_kib"]
            print(f"   first paint   {p['median_ms']:7.1f} ms vs {m['median_ms']:7.1f} ms = "
                  f"{rt:5.3f}x   (fastest {p['min_ms']:.1f} vs {m['min_ms']:.1f})   "
                  f"{verdict(rt <= 1.10)}")
            print(f"   peak memory   {p['vmhwm_kib'] / 1024:7.1f} MiB vs "
                  f"{m['vmhwm_kib'] / 1024:7.1f} MiB = {rm:5.3f}x   {verdict(rm <= 1.12)}")
        else:
            print("   start-up: not measured")
        for form, o in opened.items():
            r = o["median_ms"] / FRAME_MS
            print(f"   open {form:18} {o['median_ms']:7.1f} ms = {r:5.2f} frames"
                  f"   (fastest {o['min_ms']:.1f} ms)   {verdict(r < 1.0)}")

    print("\n5. A whole cycle's analysis (a sample a degree, with derivatives), against the "
          "repaint after one tick at 1920x1080 (a full repaint where the screen has no timer) "
          "(goal: less)")
    for s in SCREENS:
        a = ns(f"analysis/{s}")
        if a is None:
            continue
        yardstick = ns(f"tick_repaint/{s}/1080p") or ns(f"full_repaint/{s}/1080p")
        if not yardstick:
            continue
        samples = int(bench[f"analysis/{s}"].get("samples", 0))
        print(f"   analysis {s:18} {a / 1e3:8.1f} us for {samples:3} samples vs "
              f"{yardstick / 1e3:8.1f} us = {a / yardstick:5.2f}x   {verdict(a < yardstick)}")

    print("\n6. The analysis window open beside a crank screen: a tick with the cursor it moves "
          "and the values it writes, against a full repaint of the screen at 1920x1080 (goal: "
          "under 1 %, as a tick alone); the window's own repaint after it, for comparison; and "
          "the cursor moved a degree at 3840x2160, against a full repaint of the window there "
          "(goal: under 10 %)")
    for s in SCREENS:
        row = bench.get(f"tick_with_analysis/{s}")
        full = ns(f"full_repaint/{s}/1080p")
        if row is None or not full:
            continue
        tick = row["tick_ns"]
        share = tick / full
        print(f"   tick  {s:18} {tick:10.0f} ns   {100 * share:6.2f} % of {full / 1e3:8.0f} us"
              f"   (with the window's repaint {row['median_ns'] / 1e3:7.0f} us, "
              f"{100 * row['painted_fraction']:4.1f} % of it painted)   {verdict(share < 0.01)}")
    for s in SCREENS:
        cursor = ns(f"analysis_cursor_repaint/{s}/2160p")
        full = ns(f"analysis_full_repaint/{s}/2160p")
        if cursor is None or not full:
            continue
        share = cursor / full
        painted = bench[f"analysis_cursor_repaint/{s}/2160p"]["painted_fraction"]
        print(f"   cursor {s:17} {cursor / 1e3:8.0f} us   {100 * share:6.2f} % of "
              f"{full / 1e3:8.0f} us   ({100 * painted:4.2f} % of the window painted)   "
              f"{verdict(share < 0.10)}")

    print("\n7. The motion drawn over a crank screen (every arrow, their parts and the instant "
          "centres) with its analysis window open: a tick against a full repaint of the screen at "
          "1920x1080 (goal: under 1 %), the tick with the window alone for comparison, and the "
          "share of the screen the repaint after the tick covers")
    for s in SCREENS:
        row = bench.get(f"tick_with_overlay/{s}")
        alone = bench.get(f"tick_with_analysis/{s}")
        full = ns(f"full_repaint/{s}/1080p")
        if row is None or not full:
            continue
        tick = row["tick_ns"]
        share = tick / full
        without = f"{alone['tick_ns']:8.0f} ns" if alone else "      -"
        print(f"   tick  {s:18} {tick:10.0f} ns   {100 * share:6.2f} % of {full / 1e3:8.0f} us"
              f"   (without the overlay {without}; "
              f"{100 * row['screen_painted_fraction']:4.1f} % of the screen repainted)   "
              f"{verdict(share < 0.01)}")

    print("\n8. A changed design: one edit in the design tab with the analysis window open at "
          "1920x1080 (the screen laid out and solved, the cycle worked out again a sample a "
          "degree, both windows repainted; goal: a quarter of a 60 Hz frame, 4.17 ms), and a "
          "tick on a changed design against a full repaint of the screen (goal: under 1 %)")
    for s in SCREENS:
        edit = ns(f"design_edit/{s}")
        row = bench.get(f"tick_changed_design/{s}")
        full = ns(f"full_repaint/{s}/1080p")
        if edit is not None:
            print(f"   edit  {s:18} {edit / 1e6:10.2f} ms   {verdict(edit < 16.7e6 / 4)}")
        if row is not None and full:
            share = row["tick_ns"] / full
            print(f"   tick  {s:18} {row['tick_ns']:10.0f} ns   {100 * share:6.2f} % of "
                  f"{full / 1e3:8.0f} us   {verdict(share < 0.01)}")

    print(f"\n{failures} goal(s) not met" if failures else "\nevery goal met")


if __name__ == "__main__":
    main()
