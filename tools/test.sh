#!/usr/bin/env bash
# Installs what the build needs (Debian 12), builds pokerstrat with its tests
# and runs every test twice:
#   1. build/       Release, the Qt window included; the Qt test runs on
#                   Qt's offscreen platform, so no display is needed;
#   2. build-asan/  the tests again with address and undefined-behaviour
#                   sanitizers (an index out of range fails the run), without
#                   Qt and the benchmarks; tests labelled "slow" are left out
#                   there, since the sanitizers make them several times slower.
# Exits non-zero when a build or any test fails. Runs unattended (CI).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

jobs="$(nproc)"

# --- packages -------------------------------------------------------------
source tools/install-packages.sh
ps_install_packages

failed=()

# --- 1. Release with Qt ------------------------------------------------------
echo "== Release build in build/"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DPS_WITH_QT=ON -DPS_TESTS=ON
cmake --build build -j"$jobs"
echo "== tests (Release)"
if ! QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure; then
  failed+=("Release tests")
fi

# --- 2. sanitizers -----------------------------------------------------------
echo "== sanitizer build in build-asan/"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPS_SANITIZE=ON \
  -DPS_WITH_QT=OFF -DPS_BENCH=OFF -DPS_TESTS=ON
cmake --build build-asan -j"$jobs"
echo "== tests (address and undefined-behaviour sanitizers, without label slow)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=0:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
if ! ctest --test-dir build-asan --output-on-failure -LE slow; then
  failed+=("sanitizer tests")
fi

if ((${#failed[@]})); then
  echo "== FAILED: ${failed[*]}" >&2
  exit 1
fi
echo "== all tests passed"
