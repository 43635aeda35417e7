# Shared by the scripts that run the real game under an Xvfb of their own.
# Source it; it defines xvfb_pid, stop_process and start_xvfb.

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
  kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null || true
}

# start_xvfb FIRST LAST GEOMETRY: starts Xvfb on the first free display
# number in FIRST..LAST, waits until it listens, and exports DISPLAY.
start_xvfb() {
  local first=$1 last=$2 geometry=$3 number
  for number in $(seq "$first" "$last"); do
    if [ ! -e "/tmp/.X$number-lock" ] && [ ! -e "/tmp/.X11-unix/X$number" ]; then
      Xvfb ":$number" -screen 0 "$geometry" -nolisten tcp >/dev/null 2>&1 &
      xvfb_pid=$!
      for _ in $(seq 100); do
        if [ -e "/tmp/.X11-unix/X$number" ]; then
          export DISPLAY=":$number"
          return 0
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
      done
    fi
  done
  echo "Xvfb would not start" >&2
  return 1
}
