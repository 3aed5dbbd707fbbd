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
