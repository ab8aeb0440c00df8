#!/usr/bin/env bash
# With no library the program reports it in a message box before its window
# appears, then shows the window with empty labels.
source "$(dirname "$0")/lib.sh"
start_display

start_program
wait_for 20 has_message_box "$program" || fail "no message box"
has_main_window "$program" && fail "the main window showed before the message"
[ "$(xdotool getwindowname "$message_box")" = Orvalia ] || fail "the box is not captioned with the title"
xdotool windowactivate --sync "$message_box" key Return 2>/dev/null ||
    xdotool key --window "$message_box" Return
wait_main_window "$program"
window_origin "$main_window"
sleep 0.3
[ "$(darkest $((wx + 59)) $((wy + 32)) 307 183)" -gt 150 ] || fail "the verse label is not empty"
[ ! -e "$data/VCURR.IX" ] || fail "a deck was written"
echo "ok"
