#!/usr/bin/env bash
# The run command builds the program and what it loads, not the test and
# benchmark programs, then starts the program. Runs a copy of the scripts
# against a cmake that only records what it was asked.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

mkdir -p "$tmp/tree/scripts" "$tmp/tree/build/stage/CorvexPRINT/bin" "$tmp/bin"
cp "$here/scripts/run.sh" "$here/scripts/build.sh" "$tmp/tree/scripts/"
printf '#!/bin/sh\nexit 0\n' > "$tmp/tree/scripts/install-deps.sh"
printf '#!/bin/sh\necho started\n' > "$tmp/tree/build/stage/CorvexPRINT/bin/CorvexPRINT"
printf '#!/bin/sh\necho "$*" >> "%s"\n' "$tmp/cmake.log" > "$tmp/bin/cmake"
chmod +x "$tmp/tree/scripts/"*.sh "$tmp/tree/build/stage/CorvexPRINT/bin/CorvexPRINT" "$tmp/bin/cmake"

out="$(PATH="$tmp/bin:$PATH" "$tmp/tree/scripts/run.sh")"
fail=0
if [[ "$out" != "started" ]]; then echo "the program was not started: $out"; fail=1; fi
builds="$(grep -- '--build' "$tmp/cmake.log" || true)"
if [[ "$(wc -l <<< "$builds")" != 1 || "$builds" != *"--target CorvexPRINT" ]]; then
  echo "expected one build of the target CorvexPRINT, got:"
  cat "$tmp/cmake.log"
  fail=1
fi
exit "$fail"
