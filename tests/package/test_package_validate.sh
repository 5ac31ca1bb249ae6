#!/usr/bin/env bash
# Builds the Debian package into a scratch folder and checks it as a distribution would: lintian
# without errors or warnings, the desktop entry and the AppStream metadata without any remark,
# the long description as written, and a changelog whose latest entry is the package's version.
set -euo pipefail
build=$1 debian=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$1"; [ -z "${2:-}" ] || cat "$2"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" > "$work/cpack.log" 2>&1 ||
  fail "cpack failed" "$work/cpack.log"
deb=$(ls "$work"/package/corvane_*.deb)
root=$work/root
dpkg -x "$deb" "$root"

lintian --fail-on error,warning "$deb" > "$work/lintian.log" 2>&1 || fail "lintian reports faults" "$work/lintian.log"
grep -E '^[EW]: ' "$work/lintian.log" && fail "lintian reports faults"

for entry in "$root"/usr/share/applications/*.desktop; do
  desktop-file-validate "$entry" > "$work/desktop.log" 2>&1 || fail "desktop entry invalid" "$work/desktop.log"
  [ ! -s "$work/desktop.log" ] || fail "desktop-file-validate remarks on $(basename "$entry")" "$work/desktop.log"
done
# The tree check validates every metainfo file with the desktop entries it refers to.
appstreamcli validate-tree --pedantic --no-net --explain "$root" > "$work/appstream.log" 2>&1 ||
  fail "AppStream metadata invalid" "$work/appstream.log"
grep -qE '^ *[EWIP]: ' "$work/appstream.log" && fail "AppStream validation remarks" "$work/appstream.log"
ls "$root"/usr/share/metainfo/*.metainfo.xml > /dev/null || fail "no metainfo file in the package"

# Debian writes an empty line of a long description as " ."; CPack must not escape any character.
dpkg-deb --field "$deb" Description | tail -n +2 > "$work/description.deb"
sed -e 's/^$/./' -e 's/^/ /' "$debian/description" > "$work/description.expected"
diff "$work/description.expected" "$work/description.deb" > "$work/description.diff" ||
  fail "the package's long description differs from $debian/description" "$work/description.diff"

version=$(dpkg-deb --field "$deb" Version)
latest=$(dpkg-parsechangelog -l "$root/usr/share/doc/corvane/changelog.gz" -S Version 2>&1) ||
  fail "changelog unreadable: $latest"
[ "$latest" = "$version" ] || fail "the changelog's latest entry is $latest, the package is $version"
echo "package validation passed"
