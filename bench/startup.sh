#!/usr/bin/env bash
# Time to first paint and peak memory of the program beside two references,
# a bare window that installs the verse font and draws a verse, and a bare
# window that paints the skin picture, under a private X server with a
# window manager and a session bus, on a copy of the default data.
#
#   ORVALIA_BENCH=build-bench SAMPLE_DATA=data/sample bench/startup.sh [rounds]
set -euo pipefail
# A desktop has a session bus, and Qt talks to it at start: so does every
# program measured here.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
    exec dbus-run-session -- "$0" "$@"
fi
rounds=${1:-40}
: "${ORVALIA_BENCH:?build folder of the benchmarks}"
export ORVALIA="$ORVALIA_BENCH/orvalia"
source "$(dirname "$0")/../tests/e2e/lib.sh"

start_display
install_sample
"$ORVALIA_BENCH/startup" "$rounds" \
    font-and-text="$ORVALIA_BENCH/startup_ref_fonttext" \
    orvalia="$ORVALIA_BENCH/startup_orvalia" \
    picture-only="$ORVALIA_BENCH/startup_ref_picture"
