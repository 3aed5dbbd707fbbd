#!/usr/bin/env bash
# Checks that the scripts find the visible windows of a program while other windows come and go on the display, as
# scripts/run does while the launcher hides for the game, and find none where it has none. It runs itself again inside
# scripts/with-wine, for an X display of its own.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
if [[ ${1:-} != --inside ]]; then
  exec "$HERE/../../scripts/with-wine" --says-why "$0" --inside
fi
source "$HERE/../../scripts/lib/wine.sh"
source "$HERE/cases.sh"

WAIT_STEPS=1200 # of 0.05 s each, for windows to show
SEARCHES=60 # rounds of two
WINDOWS_AT_ONCE=20
CHURNS=5000 # at most; the churn goes on until the searches are done
CHURN_WINDOW_LIFE=30 # seconds at most, should the churn itself be killed

CHURN= STEADY=

# Whether the churn should go on: until the case asks it to stop, or this script has ended in any way.
churning() { [[ ! -e $WORK/stop ]] && kill -0 "$$" 2>/dev/null; }

# Whether the churn's windows have all shown. Nothing goes away meanwhile, so no X error cuts the answer.
all_shown() {
  (($(command xdotool search --onlyvisible --classname ostrevain_churn 2>/dev/null | wc -l) >= WINDOWS_AT_ONCE))
}

# churn: in the background until the case asks it to stop, windows that show and then go away together, as a
# program's do when it hides or ends. Then, as there, the display is quiet for a moment, until the next ones have shown.
# It is asked rather than signalled, so that it never leaves a window that it has started and not yet recorded.
churn() {
  (
    local shown windows step
    for ((shown = 0; shown < CHURNS; shown++)); do
      churning || break
      windows=()
      for ((step = 0; step < WINDOWS_AT_ONCE; step++)); do
        xmessage -name ostrevain_churn -timeout "$CHURN_WINDOW_LIFE" "$step" >/dev/null 2>&1 &
        windows+=($!)
      done
      for ((step = 0; step < WAIT_STEPS; step++)); do
        churning && ! all_shown || break
        sleep 0.05
      done
      kill "${windows[@]}" 2>/dev/null || true
      wait "${windows[@]}" 2>/dev/null || true
    done
  ) &
  CHURN=$!
}

# xdotool as the scripts call it, noting in WORK/cut each answer that an X error cut short.
xdotool() {
  local status=0
  command xdotool "$@" 2>"$WORK/errors" || status=$?
  ! grep -q 'X Error' "$WORK/errors" || echo >>"$WORK/cut"
  cat "$WORK/errors" >&2
  return "$status"
}

finds_windows_while_others_come_and_go() {
  local step found cut missed=0 phantom=0
  xmessage -name ostrevain_steady 'stays' >/dev/null 2>&1 &
  STEADY=$!
  for ((step = 0; step < WAIT_STEPS; step++)); do
    ! visible_windows ostrevain_steady >/dev/null || break
    sleep 0.05
  done
  churn
  for ((step = 0; step < SEARCHES; step++)); do
    kill -0 "$CHURN" 2>/dev/null || break
    found=$(visible_windows ostrevain_steady) || ((++missed))
    [[ $found =~ ^[0-9]+$ ]] || ((++phantom))
    ! found=$(visible_windows ostrevain_nothing 2>&1) || ((++phantom))
    [[ -z $found ]] || ((++phantom))
  done
  check "rounds of searches done while windows came and went" "$step" "$SEARCHES"
  check "searches that missed the window that stays" "$missed" 0
  check "searches that gave anything but its one window, or found one of a program that has none" "$phantom" 0
  cut=0
  [[ ! -e $WORK/cut ]] || cut=$(wc -l <"$WORK/cut")
  ((cut > 0)) || skip "no window went while one was searched for, so this found nothing out"
  echo "$CASE: $cut answers of xdotool were cut short in $((2 * step)) searches"
}

begin_case() { :; }
end_case() {
  touch "$WORK/stop"
  [[ -z $CHURN ]] || wait "$CHURN" 2>/dev/null || true
  if [[ -n $STEADY ]]; then
    kill "$STEADY" 2>/dev/null || true
    wait "$STEADY" 2>/dev/null || true
  fi
  CHURN= STEADY=
}

run_case finds_windows_while_others_come_and_go

# The report says why it fails, or why it found nothing out, which CTest then shows as skipped.
report "windows on the display" || exit 1
((skipped == 0)) || exit 77
