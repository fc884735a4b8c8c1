#!/usr/bin/env bash
# For a packager, by hand: builds the Debian package in its own build directory and checks it
# as Debian would. lintian must report no error and no warning, appstreamcli must find nothing
# to say about the AppStream metadata, desktop-file-validate nothing about the desktop entry,
# and packaging/check_package.sh checks what the package holds. Ends with a failure status at
# the first check that fails.
# usage: packaging/lint.sh [BUILD_DIR]     (build-package by default)
#
# Copyright (C) 2026 The mechanisms authors
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}

scripts/deps.sh package
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMECHANISMS_BUILD_TESTS=OFF >/dev/null
# An older version's package left in the directory would be checked instead.
rm -f "$build"/mechanisms_*.deb
cmake --build "$build" -j2 --target package
debs=("$build"/mechanisms_*.deb)
deb=${debs[0]}

echo "== lintian $deb"
# Info tags are shown but do not fail the check.
lintian --display-info --fail-on error,warning "$deb"
echo "== appstreamcli validate"
appstreamcli validate --no-net --strict packaging/io.mechanisms.Mechanisms.metainfo.xml
echo "== desktop-file-validate"
desktop-file-validate packaging/io.mechanisms.Mechanisms.desktop
echo "== check_package.sh"
sh packaging/check_package.sh "$deb"
echo "The package passes: $deb"
