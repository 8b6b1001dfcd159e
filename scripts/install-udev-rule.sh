#!/usr/bin/env bash
# Installs the udev rule that lets the logged-in user open the instrument
# without root, and applies it to instruments already plugged in.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rule="60-corvexprint-instrument.rules"
sudo_cmd=()
if [[ "$(id -u)" != 0 ]]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" install -m 0644 "$here/resources/udev/$rule" "/etc/udev/rules.d/$rule"
"${sudo_cmd[@]}" udevadm control --reload-rules
"${sudo_cmd[@]}" udevadm trigger --subsystem-match=usb --attr-match=idVendor=fffe
