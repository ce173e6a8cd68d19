#!/usr/bin/env bash
# Builds the Debian package from a configured build directory and checks what a person installing it
# gets: the program, a launcher the menu accepts that starts it, its icons, metadata for software
# centres, manual pages, the README and docs, license and changelog, a file type for category files,
# and the run-time packages; that no address leads nowhere; and that lintian finds nothing to warn
# about.
# Usage: check-deb.sh CPACK BUILD_DIR VERSION APP_ID HOME_PAGE SUPPORT_EMAIL
set -euo pipefail
cpack=$1 build=$2 version=$3 id=$4 home_page=$5 support_email=$6

work=$(mktemp -d "$build/packaging-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" ||
  { cat "$work/cpack.log" >&2; fail "cpack did not build the package"; }
debs=("$work"/out/kwib2_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then fail "expected one kwib2_*.deb, found: ${debs[*]}"; fi
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = kwib2 ] || fail "package name is not kwib2"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"

# The libraries the program links (found by dpkg-shlibdeps) and what it loads at run time (by hand).
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/(.*//; s/[[:space:]]//g')
for p in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 qt6-qpa-plugins \
  fonts-comic-neue fonts-liberation fonts-dejavu-core qt6-translations-l10n; do
  grep -qx "$p" <<<"$names" || fail "Depends lacks $p: $depends"
done

dpkg-deb -x "$deb" "$work/root"
root=$work/root
desktop=$root/usr/share/applications/$id.desktop
[ -f "$desktop" ] || fail "no launcher at /usr/share/applications/$id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the launcher"

exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/usr/bin/$exec_name" ] || fail "launcher runs '$exec_name', which the package does not put in /usr/bin"
file -L "$root/usr/bin/$exec_name" | grep -q 'ELF.*executable' || fail "/usr/bin/$exec_name is not a program"

icon=$(sed -n 's/^Icon=//p' "$desktop")
[ "$icon" = "$id" ] || fail "the launcher's icon is '$icon', not $id"
icons=$root/usr/share/icons/hicolor
[ -f "$icons/scalable/apps/$icon.svg" ] || fail "no scalable icon named $icon"
for n in 16 32 48 64 128 256; do
  png=$icons/${n}x${n}/apps/$icon.png
  [ -f "$png" ] || fail "no ${n}x${n} icon named $icon"
  file "$png" | grep -q "PNG image data, $n x $n," || fail "$png is not a ${n}x${n} PNG"
done

# A Wayland desktop matches the window to its launcher by the name the program gives (a UTF-16 text).
strings -el "$root/usr/bin/kwib2" >"$work/texts"
grep -qxF "$id" "$work/texts" || fail "the program does not give $id as its desktop file name"

metainfo=$root/usr/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "no AppStream metadata at /usr/share/metainfo/$id.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli rejects the metadata"
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli rejects the installed tree"
grep -qF "<id>$id</id>" "$metainfo" || fail "the metadata's id is not $id"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metadata does not launch $id.desktop"
for tag in summary p; do
  grep -q "<$tag xml:lang=\"pl\">" "$metainfo" || fail "the metadata has no Polish <$tag>"
done
release=$(grep -m1 -o '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
[ "$release" = "$version" ] || fail "the metadata's newest release is '$release', not $version"

# Category files open in the program from a file manager: a file type the shared MIME database
# compiles, named by the launcher, which passes the file on.
mime=$root/usr/share/mime/packages/$id.xml
[ -f "$mime" ] || fail "no MIME type at /usr/share/mime/packages/$id.xml"
xmllint --noout "$mime" || fail "the MIME type is not well-formed XML"
type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$mime")
grep -qx "MimeType=$type;" "$desktop" || fail "the launcher does not name the file type $type"
grep -q '^Exec=kwib2 %f$' "$desktop" || fail "the launcher does not pass the file it opens"
mkdir -p "$work/mime/packages"
cp "$mime" "$work/mime/packages/"
update-mime-database "$work/mime" || fail "update-mime-database rejects the MIME type"
grep -q "^50:$type:\*\.kw$" "$work/mime/globs2" || fail "the MIME type does not cover *.kw: $(cat "$work/mime/globs2")"

# The reserved example domains answer nothing: a build given no address of its own names none, but
# in the maintainer's field, which a Debian package cannot go without.
control=$(dpkg-deb -f "$deb" | grep -v '^Maintainer:')
for address in "$home_page" "$support_email"; do
  if [[ $address =~ (^|[@./])example\.(org|com|net)($|/) ]]; then
    for file in "$metainfo" "$root/usr/share/doc/kwib2/copyright"; do
      ! grep -qF "$address" "$file" || fail "$file names $address, which leads nowhere"
    done
    ! grep -qF "$address" <<<"$control" || fail "the package names $address, which leads nowhere"
  else
    grep -qF "$address" "$root/usr/share/doc/kwib2/copyright" || fail "the copyright file does not name $address"
  fi
done

doc=$root/usr/share/doc/kwib2
for file in README.md docs/building.md docs/performance.md docs/screenshot.png; do
  [ -f "$doc/$file" ] || fail "no $file in /usr/share/doc/kwib2"
done
grep -q "are not saved" "$doc/README.md" || fail "the installed README is not this one"
[ "$(sed -n 1p "$doc/copyright")" = 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ] ||
  fail "the copyright file is not in the machine-readable format"
grep -qx 'License: GPL-3+' "$doc/copyright" || fail "the copyright file does not give GPL-3+"
gzip -dc "$doc/changelog.gz" >"$work/changelog" || fail "no changelog.gz"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
  fail "the changelog's newest entry is not $version"

# The PostScript default device has no Polish letters with ogonek, so every page is also rendered for
# a UTF-8 terminal, as man does, reading the source as UTF-8 (-k).
for page in man1/kwib2.1.gz pl/man1/kwib2.1.gz; do
  file=$root/usr/share/man/$page
  [ -f "$file" ] || fail "no manual page $page"
  devices=(-Tutf8)
  if [ "$page" = man1/kwib2.1.gz ]; then devices+=(-Tps); fi
  for device in "${devices[@]}"; do
    gzip -dc "$file" >"$work/page"
    groff -k -man -ww "$device" -z "$work/page" 2>"$work/groff.log" || fail "groff failed on $page"
    [ ! -s "$work/groff.log" ] || fail "groff $device warns on $page: $(cat "$work/groff.log")"
  done
done

# Both pages teach the keys of every window.
for page in man1/kwib2.1.gz:KEYS pl/man1/kwib2.1.gz:KLAWISZE; do
  gzip -dc "$root/usr/share/man/${page%%:*}" | sed -n "/^\.SH ${page#*:}\$/,/^\.SH [^K]/p" >"$work/keys"
  for key in Tab Enter Escape Space Spacja Menu Shift+F10 Ctrl+C Ctrl+1 Ctrl+F F1 F5 Alt+F4; do
    [ "$key" = Space ] && [ "${page#*:}" = KLAWISZE ] && continue
    [ "$key" = Spacja ] && [ "${page#*:}" = KEYS ] && continue
    grep -qF "$key" "$work/keys" || fail "${page%%:*} names no $key under ${page#*:}"
  done
done

lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log" >&2; fail "lintian reports errors or warnings"; }
cat "$work/lintian.log"

echo "kwib2 package: contents, launcher, file type, icons, metadata, manual pages, README and docs," \
  "license, changelog and dependencies as expected; no address that leads nowhere; lintian clean"
