#!/usr/bin/env bash
# Builds the application as shipped, the way scripts/run.sh does (target clinova, static
# libraries, no Qt assertions, into ./build or $CLINOVA_BUILD_DIR), and starts it offscreen until
# its first frame: it fails when the application does not draw that frame within the time allowed,
# exits before it, or prints any QML error or warning on the way (a QML module its static plugin
# imports do not register, a type or file that does not load). The test build (scripts/test.sh)
# links shared libraries and never starts this program. The application's stored data goes to a
# temporary folder, not the user's.
# Usage: scripts/start-check.sh [CMAKE_ARGS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${CLINOVA_BUILD_DIR:-$root/build}
seconds=${CLINOVA_START_CHECK_SECONDS:-120}

"$root/scripts/deps.sh"
CLINOVA_BUILD_DIR=$build_dir "$root/scripts/build.sh" --target clinova -DCLINOVA_QT_ASSERTS=OFF "$@"

work=$(mktemp -d)
app_pid=
finish() {
  if [[ -n $app_pid ]]; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT

out=$work/stdout
err=$work/stderr
HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache \
  QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software CLINOVA_REPORT_FIRST_FRAME=1 \
  "$build_dir/src/clinova" >"$out" 2>"$err" &
app_pid=$!

framed=false
for _ in $(seq $((seconds * 10))); do
  if grep -q '^first frame at ' "$out"; then
    framed=true
    break
  fi
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done

# What the QML engine reports names a QML file ("qrc:/...qml:12:5: ...", "file:...qml: ...") or
# says that a component, module or type could not be loaded.
qml_errors=$(grep -E '\.qml(:[0-9]+)*:|QQmlApplicationEngine failed|module "[^"]*" is not installed|is not a type' "$err" || true)
if [[ -n $qml_errors ]]; then
  echo "start-check: the application as shipped reports QML errors:" >&2
  echo "$qml_errors" >&2
  exit 1
fi
if ! $framed; then
  if kill -0 "$app_pid" 2>/dev/null; then
    echo "start-check: the application as shipped drew no frame within $seconds s; what it printed:" >&2
  else
    wait "$app_pid" && status=0 || status=$?
    app_pid=
    echo "start-check: the application as shipped exited (status $status) before its first frame; what it printed:" >&2
  fi
  cat "$err" >&2
  exit 1
fi
echo "start-check: the application as shipped started and drew its first frame ($build_dir/src/clinova)"
