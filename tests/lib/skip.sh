# shellcheck shell=bash
# Source it: a test that finds missing what it needs (a display, a compositor, a browser) ends
# with status 77, which CTest reports as skipped (the tests declare it as SKIP_RETURN_CODE).
skip() { # reason
    echo "SKIP: $*"
    exit 77
}
need_display() { [ -n "${DISPLAY:-}" ] || skip "no X display"; }
need_tools() { # command...
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
}
