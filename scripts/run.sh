#!/usr/bin/env bash
# Installs what is missing, builds the application (target clinova alone) and starts it.
# Usage: scripts/run.sh [--sample-content] [ROUTE] [CMAKE_ARGS...]
#   --sample-content  run against the sample content: a build of its own (./build-sample, its content
#                     origin and CA set there) talks to the loopback content server serving the whole
#                     content fixture, which runs in the background until the last window of the
#                     sample build started this way closes (a second window uses the running
#                     server); the application keeps its data in ./build-sample/data, not in the
#                     user's folder. ./build and the plain command stay as they are.
#   ROUTE             the page to open instead of home: the one argument that starts with "/"
#                     (e.g. /ai, /calc/bmi, /drugs/parasetamol), given to the application
#   CMAKE_ARGS        every other argument goes to the configure step, each option with its value
#                     in one argument (e.g. -DCLINOVA_CONTENT_ORIGIN=https://...)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
args=$*

sample=false
if [[ ${1:-} == --sample-content ]]; then
  sample=true
  shift
fi

route=()
cmake_args=()
for arg in "$@"; do
  if [[ $arg != /* ]]; then
    cmake_args+=("$arg")
  elif ((${#route[@]})); then
    echo "run: two routes to open (${route[0]} and $arg); the application opens one page, give one route" >&2
    exit 2
  else
    route=("$arg")
  fi
done

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]]; then
  echo "run: no display to open the window on (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset); use a virtual one: xvfb-run -a bash scripts/run.sh${args:+ $args}" >&2
  exit 2
fi

"$root/scripts/deps.sh"

if ! $sample; then
  # The application runs without Qt's assertions (scripts/test.sh builds the tests with them
  # into a folder of its own); -DCLINOVA_QT_ASSERTS=ON among CMAKE_ARGS turns them on.
  "$root/scripts/build.sh" --target clinova -DCLINOVA_QT_ASSERTS=OFF "${cmake_args[@]}"
  exec "${CLINOVA_BUILD_DIR:-$root/build}/src/clinova" "${route[@]}"
fi

build_dir=$root/build-sample
port=${CLINOVA_SAMPLE_PORT:-8444}
origin=https://127.0.0.1:$port
CLINOVA_BUILD_DIR=$build_dir "$root/scripts/build.sh" --target clinova --target clinova_content_server \
  -DCLINOVA_QT_ASSERTS=OFF "${cmake_args[@]}" \
  -DCLINOVA_CONTENT_ORIGIN="$origin" -DCLINOVA_CONTENT_EXTRA_CA="$build_dir/tests/tls/content-server.pem"

# One content server serves every window of the sample build started this way. Each run holds a
# shared lock on sample-windows.lock while its application runs; starting and stopping the server
# happen under content-server.lock; content-server.pid names the running server ("PID PORT").
# The run whose window closes last (no other run holds its shared lock) stops the server.
server=$build_dir/tests/clinova_content_server
server_log=$build_dir/content-server.log
server_record=$build_dir/content-server.pid
windows_lock=$build_dir/sample-windows.lock
server_lock=$build_dir/content-server.lock

# Whether PID is a content server of this build (not a finished one, not a reused process number).
server_runs() {
  local command
  command=$(tr '\0' '\n' 2>/dev/null <"/proc/$1/cmdline") || return 1
  [[ ${command%%$'\n'*} == "$server" ]]
}

# Whether PID has ended within 5 s.
server_ends() {
  local _
  for _ in $(seq 50); do
    server_runs "$1" || return 0
    sleep 0.1
  done
  ! server_runs "$1"
}

# Stops the server of the record; one that outlives the stop signal for 5 s is killed. The record
# goes only once no server of it runs.
stop_server() {
  local pid _
  read -r pid _ 2>/dev/null <"$server_record" || return 0
  if server_runs "$pid"; then
    kill "$pid" 2>/dev/null || true
    if ! server_ends "$pid"; then
      echo "run: the content server (process $pid) did not stop within 5 s; killing it" >&2
      kill -KILL "$pid" 2>/dev/null || true
      if ! server_ends "$pid"; then
        echo "run: the content server (process $pid) still runs; its record stays in $server_record" >&2
        return 1
      fi
    fi
    echo "run: content server stopped"
  fi
  rm -f "$server_record"
}

app_pid=
finish() {
  if [[ -n $app_pid ]]; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  exec 8>&- 9>"$server_lock"
  flock 9
  if flock -n "$windows_lock" true; then
    stop_server || true
  else
    echo "run: the content server keeps running for the other window of the sample build"
  fi
}

exec 8>"$windows_lock"
flock -s 8
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

exec 9>"$server_lock"
flock 9
running_port=
if read -r pid running_port 2>/dev/null <"$server_record" && server_runs "$pid"; then
  if [[ $running_port != "$port" ]]; then
    echo "run: the content server of another window of the sample build runs on port $running_port; close that window first, or run with CLINOVA_SAMPLE_PORT=$running_port" >&2
    exit 1
  fi
  echo "run: using the content server of another window of the sample build"
else
  # In a session of its own, so that closing the terminal of the window that started it leaves it
  # to the other windows.
  # The log is emptied before the server starts, so that only its own "Serving" line counts; the
  # record is written at once, so that a run ended while it waits still stops the server.
  : >"$server_log"
  setsid "$server" --port "$port" >>"$server_log" 2>&1 8>&- 9>&- &
  pid=$!
  echo "$pid $port" >"$server_record"
  # The server prints its first line once it listens.
  for _ in $(seq 100); do
    if grep -q '^Serving ' "$server_log"; then break; fi
    if ! server_runs "$pid"; then
      echo "run: the content server did not start (CLINOVA_SAMPLE_PORT picks another port):" >&2
      cat "$server_log" >&2
      exit 1
    fi
    sleep 0.1
  done
  if ! grep -q '^Serving ' "$server_log"; then
    echo "run: the content server did not answer within 10 s; see $server_log" >&2
    exit 1
  fi
fi
exec 9>&-
echo "run: sample content at $origin (requests in $server_log), data in $build_dir/data"

# In the background, so that a signal to this script ends the application too. The application
# does not inherit the locks: a program it starts (a browser) must not keep the server running.
XDG_DATA_HOME=$build_dir/data "$build_dir/src/clinova" "${route[@]}" 8>&- &
app_pid=$!
status=0
wait "$app_pid" || status=$?
app_pid=
exit "$status"
