#!/usr/bin/env bash
# Installs what is missing, builds, lints the QML and runs the whole test suite offscreen.
# Builds into ./build-tests (or $CLINOVA_BUILD_DIR) with Qt's assertions compiled in
# (CLINOVA_QT_ASSERTS), so that a misuse Qt only asserts on fails a test instead of passing
# silently; ./build, the application's build (scripts/run.sh), keeps them off.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export CLINOVA_BUILD_DIR=${CLINOVA_BUILD_DIR:-$root/build-tests}
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$@" -DCLINOVA_QT_ASSERTS=ON
cd "$CLINOVA_BUILD_DIR"
# Every QML file must lint clean: a warning fails the run.
cmake --build . --target all_qmllint
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
