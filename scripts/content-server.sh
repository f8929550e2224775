#!/usr/bin/env bash
# Serves content on 127.0.0.1 over TLS, for running the application against a local content server.
# The server presents the test certificate made at build time (build/tests/tls/content-server.pem);
# build the application with that file as CLINOVA_CONTENT_EXTRA_CA to trust it (see README).
# Usage: scripts/content-server.sh [PORT] [RECORDS.json ...]   (default 8443 and the sample content:
# the whole content fixture with its manifest and market index; each file instead is a JSON array
# of records as the server stores them)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${CLINOVA_BUILD_DIR:-$root/build}
port=${1:-8443}
shift || true
"$root/scripts/deps.sh"
# shellcheck source=scripts/build-lock.sh
source "$root/scripts/build-lock.sh"
lock_build_folder "$build_dir" content-server
if [[ ! -f "$build_dir/build.ninja" ]]; then
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-Release}
fi
cmake --build "$build_dir" --target clinova_content_server --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
exec 7>&-
exec "$build_dir/tests/clinova_content_server" --port "$port" "$@"
