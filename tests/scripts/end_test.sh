#!/usr/bin/env bash
# Checks that a run of scripts/with-wine, whose process space scripts/run and scripts/bench share, ends whole on each
# signal sent to the process that started it: one line says so, nothing that it started is left and its scratch folder
# goes, with a process space of its own or without one. That one ended by SIGKILL where there is none leaves nothing
# running and holds up no later run, also on a busy machine. That a scratch folder that a run ended by SIGKILL leaves
# is removed by a later run, but never one that a run still holds. That scripts/run ends at once, with what it
# started, on a signal that comes while it builds, and says so once, also while its build is between steps; and that
# one that comes while it installs packages lets the install finish first, also npm, which scripts/run and
# scripts/build install before they build where the fonts are not cached, and also through sudo, where one that comes
# while sudo asks for a password ends the run there. And that a run's Wine prefix keeps its user folders inside it.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
source "$HERE/cases.sh"

WAIT_STEPS=1200 # of 0.05 s each, for a run to get to its command, or to end
KILLED_STEPS=200 # of 0.05 s each, for what a run ended by SIGKILL leaves to end by itself
BUILD_END_STEPS=100 # of 0.05 s each, for scripts/run to end on a signal while it builds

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

# end NAME SIGNAL [STEPS]: sends the signal to the run, and leaves in ENDED its exit code once it has ended, or
# "running" if it has not within the steps. Whatever bash says of a run that a signal ended is not shown.
ENDED=
end() {
  kill -s "$2" "${RUNS[$1]}"
  wait_for_end "$1" "${3:-$WAIT_STEPS}" 2>/dev/null
}

wait_for_end() {
  local step
  for ((step = 0; step < $2; step++)); do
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

# processes_left NAME [STEPS]: the processes of an ended run, which are waited for a moment, since those that the end
# of a process space kills take a while to go.
processes_left() {
  local step processes
  for ((step = 0; step < ${2:-$WAIT_STEPS}; step++)); do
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

# refuse_process_spaces: puts on PATH a stand-in for unshare that the kernel refuses, as where unprivileged users may
# not have namespaces.
refuse_process_spaces() {
  mkdir "$WORK/refused"
  printf '#!/bin/sh\nexit 1\n' >"$WORK/refused/unshare"
  chmod +x "$WORK/refused/unshare"
  PATH=$WORK/refused:$PATH
}

signal_ends_run_whole() {
  local signal=$1 space=$2 status=$3
  [[ $space == own ]] || refuse_process_spaces
  start run || return 0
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

# On a busy machine, a script may wait for a CPU while a process that it started ends and it is sent a signal, and
# then learn of both at once.

# script_of NAME: the script of the run inside, which started its command.
script_of() {
  local process
  for process in $(processes_of "$1" | tr , ' '); do
    if [[ $(tr '\0' ' ' 2>/dev/null <"/proc/$process/cmdline") == "sleep infinity " ]]; then
      ps -o ppid= -p "$process" | tr -d ' '
      return 0
    fi
  done
}

# starve NAME: keeps the script of the run from running, as a busy machine would, until feed: it may run only on one
# CPU, at the lowest priority, where a loop of this script runs.
STARVED= HOG= CPUS=
starve() {
  local cpu
  STARVED=$(script_of "$1")
  CPUS=$(taskset -pc "$STARVED" | sed 's/.*: //')
  cpu=${CPUS%%[,-]*}
  check "the starving of $1" "$(taskset -pc "$cpu" "$STARVED" 2>&1 >/dev/null && chrt --idle -p 0 "$STARVED" 2>&1)" ""
  taskset -c "$cpu" sh -c 'while :; do :; done' &
  HOG=$!
}

# feed NAME: lets what starve kept from running, and all that it started meanwhile, run as before.
feed() {
  local process
  [[ -n $HOG ]] || return 0
  for process in $STARVED $(processes_of "${1:-}" | tr , ' '); do
    chrt --other -p 0 "$process" 2>/dev/null && taskset -pc "$CPUS" "$process" >/dev/null 2>&1 || true
  done
  kill "$HOG"
  wait "$HOG" 2>/dev/null || true
  HOG=
}

# until_true WHAT COMMAND...: waits until the command succeeds.
until_true() {
  local what=$1 step
  shift
  for ((step = 0; step < WAIT_STEPS; step++)); do
    ! "$@" || return 0
    sleep 0.05
  done
  check "$what" "still waiting" "done"
  return 1
}

# has_ended PROCESS: whether the process has ended, even if its parent has not yet been told.
has_ended() { [[ $(ps -o stat= -p "$1") != [^Z]* ]]; }

# Without a process space, nothing but the run itself can end what it started, and the next run waits for the network
# that the killed one had. On a busy machine, the script inside may hear of the killing only once the watcher that
# told it has ended too.
killed_run_without_a_process_space_holds_up_nothing() {
  local machine=$1 watcher
  refuse_process_spaces
  start killed || return 0
  if [[ $machine == busy ]]; then
    starve killed
    watcher=$(pgrep -xP "$STARVED" bash) || check "the watcher of the killed run" "none" "one"
  fi
  end killed KILL
  if [[ $machine == busy ]]; then
    until_true "the end of the watcher" has_ended "$watcher" || return 0
    feed killed
  fi
  check "the killed run's exit code" "$ENDED" 137
  check "the processes that the killed run leaves" "$(processes_left killed "$KILLED_STEPS")" ""
  check "the files that the killed run leaves" "$(files_left killed)" ""
  start next || return 0
  end next TERM
  check "the exit code of the next run" "$ENDED" 143
  check "the processes left of the next run" "$(processes_left next)" ""
}

# A build that takes long, which scripts/run starts through CMake, and a compiler that it starts and leaves behind
# when it is ended itself. One that ignores the signals, which it is killed for only after a grace, keeps
# scripts/build waiting meanwhile, while scripts/run gives the signal to all that it finds below it.
BUILD='#!/bin/sh
[ -z "$END_TEST_IGNORES" ] || trap "" TERM HUP INT
sleep infinity &
echo "$!" >"$END_TEST_MARK.building"
wait
'

# scripts/run ends on a signal while it builds, and so does the build, also when SIGKILL, which no trap hears, ends
# the script.
signal_ends_building_run() {
  local signal=$1 status=$2 build=$3 step
  mkdir "$WORK/slow"
  printf '%s' "$BUILD" >"$WORK/slow/cmake"
  chmod +x "$WORK/slow/cmake"
  END_TEST_MARK=$WORK/run END_TEST_IGNORES=${build/ends/} PATH=$WORK/slow:$PATH env --default-signal=INT \
    "$ROOT/scripts/run" </dev/null 2>"$WORK/run.err" &
  RUNS[run]=$!
  for ((step = 0; step < WAIT_STEPS; step++)); do
    [[ ! -s $WORK/run.building ]] && kill -0 "${RUNS[run]}" 2>/dev/null || break
    sleep 0.05
  done
  [[ -s $WORK/run.building ]] || {
    check "the start of the build" "$(cat "$WORK/run.err")" "a build running"
    return 0
  }
  end run "$signal" "$BUILD_END_STEPS"
  check "the exit code" "$ENDED" "$status"
  check "the processes left" "$(processes_left run "$KILLED_STEPS")" ""
  [[ $signal == KILL ]] || check "what it said" "$(grep -v '^== ' "$WORK/run.err")" "error: interrupted by SIG$signal"
}

# Stand-ins for the package tools, by which every package is missing, or those in END_TEST_MISSING alone. An install
# takes longer than a step is given to end on a signal, ignores INT, as apt does while dpkg works, and notes its start
# and its end. An update of the lists notes its start and its end too, and lasts for as long as the case holds it.
PACKAGES='#!/bin/sh
case "$*" in
  *update*)
    echo started >>"$END_TEST_MARK.update"
    while [ -e "$END_TEST_MARK.hold" ]; do sleep 0.05; done
    echo finished >>"$END_TEST_MARK.update" ;;
  *install*)
    trap "" INT
    echo started >>"$END_TEST_MARK.install"
    sleep 5
    echo finished >>"$END_TEST_MARK.install" ;;
esac
'
QUERY='#!/bin/sh
for package; do :; done
if [ -n "$END_TEST_STALLS" ] && tr "\0" " " <"/proc/$PPID/cmdline" | grep -q "$END_TEST_STALLS"; then
  echo >"$END_TEST_MARK.stalled"
  exec sleep infinity
fi
case " $END_TEST_MISSING " in "  " | *" $package "*) exit 1 ;; esac
printf installed
'

# package_stand_ins: puts the stand-ins for the package tools into $WORK/packages, which anyone may write to, for a
# run as another user.
package_stand_ins() {
  mkdir -m 777 "$WORK/packages"
  printf '%s' "$PACKAGES" >"$WORK/packages/apt-get"
  printf '%s' "$QUERY" >"$WORK/packages/dpkg-query"
  chmod 755 "$WORK/packages/apt-get" "$WORK/packages/dpkg-query"
}

# hide_npm: leaves in PATH a folder of links to every program on it but npm, as on a machine that has none.
hide_npm() {
  local folder folders program
  mkdir "$WORK/programs"
  IFS=: read -r -a folders <<<"$PATH"
  for folder in "${folders[@]}"; do
    for program in "$folder"/*; do
      [[ ${program##*/} == npm || -e $WORK/programs/${program##*/} || ! -x $program ]] ||
        ln -s "$program" "$WORK/programs/${program##*/}"
    done
  done
  PATH=$WORK/programs
}

# A signal while a script installs packages lets the install finish, and then ends the run: INT to the process
# group, as a terminal's Ctrl+C sends it, or a signal to the script alone. The run has a process group of its own.
# Where npm alone is missing, and the cache has none of the fonts that it fetches, scripts/run and scripts/build too
# install it before they build: the cache has the libraries, so that the build would get as far as the fonts. And a
# signal while the lists are updated ends the run once the update is done, with no install after it.
signal_lets_install_finish() {
  local script=$1 missing=$2 step=$3 signal=$4 status=$5 to=$6 key
  package_stand_ins
  if [[ $missing == npm ]]; then
    key=$(bash -c 'source "$1/scripts/lib/common.sh" && source "$1/scripts/lib/setup.sh" && libraries_key' _ "$ROOT")
    mkdir -p "$WORK/cache/libraries-$key"
    touch "$WORK/cache/libraries-$key/.complete"
    hide_npm
  fi
  [[ $step != update ]] || touch "$WORK/run.hold"
  END_TEST_MARK=$WORK/run END_TEST_MISSING=${missing/all/} OSTREVAIN_CACHE=$WORK/cache PATH=$WORK/packages:$PATH \
    setsid env --default-signal=INT "$ROOT/scripts/$script" </dev/null 2>"$WORK/run.err" &
  RUNS[run]=$!
  until_true "the start of the $step" test -s "$WORK/run.$step" || return 0
  if [[ $to == group ]]; then kill -s "$signal" -- -"${RUNS[run]}"; else kill -s "$signal" "${RUNS[run]}"; fi
  if [[ $step == update ]]; then
    until_true "the wait for the update" grep -q 'Letting the package manager finish' "$WORK/run.err" || return 0
    check "the run while the update lasts" "$(kill -0 "${RUNS[run]}" 2>/dev/null && echo running)" running
    rm "$WORK/run.hold"
  fi
  wait_for_end run "$WAIT_STEPS" 2>/dev/null
  check "the exit code" "$ENDED" "$status"
  check "the update" "$(paste -sd' ' "$WORK/run.update")" "started finished"
  check "the install" "$(paste -sd' ' "$WORK/run.install" 2>/dev/null)" "$([[ $step == update ]] || echo started finished)"
  check "the processes left" "$(processes_left run)" ""
  check "what it said" "$(grep -v '^== ' "$WORK/run.err")" "error: interrupted by SIG$signal"
}

# A signal from a terminal that comes while the build that scripts/run runs is between its steps, as while it looks at
# its packages, ends both at once, and the build says so before scripts/run has looked at it: it is said once. The
# stand-in for dpkg-query stalls there, in the build alone, by which every package is installed.
interrupted_once_between_steps() {
  package_stand_ins
  END_TEST_MARK=$WORK/run END_TEST_MISSING=none END_TEST_STALLS=scripts/build OSTREVAIN_CACHE=$WORK/cache \
    PATH=$WORK/packages:$PATH setsid env --default-signal=INT "$ROOT/scripts/run" </dev/null 2>"$WORK/run.err" &
  RUNS[run]=$!
  until_true "the build's look at its packages" test -e "$WORK/run.stalled" || return 0
  kill -INT -- -"${RUNS[run]}"
  wait_for_end run "$WAIT_STEPS" 2>/dev/null
  check "the exit code" "$ENDED" 130
  check "the processes left" "$(processes_left run)" ""
  check "what it said" "$(grep -v '^== ' "$WORK/run.err")" "error: interrupted by SIGINT"
}

# A stand-in for sudo, which runs its command as a child and passes the signals on to it, as sudo does, and first asks
# for a password where the case wants one, which nobody gives.
SUDO='#!/bin/sh
if [ -n "$END_TEST_ASKS" ]; then printf "[sudo] password: " >&2; read -r password; fi
"$@" &
child=$!
trap "kill -TERM $child" TERM; trap "kill -INT $child" INT; trap "kill -HUP $child" HUP
while :; do wait $child; status=$?; kill -0 $child 2>/dev/null || exit $status; done
'

# As a user who is not root, the install goes through sudo: a signal to the script lets the install finish, and one
# that comes while sudo asks for a password ends it there. Only root can run a case as another user.
signal_through_sudo() {
  local step=$1 asks= never
  if ((EUID != 0)); then
    skip "only root can run it as another user"
    return 0
  fi
  [[ $step == install ]] || asks=true
  chmod 755 "$WORK"
  package_stand_ins
  printf '%s' "$SUDO" >"$WORK/packages/sudo"
  chmod 755 "$WORK/packages/sudo"
  # The terminal that sudo would read the password from, where nothing is typed.
  mkfifo "$WORK/terminal"
  exec {never}<>"$WORK/terminal"
  END_TEST_MARK=$WORK/packages/run END_TEST_ASKS=$asks PATH=$WORK/packages:$PATH \
    setpriv --reuid=65534 --regid=65534 --clear-groups bash -c 'set -euo pipefail
      source "$1/scripts/lib/common.sh" && source "$1/scripts/lib/setup.sh" && install_packages cmake' _ "$ROOT" \
    <&"$never" 2>"$WORK/run.err" &
  RUNS[run]=$!
  exec {never}>&-
  if [[ $step == install ]]; then
    until_true "the start of the install" test -s "$WORK/packages/run.install" || return 0
  else
    until_true "the password's question" grep -q password "$WORK/run.err" || return 0
  fi
  kill -TERM "${RUNS[run]}"
  wait_for_end run "$WAIT_STEPS" 2>/dev/null
  check "the exit code" "$ENDED" 143
  [[ $step != install ]] || check "the install" "$(paste -sd' ' "$WORK/packages/run.install")" "started finished"
  check "the processes left" "$(processes_left packages/run)" ""
}

# Wine links a new prefix's Desktop, Documents, Downloads and the like to the home folder, and AppData's Templates to
# the home folder itself, which would let a program of the run, such as the demo's launcher, install into it.
prefix_keeps_user_folders_inside() {
  local folders
  folders=$("$ROOT/scripts/with-wine" sh -c 'cd "$WINEPREFIX/drive_c/users" &&
    find . -mindepth 2 \( -type l -o -name Downloads -o -name Templates \) -printf "%y %f\n" | sort' 2>"$WORK/run.err")
  check "the links, the Downloads and the Templates folders in the prefix's users" "$folders" "d Downloads
d Templates"
}

# A case may change PATH for its runs.
begin_case() { CASE_PATH=$PATH; }

# Runs that a failed case leaves go, and all that they started, or they would hold on to the output of the tests.
end_case() {
  local run process
  PATH=$CASE_PATH
  feed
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
for machine in idle busy; do
  run_case killed_run_without_a_process_space_holds_up_nothing "$machine"
done
for row in "TERM|143|ends" "HUP|129|ends" "INT|130|ends" "KILL|137|ends" "TERM|143|ignores"; do
  IFS='|' read -r signal status build <<<"$row"
  run_case signal_ends_building_run "$signal" "$status" "$build"
done
run_case interrupted_once_between_steps
INSTALLS=(
  "run|all|install|INT|130|group"
  "run|all|install|TERM|143|script"
  "run|all|install|HUP|129|script"
  "run|npm|install|INT|130|group"
  "run|npm|install|TERM|143|script"
  "run|npm|install|HUP|129|script"
  "run|npm|update|TERM|143|script"
  "build|npm|install|INT|130|group"
  "build|npm|install|TERM|143|script"
  "build|npm|update|TERM|143|script"
)
for row in "${INSTALLS[@]}"; do
  IFS='|' read -r script missing step signal status to <<<"$row"
  run_case signal_lets_install_finish "$script" "$missing" "$step" "$signal" "$status" "$to"
done
for step in install password; do
  run_case signal_through_sudo "$step"
done
run_case prefix_keeps_user_folders_inside

report "ends of runs"
