#!/usr/bin/env bash
# Under a window manager that offers maximising (openbox), the main window
# cannot be maximised or resized: it has the skin's size and no other.
source "$(dirname "$0")/lib.sh"
start_display
install_sample

start_program
wait_main_window "$program"

hints=$(xprop -id "$main_window" WM_NORMAL_HINTS)
grep -q "program specified minimum size: 425 by 296" <<<"$hints" &&
    grep -q "program specified maximum size: 425 by 296" <<<"$hints" ||
    fail "the size hints are not fixed at 425x296: $hints"

actions=$(xprop -id "$main_window" _NET_WM_ALLOWED_ACTIONS)
grep -Eq "_NET_WM_ACTION_(MAXIMIZE|RESIZE)" <<<"$actions" &&
    fail "the window manager offers to maximise or resize the window: $actions"

# A plain resizable window, asked to maximise after the program's window:
# the window manager handles the requests in order, so once this one is
# maximised the request for the program's window has been dealt with too.
xev -geometry 200x100+10+10 -name orvalia-e2e-sentinel >/dev/null 2>&1 &
pids+=($!)
sentinel_window() {
    sentinel=$(xdotool search --all --onlyvisible --name '^orvalia-e2e-sentinel$' 2>/dev/null | head -n 1)
    [ -n "$sentinel" ]
}
wait_for 20 sentinel_window || fail "the reference window did not appear"

wmctrl -i -r "$main_window" -b add,maximized_vert,maximized_horz
wmctrl -i -r "$sentinel" -b add,maximized_vert,maximized_horz
maximised() {
    xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_MAXIMIZED_HORZ
}
wait_for 10 maximised "$sentinel" || fail "the reference window was not maximised"

maximised "$main_window" && fail "the main window took the maximised state"
[ "$(window_size "$main_window")" = "$main_size" ] ||
    fail "a request to maximise made the main window $(window_size "$main_window")"
echo "ok"
