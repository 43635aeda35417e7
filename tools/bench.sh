#!/usr/bin/env bash
# Measures the game against bare programs that draw the same pictures:
#  1. headless (SDL's dummy video driver and software renderer, no frame
#     pacing): the CPU time of one frame of each screen and of a bare frame,
#     the flight's update step, start-up to the first menu frame, memory;
#     and, paced at 60 Hz on the real clock, the input latency of a flight;
#     the daily board's flights verified and stored per second and its answer
#     times under load, on SQLite and PostgreSQL;
#  2. under Xvfb with SDL's default renderer, at the game's own pace: the
#     share of a core the game takes on each screen, and a bare loop's.
# Installs what is missing, builds in Release into build-bench/, and prints
# the tables at the end. Not a test: nothing here passes or fails.
#   tools/bench.sh [--quick]   --quick: one repetition instead of fifteen
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$(pwd)"
bash tools/install-packages.sh bench

repetitions=15
if [ "${1:-}" = "--quick" ]; then
  repetitions=1
fi
build=build-bench  # the bench preset's build directory
cmake --preset bench >/dev/null
cmake --build --preset bench -j"$(nproc)"
cd "$build"
results="$(mktemp -d /tmp/pivra-bench-XXXXXX)"
source "$repo/tools/xvfb-lib.sh"
game_pid=""
bare_pid=""
stop_started() {
  for pid in "$bare_pid" "$game_pid"; do
    if [ -n "$pid" ]; then
      stop_process "$pid"
    fi
  done
  stop_xvfb
  rm -rf "$results"
}
trap stop_started EXIT

echo "== Headless frames and start-up"
./bench/pivra-bench --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
  --benchmark_enable_random_interleaving=true | tee "$results/frames.txt"
echo "== The fixed-step clock: steps and frames per second, interpolation, a scaled window"
./bench/pivra-bench-timing --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
  --benchmark_enable_random_interleaving=true | tee "$results/timing.txt"
echo "== Sound: start-up and flight frames with sound against without"
./bench/pivra-bench-sound --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
  --benchmark_enable_random_interleaving=true 2>/dev/null | tee "$results/sound.txt"
echo "== Languages: start-up in German, Japanese and Arabic against English"
./bench/pivra-bench-language --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
  --benchmark_enable_random_interleaving=true | tee "$results/languages.txt"
echo "== Replays: what recording costs a step, and checking a 1,000-point flight"
./bench/pivra-bench-replays --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
  --benchmark_enable_random_interleaving=true | tee "$results/replays.txt"
echo "== The daily board: flights verified and stored per second, answer times under load"
./bench/pivra-bench-board 2>/dev/null | tee "$results/board.txt"
echo "== Memory"
./bench/pivra-bench-memory | tee "$results/memory.txt"
echo "== Input latency in a flight (about a minute, four with all presses)"
presses=200
if [ "$repetitions" = 1 ]; then
  presses=50
fi
./bench/pivra-bench-latency "$presses" | tee "$results/latency.txt"

# --- CPU share under Xvfb --------------------------------------------------

clock_ticks="$(getconf CLK_TCK)"


cpu_ticks() {
  awk '{ print $14 + $15 }' "/proc/$1/stat"
}

# The machine may be busy with other work, which slows the pace of both
# programs; so the bare loop runs beside the game, in its own window, and both
# are measured over the same windows of time. Adds to the totals of a name
# the ticks the game and the bare loop used, and the wall time.
declare -A game_ticks bare_ticks wall_seconds
measure_both() {
  local name=$1 seconds=$2 g0 b0 w0 g1 b1 w1
  g0=$(cpu_ticks "$game_pid"); b0=$(cpu_ticks "$bare_pid"); w0=$(date +%s.%N)
  sleep "$seconds"
  g1=$(cpu_ticks "$game_pid"); b1=$(cpu_ticks "$bare_pid"); w1=$(date +%s.%N)
  game_ticks[$name]=$(( ${game_ticks[$name]:-0} + g1 - g0 ))
  bare_ticks[$name]=$(( ${bare_ticks[$name]:-0} + b1 - b0 ))
  wall_seconds[$name]=$(awk -v t="${wall_seconds[$name]:-0}" -v a="$w0" -v b="$w1" 'BEGIN { print t + b - a }')
}

share() {
  awk -v t="$1" -v hz="$clock_ticks" -v s="${wall_seconds[$2]}" 'BEGIN { printf "%.1f", 100 * t / hz / s }'
}

declare -A bare_rates
window=""
start_bare_loop() {
  env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER ./bench/pivra-bench-bare-loop "$1" 120 >"$results/bare-$1.txt" &
  bare_pid=$!
  local bare_window=""
  for _ in $(seq 300); do
    bare_window=$(xdotool search --name 'Pivra Lusko' | grep -vx "$window" | head -n 1 || true)
    [ -n "$bare_window" ] && break
    sleep 0.1
  done
  # Beside the game's window, which keeps the keyboard and the pointer.
  xdotool windowmove "$bare_window" 700 0 windowfocus --sync "$window"
  sleep 1
}

stop_bare_loop() {
  stop_process "$bare_pid"
  bare_pid=""
  bare_rates[$1]=$(grep -o '[0-9.]* frames per second, renderer [a-z0-9_]*' "$results/bare-$1.txt" || true)
}

click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1 mousemove --window "$window" 625 300
}

# Sits on each screen of the real game as a player gets there. A flight
# without input lasts about two seconds, so four flights are measured.
measure_cpu_shares() {
  env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER ./pivra-lusko >/dev/null &
  game_pid=$!
  window=$(timeout 20 xdotool search --sync --name 'Pivra Lusko' | head -n 1)
  xdotool windowfocus --sync "$window" mousemove --window "$window" 625 300
  start_bare_loop clear
  measure_both clear 4
  stop_bare_loop clear
  start_bare_loop mainMenu
  measure_both mainMenu 4
  stop_bare_loop mainMenu
  start_bare_loop options
  click 420 340
  sleep 0.5
  measure_both options 4
  stop_bare_loop options
  click 90 430   # Back
  start_bare_loop flight
  xdotool key Return
  sleep 0.2
  measure_both flight 1.6
  sleep 1.2
  for _ in 1 2 3; do
    xdotool key space   # the replay starts after a pause of one second
    sleep 1.2
    measure_both flight 1.6
    sleep 1.2
  done
  stop_bare_loop flight
  start_bare_loop gameOver
  measure_both gameOver 4
  stop_bare_loop gameOver
  stop_process "$game_pid"
  game_pid=""
}

echo "== CPU share under Xvfb (this takes about a minute)"
start_xvfb 140 199 1400x600x24
measure_cpu_shares
{
  echo "| Screen | Game | Bare loop | Ratio | Target | Bare loop's pace |"
  echo "|---|---:|---:|---:|---:|---|"
  for scene in mainMenu options flight gameOver; do
    game=$(share "${game_ticks[$scene]}" "$scene")
    bare=$(share "${bare_ticks[$scene]}" "$scene")
    ratio=$(awk -v g="$game" -v b="$bare" 'BEGIN { if (b > 0) printf "%.2f", g / b; else print "-" }')
    verdict=$(awk -v r="$ratio" 'BEGIN { print (r != "-" && r <= 1.1) ? "<= 1.10" : "<= 1.10 (missed)" }')
    echo "| $scene | $game % | $bare % | $ratio | $verdict | ${bare_rates[$scene]} |"
  done
  echo "| (main menu, beside a bare clear-and-present loop) | $(share "${game_ticks[clear]}" clear) % |" \
       "$(share "${bare_ticks[clear]}" clear) % | - | - | ${bare_rates[clear]} |"
} >"$results/cpu.txt"

echo
echo "== Results"
echo "Machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs), $(nproc) cores," \
     "$(free -g | awk '/^Mem:/ { print $2 }') GiB, Debian $(cat /etc/debian_version)"
echo
echo "Headless, CPU time per frame, fastest of $repetitions repetitions:"
grep '^|' "$results/frames.txt"
grep '^|' "$results/sound.txt" | tail -n +3
echo
echo "The fixed-step clock, headless, fastest of $repetitions repetitions:"
grep '^|' "$results/timing.txt"
echo
cat "$results/board.txt"
echo
grep -v '^$' "$results/memory.txt"
echo
grep -v '^$' "$results/latency.txt"
echo
echo "Under Xvfb, share of one core (utime + stime from /proc), game and bare loop side by side:"
cat "$results/cpu.txt"
