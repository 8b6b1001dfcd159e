#!/usr/bin/env bash
# Starts the staged application in a locale for which the program carries a
# localisation file: the window must come up with that localisation's
# application name (whose preferences folder the seed writes, so no
# page-setup dialog waits), and English help, as the file names no language.
set -euo pipefail
exe="$1"
seed="$2"
source "$(dirname "$0")/RealAppHome.sh"

folder="$(dirname "$exe")/../Resources/Localisations"
file="$folder/zz.txt"
mkdir -p "$folder"
printf 'NVK_21_Strings.kAppName=CorvexZZ\n' >"$file"
trap 'rm -f "$file"; cleanup' EXIT
# The seeded preferences move to the folder and file named after the
# localisation's application name.
zz="$XDG_CONFIG_HOME/Lumora/CorvexZZ"
mv "$prefs" "$zz"
mv "$zz/CorvexPRINT 64-bit Prefs" "$zz/CorvexZZ 64-bit Prefs"

start_xvfb

LC_ALL= LC_MESSAGES= LANG=zz_ZZ.UTF-8 "$exe" >"$tmp/app.log" 2>&1 &
apid=$!
shown=0
for _ in $(seq 300); do
  if xwininfo -root -tree 2>/dev/null | grep -qE '"CorvexZZ[^"]*".* 998x676\+'; then shown=1; break; fi
  kill -0 "$apid" 2>/dev/null || break
  sleep 0.1
done
if [[ $shown -ne 1 ]]; then
  echo "the wizard did not come up under the localisation's name"; xwininfo -root -tree || true; cat "$tmp/app.log"; exit 1
fi
kill -TERM "$apid"
rc=0
wait "$apid" || rc=$?
apid=""
[[ $rc -eq 0 ]] || { echo "exit code $rc"; cat "$tmp/app.log"; exit 1; }
echo "started in the zz_ZZ locale with its localisation"
