#!/usr/bin/env bash
# Installs what is missing, builds, lints the QML and runs the whole test suite offscreen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$@"
cd "${CLINOVA_BUILD_DIR:-$root/build}"
# Every QML file must lint clean: a warning fails the run.
cmake --build . --target all_qmllint
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
