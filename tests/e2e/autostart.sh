#!/usr/bin/env bash
# The scroll's context menu and its "Mostra a ogni accesso" item. The
# installed program: a right click, then the item's key, writes the
# autostart entry, which starts the installed launcher (while it is there:
# TryExec) and validates; the Menu key, then the item's key again, removes
# it. The program in the build tree has no launcher for a login to start:
# its item is disabled and writes nothing.
source "$(dirname "$0")/lib.sh"
: "${ORVALIA_BUILD:?the build directory to install from}"

prefix="$work/prefix"
cmake --install "$ORVALIA_BUILD" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"
entry="$XDG_CONFIG_HOME/autostart/orvalia.desktop"

start_display
install_sample

# menu_open: the program has a window besides the main one, the menu.
menu_open() {
    [ "$(windows_of "$program" | wc -l)" -ge 2 ]
}
menu_closed() {
    [ "$(windows_of "$program" | wc -l)" -eq 1 ]
}
# open_menu right|key: opens the menu with a right click on the scroll or
# with the Menu key.
open_menu() {
    window_origin "$main_window"
    if [ "$1" = right ]; then
        xdotool mousemove 0 0 mousemove --sync $((wx + 200)) $((wy + 120)) click 3
    else
        xdotool key --window "$main_window" Menu
    fi
    wait_for 10 menu_open || fail "no menu after $1"
}

# The installed program.
ORVALIA="$prefix/bin/orvalia"
start_program
wait_main_window "$program"
open_menu right
xdotool key m
wait_for 10 test -s "$entry" || fail "no autostart entry after the item was chosen"
wait_for 10 menu_closed || fail "the menu did not close"
desktop-file-validate "$entry" || fail "the autostart entry does not validate"
grep -qxF "Exec=$prefix/bin/orvalia" "$entry" || fail "the entry does not start the installed launcher: $(grep Exec "$entry")"
# Once the launcher is gone (the package removed), sessions skip the entry.
grep -qxF "TryExec=$prefix/bin/orvalia" "$entry" || fail "the entry does not try the launcher: $(grep TryExec "$entry")"

open_menu key
xdotool key m
wait_for 10 test ! -e "$entry" || fail "the autostart entry was not removed"
wait_for 10 menu_closed || fail "the menu did not close"
xdotool key Escape
wait_for 10 program_ended "$program" || fail "Esc did not end the program"

# The program in the build tree: the item is there but disabled.
ORVALIA="$ORVALIA_BUILD/orvalia"
start_program
wait_main_window "$program"
open_menu right
xdotool key m
sleep 1
[ ! -e "$entry" ] || fail "the build tree's program wrote an autostart entry"
echo "ok"
