#!/usr/bin/env bash
# --help and --version are answered on standard output with status 0, with no
# display at all and an empty data folder: nothing is dealt, nothing written,
# no window opened (without a display the program could not even make one).
# The installed launcher hands them on without seeding the data folder, and
# hands on Qt's own options too.
source "$(dirname "$0")/lib.sh"
: "${ORVALIA_BUILD:?the build directory to install from}"
: "${ORVALIA_VERSION:?the version project() states}"
unset DISPLAY

prefix="$work/prefix"
cmake --install "$ORVALIA_BUILD" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"

# answers PROGRAM: each option, answered right, and the data folder left as
# it was found (empty, or not there at all).
answers() {
    local program=$1 option status before after
    before=$(find "$XDG_DATA_HOME" 2>/dev/null | sort || true)
    for option in --version --help; do
        status=0
        "$program" "$option" >"$work/out" 2>"$work/program.log" || status=$?
        [ "$status" -eq 0 ] || fail "$program $option ended with status $status"
        [ ! -s "$work/program.log" ] || fail "$program $option wrote to standard error"
        case $option in
        --version)
            [ "$(cat "$work/out")" = "Orvalia $ORVALIA_VERSION" ] ||
                fail "$program --version printed: $(cat "$work/out")"
            ;;
        --help)
            head -n1 "$work/out" | grep -qx 'Uso: orvalia \[--help | --version\]' ||
                fail "$program --help printed: $(cat "$work/out")"
            for part in --help --version "$data/"; do
                grep -qF -- "$part" "$work/out" || fail "$program --help does not name $part"
            done
            ;;
        esac
        after=$(find "$XDG_DATA_HOME" 2>/dev/null | sort || true)
        [ "$after" = "$before" ] || fail "$program $option changed the data folder: $after"
    done
}

answers "$ORVALIA"
[ -z "$(ls -A "$data")" ] || fail "the program wrote into the data folder"

# The launcher, with no data folder at all: it makes none.
rm -rf "$XDG_DATA_HOME"
answers "$prefix/bin/orvalia"
[ ! -e "$XDG_DATA_HOME" ] || fail "the launcher made the data folder"

# Any other argument still reaches the program: Qt's -platform runs it
# without a display, and the launcher seeds the folder as on every start.
"$prefix/bin/orvalia" -platform offscreen 2>"$work/program.log" &
program=$!
pids+=($program)
wait_for 20 test -s "$data/VCURR.IX" || fail "with -platform offscreen no verse was dealt"
cmp -s "$data/VRDAT.VLN" "$SAMPLE_DATA/VRDAT.VLN" || fail "the launcher did not seed the library"
echo "ok"
