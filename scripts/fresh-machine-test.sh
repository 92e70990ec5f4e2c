#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
# Runs the README's two commands, scripts/run.sh and then scripts/test.sh, in
# a clean Debian 12 root made with debootstrap under build/fresh-machine, so a
# missing install step cannot hide behind packages installed here by hand.
# The root gets the committed tree (HEAD). run.sh starts the program and never
# ends by itself: it runs on an Xvfb of this machine's, and passes once the
# window has appeared and closed on Escape. Needs root, for debootstrap,
# mount and chroot; most of its time goes to fetching packages.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd -P)
if [ "$(id -u)" -ne 0 ]; then
    exec sudo "$0" "$@"
fi
"$top/scripts/setup.sh"

work="$top/build/fresh-machine"
root="$work/root"
started=$(date +%s)

mounted_under_root() {
    findmnt -rn -o TARGET | grep -F "$root/" || true
}

xvfb_pid=
cleanup() {
    # Undo everything even when some step of it fails.
    local -
    set +e
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" && wait "$xvfb_pid"
    fi 2>/dev/null
    # Whatever still runs inside the root was started by this script.
    for process in /proc/[0-9]*; do
        if [ "$(readlink "$process/root" 2>/dev/null)" = "$root" ]; then
            kill -9 "${process#/proc/}" 2>/dev/null || true
        fi
    done
    for target in "$root/tmp/.X11-unix" "$root/dev" "$root/proc"; do
        if mountpoint -q "$target"; then
            umount "$target" || umount -l "$target"
        fi
    done
}
trap cleanup EXIT

# Never delete through a mount into this machine's own /dev or /proc.
if [ -n "$(mounted_under_root)" ]; then
    echo "Still mounted under $root, from an earlier run:" >&2
    mounted_under_root >&2
    exit 1
fi
rm -rf --one-file-system "$work"
mkdir -p "$work"
if [ -n "$(git -C "$top" status --porcelain --untracked-files=no)" ]; then
    echo "Note: uncommitted changes are not tested; the fresh root gets HEAD."
fi
git -C "$top" archive --output="$work/source.tar" HEAD

# The Debian mirror this machine's apt uses, and its proxy if it has one.
mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Identifier: Packages' 'Release: bookworm' \
    'Component: main' | head -n 1)
if [ -z "$mirror" ]; then
    mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' 'Component: main' \
        | awk '$2 !~ /-/ { print $1; exit }')
fi
[ -n "$mirror" ] || { echo "apt's configuration names no Debian mirror" >&2; exit 1; }
eval "$(apt-config shell http_proxy Acquire::http::Proxy)"
[ -n "${http_proxy:-}" ] && export http_proxy

echo "== debootstrap: a minimal Debian 12 root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 \
    || { tail -n 20 "$work/debootstrap.log" >&2; exit 1; }
if [ -n "${http_proxy:-}" ]; then
    echo "Acquire::http::Proxy \"$http_proxy\";" >"$root/etc/apt/apt.conf.d/01proxy"
fi
# As in any chroot: packages must not start services, which would run here.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
mkdir -p "$root/root/bukvy"
tar -x -C "$root/root/bukvy" -f "$work/source.tar"

# apt, dpkg, compilers and Qt need /proc and the device nodes, nothing else.
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"

in_root() {
    chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

echo "== scripts/run.sh in the fresh root, its window on an Xvfb of this machine's"
# Xvfb picks a free display and writes its number into the pipe.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 display_number <"$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
in_root DISPLAY=":$display_number" /root/bukvy/scripts/run.sh >"$work/run.log" 2>&1 &
run_pid=$!
if ! DISPLAY=":$display_number" /usr/bin/python3 "$top/tests/e2e/await_and_close.py" 1500 "$work/run.png"; then
    tail -n 30 "$work/run.log" >&2
    exit 1
fi
run_status=0
wait "$run_pid" || run_status=$?
if [ "$run_status" -ne 0 ]; then
    tail -n 30 "$work/run.log" >&2
    echo "scripts/run.sh ended with status $run_status" >&2
    exit 1
fi
umount "$root/tmp/.X11-unix"
kill "$xvfb_pid" && wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=

echo "== scripts/test.sh in the fresh root"
if ! in_root /root/bukvy/scripts/test.sh >"$work/test.log" 2>&1; then
    tail -n 40 "$work/test.log" >&2
    echo "scripts/test.sh failed in the fresh root; the whole output is $work/test.log" >&2
    exit 1
fi
# A test skipped for want of something is a missing install step too.
if grep -q 'did not run' "$work/test.log"; then
    sed -n '/did not run/,$p' "$work/test.log" >&2
    echo "scripts/test.sh skipped tests in the fresh root" >&2
    exit 1
fi
grep -E 'tests passed' "$work/test.log"

cleanup
trap - EXIT
if [ -n "$(mounted_under_root)" ]; then
    echo "Could not unmount everything under $root" >&2
    exit 1
fi
rm -rf --one-file-system "$root"
echo "== The fresh-machine test passed in $(( $(date +%s) - started )) s; logs are in $work"
