#!/usr/bin/env bash
# Checks that the scripts' cache keeps the entries that scripts hold or are making and the two of each name used last,
# and removes the others. Each use is another script, as in real life, in a cache of the test's own.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)

# Another script: "cache_test.sh --as-script use|hold|make-slowly NAME KEY". One that holds the entry, or is still
# making it, says so in WORK/NAME-KEY.ready and goes on until its input ends. Each making is noted in WORK/made.
if [[ ${1:-} == --as-script ]]; then
  mode=$2 name=$3 key=$4
  source "$HERE/../../scripts/lib/common.sh"
  wait_for_the_end() { touch "$WORK/$name-$key.ready" && cat >/dev/null; }
  make_test_entry() {
    echo "$name-$key" >>"$WORK/made"
    [[ $mode != make-slowly ]] || wait_for_the_end
  }
  cached "$name" "$key" make_test_entry
  [[ $mode != hold ]] || wait_for_the_end
  exit 0
fi

WAIT_STEPS=1200 # of 0.05 s each, for another script to get to where it is asked to
TICK_TRIES=10000

OTHERS=() WRITERS=()
source "$HERE/cases.sh"

# What the cache holds, as one line of sorted names.
left() { (cd "$WORK/cache" && ls -A | sort | tr '\n' ' ' | sed 's/ $//'); }

# entries NAME-KEY...: the names that a cache holding those entries, made by the scripts, shows.
entries() { printf '%s\n' "$@" "${@/%/.lock}" | sort | tr '\n' ' ' | sed 's/ $//'; }

made() { sort "$WORK/made" 2>/dev/null | tr '\n' ' ' | sed 's/ $//'; }

# File times are kept to a few milliseconds, so uses in turn wait for the clock to move on between them.
next_tick() {
  local try
  touch "$WORK/tick.before"
  for ((try = 0; try < TICK_TRIES; try++)); do
    touch "$WORK/tick.now"
    [[ $WORK/tick.now -nt $WORK/tick.before ]] && return 0
  done
  echo "the clock of file times did not move" >&2
  exit 1
}

# use NAME KEY: another script uses the entry, and ends.
use() {
  "$0" --as-script use "$@" </dev/null || check "using $1-$2" "exit code $?" "exit code 0"
  next_tick
}

# other MODE NAME KEY: starts another script that holds the entry, or is still making it, and returns once it has got
# there. It goes on until end_others.
other() {
  local fifo=$WORK/other${#OTHERS[@]} writer step
  mkfifo "$fifo"
  "$0" --as-script "$@" <"$fifo" &
  OTHERS+=($!)
  exec {writer}>"$fifo"
  WRITERS+=("$writer")
  for ((step = 0; step < WAIT_STEPS; step++)); do
    [[ ! -e $WORK/$2-$3.ready ]] || {
      next_tick
      return 0
    }
    kill -0 "${OTHERS[-1]}" 2>/dev/null || break
    sleep 0.05
  done
  echo "the other script did not get to $1 $2-$3" >&2
  exit 1
}

end_others() {
  local writer other
  for writer in "${WRITERS[@]}"; do exec {writer}>&-; done
  for other in "${OTHERS[@]}"; do wait "$other" || check "the other script" "exit code $?" "exit code 0"; done
  OTHERS=() WRITERS=()
  next_tick
}

# Uses in turn, one letter a key | what is left of them | what was made, in order of name.
IN_TURN=(
  "a b c|b c|a b c"
  "a b a c|a c|a b c"
  "a a a|a|a"
  "a b b a b|a b|a b"
)

in_turn() {
  local uses=$1 kept=$2 made=$3 key
  for key in $uses; do use wine "$key"; done
  # shellcheck disable=SC2046 # one word a key
  check "the entries left" "$(left)" "$(entries $(printf 'wine-%s ' $kept))"
  check "the entries made" "$(made)" "$(printf 'wine-%s\n' $made | sort | tr '\n' ' ' | sed 's/ $//')"
}

held_entry_survives() {
  other hold wine a
  use wine b
  use wine c
  use wine d
  check "while another script holds wine-a" "$(left)" "$(entries wine-a wine-c wine-d)"
  end_others
  use wine e
  check "once it has ended" "$(left)" "$(entries wine-d wine-e)"
}

half_made_entries_stay() {
  # Of another name, and its maker gone: only a use of its own name may remove it.
  mkdir -p "$WORK/cache/fonts-1/work"
  other make-slowly wine m
  use wine a
  use wine b
  use wine c
  check "while wine-m is being made" "$(left)" "fonts-1 $(entries wine-b wine-c wine-m)"
  end_others
  check "once it is made" "$(left)" "fonts-1 $(entries wine-c wine-m)"
  [[ -e $WORK/cache/wine-m/.complete ]] || check "wine-m" "unfinished" "finished"
}

interrupted_entry_is_made_again() {
  mkdir -p "$WORK/cache/wine-a/prefix"
  use wine a
  check "the entries made" "$(made)" "wine-a"
  check "the entries left" "$(left)" "$(entries wine-a)"
}

makers_at_once_make_it_once() {
  local started=() run
  for run in 1 2 3 4; do
    "$0" --as-script use wine a </dev/null &
    started+=($!)
  done
  for run in "${started[@]}"; do wait "$run" || check "a script" "exit code $?" "exit code 0"; done
  check "the entries made" "$(made)" "wine-a"
  check "the entries left" "$(left)" "$(entries wine-a)"
}

begin_case() {
  export WORK OSTREVAIN_CACHE=$WORK/cache
  mkdir "$OSTREVAIN_CACHE"
}

end_case() { end_others; }

for row in "${IN_TURN[@]}"; do
  IFS='|' read -r uses kept made_ <<<"$row"
  run_case in_turn "$uses" "$kept" "$made_"
done
run_case held_entry_survives
run_case half_made_entries_stay
run_case interrupted_entry_is_made_again
run_case makers_at_once_make_it_once

report cache
