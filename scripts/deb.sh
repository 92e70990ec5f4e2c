#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
# Builds bukvy's Debian package, source and binary, from a copy of the tree
# under build/deb, which then holds the .deb, and checks it with lintian:
# any error or warning fails; pedantic and informational tags are shown.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" building running packaging

out="$top/build/deb"
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
source="$out/bukvy-$version"
rm -rf "$out"
mkdir -p "$source"
# The files git knows or would take, uncommitted changes included: no build
# folders, nothing ignored.
git -C "$top" ls-files -z --cached --others --exclude-standard \
    | while IFS= read -r -d '' file; do [ -e "$top/$file" ] && printf '%s\0' "$file"; done \
    | tar -C "$top" --null -T - -c | tar -C "$source" -x

echo "== dpkg-buildpackage in $source"
(cd "$source" && dpkg-buildpackage -us -uc --jobs-try="$(nproc)") >"$out/build.log" 2>&1 \
    || { tail -n 40 "$out/build.log" >&2; echo "dpkg-buildpackage failed; the whole output is $out/build.log" >&2; exit 1; }
ls "$out"/*.deb "$out"/*.dsc "$out"/*.changes

echo "== lintian"
lintian --fail-on error,warning --pedantic --display-info --tag-display-limit 0 \
    "$out/bukvy_${version}_$(dpkg --print-architecture).changes"
echo "lintian found no error and no warning"
