#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
# Prints the Debian packages of the named lists in scripts/packages, one a
# line, in the lists' order: scripts/packages.sh [--release CODENAME |
# --all-releases] LIST... A line of a list names one package for every Debian
# release; a package that only some releases have carries them in brackets
# after its name, by the code name /etc/os-release gives: "NAME [!bookworm]"
# is for every release but Debian 12, "NAME [bookworm]" for Debian 12 alone.
# The release is this machine's unless named; --all-releases prints every
# package a list names for any release. The one reader of that syntax:
# setup.sh installs what it prints, and the tests compare it with
# debian/control and with the styles a release ships.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lists() { (cd "$here/packages" && ls | sed 's/\.txt$//' | xargs); }
usage() { echo "usage: $0 [--release CODENAME | --all-releases] LIST... (of: $(lists))" >&2; exit 2; }

release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
all=0
case "${1-}" in
    --release) [ $# -ge 2 ] || usage; release=$2; shift 2 ;;
    --all-releases) all=1; shift ;;
    -*) usage ;;
esac
[ $# -gt 0 ] || usage
for list in "$@"; do
    [ -f "$here/packages/$list.txt" ] || { echo "$0: no package list $list (of: $(lists))" >&2; exit 2; }
done

for list in "$@"; do
    awk -v release="$release" -v all="$all" -v list="$here/packages/$list.txt" '
        function fault(text) {
            printf "%s:%d: %s: %s\n", list, FNR, text, $0 > "/dev/stderr"
            failed = 1
            exit 1
        }
        /^[[:space:]]*(#|$)/ { next }
        {
            line = $0
            sub(/[[:space:]]+$/, "", line)
            if (!match(line, /\[.*\]$/)) {
                if (NF != 1 || line ~ /[][]/) fault("one package a line, and its releases in brackets after it")
                print $1
                next
            }
            if (split(substr(line, 1, RSTART - 1), name, " ") != 1) fault("one package a line")
            n = split(substr(line, RSTART + 1, RLENGTH - 2), releases, " ")
            if (n == 0) fault("no release in the brackets")
            negated = releases[1] ~ /^!/
            listed = 0
            for (i = 1; i <= n; i++) {
                if ((releases[i] ~ /^!/) != negated) fault("releases with and without ! in one bracket")
                sub(/^!/, "", releases[i])
                if (releases[i] !~ /^[a-z]+$/) fault("a release is a code name")
                if (releases[i] == release) listed = 1
            }
            if (all || listed != negated) print name[1]
        }
        END { if (failed) exit 1 }' "$here/packages/$list.txt"
done
