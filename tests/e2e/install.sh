#!/usr/bin/env bash
# Installs the program into a temporary prefix and starts the installed
# launcher as a new user would, with no data folder at all: the launcher puts
# the default library and font in place, the program shows a verse and writes
# the deck. A later start leaves the user's own library alone and only brings
# back the file that went missing.
source "$(dirname "$0")/lib.sh"
: "${ORVALIA_BUILD:?the build directory to install from}"

prefix="$work/prefix"
cmake --install "$ORVALIA_BUILD" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"

for file in bin/orvalia libexec/orvalia/orvalia libexec/orvalia/orvalia-bible; do
    [ -x "$prefix/$file" ] || fail "$file is not installed as a program"
done
for file in VRDAT.VLN DUT766I.TTF; do
    cmp -s "$prefix/share/orvalia/$file" "$SAMPLE_DATA/$file" || fail "share/orvalia/$file differs from the default"
done
for file in DUT766I-LICENSE.txt README bible/riveduta1927.vln; do
    [ -s "$prefix/share/orvalia/$file" ] || fail "share/orvalia/$file is missing"
done
cmp -s "$prefix/share/orvalia/selection.txt" "$SAMPLE_DATA/../selection.txt" ||
    fail "share/orvalia/selection.txt differs from data/selection.txt"
# The Bible helper runs where it is installed; only it links libsword.
"$prefix/libexec/orvalia/orvalia-bible" list >"$work/bibles.txt" 2>&1 ||
    fail "the installed Bible helper does not list: $(cat "$work/bibles.txt")"
ldd "$prefix/libexec/orvalia/orvalia-bible" | grep -q libsword || fail "the Bible helper links no libsword"
! ldd "$prefix/libexec/orvalia/orvalia" | grep -q libsword || fail "the program links libsword"
for size in 16 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/orvalia.png"
    [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] ||
        fail "no ${size}x${size} icon"
done
entry="$prefix/share/applications/orvalia.desktop"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
# The name, comment and keywords in every shipped language; untranslated,
# English.
for line in 'Type=Application' 'Exec=orvalia' 'Icon=orvalia' \
    'Comment=Shows a verse of the Bible each time it starts' \
    'Comment[it]=Mostra un versetto della Bibbia a ogni avvio' \
    'Comment[es]=Muestra un versículo de la Biblia en cada inicio'; do
    grep -qxF "$line" "$entry" || fail "the desktop entry lacks $line"
done
for key in Name GenericName Keywords; do
    for language in it es; do
        grep -q "^$key\[$language\]=" "$entry" || fail "the desktop entry has no $key[$language]"
    done
done

# The AppStream entry: valid, naming the installed desktop entry, with its
# summary in every shipped language, a content rating and this release.
metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml 2>/dev/null)
[ "$(wc -w <<<"$metainfo")" -eq 1 ] || fail "not one AppStream entry: $metainfo"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    fail "the AppStream entry does not validate: $(cat "$work/appstream.log")"
[ "$(basename "$metainfo")" = "$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo").metainfo.xml" ] ||
    fail "the AppStream entry's file is not named after its id"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[ -f "$prefix/share/applications/$launchable" ] || fail "the AppStream entry launches $launchable"
for language in es it; do
    grep -q "<summary xml:lang=\"$language\">" "$metainfo" || fail "no summary in $language"
done
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "no content rating"
grep -q "<release version=\"$ORVALIA_VERSION\"" "$metainfo" || fail "the entry does not name this release"
grep -qiE 'example\.|localhost' "$metainfo" && fail "the AppStream entry holds a placeholder address"
grep -qwE 'TODO|XXX' "$metainfo" && fail "the AppStream entry holds a placeholder"

# Debian's changelog, naming this version.
zcat "$prefix/share/doc/orvalia/changelog.Debian.gz" | head -n1 | grep -q "^orvalia ($ORVALIA_VERSION) " ||
    fail "the changelog does not begin with this version"

ORVALIA="$prefix/bin/orvalia"
rmdir "$data"
start_display

# First start: no data folder.
start_program
wait_main_window "$program"
for file in VRDAT.VLN DUT766I.TTF; do
    cmp -s "$data/$file" "$SAMPLE_DATA/$file" || fail "the launcher did not put $file in the data folder"
done
[ "$(wc -l <"$data/VCURR.IX")" -eq $(($(wc -l <"$SAMPLE_DATA/VRDAT.VLN") - 1)) ] ||
    fail "the deck is not the library less the verse dealt"
[ "$(sort "$data/VCURR.IX" | comm -23 - <(sort "$SAMPLE_DATA/VRDAT.VLN") | wc -l)" -eq 0 ] ||
    fail "the deck holds lines that are not in the library"
window_origin "$main_window"
wait_for 10 test "$(darkest $((wx + 59)) $((wy + 32)) 307 183)" -lt 100 || fail "no verse text shown"
# Hidden files are the launcher's partial copies; the deck's lock file stays.
[ -z "$(find "$data" -name '.*' ! -name .VCURR.IX.lock)" ] || fail "the launcher left partial copies behind"

click_at $((wx + 349)) $((wy + 236))
wait_for 10 program_ended "$program" || fail "the close picture did not end the program"
wait "$program" || fail "the program ended with status $?"

# Second start: the user's own one-verse library stays; the font, deleted,
# comes back.
printf 'Giovanni 11:35*Ges\371 pianse.\r\n' >"$data/VRDAT.VLN"
cp "$data/VRDAT.VLN" "$work/own.vln"
rm "$data/VCURR.IX" "$data/DUT766I.TTF"
start_program
wait_main_window "$program"
cmp -s "$data/VRDAT.VLN" "$work/own.vln" || fail "the launcher replaced the user's library"
cmp -s "$data/DUT766I.TTF" "$SAMPLE_DATA/DUT766I.TTF" || fail "the launcher did not bring the font back"
[ -e "$data/VCURR.IX" ] && [ ! -s "$data/VCURR.IX" ] || fail "the one-verse deck was not dealt and written back empty"
window_origin "$main_window"
wait_for 10 test "$(darkest $((wx + 59)) $((wy + 32)) 307 183)" -lt 100 || fail "no verse text shown"
echo "ok"
