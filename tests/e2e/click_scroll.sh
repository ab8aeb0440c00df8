#!/usr/bin/env bash
# Quick clicks on the scroll, as a touchpad tap or a mouse click gives them
# (press and release a few milliseconds apart): the window stays where it is
# and does not follow the pointer afterwards, and one Esc ends the program.
# The window manager is the argument: openbox, i3 or icewm. A window move
# that the window manager started at the press and that missed the release
# would go on with no button held, and take the first Esc to end it.
source "$(dirname "$0")/lib.sh"
wm=${1:?window manager: openbox, i3 or icewm}
case "$wm" in
openbox) start_display ;;
i3 | icewm) start_display "$wm" ;;
*) fail "no such window manager: $wm" ;;
esac
install_sample

start_program
wait_main_window "$program"

# Window points to click: the skin below the verse, and the verse label.
places=("skin 210 262" "verse 212 120" "skin 150 270" "verse 180 90" "skin 260 255" "verse 240 150")
clicks=0
for place in "${places[@]}"; do
    read -r what x y <<<"$place"
    window_origin "$main_window"
    x0=$wx y0=$wy
    xdotool mousemove --sync $((x0 + x)) $((y0 + y)) click 1
    clicks=$((clicks + 1))
    # Then the pointer goes elsewhere, with no button held. A window that
    # follows it moves as soon as the window manager sees the motion; the
    # pause gives a loaded machine the time to show it.
    xdotool mousemove --sync $((x0 + x + 90)) $((y0 + y + 70))
    sleep 0.3
    window_origin "$main_window"
    [ "$wx" -eq "$x0" ] && [ "$wy" -eq "$y0" ] ||
        fail "after click $clicks (on the $what) the window followed the pointer under $wm: $x0,$y0 -> $wx,$wy"
done

xdotool key Escape
wait_for 10 program_ended "$program" || fail "one Esc after $clicks clicks did not end the program under $wm"
wait "$program" || fail "the program ended with status $?"
echo "ok"
