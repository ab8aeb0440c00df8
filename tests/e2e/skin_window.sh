#!/usr/bin/env bash
# The skinned main window: no frame, the outline of its skin picture, dragged
# from the skin and the labels but not from the pictures, hints on the
# pictures. With the argument "bare" it runs without a window manager, where
# dragging falls back to following the pointer itself; with "scaled" the
# program runs at twice the size, as on a high-density screen, and with
# "scaled1.25", "scaled1.5" or "scaled1.75" at that scale.
source "$(dirname "$0")/lib.sh"
: "${XSHAPE:?path of the xshape helper}"
: "${SKIN_PICTURE:?path of bible.bmp}"
mode=${1:-managed}
scale=1
case $mode in
scaled) scale=2 ;;
scaled*) scale=${mode#scaled} ;;
esac
if [ "$scale" != 1 ]; then
    export QT_SCALE_FACTOR=$scale
    main_size=$(awk -v s="$scale" 'BEGIN { printf "%dx%d", int(425 * s + 0.5), int(296 * s + 0.5) }')
fi
# device X: a logical coordinate of the window in device pixels, rounded.
device() { awk -v s="$scale" -v v="$1" 'BEGIN { printf "%d", int(v * s + 0.5) }'; }
if [ "$mode" = bare ]; then start_display bare; else start_display; fi
install_sample

start_program
wait_main_window "$program"
window_origin "$main_window"

if [ "$mode" != bare ]; then
    extents=$(xprop -id "$main_window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p')
    [ -z "$extents" ] || [ "$extents" = "0, 0, 0, 0" ] || fail "the window has a frame: $extents"
fi
# Above a scale of 1 the window is made from the skin's twin (bible@2x.bmp
# beside bible.bmp): pixel for pixel of the screen at 2, scaled with its
# outline to the window's device pixels at the scales in between. The shape
# and the picture on screen must agree with it; the labels and the two
# pictures draw over the skin and are left out of the colour check.
outline_picture=$SKIN_PICTURE
density=1
if [ "$scale" != 1 ]; then
    outline_picture=${SKIN_PICTURE%.bmp}@2x.bmp
    density=2
fi
twin() { [ "$density" = 1 ] && echo "$1" || echo "${1%.bmp}@2x.bmp"; }
skin=$(dirname "$SKIN_PICTURE")
"$XSHAPE" "$main_window" "$scale" --skin "$outline_picture,$density" \
    --skip 57,30,311,206 --skip 56,230,44,13 --skip 331,230,36,13 \
    --piece "58,232,$(twin "$skin/aut.bmp"),$density" \
    --piece "333,232,$(twin "$skin/chiudi.bmp"),$density" ||
    fail "the window's outline or pictures are not the skin's"

# drag FROM_X FROM_Y: press there (window coordinates), move by 60, 40, release.
drag() {
    window_origin "$main_window"
    drag_from $((wx + $(device "$1"))) $((wy + $(device "$2")))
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
    xdotool mousemove --sync $((wx + $(device 349))) $((wy + $(device 236)))
    sleep 0.2
    has_message_box "$program" && fail "the hint showed before the pointer rested"
    wait_for 3 has_message_box "$program" || fail "no hint on the close picture"
    wait_for 6 sh -c "! xdotool search --all --onlyvisible --pid $program --class orvalia 2>/dev/null | grep -qvx $main_window" ||
        fail "the hint did not go away"
fi

# The about box at the same scale: its size, and the program's picture drawn
# from the picture made for the screen's density (program@2x.bmp above 1).
window_origin "$main_window"
xdotool mousemove --sync $((wx + $(device 78))) $((wy + $(device 236))) click 1
wait_for 10 has_about_box || fail "the about picture did not open the about box"
about_size=$(awk -v s="$scale" 'BEGIN { printf "%dx%d", int(313 * s + 0.5), int(213 * s + 0.5) }')
[ "$(window_size "$about_box")" = "$about_size" ] ||
    fail "the about box is $(window_size "$about_box"), not $about_size"
program_picture=$(twin "$(dirname "$SKIN_PICTURE")/../program.bmp")
wait_for 5 "$XSHAPE" "$about_box" "$scale" --piece "16,17,$program_picture,$density" >/dev/null ||
    fail "the about box's picture is not the program's: $("$XSHAPE" "$about_box" "$scale" --piece "16,17,$program_picture,$density")"
echo "ok"
