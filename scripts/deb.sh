#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
# Builds bukvy's Debian package, source and binary, from a copy of the tree
# under build/deb, which then holds the .deb, and checks it with lintian,
# which must find nothing to say, pedantic tags included. With --autopkgtest
# it then runs the package's own tests (debian/tests) with autopkgtest on
# this machine, which installs the package and what the tests need.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
case "${1-}" in
    "") autopkgtest=false ;;
    --autopkgtest) autopkgtest=true ;;
    *) echo "usage: $0 [--autopkgtest]" >&2; exit 2 ;;
esac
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

# One debian/ serves Debian 12, 13 and unstable. A few tags that one
# release's lintian raises only because the package is made for the others'
# tools as well are left out on that release, and only there.
quiet=()
# Standards-Version names the newest Policy the package follows; a lintian
# that predates it says newer-standards-version, a word on the lintian, not
# on the package.
standards=$(sed -n 's/^Standards-Version: *//p' "$top/debian/control")
if ! grep -q "\"version\" *: *\"${standards//./\\.}\(\.[0-9]*\)\?\"" /usr/share/lintian/data/debian-policy/releases.json; then
    quiet+=(newer-standards-version)
fi
# Debian 12's and 13's debhelper have no compatibility level beyond the
# package's; where a newer one is offered, lintian calls the package's old.
compat=$(sed -n 's/^ *debhelper-compat (= \([0-9]*\)).*/\1/p' "$top/debian/control")
if dpkg-query -W -f='${Provides}' debhelper | grep -q "debhelper-compat (= $((compat + 1)))"; then
    quiet+=(package-uses-old-debhelper-compat-version)
fi
# Debian 12's and 13's lintian ask for Priority, and Debian 12's dpkg takes
# Rules-Requires-Root to be binary-targets where it is not given; a lintian
# that knows both as redundant says so in tags the others do not know.
for tag in redundant-priority-optional-field redundant-rules-requires-root-no-field; do
    if lintian-explain-tags "$tag" >/dev/null 2>&1; then
        quiet+=("$tag")
    fi
done

echo "== lintian"
suppress=()
if [ ${#quiet[@]} -gt 0 ]; then
    echo "left out here, as made for the other releases' tools: ${quiet[*]}"
    suppress=(--suppress-tags "$(IFS=,; echo "${quiet[*]}")")
fi
lintian --fail-on error,warning,info,pedantic --pedantic --display-info --tag-display-limit 0 "${suppress[@]}" \
    "$out/bukvy_${version}_$(dpkg --print-architecture).changes"
echo "lintian found nothing to say"

if $autopkgtest; then
    echo "== autopkgtest"
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    # null: the tests run on this machine itself, not in a virtual one.
    # Its logs and the picture of the window are kept in build/deb/autopkgtest.
    "${sudo[@]}" autopkgtest --output-dir "$out/autopkgtest" \
        "$out/bukvy_${version}_$(dpkg --print-architecture).deb" "$out/bukvy_${version}.dsc" -- null
fi
