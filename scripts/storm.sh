#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
# Runs the event storm for long: scripts/storm.sh [EVENTS [SEED]], a million
# events from the usual seed unless told otherwise.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" building running testing
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
cmake --build "$top/build" --parallel "$(nproc)" --target tst_event_storm
export QT_QPA_PLATFORM=offscreen BUKVY_STORM_EVENTS="${1:-1000000}"
if [ $# -ge 2 ]; then
    export BUKVY_STORM_SEED="$2"
fi
# QtTest gives up on a test function after five minutes unless told otherwise.
export QTEST_FUNCTION_TIMEOUT="${QTEST_FUNCTION_TIMEOUT:-86400000}"
exec "$top/build/tests/src/tst_event_storm"
