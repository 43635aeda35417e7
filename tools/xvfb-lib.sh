# Shared by the scripts that run the real game under an Xvfb of their own.
# Source it; it defines xvfb_pid, stop_process, start_xvfb and stop_xvfb.
# A script that starts a server ends it in its EXIT trap:
#   trap stop_xvfb EXIT   (or call stop_xvfb from the script's own trap)

xvfb_pid=""

# Ends one process that the script started. SDL takes the first SIGTERM as
# a window close, which on some screens leads back to the menu, so a process
# that outlives a few polite requests is killed.
stop_process() {
  local pid=$1
  for _ in 1 2 3; do
    kill -0 "$pid" 2>/dev/null || break
    kill "$pid" 2>/dev/null || true
    sleep 1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid" 2>/dev/null || true
  fi
  wait "$pid" 2>/dev/null || true
}

# Ends the server that start_xvfb started, if any; safe to call twice, so
# it fits an EXIT trap.
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    stop_process "$xvfb_pid"
    xvfb_pid=""
  fi
}

# start_xvfb FIRST LAST GEOMETRY: starts Xvfb on the first free display
# number in FIRST..LAST, waits until it listens, and exports DISPLAY. Two
# scripts may race for one number: the server's lock file names the one that
# won it. A server that has not made its socket within 10 s, or lost the
# race, is ended before the next number is tried.
start_xvfb() {
  local first=$1 last=$2 geometry=$3 number lock
  for number in $(seq "$first" "$last"); do
    lock="/tmp/.X$number-lock"
    if [ -e "$lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; then
      continue
    fi
    Xvfb ":$number" -screen 0 "$geometry" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      if [ -e "/tmp/.X11-unix/X$number" ] &&
        [ "$({ tr -d ' \n' <"$lock"; } 2>/dev/null)" = "$xvfb_pid" ]; then
        export DISPLAY=":$number"
        return 0
      fi
      sleep 0.1
    done
    stop_xvfb
  done
  echo "Xvfb would not start on any display from :$first to :$last" >&2
  return 1
}
