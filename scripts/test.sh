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

# A sound server of the tests' own: PulseAudio with a null sink, in a private
# runtime folder, so that the normal build's tests run as on a desktop with a
# sound server and none plays into the user's own. It runs as root too (it
# warns) and needs no D-Bus. Where it cannot start, the tests run without a
# server and the cases that listen to their sounds skip, saying why.
pulse_dir="$(mktemp -d "${TMPDIR:-/tmp}/cvx-pulse.XXXXXX")"
pulse_pid=""
stop_pulse() {
  if [[ -n "$pulse_pid" ]]; then
    kill "$pulse_pid" 2>/dev/null || true
    wait "$pulse_pid" 2>/dev/null || true
  fi
  rm -rf "$pulse_dir"
}
trap stop_pulse EXIT
start_pulse() {
  if ! command -v pulseaudio >/dev/null || ! command -v pactl >/dev/null; then
    echo "No sound server for the tests: pulseaudio or pactl is missing."
    return 1
  fi
  env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS \
    HOME="$pulse_dir" XDG_RUNTIME_DIR="$pulse_dir" XDG_CONFIG_HOME="$pulse_dir/config" \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes --use-pid-file=no \
      --realtime=no --high-priority=no --log-target=stderr \
      --load="module-native-protocol-unix auth-anonymous=1 socket=$pulse_dir/native" \
      --load="module-null-sink sink_name=cvx_tests" >"$pulse_dir/log" 2>&1 &
  pulse_pid=$!
  for _ in $(seq 100); do
    if PULSE_SERVER="unix:$pulse_dir/native" pactl info >/dev/null 2>&1; then return 0; fi
    kill -0 "$pulse_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "No sound server for the tests: pulseaudio did not start:"
  cat "$pulse_dir/log"
  return 1
}
# Where nothing answers: the tests play into no server at all (and never
# into the user's own).
no_server="unix:$pulse_dir/none"
pulse_server="$no_server"

# Every test carries its own time limit (cmake/CvxCommon.cmake), longer in
# the sanitizer builds, so a hang fails its test within minutes.
"$here/scripts/build.sh" "$here/build" "${flags[@]}"
if start_pulse; then pulse_server="unix:$pulse_dir/native"; fi
PULSE_SERVER="$pulse_server" ctest --test-dir "$here/build" --output-on-failure --parallel "$jobs"

"$here/scripts/build.sh" "$here/build-asan" -DCVX_SANITIZE=ON -DCVX_BENCHMARKS=OFF "${lighter[@]}"
# The sanitizer builds run without a sound server.
PULSE_SERVER="$no_server" ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir "$here/build-asan" --output-on-failure --parallel "$jobs" -LE nosan

# Only the programs of the thread tests are built here (target cvx_tsan_tests).
cmake -S "$here" -B "$here/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCVX_TSAN=ON -DCVX_BENCHMARKS=OFF "${flags[@]}"
cmake --build "$here/build-tsan" --parallel "$jobs" --target cvx_tsan_tests
PULSE_SERVER="$no_server" TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" \
  ctest --test-dir "$here/build-tsan" --output-on-failure --parallel "$jobs" -L tsan
