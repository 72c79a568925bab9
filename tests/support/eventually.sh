# Sourced by the test scripts. `eventually CMD...`: whether CMD succeeds within 30 seconds, tried
# again every tenth of a second, so a script waits for a state it can see instead of sleeping.
eventually() {
    for _ in $(seq 300); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
