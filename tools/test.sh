#!/usr/bin/env bash
# Installs what the build needs (Debian 12), builds pokerstrat with its tests
# and runs them in three legs, each with ctest -j (one test per processor):
#   1. build/       Release, the Qt window and the benchmarks included; every
#                   test (the Qt test on Qt's offscreen platform, so no
#                   display is needed); first, the size rule of src/
#                   (tools/code_sizes.sh);
#   2. build-asan/  address and undefined-behaviour sanitizers (an index out
#                   of range, a use after free, an overflow fails the run),
#                   with the asserts, without Qt and the benchmarks; every
#                   test but those labelled "slow" or "heavy";
#   3. build-tsan/  ThreadSanitizer, with the asserts: the chunk runner's
#                   tests and a small computation of every game on four
#                   threads (a data race fails the run).
# Every leg builds with warnings as errors, so a new warning is seen.
#
# The legs run side by side, so that one leg's builds fill the processors
# that another leg's tests leave idle: the Release leg at normal priority,
# the sanitizer legs niced below it (the Release leg, done first, leaves the
# machine to them); the ThreadSanitizer leg starts when the Release build is
# done, so that at most two builds run at once. The sanitizer legs compile
# the libraries as unity builds of eight files (PS_UNITY_LIBRARIES), which
# halves their compile time; the Release leg builds them as the program is
# built, file by file. Each leg
# writes its own log under ci-logs/; the logs are printed when all legs are
# done, then the time of each step.
# Exits non-zero when a step fails, and when a leg's tests did not all run
# and pass: ctest finding no test is a failure, and a leg passes only when
# its test step finished and passed. Runs unattended (CI).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

jobs="$(nproc)"

# --- packages -------------------------------------------------------------
source tools/install-packages.sh
logs="$root/ci-logs"
if [ "${1:-}" != "--leg" ]; then
  ps_install_packages universal-ctags  # for tools/code_sizes.sh
  rm -rf "$logs"
  mkdir -p "$logs"
fi

# The sanitizer builds: quick to compile, with line numbers for the reports,
# and with the asserts (no NDEBUG): an index out of its range inside one
# allocation, or a count priced against another query, is seen only there.
san_flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1"
  -DPS_WITH_QT=OFF -DPS_BENCH=OFF -DPS_TESTS=ON -DPS_WERROR=ON -DPS_UNITY_LIBRARIES=8)
release_flags=(-DCMAKE_BUILD_TYPE=Release -DPS_WITH_QT=ON -DPS_TESTS=ON -DPS_BENCH=ON -DPS_WERROR=ON)

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"

# A step of a leg: runs the command with its output in the leg's log, and
# records its time (NAME.times) and the step, in NAME.passed when it passes
# and in NAME.failed when it fails.
step() {
  local leg="$1" what="$2"
  shift 2
  local start=$SECONDS
  echo "== $leg: $what" >>"$logs/$leg.log"
  if "$@" >>"$logs/$leg.log" 2>&1; then
    echo "$leg $what $((SECONDS - start)) s" >>"$logs/$leg.times"
    echo "$what" >>"$logs/$leg.passed"
    echo "== $leg: $what done in $((SECONDS - start)) s"
  else
    echo "$leg $what FAILED after $((SECONDS - start)) s" >>"$logs/$leg.times"
    echo "$what" >>"$logs/$leg.failed"
    echo "== $leg: $what FAILED (log: ci-logs/$leg.log)"
    return 1
  fi
}

# build_leg NAME DIR CMAKE-ARGS...: configures and builds DIR.
build_leg() {
  local leg="$1" dir="$2"
  shift 2
  step "$leg" "configure" ps_configure "$dir" "$@" &&
    step "$leg" "build" cmake --build "$dir" -j"$jobs"
}

# test_leg NAME DIR CTEST-ARGS...: runs DIR's tests; finding none fails.
test_leg() {
  local leg="$1" dir="$2"
  shift 2
  step "$leg" "tests" ctest --test-dir "$dir" -j"$jobs" --no-tests=error --output-on-failure "$@"
}

# One leg, whole. The script runs itself with --leg NAME for the legs it
# nices; that form is for this script only (the logs folder must exist).
leg() {
  case "$1" in
    release)
      local built=0
      step release "code sizes" sh tools/code_sizes.sh || true
      build_leg release build "${release_flags[@]}" && built=1
      # The thread leg's build starts once this one is done, whatever its end.
      nice -n 10 bash "$root/tools/test.sh" --leg tsan &
      if ((built)); then test_leg release build || true; fi
      wait
      ;;
    asan)
      build_leg asan build-asan -DPS_SANITIZE=address "${san_flags[@]}" &&
        test_leg asan build-asan -LE 'slow|heavy'
      ;;
    tsan)
      build_leg tsan build-tsan -DPS_SANITIZE=thread "${san_flags[@]}" && test_leg tsan build-tsan
      ;;
  esac
}

if [ "${1:-}" = "--leg" ]; then
  leg "$2" || true
  exit 0
fi

started=$SECONDS
echo "== three legs side by side on $jobs processors; logs in ci-logs/"
leg release &
release_pid=$!
nice -n 10 bash "$root/tools/test.sh" --leg asan &
asan_pid=$!
wait "$release_pid" "$asan_pid" || true

for leg in release asan tsan; do
  echo
  echo "################ $leg: ci-logs/$leg.log"
  cat "$logs/$leg.log" 2>/dev/null || echo "(no log)"
done

echo
echo "== time of each step (the legs overlap; whole run $((SECONDS - started)) s):"
for leg in release asan tsan; do
  if [ -f "$logs/$leg.times" ]; then sed 's/^/   /' "$logs/$leg.times"; fi
done
# A leg passes only when none of its steps failed and the steps it must
# run passed: its tests (found, run and passed) and, in the Release leg,
# the size rule. A leg that stopped short (killed, or a step skipped) fails.
required_steps() {
  case "$1" in
    release) echo "code sizes" && echo tests ;;
    *) echo tests ;;
  esac
}
failed=0
for leg in release asan tsan; do
  if [ -s "$logs/$leg.failed" ]; then
    echo "== FAILED: $leg: $(tr '\n' ' ' <"$logs/$leg.failed")" >&2
    failed=1
  fi
  while read -r what; do
    if ! grep -qxF "$what" "$logs/$leg.passed" "$logs/$leg.failed" 2>/dev/null; then
      echo "== FAILED: $leg: step \"$what\" did not run" >&2
      failed=1
    fi
  done < <(required_steps "$leg")
done
if ((failed)); then
  exit 1
fi
echo "== all tests passed"
