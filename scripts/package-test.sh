#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The package from end to end: builds it twice and compares the packages, checks that its build
# ran the tests, checks it with lintian (errors and warnings fail), installs it,
# runs both programs from it as an unprivileged user (a conversion, the program on an X
# server up to its first window, the thumbnailer as its entry says and through the desktop's
# thumbnail service), checks that nothing was written below /usr, removes it (the user's
# folder stays) and purges it.
# It installs and purges the package quintrel, so it is skipped where that is already installed.
set -euo pipefail
cd "$(dirname "$0")/.."
if dpkg-query -W -f='${Status}' quintrel 2>/dev/null | grep -q "install ok installed"; then
  echo "package test skipped: quintrel is installed on this machine and would be purged"
  exit 0
fi
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
apt_get() { "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y -q "$@"; }
fail() { echo "package test FAILED: $*"; exit 1; }

# Two builds at once, in different folders: the package as it is built (with its tests), and
# again without the tests, from files of other times, in another time zone. Their packages
# must be the same byte for byte.
bash scripts/install-deps.sh package
dpkg-checkbuilddeps >/dev/null 2>&1 || apt_get build-dep ./ >/dev/null
jobs=${QUINTREL_PACKAGE_JOBS:-$(nproc)}
half=$(( (jobs + 1) / 2 ))
QUINTREL_PACKAGE_JOBS=$half bash scripts/package.sh >build/package-first.log 2>&1 & first=$!
QUINTREL_PACKAGE_JOBS=$half QUINTREL_PACKAGE_OUT=build/deb-again QUINTREL_PACKAGE_NOCHECK=1 QUINTREL_PACKAGE_NEW_TIMES=1 \
  TZ=Pacific/Kiritimati bash scripts/package.sh >build/package-again.log 2>&1 & again=$!
wait $first || { cat build/package-first.log; fail "the package build failed"; }
wait $again || { cat build/package-again.log; fail "the second package build failed"; }
deb=$(ls "$PWD"/build/deb/quintrel_*.deb | grep -v dbgsym | head -n 1)

grep -Eq "^100% tests passed, 0 tests failed out of [1-9]" build/deb/src/build.log \
  || fail "the package build ran no tests (dh_auto_test)"
! grep -q "tests passed" build/deb-again/src/build.log || fail "DEB_BUILD_OPTIONS=nocheck still ran the tests"
echo "the package build ran $(sed -n 's/^100% tests passed, 0 tests failed out of //p' build/deb/src/build.log) tests"

for built in build/deb/quintrel*_*.deb; do
  other=build/deb-again/$(basename "$built")
  [ -f "$other" ] || fail "the second build made no $(basename "$built")"
  if ! cmp -s "$built" "$other"; then
    a=$(mktemp -d) b=$(mktemp -d)
    dpkg-deb -R "$built" "$a" && dpkg-deb -R "$other" "$b"
    diff -rq "$a" "$b" | head -n 20
    rm -rf "$a" "$b"
    fail "two builds of the same sources differ: $(basename "$built")"
  fi
done
echo "two builds in different folders, times and time zones made the same packages"

[ -n "$(dpkg-deb -f "$deb" Homepage)" ] || fail "the package has no Homepage field"
[ -f build/deb/quintrel_*.changes ] && [ -f build/deb/quintrel_*.buildinfo ] || fail "no .changes or .buildinfo beside the packages"
echo "lintian:"
lintian_ok=1
lintian_out=$(lintian --pedantic --info --fail-on error,warning build/deb/quintrel_*.changes 2>&1) || lintian_ok=0
grep -v "running with root privileges" <<<"$lintian_out" || true
[ "$lintian_ok" = 1 ] || fail "lintian reports errors or warnings"

work=$(mktemp -d)
chmod 755 "$work"
install -m 755 scripts/thumbnail-service-check.py "$work/"
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
  if dpkg-query -W quintrel >/dev/null 2>&1; then apt_get purge quintrel >/dev/null || true; fi
}
trap cleanup EXIT

apt_get install "$deb" >/dev/null
for f in /usr/bin/quintrel /usr/bin/quintrel-logo /usr/lib/quintrel/quintrel-pictures.so /usr/share/quintrel/lang/qtr.eng.lang \
         /usr/share/applications/io.github.quintrel.Quintrel.desktop /usr/share/mime/packages/quintrel.xml \
         /usr/share/thumbnailers/quintrel.thumbnailer /usr/share/icons/hicolor/128x128/apps/quintrel.png \
         /usr/share/icons/hicolor/scalable/apps/quintrel.svg \
         /usr/share/metainfo/io.github.quintrel.Quintrel.metainfo.xml \
         /usr/share/bash-completion/completions/quintrel-logo \
         /usr/libexec/quintrel/quintrel-flashrom /usr/share/polkit-1/actions/io.github.quintrel.Quintrel.flashrom.policy \
         /usr/share/doc/quintrel/screenshots/main-window.png /usr/share/doc/quintrel/screenshots/editor.png; do
  [ -e "$f" ] || fail "$f is not installed"
done
man -w quintrel >/dev/null && man -w quintrel-logo >/dev/null || fail "a manual page is missing"
appstreamcli validate --no-net /usr/share/metainfo/io.github.quintrel.Quintrel.metainfo.xml >/dev/null \
  || fail "the AppStream data does not validate"
if [ -f /usr/share/bash-completion/bash_completion ]; then
  words=$(bash -c '. /usr/share/bash-completion/bash_completion
    . /usr/share/bash-completion/completions/quintrel-logo
    COMP_WORDS=(quintrel-logo th); COMP_CWORD=1; COMP_LINE="quintrel-logo th"; COMP_POINT=16
    _quintrel_logo quintrel-logo th quintrel-logo; echo "${COMPREPLY[*]}"')
  [ "$words" = thumbnail ] || fail "bash does not complete quintrel-logo's commands ($words)"
fi
grep -q 'application/x-quintrel-lay' /usr/share/mime/globs2 || fail "the MIME database does not know the logo types"
grep -q '^image/x-award-bioslogo application/x-quintrel-epa$' /usr/share/mime/aliases \
  || fail "the MIME database does not know the name file gives EPA logos"

# The unprivileged user: the current one, or nobody when this runs as root.
home=$work/home
mkdir -p "$home"
as_user=(env)
if [ "$(id -u)" -eq 0 ]; then
  chown nobody:nogroup "$home"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups env)
fi
marker=$work/marker
touch "$marker"
sleep 1

# A private X server on a free display number; one that another program takes first, or
# that does not come up, gives way to the next number.
display=""
for n in $(seq 150 200); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  server=$!
  for _ in $(seq 200); do
    kill -0 "$server" 2>/dev/null || break
    [ -S "/tmp/.X11-unix/X$n" ] && DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1 && display=":$n" && break
    sleep 0.1
  done
  [ -n "$display" ] && break
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  server=""
done
[ -n "$display" ] || fail "no X server could be started with Xvfb"

"${as_user[@]}" HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
  DISPLAY="$display" QT_QPA_PLATFORM=xcb QUINTREL_RESTART_COMMAND=true PATH=/usr/bin:/bin CHECK="$work/thumbnail-service-check.py" \
  bash -euo pipefail -c '
  fail() { echo "package test FAILED: $*"; exit 1; }
  cd "$HOME"
  logo=/usr/share/quintrel/logoepa/Classic/quintrel.lay
  quintrel-logo convert "$logo" converted.bmp || fail "the converter failed"
  [ "$(quintrel-logo kind converted.bmp)" = "0 converted.bmp" ] || fail "the converted file is no BMP"
  # A JPEG goes through the picture reader module in the private library folder.
  quintrel-logo thumbnail "$logo" small.png && convert small.png photo.jpg || fail "no JPEG could be made"
  quintrel-logo convert photo.jpg photo.lay || fail "the converter cannot read a JPEG"

  # The thumbnailer, run as its entry says.
  exec_line=$(sed -n "s/^Exec=//p" /usr/share/thumbnailers/quintrel.thumbnailer)
  cmd=${exec_line//%s/256}; cmd=${cmd//%i/$logo}; cmd=${cmd//%o/$HOME/thumb.png}
  $cmd || fail "the thumbnailer failed"
  [ "$(head -c 4 thumb.png | tail -c 3)" = PNG ] || fail "the thumbnailer wrote no PNG"

  # The program up to its first window: the setup wizard, 200x170.
  quintrel >quintrel.log 2>&1 & pid=$!
  shown=""
  for _ in $(seq 200); do
    shown=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | head -n 1) && [ -n "$shown" ] && break
    sleep 0.1
  done
  [ -n "$shown" ] || { cat quintrel.log; fail "the program showed no window"; }
  geometry=$(xdotool getwindowgeometry "$shown" | sed -n "s/.*Geometry: //p")
  # The window belongs to the menu entry (its class is the StartupWMClass of the entry) and
  # carries the program icon.
  class=$(xprop -id "$shown" WM_CLASS | sed -n "s/.*= \"[^\"]*\", \"\([^\"]*\)\"/\1/p")
  wm_icon=$(xprop -id "$shown" _NET_WM_ICON | head -n 1)
  kill $pid
  [ "$geometry" = 200x170 ] || fail "the first window is $geometry, not the wizard"
  entry_class=$(sed -n "s/^StartupWMClass=//p" /usr/share/applications/io.github.quintrel.Quintrel.desktop)
  [ -n "$class" ] && [ "$class" = "$entry_class" ] || fail "the window class is \"$class\", the menu entry says \"$entry_class\""
  case $wm_icon in *"Icon ("*) ;; *) fail "the window has no _NET_WM_ICON ($wm_icon)" ;; esac
  folder=$XDG_DATA_HOME/quintrel
  [ -f "$folder/lang/qtr.eng.lang" ] && [ -f "$folder/logoepa/default.bmp" ] && [ -x "$folder/dos/boot.bat" ] \
    || fail "the user program folder was not filled"
  echo "ran as $(id -un): converter, thumbnailer, the wizard; program folder $folder"

  # quintrel -uninstall, as the README asks before the package goes: it takes away what a
  # finish wrote into the home, under the old name too, and leaves the package its entry.
  apps=$XDG_DATA_HOME/applications
  mkdir -p "$apps" "$HOME/Desktop" "$XDG_DATA_HOME/mime/packages" "$XDG_CONFIG_HOME/quintrel"
  written=("$apps/QTR.desktop" "$apps/io.github.quintrel.Quintrel.desktop" "$HOME/Desktop/io.github.quintrel.Quintrel.desktop"
           "$HOME/Desktop/QTR.desktop" "$XDG_DATA_HOME/mime/packages/quintrel.xml")
  for f in "${written[@]}"; do printf "[Desktop Entry]\nType=Application\nName=Quintrel\nExec=quintrel\n" >"$f"; done
  printf "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\QTR]\n\"bios\"=\"Award\"\n\"lang\"=\"eng\"\n" \
    >"$XDG_CONFIG_HOME/quintrel/registry.reg"
  quintrel -uninstall >uninstall.log 2>&1 & pid=$!
  shown=""
  for _ in $(seq 200); do
    shown=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | head -n 1) && [ -n "$shown" ] && break
    sleep 0.1
  done
  [ -n "$shown" ] || { cat uninstall.log; fail "quintrel -uninstall showed no window"; }
  # The first button, 21,156 70x25: the removal.
  xdotool mousemove --window "$shown" 56 168 click 1
  for _ in $(seq 100); do [ ! -e "$apps/QTR.desktop" ] && break; sleep 0.1; done
  kill $pid 2>/dev/null || true
  for f in "${written[@]}"; do [ ! -e "$f" ] || fail "quintrel -uninstall left $f"; done
  grep -q "Software" "$XDG_CONFIG_HOME/quintrel/registry.reg" && grep -qi "QTR]" "$XDG_CONFIG_HOME/quintrel/registry.reg" \
    && fail "quintrel -uninstall left the settings"
  [ -f /usr/share/applications/io.github.quintrel.Quintrel.desktop ] || fail "the package lost its menu entry"
  echo "quintrel -uninstall removed what a finish writes into the home"

  # The thumbnailer as a file manager gets it: through the desktop thumbnail service on a
  # session bus of its own, into the cache in the home.
  if [ ! -f /usr/share/dbus-1/services/org.xfce.Tumbler.Thumbnailer1.service ] || ! command -v dbus-run-session >/dev/null \
     || ! python3 -c "import gi; gi.require_version(\"GdkPixbuf\", \"2.0\")" 2>/dev/null; then
    echo "thumbnail service check skipped: tumbler, dbus-run-session or python3-gi with GdkPixbuf is missing"
  else
    timeout 60 dbus-run-session -- python3 "$CHECK" "$folder/logoepa/Classic/quintrel.epa" \
      "$folder/logoepa/Classic/quintrel.lay" 2>service.log || { cat service.log; exit 1; }
  fi
'

# Nothing below /usr changed: the package's files are as installed, and no file there is
# newer than the runs (other than what this machine's package manager may do meanwhile).
"${sudo_cmd[@]}" dpkg --verify quintrel || fail "files of the package changed"
written=$(find /usr -xdev -newer "$marker" -user "$( [ "$(id -u)" -eq 0 ] && echo nobody || id -un)" 2>/dev/null | head)
[ -z "$written" ] || fail "written below /usr: $written"
[ "$(find /usr/share/quintrel -newer "$marker" | head)" = "" ] || fail "written into /usr/share/quintrel"

installed=$(dpkg-query -L quintrel | sort)
apt_get remove quintrel >/dev/null
[ -f "$home/.local/share/quintrel/lang/qtr.eng.lang" ] || fail "removing the package touched the user's folder"
# The package has no configuration files: removing it leaves nothing for purge, unless
# something of it is left.
if dpkg-query -W quintrel >/dev/null 2>&1; then apt_get purge quintrel >/dev/null; fi
while read -r path; do
  [ -d "$path" ] || [ ! -e "$path" ] || fail "$path is left after the purge"
done <<<"$installed"
[ ! -e /usr/share/quintrel ] || fail "/usr/share/quintrel is left after the purge"
echo "package test passed"
