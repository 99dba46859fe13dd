#!/usr/bin/env bash
# Ctrl-C in the terminal of a session (`make run`, or run-client on its own) ends all of it: the
# client closes as after a confirmed exit, the servers stop and run-client ends with status 0,
# whether the output goes to the terminal or through a pipe (`make run 2>&1 | tee log`), and
# wherever the input comes from. SIGTERM sent to run-client ends it the same way. No process of
# the session is left.
#
# The terminal is a pseudo-terminal made by script(1), with an interactive shell in it; its
# keyboard is a pipe this test types the Ctrl-C into. The session runs in a program folder laid
# out from the build, with the game server on a free port; the client runs on the headless
# backend (TVK_HEADLESS=1), so it would outlive a session that left it behind.
# Usage: run_client_test.sh SCRIPTS_FOLDER BUILD_FOLDER
set -uo pipefail
scripts=$(cd "${1:?scripts folder}" && pwd)
build=$(cd "${2:?build folder}" && pwd)
work=$(mktemp -d)
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The processes started in the work folder (the session's programs all run in its program
# folder): a case that failed may leave some, which are ended here by their ids.
session_processes() {
  local entry pid
  for entry in /proc/[0-9]*; do
    pid=${entry#/proc/}
    case "$(readlink "$entry/cwd" 2>/dev/null)" in
      "$work"|"$work"/*) [ "$pid" != "$$" ] && [ "$pid" != "$BASHPID" ] && echo "$pid" ;;
    esac
  done
}
cleanup() {
  local pid
  for pid in $(session_processes); do kill -KILL "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
# Ended by a signal, the test still ends the session's processes; a closed output is no reason
# to stop before that.
trap 'exit 2' INT TERM HUP
trap '' PIPE

folder="$work/program"
"$scripts/layout-program-folder" "$build" "$folder" >"$work/layout.log" 2>&1 || {
  cat "$work/layout.log"
  fail "the program folder was not laid out"
  exit 1
}
# A free port for the game server and the next one for the site server.
free_port() {
  local port
  for _ in $(seq 1 50); do
    port=$((20000 + RANDOM % 30000))
    (: </dev/tcp/127.0.0.1/$port) 2>/dev/null && continue
    (: </dev/tcp/127.0.0.1/$((port + 1))) 2>/dev/null && continue
    echo "$port"
    return 0
  done
  return 1
}
port=$(free_port) || { fail "no free port"; exit 1; }
sed -i "s/8085/$port/g; s/8086/$((port + 1))/g" "$folder/tarvik.ini"

# Every user folder of the client lies in the work folder; the client draws on no screen and
# runs on the real clock, as in a session.
export TVK_CONFIG_ROOT="$work/config"
export TVK_HEADLESS=1
unset TVK_FAKE_CLOCK DISPLAY WAYLAND_DISPLAY
export SHELL=/bin/bash
# The interactive shell keeps its history in the work folder too.
export HISTFILE="$work/shell-history"

# Waits up to `seconds` for the command to succeed.
wait_until() {
  local seconds=$1
  shift
  for _ in $(seq 1 $((seconds * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}
client_running() { [ -s "$folder/tvk.pid" ] && grep -q "Timer Set." "$folder/tvk.log" 2>/dev/null; }
gone() { ! kill -0 "$1" 2>/dev/null; }
no_session_left() { [ -z "$(session_processes)" ]; }

# The run-client of the session (the one process running that script in the program folder).
run_client_process() {
  local pid
  for pid in $(session_processes); do
    [ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" = "$folder" ] || continue
    tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q "scripts/run-client " && echo "$pid" && return 0
  done
  return 1
}

# Runs `command` in the terminal, interrupts it once the client runs (`interrupt`: ctrl-c types
# Ctrl-C, term sends SIGTERM to run-client), and checks how the client closed and what is left.
run_case() {
  local name=$1 command=$2 interrupt=$3 client terminal signal
  rm -f "$folder/tvk.pid" "$folder/tvk.log" "$work/keys" "$work/log" "$work/typed"
  mkfifo "$work/keys"
  # Held open for writing, so the terminal never reads the end of its keyboard.
  exec 5<>"$work/keys"
  # The command runs in an interactive shell, as typed at a terminal: a job of its own, in the
  # terminal's foreground.
  printf '%s\n' "$command" >"$work/typed"
  (cd "$work" && exec script -qfec "bash --norc --noprofile -i '$work/typed'" /dev/null <"$work/keys" \
    >"$work/terminal" 2>&1) &
  terminal=$!
  # A sanitized client on a loaded machine may take a while to start.
  if ! wait_until 180 client_running; then
    fail "$name: the client did not start"
    cat "$work/terminal" "$work/log" 2>/dev/null
    end_case "$terminal"
    return
  fi
  client=$(tr -dc '0-9' <"$folder/tvk.pid")
  if [ "$interrupt" = ctrl-c ]; then
    signal=2
    printf '\003' >&5
  else
    signal=15
    kill -TERM "$(run_client_process)" || fail "$name: no run-client to send SIGTERM to"
  fi
  wait_until 60 gone "$client" || fail "$name: the client is still running after the interrupt"
  wait_until 30 gone "$terminal" || fail "$name: the session did not end"
  wait_until 30 no_session_left ||
    fail "$name: processes of the session are left: $(session_processes | tr '\n' ' ')"
  grep -q "Close requested by signal $signal\." "$folder/tvk.log" ||
    fail "$name: the client did not close as after a confirmed exit: $(tail -n 3 "$folder/tvk.log")"
  grep -q "run-client: the client ended (exit 0)" "$work/terminal" "$work/log" 2>/dev/null ||
    fail "$name: run-client did not see the client end cleanly: $(grep -h "ended" "$work/terminal" "$work/log" 2>/dev/null)"
  end_case "$terminal"
}

# Closes the terminal's keyboard and ends what a failed case left, the terminal last.
end_case() {
  local pid
  exec 5>&-
  for pid in $(session_processes); do kill -KILL "$pid" 2>/dev/null; done
  wait "$1" 2>/dev/null
}

run_client="'$scripts/run-client' '$folder'"
run_case "output on the terminal" "$run_client" ctrl-c
run_case "output through a pipe" "$run_client 2>&1 | cat >>'$work/log'" ctrl-c
run_case "input from elsewhere" "$run_client </dev/null" ctrl-c
run_case "SIGTERM to run-client" "$run_client 2>&1 | cat >>'$work/log'" term

[ "$failures" -eq 0 ] && echo "run-client: all cases pass"
exit "$failures"
