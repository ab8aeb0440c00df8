#!/usr/bin/env bash
# Two copies started at the same moment deal two different verses, one
# after the other, and leave a deck two lines shorter and otherwise intact.
source "$(dirname "$0")/lib.sh"
start_display
install_sample
cp "$SAMPLE_DATA/VRDAT.VLN" "$data/VCURR.IX"

start_program
first=$program
start_program
second=$program
wait_main_window "$first"
# The wait for the second copy's window must not be met by the first's.
[ -z "$(windows_of $$)" ] || fail "a process without windows is found to have some"
wait_main_window "$second"
cmp -s "$data/VCURR.IX" <(tail -n +3 "$SAMPLE_DATA/VRDAT.VLN") ||
    fail "the deck is not the old one less its top two lines"
echo "ok"
