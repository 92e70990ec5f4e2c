#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
# Installs what is missing, builds bukvy with its tests and runs every test;
# then builds it again with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs the unit tests, the event storm, the fault tests and the
# end-to-end tests there too. Last it builds the Debian package and checks it
# with lintian (scripts/deb.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" building running testing packaging
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DBUKVY_DISPLAY_TESTS=ON -DBUKVY_BENCH=ON
cmake --build "$top/build" --parallel "$(nproc)"
ctest --test-dir "$top/build" --output-on-failure --parallel "$(nproc)"

# Benchmarks measure nothing useful under the sanitizers.
cmake -S "$top" -B "$top/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUKVY_SANITIZE=ON -DBUKVY_BENCH=OFF
cmake --build "$top/build-sanitize" --parallel "$(nproc)"
ctest --test-dir "$top/build-sanitize" --output-on-failure --parallel "$(nproc)" --label-regex 'unit|storm|faults|e2e'

"$top/scripts/deb.sh"
