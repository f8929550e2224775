#!/usr/bin/env bash
# Builds the application as shipped (target clinova, static libraries, no Qt assertions) into a
# folder of its own, ./build-start-check (or $CLINOVA_START_CHECK_BUILD_DIR), and starts it
# offscreen: once the home page stands, it opens each top-level page in turn through the
# application's router (CLINOVA_CHECK_ROUTES, read by src/app/route_walk.h), each standing only as
# the page its route names (not a guard's home page in its place), and fails when the
# application prints any QML error or warning until the last page stands (a QML module its static
# plugins do not register, a type or file that does not load), exits, or a page does not stand
# within the time allowed. The test build (scripts/test.sh) links shared libraries and never starts
# this program. The application's stored data goes to a temporary folder, not the user's.
# Usage: scripts/start-check.sh [CMAKE_ARGS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${CLINOVA_START_CHECK_BUILD_DIR:-$root/build-start-check}
# The home page, which waits for the content load; every page after it.
first_seconds=${CLINOVA_START_CHECK_SECONDS:-120}
page_seconds=${CLINOVA_START_CHECK_PAGE_SECONDS:-20}
# Every top-level page: home, a calculator, the drug list and a drug page, the pediatric dosing
# and unit converter screens, the combined assessment, flowcharts, assistants, references,
# settings, market products, search and the AI chat. Each stands only as its own page (its
# location and screen file); the drug page, finding no drug in this build without content, goes
# home once built by design, which ">/" tells the walk.
routes=(/ /calc/bmi /drugs '/drugs/paracetamol>/' /calc/ped_dose /unit-converter /combined-assessment
  /flowcharts /assistants /references /settings /market-products /search /ai)

"$root/scripts/deps.sh"
# The shared-libraries option is set explicitly: a cache configured for a shared build (the test
# build's) must not make this one shared.
CLINOVA_BUILD_DIR=$build_dir "$root/scripts/build.sh" --target clinova \
  -DCLINOVA_SHARED_LIBS=OFF -DCLINOVA_QT_ASSERTS=OFF "$@"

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
  QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software CLINOVA_CHECK_ROUTES="${routes[*]}" \
  "$build_dir/src/clinova" >"$out" 2>"$err" &
app_pid=$!

# What the QML engine reports names a QML file ("qrc:/...qml:12:5: ...", "file:...qml: ...") or
# says that a component, module or type could not be loaded; the walk names a page that did not.
qml_errors() {
  grep -E '\.qml(:[0-9]+)*:|QQmlApplicationEngine failed|module "[^"]*" is not installed|is not a type|^page failed: ' "$err" || true
}

started=$SECONDS
stood=0
outcome=timeout
while true; do
  if grep -q '^every page stands$' "$out"; then
    outcome=done
    break
  fi
  [[ -z $(qml_errors) ]] || { outcome=qml; break; }
  kill -0 "$app_pid" 2>/dev/null || { outcome=exited; break; }
  now=$(grep -c '^page stands: ' "$out" || true)
  if ((now > stood)); then
    stood=$now
    started=$SECONDS
  fi
  allowed=$((stood == 0 ? first_seconds : page_seconds))
  ((SECONDS - started < allowed)) || break
  sleep 0.1
done

# Counted again: the loop may have seen an error before it counted the pages that stood.
stood=$(grep -c '^page stands: ' "$out" || true)
waiting_for=${routes[stood]:-}
errors=$(qml_errors)
if [[ -n $errors ]]; then
  echo "start-check: the application as shipped reports QML errors${waiting_for:+ while opening $waiting_for}:" >&2
  echo "$errors" >&2
  exit 1
fi
case $outcome in
  done)
    echo "start-check: the application as shipped opened all ${#routes[@]} pages ($build_dir/src/clinova)"
    exit 0 ;;
  exited)
    wait "$app_pid" && status=0 || status=$?
    app_pid=
    echo "start-check: the application as shipped exited (status $status) while opening $waiting_for; what it printed:" >&2 ;;
  *)
    echo "start-check: the page $waiting_for did not stand within $allowed s; what the application printed:" >&2 ;;
esac
cat "$err" >&2
exit 1
