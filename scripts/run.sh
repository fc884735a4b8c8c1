#!/usr/bin/env bash
# Builds the program, and only the program (the tests are scripts/test.sh's), and starts it.
#
# Copyright (C) 2026 The mechanisms authors
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
cmake --preset default >/dev/null
cmake --build --preset default --target mechanisms
exec build/src/mechanisms "$@"
