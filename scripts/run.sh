#!/usr/bin/env bash
# Installs what is missing, builds, and starts the application from the staged tree.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" "$here/build"
exec "$here/build/stage/CorvexPRINT/bin/CorvexPRINT"
