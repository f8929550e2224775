#!/usr/bin/env bash
# Configures and builds Clinova (Release by default) with all cores into ./build.
# Extra arguments go to the CMake configure step (e.g. -DCLINOVA_CONTENT_ORIGIN=https://...).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${CLINOVA_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-Release} "$@"
cmake --build "$build_dir" --parallel "$(nproc)"
