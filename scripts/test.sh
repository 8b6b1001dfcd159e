#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in the normal build,
# once more under AddressSanitizer and UndefinedBehaviorSanitizer, and the tests
# labelled "tsan" (threads) once more under ThreadSanitizer.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/install-deps.sh"
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

# Line tables are all the sanitizers' reports need, and they build much
# faster than full debugging information. The sanitizer build is optimised
# less, as its tools advise.
flags=(-DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")
lighter=(-DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG")

# Every test carries its own time limit (cmake/CvxCommon.cmake), longer in
# the sanitizer builds, so a hang fails its test within minutes.
"$here/scripts/build.sh" "$here/build" "${flags[@]}"
ctest --test-dir "$here/build" --output-on-failure --parallel "$jobs"

"$here/scripts/build.sh" "$here/build-asan" -DCVX_SANITIZE=ON -DCVX_BENCHMARKS=OFF "${lighter[@]}"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir "$here/build-asan" --output-on-failure --parallel "$jobs" -LE nosan

# Only the programs of the thread tests are built here (target cvx_tsan_tests).
cmake -S "$here" -B "$here/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCVX_TSAN=ON -DCVX_BENCHMARKS=OFF "${flags[@]}"
cmake --build "$here/build-tsan" --parallel "$jobs" --target cvx_tsan_tests
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" \
  ctest --test-dir "$here/build-tsan" --output-on-failure --parallel "$jobs" -L tsan
