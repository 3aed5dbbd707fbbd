# What every script needs: where things are, and how to speak and to fail.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD=$ROOT/build
CACHE=${OSTREVAIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ostrevain-launcher}
export LANG=C.UTF-8 LC_ALL=C.UTF-8

say() { printf '== %s\n' "$*" >&2; }

# fail STATUS MESSAGE: ends the script with one line that says what failed.
fail() {
  printf 'error: %s\n' "$2" >&2
  SAID_WHY=true
  exit "$1"
}

die() { fail 1 "$*"; }

# A script that stops on a failed command without having said why ends with a line that names the command. A script
# with clean-up of its own calls this first thing in its exit handler, while $? and BASH_COMMAND still tell.
SAID_WHY=false
name_failure() {
  local status=$? command=$BASH_COMMAND
  ((status == 0)) || $SAID_WHY || printf 'error: %s failed with exit code %d\n' "$command" "$status" >&2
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
  mkdir -p "$(dirname "$1")"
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
    SAID_WHY=true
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
