#!/usr/bin/env bash
# Makes the README's pictures: runs the end-to-end test on a 1024 x 768 virtual display and
# keeps the picture it takes of each screen in docs/screenshots/. The pictures are replaced
# only when every step of the run passed.
#
# Copyright (C) 2026 The mechanisms authors
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
cmake --preset default >/dev/null
cmake --build --preset default --target test_e2e
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
(cd "$shots" && "$OLDPWD/build/tests/e2e/test_e2e" --program "$OLDPWD/build/src/mechanisms" \
    --size 1024x768 --gallery "$shots/gallery")
mkdir -p docs/screenshots
cp "$shots"/gallery/*.png docs/screenshots/
ls docs/screenshots
