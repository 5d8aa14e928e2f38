#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package build/deb/quintrel_VERSION_ARCH.deb with dpkg-buildpackage.
# The package is built from a copy of the tree in build/deb/src/ (dpkg-buildpackage writes
# its results beside the tree it builds), and the compiled objects are kept in
# build/deb/src/obj/, so a second run only compiles what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh package
# The package's own build dependencies, from debian/control.
if ! dpkg-checkbuilddeps >/dev/null 2>&1; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y ./
fi

out=build/deb
tree=$out/src/quintrel
rm -rf "$tree" "$out"/*.deb "$out"/*.ddeb "$out"/src/*.buildinfo "$out"/src/*.changes "$out"/src/*.deb "$out"/src/*.ddeb
mkdir -p "$tree"
# Modification times stay as they are, so the kept objects of unchanged files stay valid.
tar -c --exclude='./build*' --exclude='./.git' --exclude='./debian/quintrel' --exclude='./debian/.debhelper' \
    --exclude='./debian/files' --exclude='./debian/*.substvars' --exclude='./debian/*.log' \
    --exclude='./debian/debhelper-build-stamp' . | tar -x -C "$tree"

(
  cd "$tree"
  DEB_BUILD_OPTIONS="nocheck parallel=${QUINTREL_PACKAGE_JOBS:-$(nproc)}" \
    dpkg-buildpackage -us -uc -b -nc >../build.log 2>&1 || { tail -n 40 ../build.log; exit 1; }
)
mv "$out"/src/*.deb "$out"/
find "$out"/src -maxdepth 1 -name '*.ddeb' -exec mv {} "$out"/ \;
ls "$out"/quintrel_*.deb
