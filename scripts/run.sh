#!/usr/bin/env bash
# Installs what is missing, builds the application and what it loads (not the
# tests and benchmarks: scripts/test.sh builds those), and starts it from the
# staged tree.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/install-deps.sh"
CVX_BUILD_TARGET=CorvexPRINT "$here/scripts/build.sh" "$here/build"
exec "$here/build/stage/CorvexPRINT/bin/CorvexPRINT"
