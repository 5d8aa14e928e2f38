#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The road of one logo, with the real program on a real X server (Xvfb) and the real pointer
# (xdotool): first start and read-out floppy, the read-out boot played by hand, read-back and
# flash floppy, then the library accepts a logo onto the floppy as install.sys.
# Usage: road_of_one_logo.sh PROGRAM_FOLDER [SCREENSHOT_FOLDER]
set -euo pipefail

program_src=$1
shots=${2:-}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done

work=$(mktemp -d)
server=""
cleanup() {
  pkill -f "$work/program/quintrel" 2>/dev/null || true
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A private X server on a free display number.
for n in $(seq 90 140); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  server=$!
  export DISPLAY=":$n"
  break
done
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

cp -r "$program_src" "$work/program"
# The shipped starter library, whatever runs by hand left in the build's own.
if [ -n "${QUINTREL_STARTER_LIBRARY:-}" ]; then
  rm -rf "$work/program/logoepa"
  cp -r "$QUINTREL_STARTER_LIBRARY" "$work/program/logoepa"
fi
mkdir -p "$work/home" "$work/drive-a" "$work/firmware"
echo "Award Software International, Inc." > "$work/firmware/bios_vendor"
echo "6.00 PG" > "$work/firmware/bios_version"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export QUINTREL_REGISTRY=$work/registry.reg QUINTREL_DRIVE_A=$work/drive-a
export QUINTREL_FIRMWARE_DIR=$work/firmware QUINTREL_RESTART_COMMAND="touch $work/restarted"
unset QT_QPA_PLATFORM
drive=$work/drive-a
program=$work/program

fail() { echo "FAILED: $*"; exit 1; }
shot() { [ -z "$shots" ] || { mkdir -p "$shots"; import -window root "$shots/$1.png"; }; }
# Waits up to 20 s for a condition.
until_true() { for _ in $(seq 200); do eval "$1" && return 0; sleep 0.1; done; fail "$2"; }
running() { pgrep -f "$program/quintrel" >/dev/null; }
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.4; }
start() {
  "$program/quintrel" >>"$work/run.log" 2>&1 &
  local pid=$!
  until_true "xdotool search --onlyvisible --pid $pid >/dev/null 2>&1" "the program showed no window"
  sleep 0.5
}

# Places on a 1024×768 screen: the wizard (200×170) and the message window (200×148) are
# centred; the main window (632×390) too.
next=(578 449)       # wizard nextButton
second=(447 449)     # wizard backButton
ok=(511 436)         # message window OK
accept=(774 283)     # main window, logo panel "Akceptuj"

# What the user puts into dos/tools/ (stand-ins): a floppy is ready only with it on.
for tool in CBROM.EXE UNIFLASH.EXE AWDFL808.EXE COMMAND.COM KERNEL.SYS; do
  echo "$tool" >"$program/dos/tools/$tool"
done

# 1. First start: language, welcome, BIOS check, boot disk, read-out floppy, finish (its
# first click shows how the floppy is booted, the second restarts).
start
shot 01-language
click "${next[@]}"; click "${next[@]}"; shot 02-bios-check
click "${next[@]}"; click "${next[@]}"
until_true "[ -e '$program/dos/pot.txt' ]" "the read-out floppy was not made"
sleep 0.5; shot 03-floppy-ready
click "${second[@]}"; sleep 0.3; shot 03-boot-from-floppy
click "${second[@]}"
until_true "! running" "the finish did not end the program"
[ -e "$work/restarted" ] || fail "the finish did not restart"
grep -q '"bios"="Award"' "$QUINTREL_REGISTRY" || fail "bios not stored"
grep -q '"lang"="eng"' "$QUINTREL_REGISTRY" || fail "lang not stored"
[ -e "$HOME/Desktop/io.github.quintrel.Quintrel.desktop" ] || fail "no desktop shortcut"

# 2. The read-out boot leaves the BIOS's logo and image on the floppy.
cp "$program/logoepa/Classic/quintrel.lay" "$drive/TEST.EPA"
echo "BIOS IMAGE" > "$drive/bios.bin"

# 3. Read-back: the logo's kind becomes epa, the flash floppy is made for the first tool.
start
shot 04-read-back
click "${next[@]}"; shot 05-flash-tool
click "${next[@]}"
until_true "grep -q '\"epa\"=\"2\"' '$QUINTREL_REGISTRY'" "epa not stored"
until_true "[ -e '$drive/AUTOEXEC.BAT' ] && cmp -s '$drive/AUTOEXEC.BAT' '$program/dos/help1.bat'" \
  "the flash floppy has no flash batch file"
cmp -s "$program/dos/bios.bin" "$drive/bios.bin" || fail "the BIOS image was not read back"
sleep 0.5; click "${next[@]}"
until_true "! running" "the wizard did not end"

# 4. Normal run: the first logo is selected; accepting it puts its bytes on the floppy.
start
shot 06-library
click "${accept[@]}"; shot 07-message-6
click "${ok[@]}"
until_true "[ -e '$drive/install.sys' ]" "install.sys not written"
shot 08-message-7
click "${ok[@]}"
cmp -s "$drive/install.sys" "$program/logoepa/Classic/quintrel.lay" || fail "install.sys differs from the logo"
echo "1 passed, 0 failed"
