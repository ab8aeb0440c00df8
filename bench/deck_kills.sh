#!/usr/bin/env bash
# Kills the deal at random moments, hundreds of times, and counts the decks it
# leaves torn. Two folders: one where the deck is replaced whole ("atomic"),
# and one that takes no new file, where an unprivileged user's deal changes
# the deck in place ("in place"). The library is the default one, or
# LIBRARY; a small one (LIBRARY=small: 30 lines) makes a new round every few
# deals, so that many kills land in the middle of one.
#
#   DEALVERSE=build-debug/dealverse [LIBRARY=file|small] bench/deck_kills.sh [kills] [longest delay in ms]
#
# After each kill it counts the deck as left ("torn as left": lines that are
# no lines of the library, or that are there more often than the library has
# them), then deals once more, unkilled, and counts again ("torn as dealt"):
# the verse shown must be a line of the library and the deck left sound. The
# deal reads a deck changed in place against its library, so a deck torn as
# left in place is mended by the next deal; "torn as dealt" must be 0 in both
# folders, and "torn as left" 0 in the atomic one.
set -euo pipefail
: "${DEALVERSE:?path of the dealverse tool}"
kills=${1:-300}
longest=${2:-40}
library=${LIBRARY:-$(dirname "$0")/../data/sample/VRDAT.VLN}
[ "$(id -u)" -eq 0 ] || { echo "deck_kills: run as root, to deal as the user nobody" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$DEALVERSE" "$work/dealverse"
chmod 755 "$work/dealverse"

# unsound LIBRARY DECK: how many lines of the deck are not lines of the
# library, or are there more often than the library has them; blanked lines
# (dealt in place) do not count.
unsound() {
    [ -e "$2" ] || { echo 0; return; }
    awk 'FNR == NR { sub(/\r$/, ""); left[$0]++; next }
         { sub(/\r$/, ""); if ($0 ~ /^ *$/) next; if (--left[$0] < 0) bad++ }
         END { print bad + 0 }' "$1" "$2"
}

run() {
    local mode=$1 folder="$work/$1"
    mkdir -p "$folder"
    if [ "$library" = small ]; then
        for i in $(seq 0 29); do
            printf 'Rif %d*%s\r\n' "$i" "$(printf '%*s' $((20 + i % 9)) '' | tr ' ' x)"
        done >"$folder/VRDAT.VLN"
    else
        cp "$library" "$folder/VRDAT.VLN"
    fi
    : >"$folder/VCURR.IX"
    chmod 644 "$folder/VRDAT.VLN"
    chmod 666 "$folder/VCURR.IX"
    if [ "$mode" = "in-place" ]; then
        chmod 555 "$folder"
    else
        chown nobody: "$folder"
    fi
    # The verses as the tool prints them: UTF-8, "reference|text".
    if iconv -f UTF-8 -t UTF-8 "$folder/VRDAT.VLN" >/dev/null 2>&1; then
        tr -d '\r' <"$folder/VRDAT.VLN" >"$work/$mode.verses"
    else
        iconv -f WINDOWS-1252 -t UTF-8 "$folder/VRDAT.VLN" | tr -d '\r' >"$work/$mode.verses"
    fi
    deal() { setpriv --reuid=65534 --regid=65534 --clear-groups "$work/dealverse" "$folder/VRDAT.VLN" "$folder/VCURR.IX"; }

    local left=0 dealt=0 shown
    for _ in $(seq "$kills"); do
        deal >/dev/null 2>&1 &
        local pid=$!
        sleep "$(printf '%d.%06d' 0 $(((RANDOM * 32768 + RANDOM) % (longest * 1000))))"
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        [ "$(unsound "$folder/VRDAT.VLN" "$folder/VCURR.IX")" -eq 0 ] || left=$((left + 1))
        shown=$(deal 2>/dev/null | tr '|' '*') || true
        if ! grep -qxF "$shown" "$work/$mode.verses" ||
            [ "$(unsound "$folder/VRDAT.VLN" "$folder/VCURR.IX")" -ne 0 ]; then
            dealt=$((dealt + 1))
        fi
    done
    printf '%-9s %5d kills (0-%d ms), %s   torn as left %4d   torn as dealt %4d\n' \
        "$mode" "$kills" "$longest" "$(basename "$library")" "$left" "$dealt"
    chmod 755 "$folder"
}

run atomic
run in-place
