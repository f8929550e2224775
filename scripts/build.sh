#!/usr/bin/env bash
# Configures and builds Clinova (Release by default) into ./build (or $CLINOVA_BUILD_DIR) with all
# cores (or $CMAKE_BUILD_PARALLEL_LEVEL jobs), through ccache when it is installed; one build of a
# folder at a time (scripts/build-lock.sh).
# Usage: scripts/build.sh [--target NAME]... [CMAKE_ARGS...]
#   --target NAME   build only that target (repeatable; default: every target)
#   CMAKE_ARGS      go to the configure step (e.g. -DCLINOVA_CONTENT_ORIGIN=https://...)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${CLINOVA_BUILD_DIR:-$root/build}
targets=()
while [[ ${1:-} == --target ]]; do
  targets+=(--target "${2:?--target needs a name}")
  shift 2
done
# shellcheck source=scripts/build-lock.sh
source "$root/scripts/build-lock.sh"
lock_build_folder "$build_dir" build
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-Release} "${launcher[@]}" "$@"
cmake --build "$build_dir" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
