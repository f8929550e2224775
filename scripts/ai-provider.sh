#!/usr/bin/env bash
# Serves a loopback OpenAI-compatible provider on http://127.0.0.1, for trying the AI assistant by
# hand without a real model: it answers from the sources it is sent (quoting the first sentence of
# the first source, so that the citation verifies) and proposes a calculator run when the question
# asks to calculate ("calculate bmi weight=70 height=175"). See the README for the settings that
# point the application at it.
# Usage: scripts/ai-provider.sh [PORT]   (default 8765)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${CLINOVA_BUILD_DIR:-$root/build}
port=${1:-8765}
"$root/scripts/deps.sh"
if [[ ! -f "$build_dir/build.ninja" ]]; then
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-Release}
fi
cmake --build "$build_dir" --target clinova_ai_provider --parallel 4
exec "$build_dir/tests/clinova_ai_provider" --port "$port"
