#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/: one per parser of outside input) with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer (build dir ./build-fuzz), then fuzzes each.
# Usage: scripts/fuzz.sh [--parallel] [seconds] [extra libFuzzer options...]
#   seconds      how long each target runs (default 60)
#   --parallel   run the targets at once, one process (one core) each, instead of one after another
#   CLINOVA_FUZZ_TARGETS="fuzz_a fuzz_b"   only these targets
# Exits non-zero when a target finds a crash, a hang, a leak, a sanitizer report or a property
# that does not hold; the input that caused it is left in ./build-fuzz/findings/<target>/.
#
#        scripts/fuzz.sh --compile
# only compiles the targets and everything they link with clang (no sanitizers, no optimisation,
# build dir ./build-fuzz-check), and runs nothing: the test command's check that the fuzz build
# still builds with clang.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
all_targets=(fuzz_content_bundle fuzz_ai_model_reply fuzz_ai_provider_config fuzz_ai_conversation_list fuzz_gzip_decoder)
read -r -a targets <<<"${CLINOVA_FUZZ_TARGETS:-${all_targets[*]}}"

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is missing; install it with: bash scripts/deps.sh" >&2
  exit 2
fi
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

if [[ ${1:-} == --compile ]]; then
  build_dir=${CLINOVA_FUZZ_CHECK_BUILD_DIR:-$root/build-fuzz-check}
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
    -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
    -DCLINOVA_BUILD_TESTS=OFF -DCLINOVA_BUILD_BENCH=OFF -DCLINOVA_BUILD_FUZZ=ON >/dev/null
  cmake --build "$build_dir" --target fuzz_targets --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
  echo "fuzz: every target compiles with clang"
  exit 0
fi

parallel=false
if [[ ${1:-} == --parallel ]]; then
  parallel=true
  shift
fi
build_dir=${CLINOVA_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-60}
shift || true

sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$sanitizers -fsanitize=fuzzer-no-link" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
  -DCLINOVA_BUILD_TESTS=OFF -DCLINOVA_BUILD_BENCH=OFF -DCLINOVA_BUILD_FUZZ=ON >/dev/null
build_targets=()
for target in "${targets[@]}"; do build_targets+=(--target "$target"); done
cmake --build "$build_dir" "${build_targets[@]}" --parallel "${CLINOVA_FUZZ_JOBS:-3}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_LOGGING_RULES=${QT_LOGGING_RULES:-*.warning=false} # a warning per input would drown the run

# Each target's corpus grows in the build dir from run to run, from its seeds (fuzz/seeds/<target>;
# the content bundle also from the content fixture's chunks); its dictionary is
# fuzz/<target>.dict where there is one.
fuzz_one() {
  local target=$1
  shift
  local corpus="$build_dir/corpus/$target" findings="$build_dir/findings/$target"
  mkdir -p "$corpus" "$findings"
  cp "$root/fuzz/seeds/$target"/* "$corpus/"
  if [[ $target == fuzz_content_bundle ]]; then cp "$root"/tests/support/fixtures/content/*.json "$corpus/"; fi
  local dict=()
  if [[ -f $root/fuzz/$target.dict ]]; then dict=(-dict="$root/fuzz/$target.dict"); fi
  (cd "$findings" && "$build_dir/fuzz/$target" "$corpus" "${dict[@]}" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len=131072 -print_final_stats=1 "$@")
}

failed=()
if $parallel; then
  mkdir -p "$build_dir/logs"
  pids=()
  for target in "${targets[@]}"; do
    fuzz_one "$target" "$@" >"$build_dir/logs/$target.log" 2>&1 &
    pids+=($!)
  done
  for i in "${!targets[@]}"; do
    if ! wait "${pids[$i]}"; then failed+=("${targets[$i]}"); fi
    echo "fuzz: ${targets[$i]}: $(grep -E '^#[0-9]+.*(DONE|cov:)' "$build_dir/logs/${targets[$i]}.log" | tail -1)" \
      "(log: build-fuzz/logs/${targets[$i]}.log)"
  done
else
  for target in "${targets[@]}"; do
    echo "fuzz: $target for $seconds s"
    if ! fuzz_one "$target" "$@"; then failed+=("$target"); fi
  done
fi
if ((${#failed[@]} > 0)); then
  echo "fuzz: findings in ${failed[*]}; the inputs are in $build_dir/findings/" >&2
  exit 1
fi
echo "fuzz: ${targets[*]} ran clean"
