#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
# Runs the README's two commands, scripts/run.sh and then scripts/test.sh, in
# a clean root of a Debian release made with mmdebstrap under
# build/fresh-machine-RELEASE, so a missing install step cannot hide behind
# packages installed here by hand: scripts/fresh-machine-test.sh [RELEASE]
# [deb], RELEASE one of 13 (the stable release, the default), 12 or unstable.
# They run as a newcomer runs them: as an ordinary user who may use sudo
# without a password, with no locale set; apt through sudo must not find
# debconf falling back to another front end. The root gets the committed tree
# (HEAD). run.sh starts the program and never ends by itself: it runs on an
# Xvfb of this machine's, and passes once the window has appeared and closed
# on Escape. Needs root, for mmdebstrap, the namespaces and chroot; most of
# its time goes to fetching packages.
#
# With "deb" it tests the Debian package instead, with Debian's own tools,
# under build/fresh-machine-RELEASE-deb: sbuild builds it from the source
# package scripts/deb.sh --source makes of the committed tree, in a clean
# root of that release, and runs that release's lintian on it with deb.sh's
# strictness; autopkgtest runs its own tests (the installed program's window,
# status 0 on Escape, the installed desktop files by that release's
# validators) in a fresh root, and piuparts installs and purges it in
# another and must find nothing left. By hand, as no tool does it, apt-get
# installs it in a third, and what came with it must hold no development
# package, compiler or test tool.
#
# With "bench" it runs scripts/bench.sh there instead, as root with a UTF-8
# locale, for the figures of that release (extra arguments go to it, --busy
# say); bench.log stays beside the other logs.
#
# What mmdebstrap makes is kept as a tarball under BUKVY_ROOT_CACHE
# (/var/cache/bukvy/roots unless set) and unpacked for each run; it is made
# again once it is a week old. The packages apt fetches are kept there too.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd -P)
if [ "$(id -u)" -ne 0 ]; then
    exec sudo "$0" "$@"
fi
release=13 mode=tree bench_arguments=()
for argument in "$@"; do
    case "$mode:$argument" in
        *:12|*:13|*:unstable) release=$argument ;;
        tree:deb|tree:bench) mode=$argument ;;
        bench:*) bench_arguments+=("$argument") ;;
        *) echo "usage: $0 [13|12|unstable] [deb | bench [--busy]]" >&2; exit 2 ;;
    esac
done
case "$release" in
    12) suite=bookworm name="Debian 12" ;;
    13) suite=trixie name="Debian 13" ;;
    unstable) suite=sid name="Debian unstable" ;;
esac
work="$top/build/fresh-machine-$release"
[ "$mode" = tree ] || work+=-$mode
cache="${BUKVY_ROOT_CACHE:-/var/cache/bukvy/roots}"
"$top/scripts/setup.sh" testing clean-roots
started=$(date +%s)

# The roots' mounts and processes end with their namespaces (in_root); only
# the X server runs outside them.
xvfb_pid= run_pid=
stop_x_server() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" && wait "$xvfb_pid" || true
        xvfb_pid=
    fi 2>/dev/null
}
# unshare outlives a TERM, waiting for its command: where this script ends
# first, it kills the namespaces it started, and their processes with them.
end_of_run() {
    pkill -KILL -x -P "$$${run_pid:+,$run_pid}" unshare || true
    stop_x_server
}
trap end_of_run EXIT

# Never delete through a mount that a run of the script before namespaces
# left behind: apt's package cache was bound in there.
if findmnt -rn -o TARGET | grep -F "$work/" >&2; then
    echo "Still mounted under $work, from an earlier run: unmount these first" >&2
    exit 1
fi
rm -rf --one-file-system "$work"
mkdir -p "$work"
if [ -n "$(git -C "$top" status --porcelain --untracked-files=no)" ]; then
    echo "Note: uncommitted changes are not tested; the fresh root gets HEAD."
fi
git -C "$top" archive --output="$work/source.tar" HEAD

# The Debian mirror this machine's apt uses, whatever its release is called,
# and its proxy if it has one.
mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Identifier: Packages' 'Origin: Debian' 'Label: Debian' \
    'Component: main' | head -n 1)
[ -n "$mirror" ] || { echo "apt's configuration names no Debian mirror" >&2; exit 1; }
eval "$(apt-config shell http_proxy Acquire::http::Proxy)"
[ -n "${http_proxy:-}" ] && export http_proxy

# One run of a release at a time: they share its cache, and apt's lock on it.
mkdir -p "$cache/$suite-archives/partial"
exec 9>"$cache/$suite.lock"
flock 9

# The minimal root of a desktop's: sudo, and a user who may use it without a
# password. Kept in the cache while it is fresh, and unpacked for each run.
tarball="$cache/$suite.tar"
apt_options=()
# Unstable's Release files may be older than the date they are valid until.
[ "$suite" != sid ] || apt_options+=(--aptopt='Acquire::Check-Valid-Until "false"')
if [ -z "$(find "$tarball" -mtime -7 2>/dev/null)" ]; then
    echo "== mmdebstrap: a minimal $name root with sudo and a user; its log is $work/mmdebstrap.log"
    # The root debootstrap made before.
    rm -rf --one-file-system "${tarball%.tar}"
    # As in any chroot, packages must not start services, which would run here.
    mmdebstrap --variant=minbase --include=sudo "${apt_options[@]}" \
        --customize-hook='printf "#!/bin/sh\nexit 101\n" >"$1/usr/sbin/policy-rc.d"; chmod +x "$1/usr/sbin/policy-rc.d"' \
        --customize-hook='chroot "$1" useradd --create-home --shell /bin/bash player' \
        --customize-hook='echo "player ALL=(ALL:ALL) NOPASSWD: ALL" >"$1/etc/sudoers.d/player"; chmod 0440 "$1/etc/sudoers.d/player"' \
        "$suite" "$cache/$suite.new.tar" "$mirror" >"$work/mmdebstrap.log" 2>&1 \
        || { tail -n 20 "$work/mmdebstrap.log" >&2; exit 1; }
    mv "$cache/$suite.new.tar" "$tarball"
fi

# make_root DIR: a fresh copy of the minimal root.
make_root() {
    local dir=$1
    mkdir "$dir"
    tar -x -C "$dir" -f "$tarball"
    if [ -n "${http_proxy:-}" ]; then
        echo "Acquire::http::Proxy \"$http_proxy\";" >"$dir/etc/apt/apt.conf.d/01proxy"
    fi
    # As an installed system has them: the machine's name in the hosts file,
    # which sudo looks up, and the X socket folder, which anyone may use.
    printf '127.0.1.1\t%s\n' "$(hostname)" >>"$dir/etc/hosts"
    mkdir -p "$dir/var/cache/apt/archives"
    mkdir -p -m 1777 "$dir/tmp/.X11-unix"
}

root="$work/root"
make_root "$root"
tree=/home/player/bukvy
mkdir "$root$tree"
tar -x -C "$root$tree" -f "$work/source.tar"
chroot "$root" chown -R player:player "$tree"

# in_root [--user] [NAME=VALUE...] COMMAND...: runs the command in the root,
# as root or as the user, with no locale, as on a minimal install. It runs in
# a mount and process namespace of its own: its mounts, and whatever it
# leaves running, end with it. apt, dpkg, compilers and Qt need /proc and the
# device nodes, nothing else; the packages apt fetches are kept for the next
# run; with x11=yes the X socket folder of this machine's is there too.
in_root() {
    local user=root home=/root
    if [ "$1" = --user ]; then
        user=player home=/home/player
        shift
    fi
    unshare --mount --pid --fork --kill-child -- /bin/sh -euc '
        root=$1 archives=$2 x11=$3 user=$4 home=$5
        shift 5
        mount -t proc proc "$root/proc"
        mount --bind /dev "$root/dev"
        mount --bind "$archives" "$root/var/cache/apt/archives"
        [ "$x11" != yes ] || mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
        # The command does not run as the namespace'"'"'s first process, which
        # the kernel shields from signals: this shell waits for it instead.
        chroot --userspec="$user:$user" "$root" /usr/bin/env -i HOME="$home" USER="$user" LOGNAME="$user" \
            TERM="${TERM:-dumb}" PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@" &
        wait $!' sh "$root" "$cache/$suite-archives" "${x11:-no}" "$user" "$home" "$@"
}

# run_on_x_server SECONDS COMMAND...: runs the command in the root with its
# window on an Xvfb of this machine's, waits up to SECONDS for the window,
# keeps a picture of it in run.png and closes it with Escape; the command
# must then end with status 0. Its output goes to run.log.
run_on_x_server() {
    local seconds=$1 status=0 as=()
    shift
    if [ "$1" = --user ]; then
        as=(--user)
        shift
    fi
    # Xvfb picks a free display and writes its number into the pipe.
    rm -f "$work/display"
    mkfifo "$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    read -r -t 20 display_number <"$work/display" || { echo "Xvfb did not start" >&2; return 1; }
    x11=yes in_root "${as[@]}" DISPLAY=":$display_number" "$@" >"$work/run.log" 2>&1 &
    run_pid=$!
    if ! DISPLAY=":$display_number" /usr/bin/python3 "$top/tests/e2e/await_and_close.py" "$seconds" "$work/run.png"; then
        tail -n 30 "$work/run.log" >&2
        return 1
    fi
    wait "$run_pid" || status=$?
    run_pid=
    if [ "$status" -ne 0 ]; then
        tail -n 30 "$work/run.log" >&2
        echo "$* ended with status $status" >&2
        return 1
    fi
    stop_x_server
}

# no_debconf_fallback LOG...: apt through sudo must be as non-interactive as
# apt as root; a debconf that fell back to another front end could have
# stopped for an answer.
no_debconf_fallback() {
    local said
    said=$(grep -h -e 'debconf: falling back to frontend' -e 'debconf: unable to initialize frontend' \
        "$@" "$root/var/log/apt/term.log" 2>/dev/null | LC_ALL=C sort -u || true)
    if [ -n "$said" ]; then
        echo "$said" >&2
        echo "debconf fell back to another front end for apt in the root: a question could have stopped the run" >&2
        exit 1
    fi
}

# The roots, once the test has passed; the logs stay.
finish() {
    stop_x_server
    rm -rf --one-file-system "$work/root" "$work/clean" "$work/piuparts-root"
}

installed_packages() {
    in_root dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }' | LC_ALL=C sort
}

apt_in_root() {
    in_root DEBIAN_FRONTEND=noninteractive apt-get -y -q "$@" >>"$work/apt.log" 2>&1 \
        || { tail -n 20 "$work/apt.log" >&2; echo "apt-get $* failed in the root" >&2; exit 1; }
}

# What installing the package pulls in, in a clean root as a user installs
# it: run-time packages only, no development package, compiler or test tool.
# A test tool that some other run-time package asks for came with that one,
# as Qt's libraries recommend their GTK theme.
nothing_for_building_or_testing() {
    local deb=$1
    apt_in_root update
    installed_packages >"$work/packages-before"
    echo "== apt-get install ./$(basename "$deb") in a clean $name root, for what it pulls in"
    cp "$deb" "$root/root/"
    local without_recommends
    without_recommends=$(in_root apt-get install -s --no-install-recommends "/root/$(basename "$deb")" | grep -c '^Inst ')
    apt_in_root install "/root/$(basename "$deb")"
    installed_packages | LC_ALL=C comm -13 "$work/packages-before" - >"$work/packages-installed"
    local count size
    count=$(wc -l <"$work/packages-installed")
    size=$(in_root dpkg-query -W -f='${Installed-Size}\n' $(cat "$work/packages-installed") | awk '{ s += $1 } END { print s }')
    echo "Installed bukvy ($(in_root dpkg-query -W -f='${Installed-Size}' bukvy) KiB) and $(( count - 1 )) more packages, $(( size / 1024 )) MiB in all"
    echo "(without the packages recommended, $without_recommends in all); these:"
    xargs <"$work/packages-installed" | fold -s -w 100 | sed 's/^/    /'
    local package asker faults=() tools=()
    while read -r package; do
        case "$package" in
            *-dev|build-essential|cmake|make|binutils*|gcc|gcc-[0-9]*|g++*|cpp|cpp-[0-9]*|clang*)
                faults+=("$package") ;;
        esac
        if awk -v p="$package" '$1 == p { found = 1 } END { exit !found }' "$top/scripts/packages/testing.txt"; then
            tools+=("$package")
        fi
    done <"$work/packages-installed"
    for package in "${tools[@]}"; do
        for asker in $(in_root dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Depends}, ${Recommends}, ${Pre-Depends}\n' \
                | awk -v p="$package" '$1 == "ii" && $0 ~ "[ ,]" p "([ ,(:]|$)" { print $2 }'); do
            if [[ " bukvy ${faults[*]} ${tools[*]} " != *" $asker "* ]]; then
                continue 2
            fi
        done
        faults+=("$package")
    done
    if [ ${#faults[@]} -gt 0 ]; then
        echo "The package pulled in what only building or testing needs: ${faults[*]}" >&2
        exit 1
    fi
    echo "No development package, compiler or test tool among them"
}

if [ "$mode" = bench ]; then
    echo "== scripts/bench.sh ${bench_arguments[*]} in a fresh $name root"
    in_root LANG=C.UTF-8 "$tree/scripts/bench.sh" "${bench_arguments[@]}" >"$work/bench.log" 2>&1 || status=$?
    sed -n '/^Machine:/,$p' "$work/bench.log"
    [ "${status:-0}" -eq 0 ] || { tail -n 20 "$work/bench.log" >&2; echo "scripts/bench.sh ended with status $status" >&2; exit 1; }
    finish
    exit 0
fi

if [ "$mode" = deb ]; then
    # sbuild and autopkgtest run their roots in user namespaces, which map
    # the root's users onto subordinate IDs of the caller's.
    if ! grep -q "^$(id -un):" /etc/subuid || ! grep -q "^$(id -un):" /etc/subgid; then
        first=$(cat /etc/subuid /etc/subgid | awk -F: '{ e = $2 + $3 } e > m { m = e } END { print (m > 100000 ? m : 100000) }')
        echo "Giving $(id -un) the subordinate IDs $first-$(( first + 65535 )), for sbuild's and autopkgtest's user namespaces"
        usermod --add-subuids "$first-$(( first + 65535 ))" --add-subgids "$first-$(( first + 65535 ))" "$(id -un)"
    fi
    # sbuild's root: what a build daemon's has, made and kept as the other.
    buildd="$cache/$suite-buildd.tar"
    if [ -z "$(find "$buildd" -mtime -7 2>/dev/null)" ]; then
        echo "== mmdebstrap: a $name root for sbuild; its log is $work/mmdebstrap-buildd.log"
        mmdebstrap --variant=buildd "${apt_options[@]}" "$suite" "$cache/$suite-buildd.new.tar" "$mirror" \
            >"$work/mmdebstrap-buildd.log" 2>&1 || { tail -n 20 "$work/mmdebstrap-buildd.log" >&2; exit 1; }
        mv "$cache/$suite-buildd.new.tar" "$buildd"
    fi

    echo "== The source package, by scripts/deb.sh --source from the committed tree; its log is $work/source.log"
    mkdir "$work/source"
    tar -x -C "$work/source" -f "$work/source.tar"
    "$work/source/scripts/deb.sh" --source >"$work/source.log" 2>&1 \
        || { tail -n 20 "$work/source.log" >&2; exit 1; }
    dsc=$(echo "$work"/source/build/deb/bukvy_*.dsc)

    # The tags left out are those this release's lintian raises only because
    # the package is made for the other releases' tools too: deb.sh asks
    # this release's lintian and debhelper which.
    apt_in_root update
    apt_in_root install --no-install-recommends lintian debhelper
    mapfile -t quiet < <(in_root "$tree/scripts/deb.sh" --lintian-exceptions)
    lintian_options=(--lintian-opt=--fail-on=error,warning,info,pedantic --lintian-opt=--pedantic
        --lintian-opt=--display-info --lintian-opt=--tag-display-limit=0)
    if [ ${#quiet[@]} -gt 0 ]; then
        echo "lintian leaves out on $name, which raises them only because the package is also made for the other releases' tools:"
        printf '    %s\n' "${quiet[@]}"
        lintian_options+=(--lintian-opt=--suppress-tags="$(printf '%s\n' "${quiet[@]}" | sed 's/:.*//' | paste -sd,)")
    fi
    rm -rf --one-file-system "$root"

    echo "== sbuild in a clean $name root, with lintian; its log is $work/sbuild.log"
    mkdir "$work/sbuild"
    # A lintian tag fails the build, as it fails scripts/deb.sh.
    echo '$lintian_require_success = 1;' >"$work/sbuild.conf"
    # The changes name the distribution debian/changelog does, as lintian asks.
    (cd "$work/sbuild" && SBUILD_CONFIG="$work/sbuild.conf" sbuild --chroot-mode=unshare --chroot="$buildd" \
        --dist="$(dpkg-parsechangelog -l "$top/debian/changelog" -S Distribution)" --nolog --jobs="$(nproc)" --run-lintian "${lintian_options[@]}" --no-run-piuparts \
        --no-run-autopkgtest "$dsc") >"$work/sbuild.log" 2>&1 || sbuild_status=$?
    sed -n '/^| Summary /,$p' "$work/sbuild.log" | grep -E '^(Status|Lintian|Build-Time|Package-Time):' || true
    if [ "${sbuild_status:-0}" -ne 0 ]; then
        sed -n '/^| lintian /,/^+--/p' "$work/sbuild.log" | tail -n 30 >&2
        tail -n 30 "$work/sbuild.log" >&2
        echo "sbuild failed; the whole output is $work/sbuild.log" >&2
        exit 1
    fi
    sed -n '/^Running lintian/,/^+--/p' "$work/sbuild.log" | grep -v '^+--' || true
    deb=$(echo "$work"/sbuild/bukvy_*_"$(dpkg --print-architecture)".deb)
    [ -f "$deb" ] || { echo "sbuild made no bukvy_*.deb" >&2; exit 1; }

    # The package's own tests (debian/tests) and piuparts each in a fresh
    # root of their own, while the package is installed in a third by hand.
    echo "== autopkgtest in a fresh $name root (autopkgtest-virt-unshare); its log is $work/autopkgtest.log"
    # --apt-upgrade: the root's package lists, which mmdebstrap leaves out.
    autopkgtest --apt-upgrade --output-dir "$work/autopkgtest" "$deb" "$dsc" -- unshare --release "$suite" --tarball "$tarball" \
        >"$work/autopkgtest.log" 2>&1 &
    autopkgtest_pid=$!
    echo "== piuparts: install and purge in a fresh $name root; its log is $work/piuparts.log"
    make_root "$work/piuparts-root"
    # With what the package depends on, as Debian's own piuparts runs go: apt
    # never removes a protected package (systemd-sysv, which what Qt
    # recommends pulls in on Debian 13), so piuparts could not purge those.
    # The templates apt's debconf hook extracts are apt's, not the package's.
    piuparts --existing-chroot="$work/piuparts-root" --distribution="$suite" --mirror="$mirror" \
        --ignore=/var/cache/debconf/tmp.ci/ "$deb" \
        >"$work/piuparts.log" 2>&1 &
    piuparts_pid=$!
    root="$work/clean"
    make_root "$root"
    nothing_for_building_or_testing "$deb"
    failed=
    wait "$autopkgtest_pid" || failed+=" autopkgtest"
    echo "== autopkgtest's verdict"
    cat "$work/autopkgtest/summary" 2>/dev/null || tail -n 20 "$work/autopkgtest.log"
    wait "$piuparts_pid" || failed+=" piuparts"
    echo "== piuparts' verdict"
    grep -E '(PASS|FAIL|ERROR): ' "$work/piuparts.log" | tail -n 5 || tail -n 20 "$work/piuparts.log"
    if [ -n "$failed" ]; then
        echo "Failed:$failed; the logs are in $work" >&2
        exit 1
    fi
    finish
    echo "== The package's clean-root test on $name passed in $(( $(date +%s) - started )) s; logs are in $work"
    exit 0
fi

# As a newcomer has it: an ordinary user with sudo, and no locale.
echo "== scripts/run.sh in a fresh $name root, as a user with sudo and no locale, its window on an Xvfb of this machine's"
run_on_x_server 1500 --user "$tree/scripts/run.sh"
no_debconf_fallback "$work/run.log"

echo "== scripts/test.sh in the fresh $name root, as that user; its output is $work/test.log"
if ! in_root --user "$tree/scripts/test.sh" >"$work/test.log" 2>&1; then
    tail -n 40 "$work/test.log" >&2
    echo "scripts/test.sh failed in the fresh root; the whole output is $work/test.log" >&2
    exit 1
fi
# test.sh keeps each stage's whole output in build/test-logs, where it has them.
logs=("$root$tree"/build/test-logs/*.log)
[ -e "${logs[0]}" ] || logs=("$work/test.log")
no_debconf_fallback "$work/run.log" "$work/test.log" "${logs[@]}"
# A test skipped for want of something is a missing install step too. Only a
# widget style that the release does not ship for Qt 6 may be missing, and
# the test that wanted it says so in its output.
unexplained=$(sed -n '/did not run/,/^$/ s/^[[:space:]]*[0-9]* - \(.*\)$/\1/p' "${logs[@]}" \
    | while read -r test status; do
        # Each stage reads all it is given: with pipefail, one that stopped
        # early would fail the stage before it.
        if [ "$status" = "(Skipped)" ] && awk -v test="$test" '$0 ~ "^[0-9]+/[0-9]+ Test: " test "$" { on = 1 }
                on && /<end of output>/ { on = 0 } on' "$root$tree"/build*/Testing/Temporary/LastTest.log \
                | grep '^SKIP: .* is not available on ' >/dev/null; then
            continue
        fi
        echo "$test $status"
    done)
if [ -n "$unexplained" ]; then
    sed -n '/did not run/,$p' "${logs[@]}" >&2
    echo "scripts/test.sh skipped tests in the fresh root: $unexplained" >&2
    exit 1
fi
grep -h '^SKIP: .* is not available on ' "$root$tree"/build*/Testing/Temporary/LastTest.log | sort -u || true
grep -h -E 'tests passed' "${logs[@]}"

finish
echo "== The fresh-machine test on $name passed in $(( $(date +%s) - started )) s; logs are in $work"
