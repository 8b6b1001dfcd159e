#!/usr/bin/env bash
# Starts the staged program on its own X server in a temporary home and
# checks that its wizard window opens on the welcome page: the page's two
# choice frames are the only grey (77 or 91) surfaces at that place. The
# screen is saved as a picture beside the test.
set -euo pipefail
exe="$1"
seed="$2"
grab="$3"
picture="$4"
source "$(dirname "$0")/../../../core/tests/RealAppHome.sh"

start_xvfb

"$exe" >"$tmp/app.log" 2>&1 &
apid=$!
geometry=""
for _ in $(seq 300); do
  geometry="$(xwininfo -root -tree 2>/dev/null | grep -oE '"CorvexPRINT[^"]*".* 998x676\+[0-9]+\+[0-9]+' |
              grep -oE '\+[0-9]+\+[0-9]+$' | head -n1 || true)"
  [[ -n "$geometry" ]] && break
  kill -0 "$apid" 2>/dev/null || break
  sleep 0.1
done
[[ -n "$geometry" ]] || { echo "the wizard window did not appear"; cat "$tmp/app.log"; exit 1; }
left="$(cut -d+ -f2 <<<"$geometry")"
top="$(cut -d+ -f3 <<<"$geometry")"

# Inside the upper choice frame of the welcome page, clear of its texts and
# picture; the first page is shown once start-up has ended.
colour=""
for _ in $(seq 50); do
  colour="$("$grab" "$picture" $((left + 400)) $((top + 340)))"
  [[ "$colour" == "77 77 77" || "$colour" == "91 91 91" ]] && break
  sleep 0.2
done
kill -TERM "$apid"
wait "$apid" || true
apid=""
if [[ "$colour" != "77 77 77" && "$colour" != "91 91 91" ]]; then
  echo "the wizard does not show its welcome page (found $colour); see $picture"
  cat "$tmp/app.log"
  exit 1
fi
echo "the wizard opened on its welcome page; the screen is in $picture"
