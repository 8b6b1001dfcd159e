# Sourced by the real-program tests: a temporary home with its own XDG
# folders, a preferences file with a confirmed page setup when $seed names
# the program that writes it (so no dialog waits), start_xvfb for an X
# server of their own, and the clean-up of that server ($xpid) and the
# program ($apid) they start.
tmp="$(mktemp -d)"
xpid=""
apid=""
cleanup() {
  [[ -n "$apid" ]] && kill "$apid" 2>/dev/null || true
  [[ -n "$xpid" ]] && kill "$xpid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" \
       XDG_CACHE_HOME="$tmp/cache" XDG_RUNTIME_DIR="$tmp/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb

if [[ -n "${seed:-}" ]]; then
  prefs="$XDG_CONFIG_HOME/Lumora/CorvexPRINT"
  mkdir -p "$prefs"
  QT_QPA_PLATFORM=offscreen "$seed" "$prefs"
fi

# Starts an X server of its own ($xpid; further Xvfb arguments may be given)
# and points DISPLAY at it.
start_xvfb() {
  Xvfb -displayfd 3 -nolisten tcp "$@" -screen 0 1280x1024x24 3>"$tmp/display" 2>"$tmp/xvfb.log" &
  xpid=$!
  for _ in $(seq 100); do [[ -s "$tmp/display" ]] && break; sleep 0.1; done
  [[ -s "$tmp/display" ]] || { echo "Xvfb did not start"; cat "$tmp/xvfb.log"; exit 1; }
  export DISPLAY=":$(head -n1 "$tmp/display")"
}
