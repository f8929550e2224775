#!/usr/bin/env bash
# Serves a loopback OpenAI-compatible provider on http://127.0.0.1, for trying the AI assistant by
# hand without a real model: it answers from the sources it is sent (quoting the first sentence of
# the first source, so that the citation verifies, whatever the question) and proposes a
# calculator run when the question asks to calculate ("calculate bmi weight=70 height=175"). It
# prints each request's line and writes each request's body to ai-provider.log in the build
# folder. See the README for the settings that point the application at it.
# Builds into a build folder that exists: $CLINOVA_BUILD_DIR when set, else ./build-sample (made by
# scripts/run.sh --sample-content), else ./build.
# Usage: scripts/ai-provider.sh [PORT]   (default 8765)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ -n ${CLINOVA_BUILD_DIR:-} ]]; then
  build_dir=$CLINOVA_BUILD_DIR
elif [[ -f $root/build-sample/build.ninja ]]; then
  build_dir=$root/build-sample
else
  build_dir=$root/build
fi
port=${1:-8765}
"$root/scripts/deps.sh"
# shellcheck source=scripts/build-lock.sh
source "$root/scripts/build-lock.sh"
lock_build_folder "$build_dir" ai-provider
if [[ ! -f "$build_dir/build.ninja" ]]; then
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-Release}
fi
cmake --build "$build_dir" --target clinova_ai_provider --parallel 4
exec 7>&-
log=$build_dir/ai-provider.log
echo "ai-provider: built in $build_dir; request bodies in $log"
exec "$build_dir/tests/clinova_ai_provider" --port "$port" --log "$log"
