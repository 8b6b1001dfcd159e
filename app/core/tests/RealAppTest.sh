#!/usr/bin/env bash
# Starts the staged application on its own X server in a temporary home,
# waits for its splash and then its main window, asks it to quit with SIGTERM and checks that it ends
# with 0 and leaves its single-instance lock free.
# With a third argument, a program that publishes a profile file as the X
# server's display profile: the server gets one of the staged working-space
# profiles first, and the application must write those bytes to its cache
# as the display profile it uses.
set -euo pipefail
exe="$1"
seed="$2"
publish="${3:-}"
source "$(dirname "$0")/RealAppHome.sh"

# No reset when the last client leaves: the published profile must stay.
start_xvfb -noreset

if [[ -n "$publish" ]]; then
  profile="$(dirname "$exe")/../Support/Resources/Defs/Adobe RGB (1998).icc"
  "$publish" "$profile"
fi

"$exe" >"$tmp/app.log" 2>&1 &
apid=$!
# The splash (660 x 249) shows for its three seconds, then the main window
# (998 x 676, the wizard titled with the application name and version).
splash=0
shown=0
for _ in $(seq 300); do
  tree="$(xwininfo -root -tree 2>/dev/null || true)"
  grep -qE ' 660x249\+' <<<"$tree" && splash=1
  if grep -qE '"CorvexPRINT[^"]*".* 998x676\+' <<<"$tree"; then shown=1; break; fi
  kill -0 "$apid" 2>/dev/null || break
  sleep 0.1
done
if [[ $splash -ne 1 ]]; then
  echo "the splash window did not appear"; cat "$tmp/app.log"; exit 1
fi
if [[ $shown -ne 1 ]]; then
  echo "the application window did not appear"; cat "$tmp/app.log"; exit 1
fi

if [[ -n "$publish" ]]; then
  # The colour state is the last step of start-up, just after the window shows.
  cached="$XDG_CACHE_HOME/CorvexPRINT/display-0.icc"
  for _ in $(seq 100); do cmp -s "$profile" "$cached" && break; sleep 0.1; done
  cmp -s "$profile" "$cached" || { echo "the display profile was not taken up"; cat "$tmp/app.log"; exit 1; }
fi

kill -TERM "$apid"
rc=0
wait "$apid" || rc=$?
apid=""
cat "$tmp/app.log"
[[ $rc -eq 0 ]] || { echo "exit code $rc"; exit 1; }
lock="$(ls "$XDG_RUNTIME_DIR"/*.lock 2>/dev/null | head -n1 || true)"
if [[ -n "$lock" ]]; then
  flock -n "$lock" true || { echo "the single-instance lock is still held"; exit 1; }
fi
echo "started, showed its splash and its window${publish:+, took up the display profile} and quit cleanly"
