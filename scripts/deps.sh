#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when any is missing.
# usage: scripts/deps.sh [build|test|package|bench]
#
# Copyright (C) 2026 The mechanisms authors
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail

# Qt Charts draws the analysis window's curves; its CMake package asks for Qt's OpenGL one.
# giflib writes the animations for slides; Qt's linguist tools build the English translation,
# and Qt's own translations put its file dialog into Chinese. The captions take the Chinese
# faces, and in English a proportional Latin one (Liberation Serif).
packages=(cmake make g++ pkg-config qt6-base-dev qt6-svg-dev libqt6svg6
          qt6-charts-dev libqt6opengl6-dev libgif-dev qt6-l10n-tools qt6-tools-dev
          qt6-translations-l10n fonts-arphic-uming fonts-arphic-ukai fonts-liberation2
          libbenchmark-dev)
# The end-to-end test drives the program on Xvfb with xdotool, reads where windows lie with
# xwininfo and xprop (x11-utils), and runs twice more under openbox, a window manager.
if [ "${1:-build}" = test ]; then
    packages+=(xvfb xauth xdotool x11-utils openbox)
fi
# bench/run.sh measures start-up under Xvfb and reads the benchmarks' figures with Python.
if [ "${1:-build}" = bench ]; then
    packages+=(xvfb xauth python3)
fi
# The .deb names the libraries it needs through dpkg-shlibdeps, which reads the program with file;
# packaging/lint.sh checks the package with lintian, the metadata with appstreamcli (appstream)
# and the desktop entry with desktop-file-validate (desktop-file-utils).
if [ "${1:-build}" = package ]; then
    packages+=(dpkg-dev file lintian appstream desktop-file-utils)
fi

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Run as root, or install: ${missing[*]}" >&2; exit 1; }
    sudo=sudo
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
