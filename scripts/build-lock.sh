# Sourced by the scripts that build: `lock_build_folder DIR WHO` creates DIR when missing and holds
# a lock on DIR/build.lock (file descriptor 7) until the script ends or closes it (exec 7>&-), so
# that two commands never build one folder at once (two runs of scripts/run.sh --sample-content,
# or one and scripts/ai-provider.sh); a second one waits, and says so.
lock_build_folder() {
  mkdir -p "$1"
  exec 7>"$1/build.lock"
  if ! flock -n 7; then
    echo "$2: waiting for the other build of $1 to finish" >&2
    flock 7
  fi
}
