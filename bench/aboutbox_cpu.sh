#!/usr/bin/env bash
# The program's processor time while the about box is hidden and while its
# credits scroll, under a private X server with a window manager, as a share of
# one core over a fixed span, for the whole process and for each of its
# threads. The time is the scheduler's own count in nanoseconds
# (se.sum_exec_runtime in /proc/<pid>/task/<tid>/sched) where the kernel keeps
# it, else user plus system time in clock ticks from /proc/<pid>/stat.
#
#   ORVALIA=build/orvalia SAMPLE_DATA=data/sample bench/aboutbox_cpu.sh [seconds]
#
# With WAKEFLOOR set to the wakefloor program, the floor (a bare thread that
# wakes every 30 ms) is measured last over the same span.
set -euo pipefail
span=${1:-20}
source "$(dirname "$0")/../tests/e2e/lib.sh"

ticks_per_second=$(getconf CLK_TCK)

# cpu_ms TASKDIR: milliseconds of processor time a thread or process has used.
cpu_ms() {
    local runtime
    runtime=$(awk '/^se.sum_exec_runtime/ { print $3 }' "$1/sched" 2>/dev/null || true)
    if [ -n "$runtime" ]; then
        echo "$runtime"
    else
        # utime + stime, fields 14 and 15, counted after the command name,
        # which may hold spaces.
        sed 's/^.*) //' "$1/stat" | awk -v hz="$ticks_per_second" '{ print 1000 * ($12 + $13) / hz }'
    fi
}

# One line a thread, then the threads' sum as the process.
snapshot() {
    local task
    for task in /proc/$program/task/*; do
        echo "$(tr ' ' _ <"$task/comm")[$(basename "$task")] $(cpu_ms "$task")"
    done | awk '{ print; sum += $2 } END { print "process", sum }'
}

measure() {
    local label=$1 before after
    before=$(snapshot)
    sleep "$span"
    after=$(snapshot)
    join <(sort <<<"$before") <(sort <<<"$after") |
        awk -v label="$label" -v span="$span" '
            { used = $3 - $2; printf "%-8s %-24s %6.3f %% of a core (%.1f ms in %d s)\n", label, $1, used / span / 10, used, span }'
}

start_display
install_sample
start_program
wait_main_window "$program"
window_origin "$main_window"
sleep 2
measure hidden

click_at $((wx + 78)) $((wy + 236))
wait_for 10 sh -c "xdotool search --all --onlyvisible --pid $program --name 'Informazioni sul programma' >/dev/null" ||
    fail "the about box did not open"
sleep 2
measure open

xdotool key Return
sleep 2
measure closed

if [ -n "${WAKEFLOOR:-}" ]; then
    "$WAKEFLOOR" "$span"
fi
