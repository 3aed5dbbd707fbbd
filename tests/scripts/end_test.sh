#!/usr/bin/env bash
# Checks that a run of scripts/with-wine, whose process space scripts/run and scripts/bench share, ends whole on each
# signal sent to the process that started it: one line says so, nothing that it started is left and its scratch folder
# goes, with a process space of its own or without one. And that a scratch folder that a run ended by SIGKILL leaves
# is removed by a later run, but never one that a run still holds.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
source "$HERE/cases.sh"

WAIT_STEPS=1200 # of 0.05 s each, for a run to get to its command, or to end

declare -A RUNS=()

# The processes of a run, found by the mark in their environment, which each of them inherits.
processes_of() { grep -lsxz "END_TEST_MARK=$WORK/$1" /proc/[0-9]*/environ | cut -d/ -f3 | paste -sd, || true; }

scratch_of() { cat "$WORK/$1.scratch"; }

# start NAME: starts a run whose command sleeps, and returns once the command runs. This script runs in the
# background, where bash would have the run ignore INT, which a terminal's Ctrl+C does not.
start() {
  local step
  END_TEST_MARK=$WORK/$1 env --default-signal=INT "$ROOT/scripts/with-wine" \
    sh -c 'echo "$TMPDIR" >"$END_TEST_MARK.scratch" && exec sleep infinity' </dev/null 2>"$WORK/$1.err" &
  RUNS[$1]=$!
  for ((step = 0; step < WAIT_STEPS; step++)); do
    [[ ! -s $WORK/$1.scratch ]] || return 0
    kill -0 "${RUNS[$1]}" 2>/dev/null || break
    sleep 0.05
  done
  check "the start of $1" "$(cat "$WORK/$1.err")" "its command running"
  return 1
}

# end NAME SIGNAL: sends the signal to the run, and leaves in ENDED its exit code once it has ended, or "running".
# Whatever bash says of a run that a signal ended is not shown.
ENDED=
end() {
  kill -s "$2" "${RUNS[$1]}"
  wait_for_end "$1" 2>/dev/null
}

wait_for_end() {
  local step
  for ((step = 0; step < WAIT_STEPS; step++)); do
    kill -0 "${RUNS[$1]}" 2>/dev/null || break
    sleep 0.05
  done
  ENDED=running
  if ! kill -0 "${RUNS[$1]}" 2>/dev/null; then
    ENDED=0
    wait "${RUNS[$1]}" || ENDED=$?
    unset 'RUNS[$1]'
  fi
}

# processes_left NAME: the processes of an ended run, which are waited for a moment, since those that the end of a
# process space kills take a while to go.
processes_left() {
  local step processes
  for ((step = 0; step < WAIT_STEPS; step++)); do
    processes=$(processes_of "$1")
    [[ -n $processes ]] || return 0
    sleep 0.05
  done
  ps -o pid=,args= -p "$processes" | paste -sd';' || true
}

# files_left NAME: the scratch folder and lock file of a run, if they are there.
files_left() { ls -d "$(scratch_of "$1")" "$(scratch_of "$1").lock" 2>/dev/null | paste -sd' ' || true; }

# Each way to end a run with the exit code that it gives, with a process space of its own or without one.
ENDINGS=(
  "TERM|own|143"
  "HUP|own|129"
  "INT|own|130"
  "TERM|none|143"
  "HUP|none|129"
  "INT|none|130"
)

signal_ends_run_whole() {
  local signal=$1 space=$2 status=$3
  if [[ $space == none ]]; then
    # A stand-in that the kernel refuses, as where unprivileged users may not have namespaces.
    mkdir "$WORK/refused"
    printf '#!/bin/sh\nexit 1\n' >"$WORK/refused/unshare"
    chmod +x "$WORK/refused/unshare"
    PATH=$WORK/refused:$PATH start run || return 0
  else
    start run || return 0
  fi
  end run "$signal"
  check "the exit code" "$ENDED" "$status"
  check "the processes left" "$(processes_left run)" ""
  check "the files left" "$(files_left run)" ""
  check "what it said" "$(grep -v '^== ' "$WORK/run.err")" \
    "error: interrupted by SIG$signal: sh -c echo \"\$TMPDIR\" >\"\$END_TEST_MARK.scratch\" && exec sleep infinity"
}

killed_runs_scratch_goes_with_a_later_run() {
  start held || return 0
  start killed || return 0
  end killed KILL
  check "the killed run's exit code" "$ENDED" 137
  # Its scratch folder stays, and the next run removes it, unless a run that others start meanwhile does.
  check "the processes that the killed run leaves" "$(processes_left killed)" ""
  start next || return 0
  check "the files of the killed run once the next has started" "$(files_left killed)" ""
  check "the files of the held run" "$(files_left held)" "$(scratch_of held) $(scratch_of held).lock"
  for run in next held; do
    end "$run" TERM
    check "the exit code of $run" "$ENDED" 143
    check "the processes left of $run" "$(processes_left "$run")" ""
    check "the files left of $run" "$(files_left "$run")" ""
  done
}

begin_case() { :; }

# Runs that a failed case leaves go, and all that they started, or they would hold on to the output of the tests.
end_case() {
  local run process
  for run in "${!RUNS[@]}"; do
    kill -KILL "${RUNS[$run]}" 2>/dev/null || true
    wait "${RUNS[$run]}" 2>/dev/null || true
  done
  RUNS=()
  for process in $(grep -lsz "^END_TEST_MARK=$WORK/" /proc/[0-9]*/environ | cut -d/ -f3); do
    kill -KILL "$process" 2>/dev/null || true
  done
}

for row in "${ENDINGS[@]}"; do
  IFS='|' read -r signal space status <<<"$row"
  run_case signal_ends_run_whole "$signal" "$space" "$status"
done
run_case killed_runs_scratch_goes_with_a_later_run

report "ends of runs"
