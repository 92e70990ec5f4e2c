#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
# Installs the Debian packages of the named lists in scripts/packages that are
# not installed yet: scripts/setup.sh building running [testing] [packaging].
# scripts/packages.sh reads the lists, for this machine's release.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -gt 0 ] || { echo "usage: $0 LIST... (of: $(cd "$here/packages" && ls | sed 's/\.txt$//' | xargs))" >&2; exit 2; }

# The missing packages, and what the lists they are in are for, in words for
# the line below and sudo's password prompt.
missing=() purposes=()
for list in "$@"; do
    wanted=$("$here/packages.sh" "$list")
    count=${#missing[@]}
    for package in $wanted; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -gt "$count" ] || continue
    case "$list" in
        building) purposes+=(build) ;;
        running) purposes+=(run) ;;
        testing) purposes+=(test) ;;
        packaging) purposes+=(package) ;;
    esac
done
[ ${#missing[@]} -eq 0 ] && exit 0

why=
for purpose in "${purposes[@]}"; do
    case "$why" in
        "") why=$purpose ;;
        *" and "*) why="${why/ and /, } and $purpose" ;;
        *) why="$why and $purpose" ;;
    esac
done
why=${why:+to $why bukvy}
why=${why:-for bukvy}
what="${#missing[@]} Debian packages"
[ ${#missing[@]} -ne 1 ] || what="Debian package"
echo "setup.sh: installing with apt-get the $what missing $why: ${missing[*]}"

# debconf and dpkg ask nothing: debconf takes its default answers, and dpkg
# keeps a changed configuration file of an upgraded package as it is. sudo's
# env_reset drops an exported DEBIAN_FRONTEND, so env sets it for apt-get;
# one sudo for update and install asks for the password once.
install=(env DEBIAN_FRONTEND=noninteractive sh -c \
    'apt-get update -q && apt-get install -y -q --no-install-recommends \
        -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold "$@"' sh "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
    "${install[@]}"
elif command -v sudo >/dev/null; then
    sudo -p "[sudo] password for %p, to install the $what above $why: " "${install[@]}"
else
    echo "setup.sh: installing them needs root: run this as root, or install sudo" >&2
    exit 1
fi
