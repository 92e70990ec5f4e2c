#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
# Installs what is missing, builds bukvy with its tests and runs every test;
# then builds it again with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs the unit tests, the event storm, the fault tests and the
# end-to-end tests there too. Last it builds the Debian package and checks it
# with lintian (scripts/deb.sh).
#
# Each of the three stages says what it does and keeps its whole output in
# build/test-logs/ordinary.log, sanitize.log and package.log; the end says
# what each came to, with ctest's counts and the tests that failed. A stage
# that fails does not stop the next: they build apart, and what one finds
# says nothing of the others, so one run reports all three. The status is 0
# only when all three pass.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
logs="$top/build/test-logs"
stages=(ordinary sanitize package)

# A path as the user can type it from where the script was started.
shown() {
    case "$1" in
        "$PWD"/*) echo "${1#"$PWD"/}" ;;
        *) echo "$1" ;;
    esac
}

# Each stage sets step to what it is about to do, which the summary names
# when it fails there.
ordinary() {
    step="cmake's configuration of build"
    cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DBUKVY_DISPLAY_TESTS=ON \
        -DBUKVY_BENCH=ON || return
    step="the build of build"
    cmake --build "$top/build" --parallel "$jobs" || return
    step=ctest
    ctest --test-dir "$top/build" --output-on-failure --parallel "$jobs"
}

sanitize() {
    # Benchmarks measure nothing useful under the sanitizers.
    step="cmake's configuration of build-sanitize"
    cmake -S "$top" -B "$top/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUKVY_SANITIZE=ON -DBUKVY_BENCH=OFF \
        || return
    step="the build of build-sanitize"
    cmake --build "$top/build-sanitize" --parallel "$jobs" || return
    step=ctest
    ctest --test-dir "$top/build-sanitize" --output-on-failure --parallel "$jobs" --label-regex 'unit|storm|faults|e2e'
}

package() {
    step=scripts/deb.sh
    "$top/scripts/deb.sh"
}

declare -A doing=(
    [ordinary]="building bukvy and its tests in $(shown "$top/build") and running every test"
    [sanitize]="building it with the sanitizers in $(shown "$top/build-sanitize") and running the unit, storm, fault and end-to-end tests"
    [package]="building the Debian package and checking it with lintian (scripts/deb.sh)"
)
declare -A title=(
    [ordinary]="Tests in build"
    [sanitize]="Sanitizer tree"
    [package]="Package and lintian"
)
declare -A outcome

# The names in one of ctest's lists of tests, "\t 34 - name (Failed)" a line,
# with the test's labels after it on newer ctest.
tests_under() {
    awk -v head="$1" '
        $0 == head { on = 1; next }
        on && /^[[:space:]]+[0-9]+ - / { sub(/^[[:space:]]+[0-9]+ - /, ""); sub(/ \(.*$/, ""); print; next }
        { on = 0 }' "$2" | xargs
}

# What ctest's output in a log says: its counts, the tests that failed and
# those that did not run.
ctest_counts() {
    local log=$1 counts failed skipped
    counts=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
    [ -n "$counts" ] || return 1
    failed=$(tests_under "The following tests FAILED:" "$log")
    skipped=$(tests_under "The following tests did not run:" "$log")
    echo -n "$counts"
    [ -z "$failed" ] || echo -n "; failed: $failed"
    [ -z "$skipped" ] || echo -n "; $(wc -w <<<"$skipped") did not run: $skipped"
}

summary() {
    echo
    echo "test.sh: summary"
    local name
    for name in "${stages[@]}"; do
        printf '  %-20s %s\n' "${title[$name]}:" "${outcome[$name]}"
    done
}

for name in "${stages[@]}"; do
    rm -f "$logs/$name.log"
    outcome[$name]="not run"
done
if ! "$top/scripts/setup.sh" building running testing packaging; then
    for name in "${stages[@]}"; do
        outcome[$name]="not run: scripts/setup.sh could not install the packages"
    done
    summary
    exit 1
fi
mkdir -p "$logs"

interrupted=false
trap 'interrupted=true' INT
failures=0
for name in "${stages[@]}"; do
    if $interrupted; then
        outcome[$name]="not run: interrupted"
        continue
    fi
    log="$logs/$name.log"
    echo "test.sh: ${doing[$name]}; log: $(shown "$log")"
    started=$SECONDS
    step=
    "$name" >"$log" 2>&1
    status=$?
    took="$(( (SECONDS - started) % 60 )) s"
    [ $((SECONDS - started)) -lt 60 ] || took="$(( (SECONDS - started) / 60 )) min $took"
    counts=$(ctest_counts "$log")
    if $interrupted; then
        outcome[$name]="interrupted during $step; read $(shown "$log")"
        failures=$((failures + 1))
    elif [ "$status" -eq 0 ]; then
        outcome[$name]="passed in $took: ${counts:-$(grep -v '^[[:space:]]*$' "$log" | tail -n 1)}"
    else
        failures=$((failures + 1))
        if [ "$step" = ctest ] && [ -n "$counts" ]; then
            outcome[$name]="FAILED in $took: $counts; read $(shown "$log")"
        else
            outcome[$name]="FAILED in $step (status $status): $(grep -v '^[[:space:]]*$' "$log" | tail -n 1); read $(shown "$log")"
        fi
    fi
done
trap - INT
summary
if $interrupted; then
    exit 130
fi
[ "$failures" -eq 0 ]
