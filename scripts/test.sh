#!/usr/bin/env bash
# Builds the program and runs every test. With --sanitize, builds and tests under
# AddressSanitizer and UBSan instead.
#
# Copyright (C) 2026 The mechanisms authors
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
cd "$(dirname "$0")/.."
preset=default
[ "${1:-}" = "--sanitize" ] && preset=asan
scripts/deps.sh test
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
