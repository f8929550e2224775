#!/usr/bin/env bash
# Installs what is missing, builds, lints the QML, checks that the fuzz targets (fuzz/) still
# compile with clang and runs the whole test suite offscreen.
# Builds into ./build-tests (or $CLINOVA_BUILD_DIR) with Qt's assertions compiled in
# (CLINOVA_QT_ASSERTS), so that a misuse Qt only asserts on fails a test instead of passing
# silently; ./build, the application's build (scripts/run.sh), keeps them off.
#
#        scripts/test.sh --sanitize [CMAKE_ARGS...]
# builds a Debug build with AddressSanitizer and UndefinedBehaviorSanitizer into ./build-asan (or
# $CLINOVA_BUILD_DIR) and runs the whole suite there: any memory error, leak or undefined
# behaviour fails its test. Leaks inside Qt's own code are suppressed by name
# (scripts/sanitizer-suppressions.txt). No lint and no fuzz check in this mode.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"

if [[ ${1:-} == --sanitize ]]; then
  shift
  export CLINOVA_BUILD_DIR=${CLINOVA_BUILD_DIR:-$root/build-asan}
  sanitizers="-fsanitize=address,undefined -fno-omit-frame-pointer"
  # Debug keeps Qt's assertions (no CLINOVA_QT_ASSERTS needed).
  CMAKE_BUILD_TYPE=Debug "$root/scripts/build.sh" "$@" -DCLINOVA_SHARED_LIBS=ON -DCLINOVA_SANITIZED=ON -DCMAKE_CXX_FLAGS="$sanitizers" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers" -DCLINOVA_BUILD_BENCH=OFF
  cd "$CLINOVA_BUILD_DIR"
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/sanitizer-suppressions.txt:print_suppressions=0}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "${CLINOVA_TEST_JOBS:-$(nproc)}"
  exit 0
fi

export CLINOVA_BUILD_DIR=${CLINOVA_BUILD_DIR:-$root/build-tests}
# GNU gold (binutils) links the test executables in a third of the time of the default linker.
"$root/scripts/build.sh" -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=gold -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=gold "$@" \
  -DCLINOVA_SHARED_LIBS=ON -DCLINOVA_QT_ASSERTS=ON
cd "$CLINOVA_BUILD_DIR"
# Every QML file must lint clean: a warning fails the run.
cmake --build . --target all_qmllint
# The fuzz build is clang's alone: a change that only clang refuses fails here, not weeks later
# in scripts/fuzz.sh. Compiles only, without sanitizers or optimisation (./build-fuzz-check).
"$root/scripts/fuzz.sh" --compile
# Most tests spend their time waiting (loopback servers, timers, the event loop), so twice as many
# run at once as there are cores.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "${CLINOVA_TEST_JOBS:-$((2 * $(nproc)))}"
