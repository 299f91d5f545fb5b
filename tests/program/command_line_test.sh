#!/usr/bin/env bash
# Runs each program with --help, --version and wrong command lines, with no display, and checks
# the exit status and both output streams; then checks that each manual page lists exactly the
# options that the program's --help lists.
# Arguments: version man-page-folder brisquel brisquel-practice brisquel-inspect brisquel-cut
set -uo pipefail
version=$1 man=$2
declare -A path=([brisquel]=$3 [brisquel-practice]=$4 [brisquel-inspect]=$5 [brisquel-cut]=$6)
v=${version//./\\.}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# program | arguments | exit status | the stream that must match (the other stays empty) | pattern
while IFS='|' read -r program arguments status stream pattern; do
    [ -n "$program" ] || continue
    read -ra args <<<"$arguments"
    (cd "$scratch" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        timeout 20 "${path[$program]}" "${args[@]}" >out 2>err)
    got=$?
    name="$program $arguments"
    [ "$got" = "$status" ] || fail "$name: exit status $got, not $status ($(head -2 "$scratch/err"))"
    other=err
    [ "$stream" = err ] && other=out
    grep -qE -e "$pattern" "$scratch/$stream" || fail "$name: no line of std$stream matches '$pattern'"
    [ -s "$scratch/$other" ] && fail "$name: std$other is not empty: $(head -2 "$scratch/$other")"
    grep -q '<executable_name>' "$scratch/out" "$scratch/err" && fail "$name: the program is not named"
done <<CASES
brisquel|--help|0|out|^Usage: brisquel \[options\]$
brisquel|-h|0|out|^  -h, --help +Show this help and exit\.$
brisquel|--version|0|out|^brisquel $v$
brisquel|--frobnicate|2|err|^brisquel: Unknown option 'frobnicate'\.$
brisquel|stray|2|err|^Usage: brisquel \[options\]$
brisquel-practice|--help|0|out|^Usage: brisquel-practice \[options\]$
brisquel-practice|--version|0|out|^brisquel-practice $v$
brisquel-practice|--seed x|2|err|--seed needs a whole number
brisquel-practice|--frobnicate|2|err|^Try 'brisquel-practice --help' for more information\.$
brisquel-practice|stray|2|err|^Usage: brisquel-practice \[options\]$
brisquel-inspect|--help|0|out|^Usage: brisquel-inspect \[options\] SHOT$
brisquel-inspect|--version|0|out|^brisquel-inspect $v$
brisquel-inspect||2|err|^Usage: brisquel-inspect \[options\] SHOT$
brisquel-inspect|--frobnicate shot.png|2|err|unknown option '--frobnicate'
brisquel-inspect|missing.png|1|err|cannot read missing\.png
brisquel-cut|--help|0|out|^Usage: brisquel-cut \[options\] SHOT X Y W H ID$
brisquel-cut|--version|0|out|^brisquel-cut $v$
brisquel-cut|shot.png 1 2|2|err|^Usage: brisquel-cut \[options\] SHOT X Y W H ID$
brisquel-cut|-x shot.png 1 2 3 4 5|2|err|unknown option '-x'
brisquel-cut|missing.png 0 0 4 4 160|1|err|cannot read missing\.png
CASES

# The options of --help (the lines that begin with blanks and a dash) against the options the
# manual page lists (its lines that begin with a bold dash).
for program in "${!path[@]}"; do
    page="$man/$program.1.scd"
    [ -f "$page" ] || { fail "$program has no manual page"; continue; }
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${path[$program]}" --help |
        grep -E '^ +-' | grep -oE -- '--?[a-z][a-z-]*' | sort -u >"$scratch/help-options"
    grep -E '^\*-' "$page" | grep -oE -- '--?[a-z][a-z-]*' | sort -u >"$scratch/page-options"
    [ -s "$scratch/help-options" ] || fail "$program --help lists no option"
    cmp -s "$scratch/help-options" "$scratch/page-options" ||
        fail "$program: --help and the manual page list different options:" \
            "$(diff "$scratch/help-options" "$scratch/page-options" | grep '^[<>]' | tr '\n' ' ')"
done

[ $failures = 0 ] && echo "ok: every program answers its command line and matches its manual page"
exit $((failures > 0))
