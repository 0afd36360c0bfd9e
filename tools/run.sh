#!/usr/bin/env bash
# Sets up and starts pokerstrat on Debian 12: installs the packages it needs
# when they are missing, builds Release in build/, prepares the run directory
# run/ (the viewer as resource/wordpad.exe and the description readme.rtf)
# and starts the program there. Running it again only rebuilds what changed.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

packages=(cmake make g++ qt6-base-dev libgtest-dev libbenchmark-dev)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DPS_WITH_QT=ON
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
