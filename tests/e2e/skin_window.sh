#!/usr/bin/env bash
# The skinned main window: no frame, the outline of its skin picture, dragged
# from the skin and the labels but not from the pictures, hints on the
# pictures. With the argument "bare" it runs without a window manager, where
# dragging falls back to following the pointer itself; with "scaled" the
# program runs at twice the size, as on a high-density screen.
source "$(dirname "$0")/lib.sh"
: "${XSHAPE:?path of the xshape helper}"
: "${SKIN_PICTURE:?path of bible.bmp}"
mode=${1:-managed}
scale=1
if [ "$mode" = scaled ]; then
    scale=2
    export QT_SCALE_FACTOR=2
    main_size=850x592
fi
if [ "$mode" = bare ]; then start_display bare; else start_display; fi
install_sample

start_program
wait_main_window "$program"
window_origin "$main_window"

if [ "$mode" != bare ]; then
    extents=$(xprop -id "$main_window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p')
    [ -z "$extents" ] || [ "$extents" = "0, 0, 0, 0" ] || fail "the window has a frame: $extents"
fi
# At twice the size the outline follows the skin's double-density twin
# (bible@2x.bmp beside bible.bmp), pixel for pixel of the screen.
outline_picture=$SKIN_PICTURE
[ "$scale" = 1 ] || outline_picture=${SKIN_PICTURE%.bmp}@2x.bmp
"$XSHAPE" "$main_window" "$outline_picture" 1 || fail "the window's outline is not the skin's"

# drag FROM_X FROM_Y: press there (window coordinates), move by 60, 40, release.
drag() {
    window_origin "$main_window"
    drag_from $((wx + $1 * scale)) $((wy + $2 * scale))
    sleep 0.3
}

moved_by() {
    local before_x=$1 before_y=$2 dx=$3 dy=$4
    window_origin "$main_window"
    [ $((wx - before_x - dx)) -ge -2 ] && [ $((wx - before_x - dx)) -le 2 ] &&
        [ $((wy - before_y - dy)) -ge -2 ] && [ $((wy - before_y - dy)) -le 2 ]
}

for place in "skin 210 262" "verse 212 120"; do
    set -- $place
    window_origin "$main_window"
    x0=$wx y0=$wy
    drag "$2" "$3"
    wait_for 5 moved_by "$x0" "$y0" 60 40 || fail "dragging the $1 did not move the window ($x0,$y0 -> $wx,$wy)"
done

window_origin "$main_window"
x0=$wx y0=$wy
drag 78 236
moved_by "$x0" "$y0" 0 0 || fail "dragging the about picture moved the window"
has_message_box "$program" && fail "a press moved off the about picture clicked it"

if [ "$mode" != bare ]; then
    # Hints: none before the pointer has rested, then the hint, gone again
    # after its time.
    window_origin "$main_window"
    xdotool mousemove --sync $((wx + 349 * scale)) $((wy + 236 * scale))
    sleep 0.2
    has_message_box "$program" && fail "the hint showed before the pointer rested"
    wait_for 3 has_message_box "$program" || fail "no hint on the close picture"
    wait_for 6 sh -c "! xdotool search --all --onlyvisible --pid $program --class orvalia 2>/dev/null | grep -qvx $main_window" ||
        fail "the hint did not go away"
fi
echo "ok"
