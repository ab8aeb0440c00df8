#!/usr/bin/env bash
# A deck that cannot be rewritten (read-only, or a write cut short by a
# file-size limit) is reported after the verse is shown and stays byte for
# byte as it was.
source "$(dirname "$0")/lib.sh"
start_display
install_sample

check_fault() {
    local label=$1
    shift
    wait_for 20 has_message_box "$program" || fail "$label: no message box"
    has_main_window "$program" && fail "$label: the main window showed before the message"
    xdotool windowactivate --sync "$message_box" key Return 2>/dev/null ||
        xdotool key --window "$message_box" Return
    wait_main_window "$program"
    window_origin "$main_window"
    wait_for 10 test "$(darkest $((wx + 59)) $((wy + 32)) 307 183)" -lt 100 || fail "$label: no verse shown"
    cmp -s "$data/VCURR.IX" "$work/deck.before" || fail "$label: the deck changed"
    ls -A "$data" | grep -v -x '\.VCURR\.IX\.lock' | grep -q '^\.' && fail "$label: a temporary file was left"
    kill "$program"
    wait "$program" 2>/dev/null || true
}

cp "$SAMPLE_DATA/VRDAT.VLN" "$data/VCURR.IX"
cp "$data/VCURR.IX" "$work/deck.before"
chmod 444 "$data/VCURR.IX"
start_program
check_fault "read-only deck"

chmod 644 "$data/VCURR.IX"
# The shortened deck is far larger than the limit (in 512-byte blocks).
(ulimit -f 8 && exec "$ORVALIA") >"$work/program.log" 2>&1 &
program=$!
pids+=($program)
check_fault "file-size limit"
echo "ok"
