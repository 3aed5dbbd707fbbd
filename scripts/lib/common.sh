# What every script needs: where things are, and how to speak and to fail.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD=$ROOT/build
CACHE=${OSTREVAIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ostrevain-launcher}
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# What a script says never fails it: its terminal may have closed, and a clean-up must not stop at a word.
say() { printf '== %s\n' "$*" >&2 || true; }

# fail STATUS MESSAGE: ends the script with one line that says what failed.
fail() {
  SAID_WHY=true
  printf 'error: %s\n' "$2" >&2 || true
  exit "$1"
}

die() { fail 1 "$*"; }

# The signals that end a script, with one line that names them; the exit handler, which holds any clean-up, runs after.
# Every script has traps for them from its start, before its exit handler: a script that is the first process of a
# process space of its own hears only the signals that it has a trap for, and the script outside, which passes signals
# on to it, waits for these traps.
ENDING_SIGNALS=(INT TERM HUP)

# on_signal COMMAND: what the script does on each of the ENDING_SIGNALS, with SIGNAL set to the signal's name.
on_signal() {
  local signal
  for signal in "${ENDING_SIGNALS[@]}"; do
    trap "SIGNAL=SIG$signal; $1" "$signal"
  done
}

# What a script that ends on a signal does first: from then on, neither a second signal nor a terminal or a pipe that
# has gone may cut its clean-up short. The traps do nothing rather than ignore, so that what the clean-up starts gets
# the usual handling of signals.
end_undisturbed() { trap : "${ENDING_SIGNALS[@]}" PIPE; }

# interrupted [WHAT]: ends the script with the usual exit code for SIGNAL and one line that names it.
interrupted() {
  end_undisturbed
  fail "$((128 + $(kill -l "${SIGNAL#SIG}")))" "interrupted by $SIGNAL${1:+: $1}"
}
on_signal interrupted

# A script that stops on a failed command without having said why ends with a line that names the command. A script
# with clean-up of its own calls this first thing in its exit handler, while $? and BASH_COMMAND still tell.
SAID_WHY=false
name_failure() {
  local status=$? command=$BASH_COMMAND
  ((status == 0)) || $SAID_WHY || printf 'error: %s failed with exit code %d\n' "$command" "$status" >&2 || true
}
trap name_failure EXIT

# Runs another of these scripts, which has said why by the time that it fails.
run_ours() {
  "$@" || {
    local status=$?
    SAID_WHY=true
    exit "$status"
  }
}

# cached NAME KEY RECIPE: prints the cache folder for NAME and KEY, after filling it with "RECIPE FOLDER" if need be.
# The marker is written last, so a folder whose recipe was interrupted is made again, never used.
cached() {
  local folder=$CACHE/$1-$2 recipe=$3
  if [[ ! -e $folder/.complete ]]; then
    mkdir -p "$CACHE"
    (
      set -e
      flock 9
      [[ ! -e $folder/.complete ]] || exit 0
      rm -rf "$folder"
      mkdir "$folder"
      "$recipe" "$folder" >&2 9>&-
      touch "$folder/.complete"
    ) 9>"$folder.lock"
    [[ -e $folder/.complete ]] || exit 1
  fi
  echo "$folder"
}

hash_of() { cat "$@" | sha256sum | cut -c1-12; }
