#!/usr/bin/env bash
# The reader's own Bibles, as the installed program meets them.
#
# First start: the launcher gives a reader whose language is not Italian
# the hand-picked verses from an installed Bible in that language, else from
# an English one, and the Italian default when no Bible is installed; the
# program deals from that library and shows, as a screen reader reads it,
# the verse the deck no longer holds.
#
# The menu: its Bible submenu lists the Riveduta and the installed Bibles,
# the current one ticked; choosing one writes its library, named in its
# first line, and the program shows the first verse of a new round of it at
# once, with no restart.
#
# Needs the Debian modules of the King James Version, the World English
# Bible and the Reina-Valera 1909 and what atspi.sh needs, all of which
# scripts/setup installs.
source "$(dirname "$0")/atspi_session.sh"
source "$(dirname "$0")/lib.sh"
: "${ORVALIA_BUILD:?the build directory to install from}"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

prefix="$work/prefix"
cmake --install "$ORVALIA_BUILD" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"
ORVALIA="$prefix/bin/orvalia"
helper="$prefix/libexec/orvalia/orvalia-bible"
"$helper" list >"$work/bibles.txt" 2>&1 || fail "the Bible helper does not list: $(cat "$work/bibles.txt")"
for module in engKJV2006eb engWEB2015eb spaRV1909eb; do
    grep -q "^$module	" "$work/bibles.txt" || fail "the $module module is not installed"
done
# A folder of SWORD modules with none in it.
mkdir -p "$work/no-bibles/mods.d"
start_display

# The verse lines of a library or deck, sorted, without the UTF-8 mark.
verses() { sed '1s/^\xEF\xBB\xBF//' "$1" | grep -a '\*' | LC_ALL=C sort; }

# The library in the data folder is the selection from MODULE, named in its
# first line after the UTF-8 mark, or the Italian default ("-").
library_is() {
    local module=$1
    if [ "$module" = - ]; then
        cmp -s "$data/VRDAT.VLN" "$SAMPLE_DATA/VRDAT.VLN" || fail "$what: the library is not the default"
        return
    fi
    [ "$(head -n1 "$data/VRDAT.VLN" | tr -d '\r')" = $'\xEF\xBB\xBF'"#orvalia-bible $module selection" ] ||
        fail "$what: the library begins with $(head -n1 "$data/VRDAT.VLN" | od -c | head -n2)"
    (cd / && "$helper" export --selection "$prefix/share/orvalia/selection.txt" "$module" "$work/expected.vln" >/dev/null) ||
        fail "$what: the helper did not export $module"
    cmp -s <(verses "$data/VRDAT.VLN") <(verses "$work/expected.vln") ||
        fail "$what: the library's verses are not the selection from $module"
}

# The deck is the library's verses less one, and the window shows that one.
shows_the_dealt_verse() {
    local dealt
    wait_for 10 test -s "$data/VCURR.IX" || fail "$what: no deck written"
    dealt=$(LC_ALL=C comm -23 <(verses "$data/VRDAT.VLN") <(verses "$data/VCURR.IX" | tr -d '\r' | sed 's/$/\r/'))
    [ "$(wc -l <<<"$dealt")" -eq 1 ] && [ -n "$dealt" ] ||
        fail "$what: the deck is not the library less one verse"
    dealt=${dealt%$'\r'}
    dealt=${dealt#$'\xEF\xBB\xBF'}
    # A library without the UTF-8 mark is in Windows-1252.
    if [ "$(head -c3 "$data/VRDAT.VLN")" != $'\xEF\xBB\xBF' ]; then
        dealt=$(iconv -f WINDOWS-1252 -t UTF-8 <<<"$dealt")
    fi
    shown=${dealt%%\**}
    /usr/bin/python3 "$(dirname "$0")/atspi_texts.py" verse "${dealt#*\*}"$'\n'"$shown" \
        >"$work/verse.txt" 2>&1 || fail "$what: the window does not show the dealt verse: $(cat "$work/verse.txt")"
}

# The scroll's menu begins with ITEM.
menu_begins_with() {
    window_origin "$main_window"
    /usr/bin/python3 "$(dirname "$0")/atspi_texts.py" menu \
        xdotool mousemove 0 0 mousemove --sync $((wx + 200)) $((wy + 120)) click 3 sleep 0.5 key Down \
        >"$work/texts" 2>"$work/atspi.log" || fail "$what: no menu to read: $(cat "$work/texts" "$work/atspi.log")"
    head -n1 "$work/texts" | cut -f1 | grep -qxF "item: $1" ||
        fail "$what: the menu begins with: $(head -n1 "$work/texts")"
    xdotool key Escape
}

# what|LANG|LANGUAGE|SWORD_PATH|the Bible of the first library|the menu's first item
while IFS='|' read -r what lang language sword module copy; do
    rm -f "$data"/* "$data"/.[!.]*
    (
        export LANG=$lang
        [ -z "$language" ] || export LANGUAGE=$language
        [ -z "$sword" ] || export SWORD_PATH=$sword
        exec "$ORVALIA" >"$work/program.log" 2>&1
    ) &
    program=$!
    pids+=("$program")
    wait_main_window "$program"
    library_is "$module"
    shows_the_dealt_verse
    menu_begins_with "$copy"
    kill "$program"
    wait "$program" 2>/dev/null || true
done <<TABLE
Italian|it_IT.UTF-8|||-|Copia il versetto
American|en_US.UTF-8|||engKJV2006eb|Copy the verse
Mexican|es_MX.UTF-8|||spaRV1909eb|Copiar el versículo
German, given English|de_DE.UTF-8|||engKJV2006eb|Copy the verse
a LANGUAGE list first|en_GB.UTF-8|es:en||spaRV1909eb|Copiar el versículo
no Bible installed|de_DE.UTF-8||$work/no-bibles|-|Copy the verse
TABLE

# The menu, on the Italian default.
what="the Bible menu"
rm -f "$data"/* "$data"/.[!.]*
start_program
wait_main_window "$program"
window_origin "$main_window"
/usr/bin/python3 "$(dirname "$0")/atspi_texts.py" menu \
    xdotool mousemove 0 0 mousemove --sync $((wx + 200)) $((wy + 120)) click 3 sleep 0.5 key b \
    >"$work/menu.txt" 2>"$work/atspi.log" || fail "no Bible menu to read: $(cat "$work/menu.txt" "$work/atspi.log")"
cut -f1 "$work/menu.txt" >"$work/items.txt"
diff -u - "$work/items.txt" >"$work/menu.diff" <<'ITEMS' || fail "the Bible menu differs: $(cat "$work/menu.diff")"
item: La Sacra Bibbia, Riveduta (1927): versetti scelti [x]
item: La Sacra Bibbia, Riveduta (1927): tutta la Bibbia
item: King James Version: versetti scelti
item: King James Version: tutta la Bibbia
item: World English Bible with Deuterocanon: versetti scelti
item: World English Bible with Deuterocanon: tutta la Bibbia
item: Reina Valera 1909: versetti scelti
item: Reina Valera 1909: tutta la Bibbia
ITEMS
xdotool key Escape sleep 0.3 key Escape
wait_for 10 sh -c "[ \$(xdotool search --all --onlyvisible --pid $program --class orvalia | wc -l) -eq 1 ]" ||
    fail "the menu did not close"

# The King James Version's selection, the third item.
xdotool mousemove 0 0 mousemove --sync $((wx + 200)) $((wy + 120)) click 3 sleep 0.5 key b sleep 0.3 key Down Down Return
what="the King James Version from the menu"
wait_for 20 sh -c "head -n1 '$data/VRDAT.VLN' | grep -q engKJV2006eb" || fail "$what: the library was not written"
library_is engKJV2006eb
# The default was the program's own, not the reader's: nothing to keep.
[ ! -e "$data/VRDAT.VLN.bak" ] || fail "$what: the default library was kept as the reader's own"
shows_the_dealt_verse
kill -0 "$program" 2>/dev/null || fail "$what: the program ended"
[ -z "$(find "$data" -name '.*' ! -name '.*.lock')" ] || fail "$what: partial files left behind"
kill "$program"
wait "$program" 2>/dev/null || true

# The rest of the round, dealt as the program deals at start: every verse
# of the new library once, and then a new round.
what="a round of the King James Version"
: "${DEALVERSE:?path of the dealverse tool}"
references() { sed '1s/^\xEF\xBB\xBF//' "$1" | grep -a '\*' | cut -d'*' -f1 | LC_ALL=C sort; }
left=$(grep -ac '\*' "$data/VCURR.IX")
{
    echo "$shown"
    for _ in $(seq "$left"); do
        "$DEALVERSE" "$data/VRDAT.VLN" "$data/VCURR.IX" | cut -d'|' -f1 || fail "$what: a deal failed"
    done
} | LC_ALL=C sort >"$work/round.txt"
cmp -s "$work/round.txt" <(references "$data/VRDAT.VLN") ||
    fail "$what: the round did not deal every verse once: $(diff "$work/round.txt" <(references "$data/VRDAT.VLN") | head)"
[ ! -s "$data/VCURR.IX" ] || fail "$what: the deck is not empty at the round's end"
"$DEALVERSE" "$data/VRDAT.VLN" "$data/VCURR.IX" >/dev/null || fail "$what: no new round"
[ "$(grep -ac '\*' "$data/VCURR.IX")" -eq $(($(references "$data/VRDAT.VLN" | wc -l) - 1)) ] ||
    fail "$what: the new round is not the library less one verse"
echo "ok"
