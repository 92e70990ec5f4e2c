#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
# Installs the Debian packages of the named lists in scripts/packages that are
# not installed yet: scripts/setup.sh building running [testing] [packaging].
# A line of a list names one package for every Debian release; a package that
# only some releases have carries them in brackets after its name, by the code
# name /etc/os-release gives: "NAME [!bookworm]" is for every release but
# Debian 12, "NAME [bookworm]" for Debian 12 alone.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -gt 0 ] || { echo "usage: $0 LIST... (of: $(cd "$here/packages" && ls | sed 's/\.txt$//' | xargs))" >&2; exit 2; }

release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
wanted=()
for list in "$@"; do
    [ -f "$here/packages/$list.txt" ] || { echo "$0: no package list $list" >&2; exit 2; }
    mapfile -t -O ${#wanted[@]} wanted < <(awk -v release="$release" '
        /^[[:space:]]*(#|$)/ { next }
        {
            if (!match($0, /\[[^]]*\]/)) { print $1; next }
            n = split(substr($0, RSTART + 1, RLENGTH - 2), releases, " ")
            negated = releases[1] ~ /^!/
            listed = 0
            for (i = 1; i <= n; i++) {
                sub(/^!/, "", releases[i])
                if (releases[i] == release) listed = 1
            }
            if (listed != negated) print $1
        }' "$here/packages/$list.txt")
done
missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
