#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
# Makes the upstream tarball, bukvy-VERSION.tar.xz with the version
# CMakeLists.txt's project() gives, in DIR (build unless named):
# scripts/dist.sh [DIR]. In a clone it holds the files git knows or would
# take, uncommitted changes included, nothing ignored; in an unpacked tree,
# all but the build folders. debian/ is the package's, not upstream's: it
# stays out. Prints the tarball's path. A release's tarball is the tag's:
#   git archive --prefix=bukvy-VERSION/ -o bukvy-VERSION.tar.xz vVERSION -- . ':!debian'

set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/build}
version=$(sed -n 's/^project(bukvy VERSION \([^ )]*\).*/\1/p' "$top/CMakeLists.txt")
[ -n "$version" ] || { echo "$0: CMakeLists.txt's project() gives no version" >&2; exit 1; }
mkdir -p "$out"
tarball="$(cd "$out" && pwd)/bukvy-$version.tar.xz"
if [ -e "$top/.git" ] && command -v git >/dev/null; then
    git -C "$top" ls-files -z --cached --others --exclude-standard \
        | while IFS= read -r -d '' file; do if [ -e "$top/$file" ]; then printf '%s\0' "$file"; fi; done
else
    (cd "$top" && find . -mindepth 1 -maxdepth 1 ! -name 'build*' ! -name .git -printf '%P\0')
fi | grep -zv '^debian\(/\|$\)' | LC_ALL=C sort -z \
    | tar -C "$top" --null -T - --transform "s,^,bukvy-$version/," \
        --owner=0 --group=0 --numeric-owner --sort=name -c \
    | xz -T0 >"$tarball"
echo "$tarball"
