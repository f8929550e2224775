#!/usr/bin/env bash
# Development aid: starts the built application under Xvfb and saves a screenshot.
# Usage: scripts/screenshot.sh OUT.png [seconds] [WxH]   (needs imagemagick and x11-apps)
set -euo pipefail
out=${1:?output png}; wait_s=${2:-4}; size=${3:-1280x820}
here=$(cd "$(dirname "$0")/.." && pwd)
xvfb-run -a -s "-screen 0 ${size}x24" bash -c "
  '$here/build/src/clinova' & pid=\$!
  sleep $wait_s
  import -window root '$out'
  kill \$pid" 
