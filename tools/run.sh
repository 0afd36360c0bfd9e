#!/usr/bin/env bash
# Sets up and starts pokerstrat on Debian 12: installs the packages it needs
# when they are missing, builds Release in build/, prepares the run directory
# run/ (the viewer as resource/wordpad.exe and the description readme.rtf)
# and starts the program there. Running it again only rebuilds what changed.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

source tools/install-packages.sh
ps_install_packages

ps_configure build -DCMAKE_BUILD_TYPE=Release -DPS_WITH_QT=ON
cmake --build build -j"$(nproc)" --target pokerstrat pokerstrat-viewer

mkdir -p run/resource
cp -f build/pokerstrat-viewer run/resource/wordpad.exe
cp -f resources/readme.rtf run/readme.rtf

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: start a desktop session (or set DISPLAY) and run tools/run.sh again." >&2
  exit 1
fi
cd run
exec ../build/pokerstrat "$@"
