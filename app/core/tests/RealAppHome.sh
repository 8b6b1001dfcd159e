# Sourced by the real-program tests: a temporary home with its own XDG
# folders, a preferences file with a confirmed page setup (so no dialog
# waits; $seed writes it), and the clean-up of the X server ($xpid) and the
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

prefs="$XDG_CONFIG_HOME/Lumora/CorvexPRINT"
mkdir -p "$prefs"
QT_QPA_PLATFORM=offscreen "$seed" "$prefs"
