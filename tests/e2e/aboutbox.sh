#!/usr/bin/env bash
# The about picture opens the about box in the middle of the screen; its
# credits scroll; the main window takes no clicks while it is open; Enter
# closes it. With SCREENSHOT=file the box, frame included, is saved there
# once its first credits lines are in view.
source "$(dirname "$0")/lib.sh"
start_display
install_sample

start_program
wait_main_window "$program"
window_origin "$main_window"

# The credits' text area: the panel at (8, 8), the scroll at (8, 62) in it,
# its text 4 pixels inside, 272 x 87.
credits_shot() {
    import -window root -crop "272x87+$((bx + 20))+$((by + 74))" +repage "$1" 2>/dev/null
}

click_at $((wx + 78)) $((wy + 236))
wait_for 10 has_about_box || fail "the about picture did not open the about box"
[ "$(window_size "$about_box")" = 313x213 ] || fail "the about box is $(window_size "$about_box")"

# Centred: the client area's centre is the screen's, give or take the caption
# bar (the frame's own centring is checked in aboutbox_position.sh).
client_origin "$about_box"
bx=$wx
by=$wy
cx=$((bx + 313 / 2))
cy=$((by + 213 / 2))
[ $cx -ge 508 ] && [ $cx -le 516 ] && [ $cy -ge 360 ] && [ $cy -le 408 ] ||
    fail "the about box's centre is at $cx,$cy, not near 512,384"

sleep 1
credits_shot "$work/credits-1.png"
sleep 1
credits_shot "$work/credits-2.png"
cmp -s "$work/credits-1.png" "$work/credits-2.png" && fail "the credits do not move"
[ "$(darkest $((bx + 20)) $((by + 74)) 272 87)" -lt 100 ] || fail "no credits text in view"

if [ -n "${SCREENSHOT:-}" ]; then
    sleep 2
    import -window "$about_box" -frame "$SCREENSHOT"
fi

# Out of the way of the close picture, which must then take no click.
window_origin "$main_window"
xdotool windowmove --sync "$about_box" 0 0
click_at $((wx + 349)) $((wy + 236))
sleep 1
program_ended "$program" && fail "the close picture ended the program while the about box was open"
has_about_box || fail "the about box closed on a click on the main window"

xdotool windowactivate --sync "$about_box" key Return
wait_for 10 no_about_box || fail "Enter did not close the about box"
program_ended "$program" && fail "closing the about box ended the program"

# Once the box is closed the main window takes clicks again. The pointer
# leaves first: a move to where it already is would wait for ever.
xdotool mousemove --sync 1 1
click_at $((wx + 349)) $((wy + 236))
wait_for 10 program_ended "$program" || fail "the close picture did not end the program"
wait "$program" || fail "the program ended with status $?"
echo "ok"
