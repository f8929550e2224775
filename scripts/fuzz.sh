#!/usr/bin/env bash
# Builds the libFuzzer target of the content bundle parser and link validator with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer (build dir ./build-fuzz), then fuzzes it.
# Usage: scripts/fuzz.sh [seconds] [extra libFuzzer options...]   (default 60 seconds)
# Exits non-zero when the fuzzer finds a crash, a hang, a leak or a sanitizer report; the
# input that caused it is left in ./build-fuzz/findings/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${CLINOVA_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-60}
shift || true

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is missing; install it with: sudo apt-get install clang" >&2
  exit 2
fi

sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$sanitizers -fsanitize=fuzzer-no-link" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
  -DCLINOVA_BUILD_TESTS=OFF -DCLINOVA_BUILD_BENCH=OFF -DCLINOVA_BUILD_FUZZ=ON >/dev/null
cmake --build "$build_dir" --target fuzz_content_bundle --parallel "${CLINOVA_FUZZ_JOBS:-3}"

# Seed corpus: a small bundle with one item of every kind (fuzz/seeds) and the content fixture's
# chunks; the corpus grows in the build dir from run to run.
corpus="$build_dir/corpus"
findings="$build_dir/findings"
mkdir -p "$corpus" "$findings"
cp "$root"/fuzz/seeds/*.json "$root"/tests/support/fixtures/content/*.json "$corpus/"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$findings"
"$build_dir/fuzz/fuzz_content_bundle" "$corpus" -dict="$root/fuzz/content_bundle.dict" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=131072 -print_final_stats=1 "$@"
