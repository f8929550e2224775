#!/usr/bin/env bash
# Installs what is missing, builds, lints the QML and runs the whole test suite offscreen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
# Qt's assertions are compiled in for the test run (see CLINOVA_QT_ASSERTS in CMakeLists.txt).
"$root/scripts/build.sh" -DCLINOVA_QT_ASSERTS=ON "$@"
cd "${CLINOVA_BUILD_DIR:-$root/build}"
# Every QML file must lint clean: a warning fails the run.
cmake --build . --target all_qmllint
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
