#!/usr/bin/env bash
# The component gallery under a real pointer on the X server, with a window
# manager ("managed", where the window system moves the window) or without
# one ("bare", where the window follows the pointer itself):
# - a double click on the skin image is one click and one double click;
# - dragging the window by the skin label raises the press only: neither a
#   release nor a click, on either path; the next click elsewhere is whole;
# - a right click asks the label for its menu, which opens.
source "$(dirname "$0")/lib.sh"
: "${GALLERY:?path of the gallery program}"
mode=${1:-managed}
if [ "$mode" = bare ]; then start_display bare; else start_display; fi

"$GALLERY" >"$work/gallery.log" 2>"$work/gallery.err" &
gallery_pid=$!
pids+=($gallery_pid)
gallery_window() {
    window=$(xdotool search --all --onlyvisible --pid "$gallery_pid" --name '^Orvalia: galleria' 2>/dev/null | head -n1)
    [ -n "$window" ]
}
wait_for 20 gallery_window || fail "the gallery did not show: $(cat "$work/gallery.err")"
client_origin "$window"
gx=$wx gy=$wy

# The lines the gallery wrote for one component, without moves, entries
# and exits.
events_of() {
    grep "^$1 " "$work/gallery.log" | grep -v -e ' OnMouseMove ' -e ' OnMouseEnter' -e ' OnMouseLeave' || true
}
logged() { grep -q -- "$1" "$work/gallery.log"; }
count_of() { grep -c -- "$1" "$work/gallery.log" || true; }

# Away from everything first, so that no press before counts toward a
# double click.
xdotool mousemove --sync $((gx + 200)) $((gy + 200))
xdotool mousemove --sync $((gx + 34)) $((gy + 258)) click --repeat 2 --delay 80 1
two_releases() { [ "$(count_of '^VsImage1 OnMouseUp')" -ge 2 ]; }
wait_for 10 two_releases || fail "the double click was not seen: $(events_of VsImage1)"
expected="VsImage1 OnMouseDown left [ssLeft] 10,8
VsImage1 OnClick
VsImage1 OnMouseUp left [] 10,8
VsImage1 OnDblClick
VsImage1 OnMouseDown left [ssLeft,ssDouble] 10,8
VsImage1 OnMouseUp left [] 10,8"
[ "$(events_of VsImage1)" = "$expected" ] ||
    fail "a double click on the image raised:
$(events_of VsImage1)"

# The drag: the window moves by 60, 40 and the label reports the press only.
xdotool mousemove --sync $((gx + 200)) $((gy + 200))
drag_from $((gx + 60)) $((gy + 38))
moved() {
    client_origin "$window" && [ "$wx" -eq $((gx + 60)) ] && [ "$wy" -eq $((gy + 40)) ]
}
wait_for 10 moved || fail "dragging by the label moved the window to $wx,$wy from $gx,$gy"
gx=$wx gy=$wy
[ "$(events_of VsLabel1)" = "VsLabel1 OnMouseDown left [ssLeft] 40,18" ] ||
    fail "a drag by the label raised:
$(events_of VsLabel1)"

# After the drag, a click on another component is whole.
xdotool mousemove --sync $((gx + 260)) $((gy + 90)) click 1
wait_for 10 logged '^RxLabel1 OnMouseUp' || fail "no release after the drag: $(events_of RxLabel1)"
[ "$(events_of RxLabel1 | grep -c -e OnMouseDown -e OnClick -e OnMouseUp)" -eq 3 ] ||
    fail "a click after the drag raised:
$(events_of RxLabel1)"

# The right button: asked first, then the menu opens.
xdotool click 3
wait_for 10 logged '^RxLabel1 OnContextPopup' || fail "no context request: $(events_of RxLabel1)"
menu_shown() {
    xdotool search --all --onlyvisible --pid "$gallery_pid" --class orvalia_gallery 2>/dev/null |
        grep -v "^$window\$" | grep -q .
}
wait_for 10 menu_shown || fail "the label's menu did not open"
xdotool key Escape
[ "$(events_of VsLabel1 | wc -l)" -eq 1 ] || fail "the label raised more after the drag:
$(events_of VsLabel1)"
echo "ok"
