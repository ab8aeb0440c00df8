#!/usr/bin/env bash
# The program as a screen reader meets it through AT-SPI, on a session bus of
# the test's own: the verse read as the window comes up, the pictures pressed
# through the Action interface, the pictures insensitive while the about box
# is open (see atspi_reader.py).
source "$(dirname "$0")/atspi_session.sh"
source "$(dirname "$0")/lib.sh"
start_display
printf 'Giovanni 11:35*Ges\xf9 pianse.\r\n' > "$data/VRDAT.VLN"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
/usr/bin/python3 "$(dirname "$0")/atspi_reader.py" "$ORVALIA" "$work/program.log" \
    "Gesù pianse." "Giovanni 11:35" ||
    fail "a screen reader does not meet the program as it should"
echo "ok"
