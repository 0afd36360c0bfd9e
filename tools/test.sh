#!/usr/bin/env bash
# Installs what the build needs (Debian 12), builds pokerstrat with its tests
# and runs them in three legs, each with ctest -j (one test per processor):
#   1. build/       Release, the Qt window and the benchmarks included; every
#                   test (the Qt test on Qt's offscreen platform, so no
#                   display is needed);
#   2. build-asan/  address and undefined-behaviour sanitizers (an index out
#                   of range, a use after free, an overflow fails the run),
#                   without Qt and the benchmarks; every test but those
#                   labelled "slow" or "heavy";
#   3. build-tsan/  ThreadSanitizer: the chunk runner's tests and a small
#                   computation of every game on four threads (a data race
#                   fails the run).
# Every leg builds with warnings as errors, so a new warning is seen.
# Exits non-zero when a build or any test fails. Runs unattended (CI).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

jobs="$(nproc)"

# --- packages -------------------------------------------------------------
source tools/install-packages.sh
ps_install_packages

failed=()
legs=()
leg_start=$SECONDS
leg_done() {
  legs+=("$1 $((SECONDS - leg_start)) s")
  leg_start=$SECONDS
}

# The sanitizer builds: quick to compile, with line numbers for the reports.
san_flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
  -DPS_WITH_QT=OFF -DPS_BENCH=OFF -DPS_TESTS=ON -DPS_WERROR=ON)

# --- 1. Release with Qt ------------------------------------------------------
echo "== Release build in build/"
ps_configure build -DCMAKE_BUILD_TYPE=Release -DPS_WITH_QT=ON -DPS_TESTS=ON -DPS_BENCH=ON -DPS_WERROR=ON
cmake --build build -j"$jobs"
leg_done "Release build"
echo "== tests (Release)"
if ! QT_QPA_PLATFORM=offscreen ctest --test-dir build -j"$jobs" --output-on-failure; then
  failed+=("Release tests")
fi
leg_done "Release tests"

# --- 2. address and undefined-behaviour sanitizers ---------------------------
echo "== sanitizer build in build-asan/"
ps_configure build-asan -DPS_SANITIZE=address "${san_flags[@]}"
cmake --build build-asan -j"$jobs"
leg_done "address sanitizer build"
echo "== tests (address and undefined-behaviour sanitizers, without labels slow and heavy)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
if ! ctest --test-dir build-asan -j"$jobs" --output-on-failure -LE 'slow|heavy'; then
  failed+=("address sanitizer tests")
fi
leg_done "address sanitizer tests"

# --- 3. ThreadSanitizer ------------------------------------------------------
echo "== ThreadSanitizer build in build-tsan/"
ps_configure build-tsan -DPS_SANITIZE=thread "${san_flags[@]}"
cmake --build build-tsan -j"$jobs"
leg_done "thread sanitizer build"
echo "== tests (ThreadSanitizer)"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"
if ! ctest --test-dir build-tsan -j"$jobs" --output-on-failure; then
  failed+=("thread sanitizer tests")
fi
leg_done "thread sanitizer tests"

echo "== time per leg: ${legs[*]/%/;}"
if ((${#failed[@]})); then
  echo "== FAILED: ${failed[*]}" >&2
  exit 1
fi
echo "== all tests passed"
