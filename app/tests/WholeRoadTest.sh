#!/usr/bin/env bash
# Runs the whole-road test program on its own X server, in a temporary home
# with its own XDG folders (the program writes its own preferences).
set -euo pipefail
program="$1"
shift
source "$(dirname "$0")/../core/tests/RealAppHome.sh"
start_xvfb

# In the sanitizer build: the X platform plugin's keymap loader (libxkbcommon)
# reads strings past their end under the strict string check, and D-Bus keeps
# a buffer for the whole process; neither is this program's.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}strict_string_checks=0"
printf 'leak:libdbus-1.so\n' >"$tmp/leaks.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:-}${LSAN_OPTIONS:+:}suppressions=$tmp/leaks.supp"

"$program" "$@"
