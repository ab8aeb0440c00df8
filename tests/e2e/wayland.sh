#!/usr/bin/env bash
# The program on Qt's Wayland platform, under Weston. Weston runs as a client
# of the private X server (its X11 back end), so xdotool's pointer and keys
# reach it as Wayland input and the screen can be read from the X server.
# Checked: the window maps and deals a verse, what lies outside the outline
# shows the desktop behind it, a press on the skin drags the window while a
# press outside the outline does not, and Esc ends the program.
source "$(dirname "$0")/lib.sh"
: "${SKIN_PICTURE:?path of resources/skin/bible.bmp}"
start_display bare

desktop='#336699'
cat >"$work/weston.ini" <<INI
[core]
idle-time=0
[shell]
background-color=0xff336699
panel-position=none
INI
socket=orvalia-test
# Weston's output is smaller than the X screen: it follows the pointer only
# after the pointer has entered its X window.
weston --backend=x11-backend.so --use-pixman --width=1000 --height=740 --socket="$socket" \
    --config="$work/weston.ini" >"$work/weston.log" 2>&1 &
pids+=($!)
wait_for 20 test -S "$XDG_RUNTIME_DIR/$socket" || fail "weston did not start: $(cat "$work/weston.log")"

install_sample
# Under AddressSanitizer: Qt's Wayland plugin leaves its protocol objects to
# the end of the process and its graphics libraries are unloaded by then, so
# the leak report lists them without a usable stack. The program's own
# leaks are checked by the X11 tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$ORVALIA" 2>"$work/program.log" &
program=$!
pids+=($program)
wait_for 20 test -s "$data/VCURR.IX" || fail "no verse dealt"
# Weston draws the pointer into its output; it is kept in the bottom right
# corner, which the pictures taken leave out.
park() { xdotool mousemove --sync 995 735; }
xdotool mousemove --sync 1010 750
park

# The outline's bounding box in the skin picture: everything not mask red.
read -r skin_w skin_h skin_x skin_y <<<"$(convert "$SKIN_PICTURE" -format '%@' info: | tr 'x+' '  ')"

# locate: sets $wx $wy, the window's origin on the screen, from the part of
# the screen that is not the desktop's colour.
locate() {
    import -window root "$work/screen.png" 2>/dev/null || return 1
    box=$(convert "$work/screen.png" -crop 1000x740+0+0 +repage -fill "$desktop" \
        -draw 'rectangle 985,725 999,739' -bordercolor "$desktop" -border 1 -format '%@' info:)
    read -r w h x y <<<"$(tr 'x+' '  ' <<<"$box")"
    [ "$w" = "$skin_w" ] && [ "$h" = "$skin_h" ] || return 1
    wx=$((x - 1 - skin_x))
    wy=$((y - 1 - skin_y))
}
# pixel X Y: the colour at a screen position in the last screenshot, as hex.
pixel() {
    convert "$work/screen.png" -crop "1x1+$1+$2" +repage -depth 8 -format '%[hex:p{0,0}]' info:
}
wait_for 20 locate || fail "no window of the skin's outline on the screen: $box"

# Outside the outline the desktop shows through; inside, the verse is drawn.
for point in "3 3" "200 3" "424 295"; do
    read -r px py <<<"$point"
    [ "$(pixel $((wx + px)) $((wy + py)))" = 336699 ] || fail "pixel $point of the window is not see-through"
done
wait_for 10 test "$(darkest $((wx + 59)) $((wy + 32)) 307 183)" -lt 100 || fail "no verse text shown"

# drag X Y DX DY: press at a window point, move by the offset, release.
drag() {
    local i
    xdotool mousemove --sync $((wx + $1)) $((wy + $2)) mousedown 1
    for i in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove --sync $((wx + $1 + $3 * i / 10)) $((wy + $2 + $4 * i / 10))
        sleep 0.03
    done
    xdotool mouseup 1
    park
}
dx=$((wx > 290 ? -100 : 100))
dy=$((wy > 220 ? -50 : 50))
before_x=$wx before_y=$wy
drag 200 150 $dx $dy
moved() { locate && [ "$wx" -eq $((before_x + dx)) ] && [ "$wy" -eq $((before_y + dy)) ]; }
wait_for 10 moved || fail "dragging the skin did not move the window by ($dx, $dy): at ($wx, $wy), was ($before_x, $before_y)"

before_x=$wx before_y=$wy
drag 200 3 $((-dx)) $((-dy))
sleep 0.5
locate && [ "$wx" -eq "$before_x" ] && [ "$wy" -eq "$before_y" ] ||
    fail "a press outside the outline moved the window"

# A click gives the window the keyboard; Esc then ends the program. Weston
# hands the keyboard over a moment after the click, later on a loaded
# machine, and a key that comes first goes nowhere; on a loaded machine one
# click has also been seen to leave the window without the keyboard for ten
# seconds, and with two other builds beside the tests, longer. So click and
# Esc are tried again until the program has ended or twenty seconds have
# passed.
escape_ends() {
    xdotool mousemove --sync $((wx + 200)) $((wy + 150)) click 1
    sleep 0.2
    xdotool key Escape
    sleep 0.3
    program_ended "$program"
}
wait_for 20 escape_ends || fail "Esc did not end the program"
wait "$program" || fail "the program ended with status $?"
echo "ok"
