#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
# Builds bukvy's Debian package, source (3.0 (quilt)) and binary, under
# build/deb, which then holds the .deb: the upstream tarball scripts/dist.sh
# makes from the tree, unpacked, with debian/ added, and built with
# dpkg-buildpackage. lintian
# checks the source and binary package and must find nothing to say,
# pedantic tags included.
#   --source               makes the source package alone, for sbuild, say
#   --lintian-exceptions   prints the tags left out on this machine's tools,
#                          each with its reason, and does nothing else
# scripts/fresh-machine-test.sh RELEASE deb builds it with sbuild in a clean
# root of a release and runs its own tests (debian/tests) and piuparts there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
case "${1-}" in
    "") what=package ;;
    --source) what=source ;;
    --lintian-exceptions) what=exceptions ;;
    *) echo "usage: $0 [--source | --lintian-exceptions]" >&2; exit 2 ;;
esac

# One debian/ serves Debian 12, 13 and unstable. A few tags that one
# release's lintian raises only because the package is made for the other
# releases' tools as well are left out on that release, and only there.
# Prints each as "TAG: why".
lintian_exceptions() {
    # Standards-Version names the newest Policy the package follows; a
    # lintian that predates it says newer-standards-version, a word on the
    # lintian, not on the package.
    local standards compat
    standards=$(sed -n 's/^Standards-Version: *//p' "$top/debian/control")
    if ! grep -q "\"version\" *: *\"${standards//./\\.}\(\.[0-9]*\)\?\"" /usr/share/lintian/data/debian-policy/releases.json; then
        echo "newer-standards-version: this lintian predates Policy $standards, which the package follows"
    fi
    # Debian 12's and 13's debhelper have no compatibility level beyond the
    # package's; where a newer one is offered, lintian calls the package's old.
    compat=$(sed -n 's/^ *debhelper-compat (= \([0-9]*\)).*/\1/p' "$top/debian/control")
    if dpkg-query -W -f='${Provides}' debhelper | grep -q "debhelper-compat (= $((compat + 1)))"; then
        echo "package-uses-old-debhelper-compat-version: level $compat is the newest Debian 12's and 13's debhelper have"
    fi
    # Debian 12's uscan reads watch files of version 4 at most; a lintian that
    # knows a newer standard calls the package's old.
    local watch
    watch=$(sed -n 's/^version=\([0-9]*\).*/\1/p' "$top/debian/watch")
    if grep -qE "@STANDARDS => \(.*\b$((watch + 1))\b" /usr/share/lintian/lib/Lintian/Check/Debian/Watch/Standard.pm 2>/dev/null; then
        echo "older-debian-watch-file-standard: version $watch is the newest Debian 12's uscan reads"
    fi
    # A lintian that knows Priority: optional and Rules-Requires-Root: no as
    # redundant says so in tags the others do not know.
    if lintian-explain-tags redundant-priority-optional-field >/dev/null 2>&1; then
        echo "redundant-priority-optional-field: Debian 12's and 13's lintian ask for Priority"
    fi
    if lintian-explain-tags redundant-rules-requires-root-no-field >/dev/null 2>&1; then
        echo "redundant-rules-requires-root-no-field: Debian 12's dpkg takes a missing Rules-Requires-Root as binary-targets"
    fi
}
if [ "$what" = exceptions ]; then
    lintian_exceptions
    exit 0
fi

if [ "$what" = source ]; then
    "$top/scripts/setup.sh" packaging
else
    "$top/scripts/setup.sh" building running packaging
fi
out="$top/build/deb"
upstream=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version | sed 's/^[0-9]*://; s/-[^-]*$//')
rm -rf "$out"
mkdir -p "$out"
# The upstream tarball, as a release has it, unpacked, with debian/ beside.
tarball=$("$top/scripts/dist.sh" "$out")
ln -s "$(basename "$tarball")" "$out/bukvy_$upstream.orig.tar.xz"
tar -x -C "$out" -f "$tarball"
source="$out/bukvy-$upstream"
cp -a "$top/debian" "$source/"

if [ "$what" = source ]; then
    (cd "$out" && dpkg-source -b "bukvy-$upstream") >"$out/source.log" 2>&1 \
        || { cat "$out/source.log" >&2; exit 1; }
    ls "$out"/*.dsc
    exit 0
fi

echo "== dpkg-buildpackage in $source, a minute or two; its log is $out/build.log"
(cd "$source" && dpkg-buildpackage -us -uc --jobs-try="$(nproc)") >"$out/build.log" 2>&1 \
    || { tail -n 40 "$out/build.log" >&2; echo "dpkg-buildpackage failed; the whole output is $out/build.log" >&2; exit 1; }
ls "$out"/*.deb "$out"/*.dsc "$out"/*.changes

echo "== lintian, on the source and binary package"
mapfile -t quiet < <(lintian_exceptions)
suppress=()
if [ ${#quiet[@]} -gt 0 ]; then
    echo "Left out on this release's tools, which raise them only because the package is also made for the other releases':"
    printf '    %s\n' "${quiet[@]}"
    suppress=(--suppress-tags "$(printf '%s\n' "${quiet[@]}" | sed 's/:.*//' | paste -sd,)")
fi
lintian --fail-on error,warning,info,pedantic --pedantic --display-info --tag-display-limit 0 "${suppress[@]}" \
    "$out"/bukvy_*_"$(dpkg --print-architecture)".changes
echo "lintian found nothing to say"
