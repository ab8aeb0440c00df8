# Shared by the end-to-end tests: a private X server with a light window
# manager, a fresh data folder, and bounded waits for the program's windows.
# Each test sources this file; ORVALIA and SAMPLE_DATA come from CTest.
set -euo pipefail

: "${ORVALIA:?path of the program under test}"
: "${SAMPLE_DATA:?path of data/sample}"

work=$(mktemp -d)
export XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/run"
export XDG_CONFIG_HOME="$work/config"
export XDG_CACHE_HOME="$work/cache"
mkdir -p "$XDG_DATA_HOME/ovrel" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
# The program speaks the language of the locale; these tests read its
# Italian interface, whatever the machine's locale. A test of another
# language sets its own.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=it_IT.UTF-8
data="$XDG_DATA_HOME/ovrel"
pids=()

cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -s "$work/program.log" ]; then
        echo "--- what the program printed:" >&2
        tail -n 40 "$work/program.log" >&2
    fi
    exit 1
}

# wait_for SECONDS COMMAND...: runs the command every 50 ms until it succeeds.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

# start_display [bare|i3|icewm]: a private X server, with openbox, with no
# window manager ("bare"), with the tiling window manager i3 ("i3") or with
# IceWM ("icewm"). A
# loaded machine sometimes loses a server that has just started, so each step
# is checked and tried again a few times.
start_display() {
    local attempt
    for attempt in 1 2 3; do
        if start_server && case "${1:-}" in
            bare) true ;;
            i3) start_tiling_window_manager ;;
            icewm) start_icewm ;;
            *) start_window_manager ;;
        esac; then
            return 0
        fi
        echo "display not ready (attempt $attempt), starting again" >&2
    done
    fail "no X server with a window manager: $(cat "$work/openbox.log" 2>/dev/null)"
}

# Servers of tests that run side by side get display numbers far apart: a
# server that is still going away removes its socket by number, and would
# take a new server's socket with it if the number came round again at once.
# -noreset: without a window manager the checks below are the server's only
# clients, and a server that resets as the last one leaves refuses the
# program for a moment.
start_server() {
    local number=$((100 + (RANDOM * 32768 + RANDOM) % 30000))
    [ ! -e "/tmp/.X$number-lock" ] || return 1
    Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -noreset 2>/dev/null &
    pids+=($!)
    export DISPLAY=":$number"
    wait_for 10 xdpyinfo >/dev/null 2>&1
}

start_window_manager() {
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    wait_for 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
}

# i3 with a configuration of its own: no bar, so the whole screen is the
# tile, and no start-up programs or first-run wizard. Without the first line
# i3 takes the file for an old one and adds a bar. i3 places a floating
# window as if it had the default title bar and border, and takes them away
# only then for a window that asks for none, which leaves a borderless
# window that much lower and to the right of where it asked to be; with no
# default border for floating windows it stands where it asked.
start_tiling_window_manager() {
    printf '%s\n' '# i3 config file (v4)' 'font pango:DejaVu Sans 8' 'focus_follows_mouse no' \
        'default_floating_border none' >"$work/i3.config"
    i3 -c "$work/i3.config" >"$work/openbox.log" 2>&1 &
    pids+=($!)
    wait_for 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
}

# IceWM with an empty configuration folder of its own, so that nothing of the
# user's is read and no start-up programs run.
start_icewm() {
    mkdir -p "$work/icewm"
    ICEWM_PRIVCFG="$work/icewm" icewm >"$work/openbox.log" 2>&1 &
    pids+=($!)
    wait_for 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
}

# install_sample: the default library and font in the data folder.
install_sample() {
    cp "$SAMPLE_DATA/VRDAT.VLN" "$SAMPLE_DATA/DUT766I.TTF" "$data/"
}

# start_program: starts the program; its pid is left in $program.
start_program() {
    "$ORVALIA" 2>"$work/program.log" &
    program=$!
    pids+=($program)
}

# Visible windows of a process, one id a line. --all: without it xdotool
# takes a window that meets any one of the conditions, so another copy's
# window would count as this one's.
windows_of() {
    xdotool search --all --onlyvisible --pid "$1" --class orvalia 2>/dev/null || true
}

# windows_report PID: whether the process still runs, and its visible
# windows with their sizes, for a failure's message.
windows_report() {
    local id state="still runs"
    kill -0 "$1" 2>/dev/null || state="has ended"
    echo -n "the program $state; its windows:"
    for id in $(windows_of "$1"); do echo -n " $id $(window_size "$id")"; done
    echo -n "; all windows mapped: $(xdotool search --all --onlyvisible --name '' 2>/dev/null | wc -l)"
}

window_size() {
    xdotool getwindowgeometry "$1" 2>/dev/null | sed -n 's/.*Geometry: //p'
}

# The main window's size on screen: 425 x 296 times the scale factor, which
# may be fractional (1.5), rounded as Qt rounds it.
main_size=$(awk -v scale="${QT_SCALE_FACTOR:-1}" \
    'BEGIN { printf "%dx%d", int(425 * scale + 0.5), int(296 * scale + 0.5) }')

has_main_window() {
    local id
    for id in $(windows_of "$1"); do
        if [ "$(window_size "$id")" = "$main_size" ]; then
            main_window=$id
            return 0
        fi
    done
    return 1
}

has_message_box() {
    local id
    for id in $(windows_of "$1"); do
        if [ "$(window_size "$id")" != "$main_size" ]; then
            message_box=$id
            return 0
        fi
    done
    return 1
}

# wait_main_window PID: sets $main_window, the program's 425x296 window.
wait_main_window() {
    wait_for 20 has_main_window "$1" || fail "the main window did not appear ($(windows_report "$1"))"
}

# Window position on the screen: sets $wx and $wy.
window_origin() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    wx=$X
    wy=$Y
}

# Where a framed window's client area really is on the screen: sets $wx and
# $wy. xdotool adds the client's offset in its frame once more, which is
# nothing for the frameless main window but a caption bar for a dialog.
client_origin() {
    local info
    info=$(xwininfo -id "$1" 2>/dev/null) || return 1
    wx=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    wy=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
}

# darkest X Y W H: the darkest grey level (0-255) on the screen in that rectangle.
darkest() {
    import -window root -crop "${3}x${4}+${1}+${2}" +repage -colorspace Gray \
        -format '%[fx:int(255*minima)]' info: 2>/dev/null
}

# xdotool's "mousemove --sync" waits for the pointer to move, which it never
# does when it is there already: xdotool then gives up only after some 15
# seconds. A pointer sent to the same place twice is first put aside
# ("mousemove 0 0", not waited for).

# click_at X Y: a left click at a screen position.
click_at() {
    xdotool mousemove --sync "$1" "$2" click 1
}

program_ended() {
    ! kill -0 "$1" 2>/dev/null
}

# The about box of the running program ($program), by its exact caption.
about_box_id() {
    xdotool search --all --onlyvisible --pid "$program" --name '^ Informazioni sul programma$' 2>/dev/null |
        head -n1
}
has_about_box() {
    about_box=$(about_box_id)
    [ -n "$about_box" ]
}
no_about_box() {
    [ -z "$(about_box_id)" ]
}

# drag_from X Y: presses the left button at a screen position, moves by 60, 40
# and lets go. As a person does: hold, move in steps, pause, let go; the
# window manager takes over the move only once it has the program's request,
# and a loaded machine may take a moment to get there.
drag_from() {
    local x=$1 y=$2 step
    xdotool mousemove --sync "$x" "$y" mousedown 1
    sleep 0.3
    for step in 1 2 3 4 5 6; do
        xdotool mousemove --sync $((x + 10 * step)) $((y + 20 * step / 3))
        sleep 0.05
    done
    sleep 0.3
    xdotool mouseup 1
}
