#!/usr/bin/env bash
# The ten longest verses of the whole Bible, each dealt from a library of its
# own on the X server: the verse is drawn in its area and nowhere below it.
# The strip between the verse's area and the pictures, where the reference
# stands, must look exactly as it does when the same reference comes with a
# one-word verse: no line, and no accent of a cut line, reaches into it.
source "$(dirname "$0")/lib.sh"
: "${BIBLE:?path of data/bible/riveduta1927.vln}"
start_display
install_sample

# Line numbers in the library, longest text first.
awk -F'*' '{ print length($2) "\t" NR }' "$BIBLE" | sort -rn >"$work/lengths"
head -n 10 "$work/lengths" | cut -f2 >"$work/longest"
[ "$(wc -l <"$work/longest")" -eq 10 ] || fail "no ten verses in $BIBLE"

# show LINE NAME: deals the library line and keeps a picture of the strip
# under the verse's area, and one of the verse's area, as NAME-*.png.
show() {
    printf '%s' "$1" >"$data/VRDAT.VLN"
    rm -f "$data/VCURR.IX"
    start_program
    wait_main_window "$program"
    window_origin "$main_window"
    wait_for 10 test "$(darkest $((wx + 59)) $((wy + 32)) 307 179)" -lt 100 ||
        fail "no verse text shown for ${1%%\**}"
    wait_for 10 test "$(darkest $((wx + 231)) $((wy + 211)) 134 15)" -lt 100 ||
        fail "no reference shown for ${1%%\**}"
    import -window root -crop "307x21+$((wx + 59))+$((wy + 211))" +repage "$work/$2-strip.png"
    kill "$program"
    wait "$program" 2>/dev/null || true
}

while read -r number; do
    line=$(sed -n "${number}p" "$BIBLE")
    show "${line%%\**}*Breve."$'\r\n' short
    show "$line"$'\n' long
    differing=$(compare -metric AE "$work/short-strip.png" "$work/long-strip.png" null: 2>&1 || true)
    [ "$differing" = 0 ] || fail "the verse draws below its area for ${line%%\**} ($differing pixels differ)"
done <"$work/longest"
echo "ok"
