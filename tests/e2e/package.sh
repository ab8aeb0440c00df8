#!/usr/bin/env bash
# Builds the Debian package from the build tree and checks what it declares
# and holds. Installing it needs root and changes the machine, so that is
# left to a manual check (see the README).
set -euo pipefail
: "${ORVALIA_BUILD:?the build directory to package}"
: "${ORVALIA_VERSION:?the version project() states}"
work=$(mktemp -d)
# The Italian interface, whatever the machine's locale, as in every other
# test of the program.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=it_IT.UTF-8
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack --config "$ORVALIA_BUILD/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
deb=$(ls "$work"/orvalia_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || fail "no package built: $(cat "$work/cpack.log")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = orvalia ] || fail "package name $(field Package)"
[ "$(field Version)" = "$ORVALIA_VERSION" ] || fail "package version $(field Version)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ -n "$(field Description)" ] || fail "no description"
for dependency in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins libsword1.9.0; do
    field Depends | tr ',' '\n' | grep -q "^ *$dependency\b" || fail "no dependency on $dependency: $(field Depends)"
done

field Suggests | grep -q 'sword-text-kjv' || fail "no Bible suggested for the helper: $(field Suggests)"

dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for path in ./usr/bin/orvalia ./usr/libexec/orvalia/orvalia ./usr/libexec/orvalia/orvalia-bible \
    ./usr/share/orvalia/selection.txt ./usr/share/applications/orvalia.desktop \
    ./usr/share/icons/hicolor/48x48/apps/orvalia.png ./usr/share/orvalia/VRDAT.VLN \
    ./usr/share/orvalia/DUT766I.TTF ./usr/share/orvalia/DUT766I-LICENSE.txt \
    ./usr/share/doc/orvalia/copyright ./usr/share/doc/orvalia/changelog.Debian.gz \
    ./usr/share/metainfo/orvalia.app.orvalia.metainfo.xml; do
    grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done

# The changelog's version is the package's.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/orvalia/changelog.Debian.gz | zcat >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$(field Version)" ] ||
    fail "the changelog's version is not the package's: $(head -n1 "$work/changelog")"

# Unpacked anywhere, the packaged launcher finds the program and the defaults:
# it seeds a fresh data folder and the program deals its first verse.
dpkg-deb -x "$deb" "$work/root"
mkdir -p "$work/run" && chmod 700 "$work/run"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/data" \
    "$work/root/usr/bin/orvalia" >"$work/program.log" 2>&1 &
program=$!
trap 'kill $program 2>/dev/null || true; wait $program 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 400); do
    [ -s "$work/data/ovrel/VCURR.IX" ] && break
    kill -0 $program 2>/dev/null || fail "the packaged program ended: $(cat "$work/program.log")"
    sleep 0.05
done
[ -s "$work/data/ovrel/VCURR.IX" ] || fail "the packaged program wrote no deck"
cmp -s "$work/data/ovrel/VRDAT.VLN" "$work/root/usr/share/orvalia/VRDAT.VLN" || fail "the library was not seeded"
# The packaged program names the package's version.
[ "$("$work/root/usr/bin/orvalia" --version)" = "Orvalia $(field Version)" ] ||
    fail "the packaged program's --version does not match the package"
echo "ok"
