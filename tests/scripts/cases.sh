# What the scripts' tests in bash share: a check that fails the case that runs, and the count of the cases.

failures=0 passes=0 skipped=0

# check WHAT GOT EXPECTED
check() {
  local what=$1 got=$2 expected=$3
  [[ $got == "$expected" ]] && return 0
  printf 'FAILED %s: %s\n  got:      %s\n  expected: %s\n' "$CASE" "$what" "$got" "$expected" >&2
  CASE_FAILED=true
}

# skip WHY: the case that runs cannot run here; it is counted as skipped, not passed.
skip() {
  echo "SKIPPED $CASE: $1" >&2
  CASE_SKIPPED=true
}

# run_case FUNCTION ARGUMENT...: runs one case in a WORK folder of its own, between begin_case and end_case, which each
# test defines.
run_case() {
  CASE="$*"
  CASE_FAILED=false CASE_SKIPPED=false
  WORK=$(mktemp -d)
  begin_case
  "$@"
  end_case
  rm -rf "$WORK"
  if $CASE_FAILED; then
    ((++failures))
  elif $CASE_SKIPPED; then
    ((++skipped))
  else
    ((++passes))
  fi
}

# report WHAT: says how many cases passed and failed, and fails if any did.
report() {
  local also=
  ((skipped == 0)) || also=", $skipped skipped"
  echo "$1: $passes passed, $failures failed$also"
  ((failures == 0))
}
