# Sourced first by the tests that read the program through AT-SPI: runs the
# test again on a session bus of its own, whose accessibility bus is its own
# too. The bus launcher, started by the session bus, puts the accessibility
# bus's socket in $XDG_RUNTIME_DIR, or without it in ~/.cache/at-spi, one
# place for every test: a test that ended would take the socket of another
# still running with it. So the session gets a runtime folder of its own.
# Needs dbus-run-session, the AT-SPI bus (at-spi2-core) and pyatspi
# (python3-pyatspi), which scripts/setup installs: without them the test
# fails rather than passing on nothing.
if ! command -v dbus-run-session >/dev/null || ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "FAIL: no D-Bus session launcher or no pyatspi (scripts/setup installs them)" >&2
    exit 1
fi
if [ -z "${ORVALIA_ATSPI_SESSION:-}" ]; then
    session_runtime=$(mktemp -d)
    status=0
    XDG_RUNTIME_DIR=$session_runtime ORVALIA_ATSPI_SESSION=1 dbus-run-session -- bash "$0" "$@" || status=$?
    rm -rf "$session_runtime"
    exit $status
fi
