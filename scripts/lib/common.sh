# What every script needs: where things are, and how to speak and to fail.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD=$ROOT/build
CACHE=${OSTREVAIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ostrevain-launcher}
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# What a script says never fails it: its terminal may have closed, and a clean-up must not stop at a word.
say() { printf '== %s\n' "$*" >&2 || true; }

# fail STATUS MESSAGE: ends the script with one line that says what failed.
fail() {
  printf 'error: %s\n' "$2" >&2 || true
  said_why
  exit "$1"
}

die() { fail 1 "$*"; }

# The signals that end a script, with one line that names them; the exit handler, which holds any clean-up, runs after.
# Every script has traps for them from its start, as soon as this file has been read: a script that is the first
# process of a process space of its own hears only the signals that it has a trap for, and the script outside, which
# passes signals on to it, waits for these traps.
ENDING_SIGNALS=(INT TERM HUP)

# on_signal COMMAND: what the script does on each of the ENDING_SIGNALS, with SIGNAL set to the signal's name, unless
# signals are held just then (hold_signals).
on_signal() {
  local signal
  for signal in "${ENDING_SIGNALS[@]}"; do
    trap "if [[ -n \$SIGNALS_HELD ]]; then HELD_SIGNAL=SIG$signal; else SIGNAL=SIG$signal; $1; fi" "$signal"
  done
}

# bash runs a trap between a command started with & and the next line, which records its $!. A clean-up that ran there
# would not know the child, leave it running and wait for it for ever. So each start of a child that a clean-up ends
# goes between hold_signals and release_signals: a signal that comes in between is kept, and heard once the child is
# recorded. Only the lines of the start are in between, so the signal waits no longer than they take.
SIGNALS_HELD= HELD_SIGNAL=
hold_signals() { SIGNALS_HELD=true; }

release_signals() {
  local held=$HELD_SIGNAL
  SIGNALS_HELD= HELD_SIGNAL=
  # The signal comes again, to this shell itself; bash runs its trap as soon as kill has returned.
  [[ -z $held ]] || kill -s "${held#SIG}" "$BASHPID"
}

# What a script that ends on a signal does first: from then on, neither a second signal nor a terminal or a pipe that
# has gone may cut its clean-up short. The traps do nothing rather than ignore, so that what the clean-up starts gets
# the usual handling of signals.
end_undisturbed() { trap : "${ENDING_SIGNALS[@]}" PIPE; }

# interrupted [WHAT]: ends the script with the usual exit code for SIGNAL and one line that names it, once the step
# that it waits for has ended. A step that is another of these scripts, and that ended on the signal, has said so
# already; the line is not said twice.
interrupted() {
  local status=$((128 + $(kill -l "${SIGNAL#SIG}")))
  end_undisturbed
  end_step
  if [[ $STEP_ENDED == "said $status" ]]; then
    said_why
    exit "$status"
  fi
  fail "$status" "interrupted by $SIGNAL${1:+: $1}"
}

# A script that stops on a failed command without having said why ends with a line that names the command. A script
# with clean-up of its own calls this first thing in its exit handler, while $? and BASH_COMMAND still tell.
SAID_WHY=false

# A script that another of ours runs as a step (run_ours) is given a pipe, by the number of its descriptor, on which it
# notes that it has said why it ends. The script above cannot tell that from the exit code: a step that a signal from
# a terminal reaches in its first moments, before its traps, ends with the same code and says nothing, and one that
# hears it may have said so and ended before the script above looks. Empty in a script that the user started.
STEP_OF_OURS=${OSTREVAIN_STEP_NOTES:-}
unset OSTREVAIN_STEP_NOTES

# said_why: what a script does once it has said why it ends, or a step of it has.
said_why() {
  SAID_WHY=true
  [[ -z $STEP_OF_OURS ]] || { echo said >&"$STEP_OF_OURS"; } 2>/dev/null || true
}

name_failure() {
  local status=$? command=$BASH_COMMAND
  ((status == 0)) || $SAID_WHY || printf 'error: %s failed with exit code %d\n' "$command" "$status" >&2 || true
}
trap name_failure EXIT

# A pipe whose writer this script alone holds, opened by open_watch_pipe. Whoever reads it sees it end once the
# script has ended, however it ends, also by SIGKILL, which no trap hears.
WATCH_WRITER= WATCH_READER=
open_watch_pipe() {
  [[ -z $WATCH_WRITER ]] || return 0
  new_pipe
  WATCH_WRITER=$PIPE
  exec {WATCH_READER}<"/dev/fd/$PIPE"
}

# new_pipe: leaves in PIPE a descriptor, open for reading and writing, on a new pipe that has no name left.
PIPE=
new_pipe() {
  local folder
  folder=$(mktemp -d)
  mkfifo "$folder/pipe"
  exec {PIPE}<>"$folder/pipe"
  rm -r "$folder"
}

# The command that runs in the foreground, by foreground, while the script waits for it, and what watches it.
STEP= STEP_WATCHER= STEP_SAYS_WHY=false
STEP_ENDED= # how the last step that end_step ended went: "said STATUS" where it said why itself, else empty
STEP_GRACE=3 # seconds for a step and what it started to end on a signal, before they are killed

# foreground COMMAND...: runs a program as a command in the foreground would, with the terminal's input, but such that
# a signal sent to this script alone, as by kill, ends it too, as a terminal's Ctrl+C would. bash runs a trap only
# once the command in the foreground has ended, which for a build is minutes; so the program runs in the background,
# with the default handling of the signals that bash would have it ignore there, and this script waits for it. Should
# the script be killed by SIGKILL meanwhile, a watcher ends the program as on TERM.
foreground() {
  local status=0
  open_watch_pipe
  hold_signals
  env --default-signal=INT,QUIT "$@" <&0 {WATCH_WRITER}>&- &
  STEP=$!
  { read -r -u "$WATCH_READER" _ || SIGNAL=SIGTERM end_step; } </dev/null >/dev/null 2>&1 {WATCH_WRITER}>&- &
  STEP_WATCHER=$!
  release_signals
  wait "$STEP" || status=$?
  end_watcher
  STEP= STEP_SAYS_WHY=false
  return "$status"
}

end_watcher() {
  [[ -n $STEP_WATCHER ]] || return 0
  kill "$STEP_WATCHER" 2>/dev/null || true
  wait "$STEP_WATCHER" 2>/dev/null || true
  STEP_WATCHER=
}

# process_start PROCESS: when the process started, which tells it from a later one that has the same number.
process_start() {
  local stat
  # Not $(<...): in a command substitution under errexit, its failure ends the substitution at once.
  { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
  stat=${stat##*) }
  read -r -a stat <<<"$stat"
  # A process that has ended but was not yet waited for is there no more.
  [[ ${stat[0]} != Z ]] && echo "${stat[19]}"
}

# A package manager that is cut short may leave the machine's package database half-changed, and every later install
# refused until someone mends it by hand. apt and dpkg guard the moments that must not be cut, and end their own way
# on the signals that they are sent; so these scripts never signal them, nor what they run, nor what runs them, such
# as sudo, which would pass the signal on. sudo itself is none: while it asks for a password it runs nothing yet, and a
# signal ends it there as it ends any other step.
PACKAGE_MANAGERS=" apt apt-get dpkg "

# endable PROCESS: prints the process and those below it that a signal may end now, and fails where a package manager
# runs at or below it. Nothing above a package manager is ended either: a script that waits for it would end without
# waiting, and leave it running. A process is known by the name of the program that it runs: one that has not yet
# become apt-get is no package manager yet, and ending it cuts none. A process comes before those below it, so that a
# script hears the signal before it sees a child end of it, and says why it ends rather than which command failed.
endable() {
  local comm child below= installs=false
  process_start "$1" >/dev/null || return 0
  { read -r comm <"/proc/$1/comm"; } 2>/dev/null || return 0
  [[ $PACKAGE_MANAGERS != *" $comm "* ]] || return 1
  for child in $(cat "/proc/$1"/task/*/children 2>/dev/null); do
    below+=$(endable "$child")$'\n' || installs=true
  done
  $installs || echo "$1"
  printf '%s' "$below"
  ! $installs
}

# ready_for_signals PROCESS: whether the process has a handler for each of the ENDING_SIGNALS, as our scripts have
# from their first lines. bash has one for INT alone from its start, which would lose a signal that came before them.
ready_for_signals() {
  local caught signal
  caught=$(sed -n 's/^SigCgt:\t//p' "/proc/$1/status" 2>/dev/null) && [[ -n $caught ]] || return 1
  for signal in "${ENDING_SIGNALS[@]}"; do
    ((0x$caught >> ($(kill -l "$signal") - 1) & 1)) || return 1
  done
}

# end_step: gives SIGNAL to the step and to every process below it, and waits until they have ended; what is left
# after STEP_GRACE is killed. Each look finds what was started meanwhile, and a process whose parent has ended is
# still known by its number and start. A package manager, and what it runs and what waits for it, is left to finish
# (endable), however long that takes; the grace counts from its end. A step that is another of these scripts gets the
# signal once it can hear it, so that it says why it ended, and notes whether it did on STEP_NOTES.
#
# A script that is such a step runs this too as it ends, while the script above gives the same signal to all that it
# finds below the step, such as the sleeps and the subshells of the looks here. A look that the signal cuts short is
# taken again, and a wait that it cuts short is only shorter.
end_step() {
  local signal=${SIGNAL#SIG} deadline=$((SECONDS + STEP_GRACE)) process start left endable installing waited=false
  local -A known=()
  STEP_ENDED=
  [[ -n $STEP ]] || return 0
  end_watcher
  while :; do
    installing=false
    endable=$(endable "$STEP") || { (($? < 128)) || continue; installing=true; }
    if $installing; then
      $waited || say "Letting the package manager finish first"
      waited=true deadline=$((SECONDS + STEP_GRACE))
    fi
    for process in $endable; do
      [[ -z ${known[$process]:-} ]] && start=$(process_start "$process") || continue
      if [[ $process == "$STEP" ]] && $STEP_SAYS_WHY && [[ $signal != KILL ]]; then
        ready_for_signals "$process" || continue
      fi
      known[$process]=$start
      kill -s "$signal" "$process" 2>/dev/null || true
    done
    left=()
    for process in "${!known[@]}"; do
      start=$(process_start "$process") || (($? < 128)) || start=${known[$process]}
      [[ $start != "${known[$process]}" ]] || left+=("$process")
    done
    # The step itself is waited for even before it gets the signal. It is a child of this script, so its number
    # stays its own until it is waited for.
    ((${#left[@]})) || $installing || ! process_start "$STEP" >/dev/null || left+=("$STEP")
    ((${#left[@]})) || $installing || break
    if ((SECONDS >= deadline)) && [[ $signal != KILL ]]; then
      signal=KILL
      kill -KILL "${left[@]}" 2>/dev/null || true
    fi
    { sleep 0.05; } 2>/dev/null || true
  done
  local status=0
  wait "$STEP" 2>/dev/null || status=$?
  # The notes are taken, so that none is left for the next step to seem to have said.
  while [[ -n $STEP_NOTES ]] && read -r -t 0 -u "$STEP_NOTES"; do
    read -r -u "$STEP_NOTES" _
    ! $STEP_SAYS_WHY || STEP_ENDED="said $status"
  done
  STEP= STEP_SAYS_WHY=false
}

# Runs another of these scripts, which has said why by the time that it fails, and notes so on STEP_NOTES.
STEP_NOTES=
run_ours() {
  if [[ -z $STEP_NOTES ]]; then
    new_pipe
    STEP_NOTES=$PIPE
  fi
  STEP_SAYS_WHY=true
  OSTREVAIN_STEP_NOTES=$STEP_NOTES foreground "$@" || {
    local status=$?
    said_why
    exit "$status"
  }
}

# The folders in the cache are shared by every script that runs, each with a lock file beside it. A script that uses a
# folder holds a shared lock on it for as long as it lives, through a descriptor that it never closes, and whoever
# makes or removes the folder takes the exclusive one. The script's children inherit the descriptor, which is harmless:
# it only keeps the folder while they live.
declare -gA HELD_FOLDERS=()

# locks_path DESCRIPTOR LOCK: whether the descriptor is still open on the file of that name. A removal deletes the
# lock file too, so a lock that was waited for may be on a file that is gone, and protects nothing.
locks_path() { [[ /dev/fd/$1 -ef $2 ]]; }

# hold_folder FOLDER: takes a shared lock on FOLDER.lock, waiting while the folder is being made or removed, and keeps
# it for the rest of the script. The folder may be missing then, if it was removed before the lock was had.
hold_folder() {
  local lock
  [[ -z ${HELD_FOLDERS[$1]:-} ]] || return 0
  # Not $(dirname): a Ctrl+C that ends it would leave mkdir an empty name to complain of before the script hears it.
  mkdir -p "${1%/*}"
  while :; do
    exec {lock}>>"$1.lock"
    flock --shared "$lock"
    locks_path "$lock" "$1.lock" && break
    exec {lock}>&-
  done
  HELD_FOLDERS[$1]=$lock
}

# remove_unheld FOLDER...: removes each folder, and its lock file, unless a script holds it or is making it just now.
# The lock file goes last, so that whoever waited for it finds the folder gone.
remove_unheld() {
  local folder lock
  for folder; do
    exec {lock}>>"$folder.lock"
    # What cannot be removed is only said: a folder left over is tried again the next time, and fails nothing.
    if flock --exclusive --nonblock "$lock" && locks_path "$lock" "$folder.lock" && rm -rf "$folder"; then
      rm -f "$folder.lock"
    fi
    exec {lock}>&-
  done
}

# Each change of a recipe or of its tools gives a new key, so of each name only the entries used last are kept: two,
# so that two checkouts of different versions used in turn do not make theirs again each time.
KEPT_ENTRIES=2

# last_use ENTRY: when the entry was last used, in seconds; one that was never finished counts as the oldest. Entries
# made before uses were recorded count from when they were finished.
last_use() { stat -c %.9Y "$1/.used" 2>/dev/null || stat -c %.9Y "$1/.complete" 2>/dev/null || echo 0; }

# entries_by_use NAME: the cache's entries of that name, the one used last first.
entries_by_use() {
  local entry
  for entry in "$CACHE/$1"-*/; do
    entry=${entry%/}
    [[ -d $entry && ${entry#"$CACHE/$1-"} != *-* ]] || continue
    printf '%s %s\n' "$(last_use "$entry")" "$entry"
  done | sort -rn | cut -d' ' -f2-
}

# make_entry FOLDER RECIPE LOCK: runs the recipe in a new folder, with the lock's descriptor closed, so that nothing
# that the recipe leaves running keeps others from the entry. A failure that the recipe did not explain is named here.
make_entry() {
  local status
  set +e
  (
    set -e
    trap name_failure EXIT
    lock=$3
    rm -rf "$1"
    mkdir "$1"
    "$2" "$1" >&2 {lock}>&-
    touch "$1/.complete"
  )
  status=$?
  set -e
  ((status == 0)) || {
    said_why
    exit "$status"
  }
}

# How long, in seconds, one who would make an entry waits for the exclusive lock before it looks again. Its shared lock
# is let go meanwhile, and a script that got there first and made the entry holds it from then on, so a wait without a
# limit could last as long as that script.
MAKER_WAIT=1

# cached NAME KEY RECIPE: leaves in CACHED the cache folder for NAME and KEY, after filling it with "RECIPE FOLDER" if
# need be, and holds it for the rest of the script. It prints nothing, since the subshell of "$(cached ...)" would
# let go of the lock as it ended. The marker is written last, so a folder whose recipe was interrupted is made again,
# never used. Then the entries of that name beyond the KEPT_ENTRIES used last go, unless
# other scripts hold them.
CACHED=
cached() {
  local folder=$CACHE/$1-$2 recipe=$3 lock stale
  hold_folder "$folder"
  # The shared lock waits while another script makes the entry. Where nobody makes it, each who would make it trades
  # the shared lock for the exclusive one; the first to get it makes the entry, and the others find it made.
  until [[ -e $folder/.complete ]]; do
    lock=${HELD_FOLDERS[$folder]}
    if flock --exclusive --timeout "$MAKER_WAIT" "$lock" && locks_path "$lock" "$folder.lock" &&
      [[ ! -e $folder/.complete ]]; then
      make_entry "$folder" "$recipe" "$lock"
    fi
    flock --shared "$lock"
    if ! locks_path "$lock" "$folder.lock"; then
      exec {lock}>&-
      unset 'HELD_FOLDERS[$folder]'
      hold_folder "$folder"
    fi
  done
  touch "$folder/.used"
  CACHED=$folder
  mapfile -t stale < <(entries_by_use "$1" | tail -n +$((KEPT_ENTRIES + 1)))
  ((${#stale[@]} == 0)) || remove_unheld "${stale[@]}"
}

hash_of() { cat "$@" | sha256sum | cut -c1-12; }

# The traps come last, once every function that they call is there: a signal while this file is read would otherwise
# end the script with "command not found" and a wrong exit code. One that comes before them ends the script as bash
# does by default, with the signal's exit code and without a word.
on_signal interrupted
