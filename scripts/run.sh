#!/usr/bin/env bash
# Installs what is missing, builds the application (target clinova alone) and starts it.
# Usage: scripts/run.sh [--sample-content] [CMAKE_ARGS...]
#   --sample-content  run against the sample content: a build of its own (./build-sample, its content
#                     origin and CA set there) talks to the loopback content server serving the whole
#                     content fixture, which runs in the background until the window closes; the
#                     application keeps its data in ./build-sample/data, not in the user's folder.
#                     ./build and the plain command stay as they are.
#   CMAKE_ARGS        go to the configure step (e.g. -DCLINOVA_CONTENT_ORIGIN=https://...)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
args=$*

sample=false
if [[ ${1:-} == --sample-content ]]; then
  sample=true
  shift
fi

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]]; then
  echo "run: no display to open the window on (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset); use a virtual one: xvfb-run -a bash scripts/run.sh${args:+ $args}" >&2
  exit 2
fi

"$root/scripts/deps.sh"

if ! $sample; then
  # The application runs without Qt's assertions (scripts/test.sh builds the tests with them
  # into a folder of its own); -DCLINOVA_QT_ASSERTS=ON among CMAKE_ARGS turns them on.
  "$root/scripts/build.sh" --target clinova -DCLINOVA_QT_ASSERTS=OFF "$@"
  exec "${CLINOVA_BUILD_DIR:-$root/build}/src/clinova"
fi

build_dir=$root/build-sample
port=${CLINOVA_SAMPLE_PORT:-8444}
origin=https://127.0.0.1:$port
CLINOVA_BUILD_DIR=$build_dir "$root/scripts/build.sh" --target clinova --target clinova_content_server -DCLINOVA_QT_ASSERTS=OFF "$@" \
  -DCLINOVA_CONTENT_ORIGIN="$origin" -DCLINOVA_CONTENT_EXTRA_CA="$build_dir/tests/tls/content-server.pem"

server_log=$build_dir/content-server.log
"$build_dir/tests/clinova_content_server" --port "$port" >"$server_log" 2>&1 &
server_pid=$!
app_pid=
stop() {
  if [[ -n $app_pid ]]; then kill "$app_pid" 2>/dev/null || true; fi
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
  echo "run: content server stopped"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# The server prints its first line once it listens.
for _ in $(seq 100); do
  if grep -q '^Serving ' "$server_log"; then break; fi
  if ! kill -0 "$server_pid" 2>/dev/null; then
    echo "run: the content server did not start:" >&2
    cat "$server_log" >&2
    exit 1
  fi
  sleep 0.1
done
if ! grep -q '^Serving ' "$server_log"; then
  echo "run: the content server did not answer within 10 s; see $server_log" >&2
  exit 1
fi
echo "run: sample content at $origin (requests in $server_log), data in $build_dir/data"

# In the background, so that a signal to this script ends the application and the server too.
XDG_DATA_HOME=$build_dir/data "$build_dir/src/clinova" &
app_pid=$!
status=0
wait "$app_pid" || status=$?
app_pid=
exit "$status"
