#!/usr/bin/env bash
# entry_script_test.sh BRISQUEL: the entry script's package installation, with a fake apt-get,
# dpkg-query and cmake first on PATH and no root needed. An installation that fails stops the
# command before anything is built; a package manager that holds the lock is waited for, up to
# the limit, and the wait is announced.
set -uo pipefail
brisquel=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"

# Nothing is installed.
cat >"$scratch/bin/dpkg-query" <<'SH'
#!/bin/sh
exit 1
SH
# FAKE_APT: "fail" refuses to install, "locked:N" reports the lock held for the first N calls.
cat >"$scratch/bin/apt-get" <<'SH'
#!/bin/sh
echo "$*" >>"$FAKE_LOG/apt-calls"
calls=$(wc -l <"$FAKE_LOG/apt-calls")
case "$FAKE_APT" in
locked:*)
    if [ "$calls" -le "${FAKE_APT#locked:}" ]; then
        echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
        exit 100
    fi
    ;;
fail)
    case "$1" in install)
        echo "E: Unable to locate package libgtest-dev" >&2
        exit 100
        ;;
    esac
    ;;
esac
exit 0
SH
cat >"$scratch/bin/cmake" <<'SH'
#!/bin/sh
echo "$*" >>"$FAKE_LOG/cmake-calls"
exit 1
SH
chmod +x "$scratch/bin/"*

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Runs the entry script with the fakes: case name, FAKE_APT, lock limit in seconds, arguments.
run() { # name fake-apt limit arguments...
    local name=$1 fake=$2 limit=$3
    shift 3
    rm -f "$scratch"/apt-calls "$scratch"/cmake-calls
    env PATH="$scratch/bin:$PATH" FAKE_LOG="$scratch" FAKE_APT="$fake" BRISQUEL_NO_ROOT=1 \
        BRISQUEL_APT_LOCK_POLL=0.1 BRISQUEL_APT_LOCK_WAIT="$limit" \
        timeout 30 "$brisquel" "$@" >"$scratch/$name.out" 2>&1
}

calls() { cat "$scratch/apt-calls" 2>/dev/null | wc -l; }

# name | FAKE_APT | lock limit | arguments | exit status | output pattern | apt-get calls
while IFS='|' read -r name fake limit arguments status pattern apt_calls; do
    [ -n "$name" ] || continue
    read -ra args <<<"$arguments"
    run "$name" "$fake" "$limit" "${args[@]}"
    got=$?
    [ "$got" = "$status" ] || fail "$name: exit status $got, not $status: $(tail -3 "$scratch/$name.out")"
    grep -qE "$pattern" "$scratch/$name.out" || fail "$name: no line matches '$pattern': $(tail -3 "$scratch/$name.out")"
    [[ "$(calls)" =~ ^$apt_calls$ ]] || fail "$name: $(calls) calls of apt-get, not $apt_calls"
    [ -e "$scratch/cmake-calls" ] && fail "$name: a build started: $(head -1 "$scratch/cmake-calls")"
done <<CASES
install-fails|fail|5|test unit|1|packages could not be installed: .*libgtest-dev|2
install-fails-deps|fail|5|deps|1|packages could not be installed|2
lock-waited-for|locked:3|5|deps sanitizers|0|another package manager is at work.*at most 5 s|5
lock-held-too-long|locked:1000|0.5|deps sanitizers|1|lock is still held after 0.5 s|[0-9]+
unknown-group|fail|5|test nonsense|2|no test group nonsense|0
CASES

[ $failures = 0 ] && echo "ok: installation failures stop the entry script, a held lock is waited for"
exit $((failures > 0))
