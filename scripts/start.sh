#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Quintrel and starts it from its program folder.
# Without a display it runs under Xvfb and writes a screenshot of what it shows.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
program=build/program/quintrel
if [ -n "${DISPLAY:-}" ]; then
  exec "$program" "$@"
fi
shot=${QUINTREL_SCREENSHOT:-$PWD/quintrel-screenshot.png}
export QUINTREL_RESTART_COMMAND=${QUINTREL_RESTART_COMMAND:-true}
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1" "${@:3}" & pid=$!
  sleep 3
  import -window root "$2"
  kill $pid 2>/dev/null || true
' _ "$program" "$shot" "$@"
echo "No display: Quintrel ran under Xvfb; its screen is in $shot"
