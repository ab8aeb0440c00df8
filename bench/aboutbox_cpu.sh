#!/usr/bin/env bash
# The program's processor time while the about box is hidden and while its
# credits scroll, under a private X server with a window manager: user plus
# system time from /proc/<pid>/stat over a fixed span, as a share of one core,
# for the whole process and for each of its threads.
#
#   ORVALIA=build/orvalia SAMPLE_DATA=data/sample bench/aboutbox_cpu.sh [seconds]
set -euo pipefail
span=${1:-20}
source "$(dirname "$0")/../tests/e2e/lib.sh"

ticks_per_second=$(getconf CLK_TCK)

# cpu_ticks FILE: utime + stime of a /proc stat file (fields 14 and 15, counted
# after the command name, which may hold spaces).
cpu_ticks() {
    sed 's/^.*) //' "$1" | awk '{ print $12 + $13 }'
}

snapshot() {
    local task
    echo "process $(cpu_ticks /proc/$program/stat)"
    for task in /proc/$program/task/*; do
        echo "$(cat "$task/comm" | tr ' ' _)[$(basename "$task")] $(cpu_ticks "$task/stat")"
    done
}

measure() {
    local label=$1 before after
    before=$(snapshot)
    sleep "$span"
    after=$(snapshot)
    join <(sort <<<"$before") <(sort <<<"$after") |
        awk -v label="$label" -v span="$span" -v hz="$ticks_per_second" '
            { used = ($3 - $2) / hz; printf "%-8s %-24s %6.2f %% of a core (%d ticks in %d s)\n", label, $1, 100 * used / span, $3 - $2, span }'
}

start_display
install_sample
start_program
wait_main_window "$program"
window_origin "$main_window"
sleep 2
measure hidden

click_at $((wx + 78)) $((wy + 236))
wait_for 10 sh -c "xdotool search --onlyvisible --pid $program --name 'Informazioni sul programma' >/dev/null" ||
    fail "the about box did not open"
sleep 2
measure open

xdotool key Return
sleep 2
measure closed
