# Source it: wait_for SECONDS COMMAND... polls the command (its output hidden) until it
# succeeds, and fails once the seconds have passed.
wait_for() {
    local end=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -ge $end ] && return 1
        sleep 0.1
    done
}
