#!/usr/bin/env bash
# A named pipe where the library and the font should be, as a mistaken script
# or a shared folder can leave them: the program never waits on either. The
# library's is reported in a box at once, the font's passed over in silence
# as any unusable font is; the window then shows, and a second copy started
# meanwhile is not held up by the first.
source "$(dirname "$0")/lib.sh"
start_display
mkfifo "$data/VRDAT.VLN" "$data/DUT766I.TTF"

# answer_boxes PID COUNT: answers COUNT message boxes of the program, each
# within 10 seconds of the last.
answer_boxes() {
    local i
    for ((i = 0; i < $2; i++)); do
        wait_for 10 has_message_box "$1" || fail "box $((i + 1)) of $2 did not come"
        [ "$(xdotool getwindowname "$message_box")" = Orvalia ] || fail "the box is not the program's"
        xdotool windowactivate --sync "$message_box" key Return 2>/dev/null ||
            xdotool key --window "$message_box" Return
        wait_for 5 sh -c "! xdotool search --all --onlyvisible --pid $1 --class orvalia 2>/dev/null | grep -qx $message_box" ||
            fail "box $((i + 1)) did not close"
    done
}

started=$(date +%s%N)
start_program
first=$program
wait_for 10 has_message_box "$first" || fail "no box: the program waits on a pipe"
echo "first box after $((($(date +%s%N) - started) / 1000000)) ms"

# The first copy shows its box about the library; a second copy deals
# meanwhile, so nothing may still hold the data folder.
start_program
answer_boxes "$program" 1
wait_main_window "$program"
answer_boxes "$first" 1
wait_main_window "$first"
[ -p "$data/VRDAT.VLN" ] && [ -p "$data/DUT766I.TTF" ] || fail "a pipe was replaced"
[ ! -e "$data/VCURR.IX" ] || fail "a deck was written"
echo "ok"
