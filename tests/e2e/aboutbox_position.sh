#!/usr/bin/env bash
# The about box, frame included, stands in the middle of the part of the
# screen that panels leave free, and in the same place at every opening.
source "$(dirname "$0")/lib.sh"
start_display

install_sample
start_program
wait_main_window "$program"

# A panel along the top edge, 40 pixels tall, so that the free part of the
# screen is not the whole screen. Started once the window manager is surely
# up (the program's window is managed): a window mapped while it is still
# starting may never be shown.
xev -geometry 120x40+0+0 -name orvalia-e2e-panel >/dev/null 2>"$work/panel.log" &
pids+=($!)
panel_window() {
    panel=$(xdotool search --all --onlyvisible --name '^orvalia-e2e-panel$' 2>/dev/null | head -n 1)
    [ -n "$panel" ]
}
wait_for 20 panel_window || fail "the panel did not appear: $(cat "$work/panel.log")"
xprop -id "$panel" -f _NET_WM_STRUT 32c -set _NET_WM_STRUT "0, 0, 40, 0"
workarea() {
    area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ' | cut -d, -f1-4)
    [ "$area" = "0,40,1024,728" ]
}
wait_for 10 workarea || fail "the window manager did not leave the panel free: work area $area"

window_origin "$main_window"
mx=$wx my=$wy

# The box's frame on screen: sets $fx, $fy, $fw and $fh from the client
# area's place and the frame's extents the window manager announces.
frame_of() {
    local extents left right top bottom
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
    [ -n "$extents" ] || return 1
    IFS=, read -r left right top bottom <<<"$extents"
    client_origin "$1" || return 1
    eval "$(xdotool getwindowgeometry --shell "$1")"
    fx=$((wx - left)) fy=$((wy - top))
    fw=$((WIDTH + left + right)) fh=$((HEIGHT + top + bottom))
}

# Centred on the free area 0,40 1024x728, give or take a pixel of rounding.
centred() {
    frame_of "$about_box" || return 1
    local dx=$((2 * fx + fw - 1024)) dy=$((2 * (fy - 40) + fh - 728))
    [ $dx -ge -2 ] && [ $dx -le 2 ] && [ $dy -ge -2 ] && [ $dy -le 2 ]
}

open_box() {
    # A second press on the same spot within the double-click time (400 ms)
    # is a double click, which opens nothing: as a person does, the pointer
    # goes over the scroll and away, and the press comes after a pause.
    xdotool mousemove --sync $((mx + 200)) $((my + 120))
    xdotool mousemove --sync 1 1
    sleep 0.5
    click_at $((mx + 78)) $((my + 236))
    wait_for 10 has_about_box || fail "opening $1: the about picture did not open the about box"
    wait_for 10 centred ||
        fail "opening $1: the box's frame is ${fw}x$fh at $fx,$fy, not centred on the free area 0,40 1024x728"
}

open_box 1
first="$fx,$fy ${fw}x$fh"
# Moved away while open, the box comes back to the middle next time.
xdotool windowmove --sync "$about_box" 0 40
xdotool windowactivate --sync "$about_box" key Return
wait_for 10 no_about_box || fail "Enter did not close the about box"

open_box 2
[ "$fx,$fy ${fw}x$fh" = "$first" ] || fail "the box stood at $first, then at $fx,$fy ${fw}x$fh"
echo "ok"
