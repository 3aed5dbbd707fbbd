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

# own_process_space [--net] SCRIPT ARGUMENT...: starts the script again as the first process of a process space that
# ends with it, and every process in it too, whichever way the script ends. That includes a Wine program that was
# still starting when its Wine server was told to end: such a program starts a server of its own and lives on. With
# --net the space has a loopback network of its own. Returns where the kernel grants no such space.
own_process_space() {
  local space=(unshare --mount --pid --fork --mount-proc --kill-child) set_up=true
  if [[ $1 == --net ]]; then
    space+=(--net)
    set_up='ip link set lo up'
    shift
  fi
  ((EUID == 0)) || space+=(--map-current-user --keep-caps)
  if "${space[@]}" $set_up 2>/dev/null; then
    OSTREVAIN_OWN_MOUNTS=1 exec "${space[@]}" bash -c "$set_up && exec \"\$@\"" - "$@"
  fi
}

# What was started here ends before the Wine server is told to end, so that none of it can be starting just then and
# bring up a server of its own, which would keep the wait for the server from ever returning. The X server ends last,
# once nothing is left to complain of its end.
clean_up() {
  name_failure
  ((${#STARTED[@]} == 0)) || kill "${STARTED[@]}" 2>/dev/null || true
  if [[ ${WINEPREFIX:-} == "$SCRATCH"/* ]]; then
    { wineserver -k && timeout "$WINE_SERVER_GRACE" wineserver -w; } 2>/dev/null || true
  fi
  ((${#STARTED[@]} == 0)) || wait "${STARTED[@]}" 2>/dev/null || true
  [[ -z $X_SERVER ]] || kill "$X_SERVER" 2>/dev/null || true
  wait
  rm -rf "$SCRATCH"
}

# Makes SCRATCH, on the cache's file system so that prefixes can be linked instead of copied.
open_scratch() {
  mkdir -p "$CACHE"
  SCRATCH=$(mktemp -d "$CACHE/scratch.XXXXXX")
  trap clean_up EXIT
  trap 'fail 130 interrupted' INT TERM HUP
  export TMPDIR=$SCRATCH
}

# in_background [--log FILE] COMMAND...: its output goes to FILE, or nowhere. The clean-up ends it.
in_background() {
  local log=/dev/null
  if [[ $1 == --log ]]; then
    log=$2
    shift 2
  fi
  "$@" </dev/null >"$log" 2>&1 &
  STARTED+=($!)
}

# wait_until WHAT COMMAND...
wait_until() {
  local what=$1 deadline=$((SECONDS + 120))
  shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || die "gave up waiting for $what"
    sleep 0.05
  done
}

# True once the X server has given its number, or has ended without one.
display_or_exit() { test -s "$SCRATCH/display" || ! kill -0 "$1"; }

# start_display WIDTHxHEIGHT
start_display() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -nolisten unix -noreset \
    </dev/null >/dev/null 2>&1 3>"$SCRATCH/display" &
  X_SERVER=$!
  wait_until "the X server" display_or_exit "$X_SERVER"
  [[ -s $SCRATCH/display ]] || die "the X server ended at its start"
  export DISPLAY=:$(<"$SCRATCH/display")
}

has_window_manager() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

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
