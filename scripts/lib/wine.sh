# Wine prefixes and X displays that end with the script that made them.

export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe,winemenubuilder.exe=d" WINEDEBUG=${WINEDEBUG:--all}

# Debian's Wine has no preloader to keep Windows' fixed addresses free, so now and then Linux puts a new process's heap
# on one of them and the process dies at its start. The calling script starts over without address randomisation.
ADDR_NO_RANDOMIZE=0x40000
if ((!(0x$(<"/proc/$$/personality") & ADDR_NO_RANDOMIZE))) && setarch --addr-no-randomize true 2>/dev/null; then
  exec setarch --addr-no-randomize bash "$0" "$@"
fi

SCRATCH=
STARTED=()
X_SERVER=
WINE_SERVER_GRACE=20 # seconds for the Wine server to end once told to

# own_process_space [--net] SCRIPT ARGUMENT...: runs the script again as the first process of a process space that
# ends with it, and every process in it too, whichever way the script ends. That includes a Wine program that was
# still starting when its Wine server was told to end: such a program starts a server of its own and lives on. With
# --net the space has a loopback network of its own. This script stays outside, as the process that its caller knows,
# passes on each signal that it is sent, and ends as the script inside does. Returns where the kernel grants no such
# space.
own_process_space() {
  local space=(unshare --mount --pid --fork --mount-proc --kill-child) set_up=true
  if [[ $1 == --net ]]; then
    space+=(--net)
    set_up='ip link set lo up'
    shift
  fi
  ((EUID == 0)) || space+=(--map-current-user --keep-caps)
  "${space[@]}" $set_up 2>/dev/null || return 0
  # The space ends with unshare, which setpriv has killed when this script ends, even by SIGKILL.
  OSTREVAIN_OWN_MOUNTS=1 pass_signals_through setpriv --pdeathsig KILL "${space[@]}" -- \
    bash -c "$set_up && exec \"\$@\"" - "$@"
}

# pass_signals_through [KEEPER...] -- SCRIPT ARGUMENT...: runs the keeper, a program that runs the script as its one
# child and ends as it does, or else the script itself, and ends likewise. Meanwhile each INT, TERM or HUP that this
# script is sent goes on to the script inside, which holds the clean-up and says why it ended. The keeper ignores the
# signals that a terminal sends to all of them, so that it cannot end before the script inside; that script gets back
# the signals that bash takes from a command in the background.
pass_signals_through() {
  local keeper=() ended= status
  while [[ $1 != -- ]]; do
    keeper+=("$1")
    shift
  done
  shift
  # The script inside never holds the writer of the pipe that watches this script.
  hold_signals
  if [[ -n $WATCH_WRITER ]]; then
    env --ignore-signal=INT,TERM,HUP "${keeper[@]}" env --default-signal "$@" <&0 {WATCH_WRITER}>&- &
  else
    env --ignore-signal=INT,TERM,HUP "${keeper[@]}" env --default-signal "$@" <&0 &
  fi
  on_signal "pass_signal $! ${#keeper[@]}"
  keeper=$!
  release_signals
  until [[ -n ${ended:-} ]]; do
    # A signal ends the wait early, and leaves ENDED unset.
    wait -n -p ended "$keeper" && status=0 || status=$?
  done
  SAID_WHY=true
  exit "$status"
}

SIGNAL_POLL=0.05 # seconds between looks at a script inside that is not ready for a signal

# pass_signal PROCESS KEEPERS: gives SIGNAL to the script inside once that is ready for it: the process, where there is
# no keeper, or else its child. A keeper that has no child yet has started nothing, and ends here with this script.
pass_signal() {
  local child
  while kill -0 "$1" 2>/dev/null; do
    child=$1
    if (($2)); then
      # The list of children ends without a newline, so read fails even as it reads one.
      child=
      { read -r child _ <"/proc/$1/task/$1/children"; } 2>/dev/null || true
    fi
    if [[ -z $child ]]; then
      kill -KILL "$1" 2>/dev/null || true
      interrupted
    fi
    if ready_for_signals "$child"; then
      kill -s "$SIGNAL" "$child" 2>/dev/null || true
      return 0
    fi
    sleep "$SIGNAL_POLL"
  done
}

# Where the kernel grants no process space, nothing ends the script inside when the script outside is killed by
# SIGKILL, and with-wine's lock would wait for it for ever. So the script inside is given the reader of the pipe that
# watches the script outside (open_watch_pipe), and ends as on TERM, with its clean-up, once that pipe ends.

# watched_from_outside SCRIPT ARGUMENT...: pass_signals_through for a script inside that has no process space.
watched_from_outside() {
  open_watch_pipe
  OSTREVAIN_OUTSIDE=$WATCH_READER pass_signals_through -- "$@"
}

# watch_outside: the script inside ends, as on TERM, once the script outside has ended.
watch_outside() {
  local reader=${OSTREVAIN_OUTSIDE:-}
  [[ -n $reader ]] || return 0
  unset OSTREVAIN_OUTSIDE
  hold_signals
  { read -r -u "$reader" _ || kill -TERM $$; } </dev/null >/dev/null 2>&1 &
  STARTED+=($!)
  release_signals
  exec {reader}<&-
}

# with_lock_from_outside FILE SCRIPT ARGUMENT...: waits for the lock on the file, and runs the script as a watched one
# that holds it for as long as it lives. The wait is taken in short turns, so that a signal is heard within one, and
# a SIGKILL leaves no waiter behind for longer.
LOCK_WAIT=1 # seconds of each turn
with_lock_from_outside() {
  local lock
  exec {lock}>>"$1"
  shift
  until flock --timeout "$LOCK_WAIT" "$lock"; do :; done
  OSTREVAIN_LOCK=$lock watched_from_outside "$@"
}

# hold_lock_from_outside: gives the lock that the script outside took to a process that lives as long as this script,
# so that nothing that this script starts, which may outlive it, holds the lock. It is no child of the script, whose
# clean-up waits for every child. It looks at how the script is, not whether it is there: a script whose parent was
# killed is reaped by whoever takes it in, which may be seconds after it has ended. It needs no recording, and ignores
# the signals that end the script, which a terminal or a kill of the process group sends it too: the next run may
# have the network only once this run's clean-up is over.
LOCK_POLL=0.1 # seconds between looks at whether the script has ended
hold_lock_from_outside() {
  local lock=${OSTREVAIN_LOCK:-} start
  [[ -n $lock ]] || return 0
  unset OSTREVAIN_LOCK
  start=$(process_start $$)
  (
    trap '' "${ENDING_SIGNALS[@]}"
    while [[ $(process_start $$) == "$start" ]]; do sleep "$LOCK_POLL"; done </dev/null >/dev/null 2>&1 &
  )
  exec {lock}>&-
}

# started_runs: whether a process of STARTED still runs. bash's wait will not do here: a child that ends just as a
# signal comes may be reaped by bash without its end being noted, as on a busy machine, and a wait for it then lasts as
# long as any other child: the X server, which the clean-up ends only afterwards.
started_runs() {
  local process children
  children=" $(<"/proc/$$/task/$$/children") "
  for process in "${STARTED[@]}"; do
    # A child that has ended but was not yet waited for is there no more.
    [[ $children != *" $process "* ]] || ! process_start "$process" >/dev/null || return 0
  done
  return 1
}

# What was started here ends before the Wine server is told to end, so that none of it can be starting just then and
# bring up a server of its own, which would keep the wait for the server from ever returning. The X server ends last,
# once nothing is left to complain of its end.
clean_up() {
  name_failure
  end_undisturbed
  ((${#STARTED[@]} == 0)) || kill "${STARTED[@]}" 2>/dev/null || true
  if [[ ${WINEPREFIX:-} == "$SCRATCH"/* ]]; then
    { wineserver -k && timeout "$WINE_SERVER_GRACE" wineserver -w; } 2>/dev/null || true
  fi
  while started_runs; do sleep 0.05; done
  [[ -z $X_SERVER ]] || kill "$X_SERVER" 2>/dev/null || true
  # A signal cuts a wait short, and would end the clean-up here.
  until wait; do :; done
  # The lock file goes last, as in remove_unheld.
  [[ -z $SCRATCH ]] || rm -rf "$SCRATCH" "$SCRATCH.lock"
}

# Makes SCRATCH, on the cache's file system so that prefixes can be linked instead of copied, and holds it for the
# life of the run. Its lock file is made first, so that the folder is held from the moment that it exists, and no
# other run takes it for a leftover. Then the scratch folders of runs that could not remove their own, ended by
# SIGKILL or a power cut, go, unless something holds them still.
open_scratch() {
  local lock
  mkdir -p "$CACHE"
  trap clean_up EXIT
  hold_lock_from_outside
  watch_outside
  # A clean-up between the two lines would not know the lock file, and leave it in the cache.
  hold_signals
  lock=$(mktemp "$CACHE/scratch.XXXXXX.lock")
  SCRATCH=${lock%.lock}
  release_signals
  hold_folder "$SCRATCH"
  mkdir "$SCRATCH"
  export TMPDIR=$SCRATCH
  remove_unheld_scratch
}

# Only scratch folders with a lock file are looked at: one without was made by an earlier version of these scripts,
# which held nothing, and may be in use.
remove_unheld_scratch() {
  local lock others=()
  for lock in "$CACHE"/scratch.*.lock; do
    [[ ! -e $lock || $lock == "$SCRATCH.lock" ]] || others+=("${lock%.lock}")
  done
  ((${#others[@]} == 0)) || remove_unheld "${others[@]}"
}

# in_background [--log FILE] COMMAND...: its output goes to FILE, or nowhere. The clean-up ends it.
in_background() {
  local log=/dev/null
  if [[ $1 == --log ]]; then
    log=$2
    shift 2
  fi
  hold_signals
  "$@" </dev/null >"$log" 2>&1 &
  STARTED+=($!)
  release_signals
}

# wait_until WHAT COMMAND...
wait_until() {
  local what=$1 deadline=$((SECONDS + 120))
  shift
  # The command runs in a subshell of its own, so that the line of a trap that runs meanwhile in this shell, for a
  # signal, is not silenced with it.
  until ("$@") >/dev/null 2>&1; do
    ((SECONDS < deadline)) || die "gave up waiting for $what"
    sleep 0.05
  done
}

# True once the X server has given its number, or has ended without one.
display_or_exit() { test -s "$SCRATCH/display" || ! kill -0 "$1"; }

# start_display WIDTHxHEIGHT
start_display() {
  hold_signals
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -nolisten unix -noreset \
    </dev/null >/dev/null 2>&1 3>"$SCRATCH/display" &
  X_SERVER=$!
  release_signals
  wait_until "the X server" display_or_exit "$X_SERVER"
  [[ -s $SCRATCH/display ]] || die "the X server ended at its start"
  export DISPLAY=:$(<"$SCRATCH/display")
}

has_window_manager() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# visible_windows CLASS: prints the ids of the visible windows of a program, and fails where it has none.
# xdotool dies of an X error when a window goes away while it walks the windows, as some do while a program hides or
# ends, so an answer cut short by one is asked for again. Other errors are passed on.
visible_windows() {
  local errors
  for _ in {1..50}; do
    { errors=$(xdotool search --onlyvisible --classname "$1" 2>&1 >&3 3>&-); } 3>&1 && return 0
    if [[ $errors != *'X Error'* ]]; then
      [[ -z $errors ]] || echo "$errors" >&2
      return 1
    fi
  done
  echo "$errors" >&2
  return 1
}

# A window manager gives real focus, and a compositor the per-pixel alpha of layered windows.
start_desktop() {
  in_background openbox
  wait_until "the window manager" has_window_manager
  in_background xcompmgr
}

make_prefix_template() {
  say "Making a Wine prefix"
  (export WINEPREFIX=$1/prefix && wine wineboot --init && wine winecfg -v win10 && wineserver -w) >/dev/null 2>&1 ||
    die "could not make a Wine prefix"
  rm -f "$1/prefix/wineserver"
  keep_user_folders_inside "$1/prefix"
}

# Wine links the user's Desktop, Documents, Downloads, Music, Pictures and Videos to the home folder, and Templates,
# deeper down in AppData, to the home folder itself, so that what a program saves there, such as a game installed into
# Documents, would outlive the run and its prefix. Each link under the users' folders, however deep, becomes an empty
# folder of the prefix's own. Wine makes such links only as it makes or updates a prefix, never at a start.
keep_user_folders_inside() {
  local folder
  while IFS= read -r -d '' folder; do
    rm "$folder"
    mkdir "$folder"
  done < <(find "$1/drive_c/users" -type l -print0)
}

# start_wine DPI [MANAGED]: a new prefix in a moment. Its programs are hard links into a template; only the registry is
# copied. MANAGED is false on a display without a window manager, for which Wine would wait two seconds a window.
start_wine() {
  local template
  cached wine "$(wine --version 2>/dev/null | hash_of - "$ROOT/scripts/lib/wine.sh")" make_prefix_template
  template=$CACHED
  export WINEPREFIX=$SCRATCH/prefix
  cp -al "$template/prefix" "$WINEPREFIX"
  cp --remove-destination "$template"/prefix/*.reg "$WINEPREFIX"
  printf '\n[Control Panel\\\\Desktop]\n"LogPixels"=dword:%08x\n' "$1" >>"$WINEPREFIX/user.reg"
  ${2:-true} || printf '\n[Software\\\\Wine\\\\X11 Driver]\n"Managed"="N"\n' >>"$WINEPREFIX/user.reg"
  wineserver -p </dev/null >/dev/null 2>&1
  # Wine's own services start with the first program and would hold on to its output.
  wine cmd /c exit </dev/null >/dev/null 2>&1 || die "Wine does not start"
}
