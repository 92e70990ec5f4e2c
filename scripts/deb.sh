#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
# Builds bukvy's Debian package, source and binary, from a copy of the tree
# under build/deb, which then holds the .deb, and checks it with lintian,
# which must find nothing to say, pedantic tags included.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" building running packaging

out="$top/build/deb"
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
source="$out/bukvy-$version"
rm -rf "$out"
mkdir -p "$source"
# In a clone, the files git knows or would take, uncommitted changes
# included, nothing ignored; in an unpacked tree, all but the build folders.
if [ -e "$top/.git" ] && command -v git >/dev/null; then
    git -C "$top" ls-files -z --cached --others --exclude-standard \
        | while IFS= read -r -d '' file; do if [ -e "$top/$file" ]; then printf '%s\0' "$file"; fi; done
else
    (cd "$top" && find . -mindepth 1 -maxdepth 1 ! -name 'build*' ! -name .git -printf '%P\0')
fi | tar -C "$top" --null -T - -c | tar -C "$source" -x

echo "== dpkg-buildpackage in $source"
(cd "$source" && dpkg-buildpackage -us -uc --jobs-try="$(nproc)") >"$out/build.log" 2>&1 \
    || { tail -n 40 "$out/build.log" >&2; echo "dpkg-buildpackage failed; the whole output is $out/build.log" >&2; exit 1; }
ls "$out"/*.deb "$out"/*.dsc "$out"/*.changes

echo "== lintian"
lintian --fail-on error,warning,info,pedantic --pedantic --display-info --tag-display-limit 0 \
    "$out/bukvy_${version}_$(dpkg --print-architecture).changes"
echo "lintian found nothing to say"
