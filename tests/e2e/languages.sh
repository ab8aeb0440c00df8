#!/usr/bin/env bash
# The program in the language of the locale, read as a screen reader reads
# it (see atspi_texts.py) and as the screen shows it: for each locale, the
# message box of a missing library with its error and Qt's own button in
# that language, the main window's word pictures drawn for it on the same
# outline, its menu's items and their shortcuts, and the about box's
# caption. A German desktop gets English throughout, Qt's texts included:
# its menu looks, pixel for pixel, as the English one does, where Qt's
# German would write the copy item's shortcut "Strg+C" (Qt's German "OK" is
# "OK", and a screen reader is given shortcuts untranslated).
# Needs what atspi.sh needs, which scripts/setup installs.
source "$(dirname "$0")/atspi_session.sh"
source "$(dirname "$0")/lib.sh"
: "${XSHAPE:?path of the xshape helper}"
: "${SKIN_PICTURE:?path of bible.bmp}"
skin=$(dirname "$SKIN_PICTURE")
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_display

texts() {
    /usr/bin/python3 "$(dirname "$0")/atspi_texts.py" "$1" >"$work/texts" 2>"$work/atspi.log" ||
        fail "$locale: nothing to read: $(cat "$work/texts" "$work/atspi.log")"
}
has() {
    grep -qxF -- "$1" "$work/texts" || fail "$locale: no \"$1\" in: $(cat "$work/texts")"
}

# locale|error's beginning|Qt's button|suffix of the pictures|menu's first item|its shortcut|about box caption
while IFS='|' read -r locale error button suffix copy keys caption; do
    export LANG=$locale
    rm -f "$data"/*

    # No library: the box, in the locale's language.
    start_program
    texts box
    grep -q "^text: $error $data/VRDAT.VLN\.$" "$work/texts" ||
        fail "$locale: the error is not \"$error\": $(cat "$work/texts")"
    has "button: $button"
    wait_for 20 has_message_box "$program" || fail "$locale: no message box window"
    xdotool windowactivate --sync "$message_box" key Return 2>/dev/null ||
        xdotool key --window "$message_box" Return
    wait_main_window "$program"

    # The word pictures drawn for the language, on the skin's own outline;
    # the close picture ends at x 365, under the reference.
    about=$skin/aut$suffix.bmp
    close=$skin/chiudi$suffix.bmp
    close_left=$((365 - $(identify -format '%w' "$close")))
    sleep 0.3
    "$XSHAPE" "$main_window" 1 --skin "$SKIN_PICTURE,1" --skip 57,30,311,206 \
        --skip 56,230,60,13 --skip 320,230,48,13 \
        --piece "58,232,$about,1" --piece "$close_left,232,$close,1" >"$work/xshape.log" ||
        fail "$locale: the outline or the word pictures are not the skin's: $(cat "$work/xshape.log")"
    if [ -n "$suffix" ]; then
        "$XSHAPE" "$main_window" 1 --piece "58,232,$skin/aut.bmp,1" >/dev/null &&
            fail "$locale: the about picture is the Italian one"
    fi

    # The menu.
    window_origin "$main_window"
    /usr/bin/python3 "$(dirname "$0")/atspi_texts.py" menu \
        xdotool mousemove 0 0 mousemove --sync $((wx + 200)) $((wy + 120)) click 3 sleep 0.5 key Down \
        >"$work/texts" 2>"$work/atspi.log" ||
        fail "$locale: no menu to read: $(cat "$work/texts" "$work/atspi.log")"
    head -n1 "$work/texts" | grep -qxF "item: $copy	$keys" ||
        fail "$locale: the menu begins with: $(head -n1 "$work/texts")"
    menu=$(windows_of "$program" | grep -vx "$main_window" | head -n1)
    import -window "$menu" "$work/menu-$locale.png" 2>/dev/null || fail "$locale: no picture of the menu"
    xdotool key Escape
    wait_for 10 sh -c "[ \$(xdotool search --all --onlyvisible --pid $program --class orvalia | wc -l) -eq 1 ]" ||
        fail "$locale: the menu did not close"

    # The about box, found by its caption.
    window_origin "$main_window"
    click_at $((wx + 78)) $((wy + 236))
    wait_for 10 sh -c "xdotool search --all --onlyvisible --pid $program --name '^$caption\$' | grep -q ." ||
        fail "$locale: no about box captioned \"$caption\""
    kill "$program"
    wait "$program" 2>/dev/null || true
done <<'TABLE'
it_IT.UTF-8|Impossibile aprire il file|OK||Copia il versetto|Ctrl+C| Informazioni sul programma
en_US.UTF-8|Cannot open file|OK|-en|Copy the verse|Ctrl+C| About Orvalia
es_ES.UTF-8|No se puede abrir el archivo|Aceptar|-es|Copiar el versículo|Ctrl+C| Acerca de Orvalia
es_MX.UTF-8|No se puede abrir el archivo|Aceptar|-es|Copiar el versículo|Ctrl+C| Acerca de Orvalia
de_DE.UTF-8|Cannot open file|OK|-en|Copy the verse|Ctrl+C| About Orvalia
TABLE

pixels() { convert "$1" rgba:- | md5sum; }
[ "$(pixels "$work/menu-de_DE.UTF-8.png")" = "$(pixels "$work/menu-en_US.UTF-8.png")" ] ||
    fail "the German desktop's menu is not the English one"
[ "$(pixels "$work/menu-es_ES.UTF-8.png")" != "$(pixels "$work/menu-en_US.UTF-8.png")" ] ||
    fail "the Spanish menu looks English"
echo "ok"
