#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with dpkg-buildpackage: build/deb/quintrel_VERSION_ARCH.deb, its
# debug symbols, and the .changes and .buildinfo that describe the build, all side by side.
# The package is built from a copy of the tree in build/deb/src/ (dpkg-buildpackage writes
# its results beside the tree it builds), and the compiled objects are kept in
# build/deb/src/obj/, so a second run only compiles what changed. The build runs the tests
# that need no display (dh_auto_test).
#   QUINTREL_PACKAGE_OUT=DIR     build in DIR instead of build/deb
#   QUINTREL_PACKAGE_NOCHECK=1   leave the tests out (DEB_BUILD_OPTIONS=nocheck)
#   QUINTREL_PACKAGE_JOBS=N      compile N files at once (default: every core)
#   QUINTREL_PACKAGE_NEW_TIMES=1 give the copied files the time of now
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh package
# The package's own build dependencies, from debian/control.
if ! dpkg-checkbuilddeps >/dev/null 2>&1; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 build-dep -y ./
fi

out=${QUINTREL_PACKAGE_OUT:-build/deb}
tree=$out/src/quintrel
results=("$out"/*.deb "$out"/*.ddeb "$out"/*.changes "$out"/*.buildinfo "$out"/src/*.deb "$out"/src/*.ddeb
         "$out"/src/*.changes "$out"/src/*.buildinfo)
rm -rf "$tree" "${results[@]}"
mkdir -p "$tree"
# Modification times stay as they are, so the kept objects of unchanged files stay valid.
tar -c --exclude='./build*' --exclude='./.git' --exclude='./debian/quintrel' --exclude='./debian/.debhelper' \
    --exclude='./debian/files' --exclude='./debian/*.substvars' --exclude='./debian/*.log' \
    --exclude='./debian/debhelper-build-stamp' . | tar -x -C "$tree"
# A build that shows the package does not depend on when its files were written.
[ "${QUINTREL_PACKAGE_NEW_TIMES-}" = 1 ] && find "$tree" -exec touch {} +

options="parallel=${QUINTREL_PACKAGE_JOBS:-$(nproc)}"
[ "${QUINTREL_PACKAGE_NOCHECK-}" = 1 ] && options="nocheck $options"
(
  cd "$tree"
  DEB_BUILD_OPTIONS="$options" dpkg-buildpackage -us -uc -b -nc >../build.log 2>&1 || { tail -n 40 ../build.log; exit 1; }
)
# The .changes names its files without a folder: they all move together.
find "$out"/src -maxdepth 1 \( -name '*.deb' -o -name '*.ddeb' -o -name '*.changes' -o -name '*.buildinfo' \) \
  -exec mv {} "$out"/ \;
ls "$out"/quintrel_*.deb
