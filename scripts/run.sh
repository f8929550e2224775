#!/usr/bin/env bash
# Installs what is missing, builds, and starts Clinova.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$@"
exec "${CLINOVA_BUILD_DIR:-$root/build}/src/clinova"
