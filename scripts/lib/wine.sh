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

clean_up() {
  [[ ${WINEPREFIX:-} != "$SCRATCH"/* ]] || { wineserver -k && wineserver -w; } 2>/dev/null || true
  ((${#STARTED[@]} == 0)) || kill "${STARTED[@]}" 2>/dev/null || true
  wait
  rm -rf "$SCRATCH"
}

# Makes SCRATCH, on the cache's file system so that prefixes can be linked instead of copied.
open_scratch() {
  mkdir -p "$CACHE"
  SCRATCH=$(mktemp -d "$CACHE/scratch.XXXXXX")
  trap clean_up EXIT
  trap 'exit 130' INT TERM HUP
  export TMPDIR=$SCRATCH
}

in_background() {
  "$@" </dev/null >/dev/null 2>&1 &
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
  in_background Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -nolisten unix -noreset 3>"$SCRATCH/display"
  wait_until "the X server" display_or_exit "${STARTED[-1]}"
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
  template=$(cached wine "$(wine --version 2>/dev/null | hash_of - "$ROOT/scripts/lib/wine.sh")" make_prefix_template)
  export WINEPREFIX=$SCRATCH/prefix
  cp -al "$template/prefix" "$WINEPREFIX"
  cp --remove-destination "$template"/prefix/*.reg "$WINEPREFIX"
  printf '\n[Control Panel\\\\Desktop]\n"LogPixels"=dword:%08x\n' "$1" >>"$WINEPREFIX/user.reg"
  ${2:-true} || printf '\n[Software\\\\Wine\\\\X11 Driver]\n"Managed"="N"\n' >>"$WINEPREFIX/user.reg"
  wineserver -p </dev/null >/dev/null 2>&1
  # Wine's own services start with the first program and would hold on to its output.
  wine cmd /c exit </dev/null >/dev/null 2>&1 || die "Wine does not start"
}
