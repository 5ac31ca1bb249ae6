#!/usr/bin/env bash
# End to end: the Debian package builds, unpacks into a scratch root with the program, its data
# folders, desktop entry, icon and AppStream metadata in place, and the unpacked program starts
# under Xvfb, its window class is the one its desktop entry names, and it ends cleanly when its
# window is closed.
set -euo pipefail
build=$1 close=$2
first_run=1
. "$(dirname "$0")/e2e_common.sh"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" > "$work/cpack.log" 2>&1 ||
  { echo "cpack failed"; cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/package/corvane_*.deb)
dpkg-deb --field "$deb" Depends | grep -q libqt6widgets6 ||
  { echo "the package does not depend on Qt"; dpkg-deb --info "$deb"; exit 1; }
root=$work/root
id=org.example.corvane
dpkg -x "$deb" "$root"

for f in usr/share/applications/$id.desktop usr/share/icons/hicolor/scalable/apps/corvane.svg \
         usr/share/metainfo/$id.metainfo.xml usr/share/mime/packages/$id.xml; do
  [ -f "$root/$f" ] || { echo "missing $f"; (cd "$root" && find .); exit 1; }
done
program=$(readlink -f "$root/usr/bin/corvane")
[ -x "$program" ] || { echo "usr/bin/corvane does not lead to the program"; exit 1; }
for d in Graphics Languages Sounds; do
  [ -d "$(dirname "$program")/$d" ] || { echo "no $d folder beside the program"; exit 1; }
done
for f in German Czech; do
  [ -f "$(dirname "$program")/Languages/$f.csv" ] || { echo "no $f language file beside the program"; exit 1; }
done
appstreamcli validate --no-net --explain "$root/usr/share/metainfo/$id.metainfo.xml" > "$work/appstream.log" 2>&1 ||
  { echo "AppStream metadata invalid"; cat "$work/appstream.log"; exit 1; }
grep -q '^Exec=corvane %f$' "$root/usr/share/applications/$id.desktop"
grep -q '^MimeType=application/x-corvane-scene;$' "$root/usr/share/applications/$id.desktop"
# The shared MIME database built from the package gives scene files their type.
mkdir -p "$work/mime/packages" && cp "$root/usr/share/mime/packages/$id.xml" "$work/mime/packages/"
update-mime-database "$work/mime" > "$work/mime.log" 2>&1 || { echo "the MIME type is invalid"; cat "$work/mime.log"; exit 1; }
grep -q '^50:application/x-corvane-scene:\*\.corvane$' "$work/mime/globs2" ||
  { echo "the MIME database does not map *.corvane"; cat "$work/mime/globs2"; exit 1; }

"$root/usr/bin/corvane" > "$work/program.log" 2>&1 &
app=$!
window=$(find_window '^Corvane$')
[ -n "$window" ] || { echo "the installed program showed no window"; cat "$work/program.log"; exit 1; }
confirm_options
wait_file "$XDG_DATA_HOME/applications/Corvane/Corvane.desktop" || true
# Desktops match the window to its entry by the class part of WM_CLASS, "instance", "class".
wmclass=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
grep -qx "StartupWMClass=$wmclass" "$root/usr/share/applications/$id.desktop" ||
  { echo "the desktop entry's StartupWMClass is not the window class '$wmclass'"; exit 1; }
# Its menu entry points at the installed program, not at the link it was started through.
grep -q "^Exec=$program\$" "$XDG_DATA_HOME/applications/Corvane/Corvane.desktop" ||
  { echo "menu entry does not name $program"; cat "$XDG_DATA_HOME/applications/Corvane/Corvane.desktop"; exit 1; }
"$close" "$window"
status=0; wait_exit "$app" 20 || status=$?
app=""
[ "$status" -eq 0 ] || { echo "installed program ended with $status"; cat "$work/program.log"; exit 1; }

# Where the package's own menu entry is among the system's, a first run writes none of the user's.
rm -rf "$XDG_CONFIG_HOME/Corvane Project" "$XDG_DATA_HOME/applications"
mkdir -p "$XDG_CONFIG_HOME/Corvane Project"
XDG_DATA_DIRS=$root/usr/share PATH=$root/usr/bin:$PATH "$root/usr/bin/corvane" > "$work/installed.log" 2>&1 &
app=$!
window=$(find_window '^Corvane$')
[ -n "$window" ] || { echo "the installed program showed no window"; cat "$work/installed.log"; exit 1; }
confirm_options
# The entries are written once the dialog has gone.
sleep 1
[ ! -e "$XDG_DATA_HOME/applications/Corvane/Corvane.desktop" ] ||
  { echo "a user menu entry beside the package's"; exit 1; }
"$close" "$window"
status=0; wait_exit "$app" 20 || status=$?
app=""
[ "$status" -eq 0 ] || { echo "installed program ended with $status"; exit 1; }
echo "package end-to-end test passed"
