#!/usr/bin/env bash
# Under a tiling window manager (i3) the main window floats: it keeps the
# skin's size, sits centred on the screen, and the skin still drags it. A
# window whose size hints allow any other size is tiled over the whole
# screen instead, the scroll stuck in a corner of a black tile.
source "$(dirname "$0")/lib.sh"
start_display i3
install_sample

start_program
wait_for 20 sh -c "[ -n \"\$(xdotool search --all --onlyvisible --pid $program --class orvalia 2>/dev/null)\" ]" ||
    fail "the main window did not appear"
window=$(windows_of "$program" | head -n 1)

# The size hints say the window cannot be resized.
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
grep -q "program specified minimum size: 425 by 296" <<<"$hints" &&
    grep -q "program specified maximum size: 425 by 296" <<<"$hints" ||
    fail "the size hints are not fixed at 425x296: $hints"

# i3 marks the windows it floats; a tiled one has no mark.
floating() {
    xprop -id "$window" I3_FLOATING_WINDOW 2>/dev/null | grep -q " = 1"
}
wait_for 10 floating || fail "i3 did not float the window; it is $(window_size "$window")"
[ "$(window_size "$window")" = "$main_size" ] ||
    fail "the floating window is $(window_size "$window"), not $main_size"

# Centred: i3 keeps no panel here, so the available area is the screen.
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
near() { [ $(($1 - $2)) -ge -1 ] && [ $(($1 - $2)) -le 1 ]; }
window_origin "$window"
near "$wx" $(((screen_w - 425) / 2)) && near "$wy" $(((screen_h - 296) / 2)) ||
    fail "the window is at $wx,$wy, not centred on the ${screen_w}x$screen_h screen"

# Dragged from the skin, it follows the pointer by 60, 40.
x0=$wx y0=$wy
drag_from $((wx + 210)) $((wy + 262))
moved() {
    window_origin "$window"
    near "$wx" $((x0 + 60)) && near "$wy" $((y0 + 40))
}
wait_for 5 moved || fail "dragging the skin did not move the window ($x0,$y0 -> $wx,$wy)"
[ "$(window_size "$window")" = "$main_size" ] || fail "the drag changed the size to $(window_size "$window")"
echo "ok"
