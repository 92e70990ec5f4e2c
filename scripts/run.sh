#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
# Installs what is missing, builds bukvy and starts it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" building running
# The tests and benchmarks need what only scripts/test.sh installs.
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DBUKVY_BENCH=OFF
cmake --build "$top/build" --parallel "$(nproc)"
exec "$top/build/bukvy"
