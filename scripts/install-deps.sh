#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages that building, running and testing Quintrel need,
# skipping the ones already there.
set -euo pipefail
packages=(build-essential cmake pkg-config qt6-base-dev libgtest-dev libgmock-dev
  liblhasa-dev libimagequant-dev libpng-dev libbenchmark-dev clang libclang-rt-14-dev mtools dosfstools
  qemu-system-x86 seabios socat lhasa bochs bochsbios vgabios bochs-x
  xvfb xauth xdotool imagemagick x11-utils fonts-dejavu-core fonts-liberation shared-mime-info desktop-file-utils libxml2-utils xdg-utils libglib2.0-bin
  qt6-image-formats-plugins)
# `install-deps.sh package`: also what building and checking the Debian package needs.
[ "${1-}" = package ] && packages+=(dpkg-dev debhelper lintian appstream bash-completion
  tumbler dbus-daemon python3-gi gir1.2-glib-2.0 gir1.2-gdkpixbuf-2.0)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
