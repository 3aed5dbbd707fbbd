#!/usr/bin/env bash
# Checks that the scripts find the visible windows of a program while other windows come and go on the display, as
# scripts/run does while the launcher hides for the game, and find none where it has none. It runs itself again inside
# scripts/with-wine, for an X display of its own.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
if [[ ${1:-} != --inside ]]; then
  exec "$HERE/../../scripts/with-wine" --says-why "$0" --inside
fi
source "$HERE/../../scripts/lib/common.sh"
source "$HERE/../../scripts/lib/wine.sh"
source "$HERE/cases.sh"

WAIT_STEPS=1200 # of 0.05 s each, for a window to show
CHURNING_WINDOWS=300 # each shown for a second, one every 0.01 s
SEARCHES=150

CHURN= STEADY=

# churn: windows that come and go, in the background, until CHURNING_WINDOWS of them have been shown.
churn() {
  (
    for ((i = 0; i < CHURNING_WINDOWS; i++)); do
      xmessage -name ostrevain_churn -timeout 1 "$i" >/dev/null 2>&1 &
      sleep 0.01
    done
    wait
  ) &
  CHURN=$!
}

finds_windows_while_others_come_and_go() {
  local step found bare_cut=0 missed=0 phantom=0
  xmessage -name ostrevain_steady 'stays' >/dev/null 2>&1 &
  STEADY=$!
  for ((step = 0; step < WAIT_STEPS; step++)); do
    visible_windows ostrevain_steady >/dev/null && break
    sleep 0.05
  done
  churn
  for ((step = 0; step < SEARCHES && step < WAIT_STEPS; step++)); do
    kill -0 "$CHURN" 2>/dev/null || break
    # The same question put to xdotool alone, to tell whether the windows that come and go cut a search here.
    [[ $(xdotool search --onlyvisible --classname ostrevain_steady 2>&1) != *'X Error'* ]] || ((++bare_cut))
    found=$(visible_windows ostrevain_steady) || ((++missed))
    [[ $found =~ ^[0-9]+$ ]] || ((++phantom))
    ! found=$(visible_windows ostrevain_nothing 2>&1) || ((++phantom))
    [[ -z $found ]] || ((++phantom))
  done
  check "searches done while windows came and went" "$((step >= 5))" 1
  check "searches that missed the window that stays" "$missed" 0
  check "searches that gave anything but its one window, or found one of a program that has none" "$phantom" 0
  ((bare_cut > 0)) || skip "no search by xdotool alone was cut by a window that went, so this found nothing out"
  echo "$CASE: $bare_cut of $step searches by xdotool alone were cut short"
}

begin_case() { :; }
end_case() {
  local process
  for process in $CHURN $STEADY; do
    kill "$process" 2>/dev/null || true
    wait "$process" 2>/dev/null || true
  done
  CHURN= STEADY=
}

run_case finds_windows_while_others_come_and_go

report "windows on the display" || exit 1
