#!/usr/bin/env bash
# The program deals the deck's top verse, shows it in a window titled with its
# name, rewrites the deck without it, and ends when its close picture is
# clicked.
source "$(dirname "$0")/lib.sh"
start_display
install_sample
head -n 20 "$SAMPLE_DATA/VRDAT.VLN" > "$data/VCURR.IX"

start_program
wait_main_window "$program"
# Task bars and screen readers name the window by the program's name; the
# window class, which desktop entries match, stays the executable's.
[ "$(xdotool getwindowname "$main_window")" = Orvalia ] ||
    fail "the main window is titled $(xdotool getwindowname "$main_window")"
[ "$(xprop -id "$main_window" WM_CLASS)" = 'WM_CLASS(STRING) = "orvalia", "orvalia"' ] ||
    fail "the window class is $(xprop -id "$main_window" WM_CLASS)"
cmp -s "$data/VCURR.IX" <(head -n 20 "$SAMPLE_DATA/VRDAT.VLN" | tail -n +2) ||
    fail "the deck is not the old one less its top line"

window_origin "$main_window"
# Verse text is drawn in dark blue over the light skin.
wait_for 10 test "$(darkest $((wx + 59)) $((wy + 32)) 307 183)" -lt 100 || fail "no verse text shown"
wait_for 10 test "$(darkest $((wx + 231)) $((wy + 211)) 134 15)" -lt 100 || fail "no reference shown"

click_at $((wx + 349)) $((wy + 236))
wait_for 10 program_ended "$program" || fail "the close picture did not end the program"
wait "$program" || fail "the program ended with status $?"
echo "ok"
