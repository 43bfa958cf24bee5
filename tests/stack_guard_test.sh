#!/usr/bin/env bash
# The Windows program's stack protector under Wine: the canary differs from run to run, and an
# overrun buffer ends the run with the message and status 3 before the function returns.
#   stack_guard_test.sh CHECK_EXE
set -u
check=$1
[ -e "$check" ] || { echo "$check is not built: skipped"; exit 77; }
. "$(dirname "$0")/wine_run.sh"
first=$(wine_run /dev/null "$check" | tr -d '\r')
second=$(wine_run /dev/null "$check" | tr -d '\r')
[ -n "$first" ] && [ "$first" != 0000000000000000 ] || { echo "FAIL: no canary: $first"; exit 1; }
[ "$first" != "$second" ] || { echo "FAIL: the same canary twice: $first"; exit 1; }
errors=$(wine_run /dev/null "$check" "$(printf 'x%.0s' $(seq 64))" 2>&1 >/dev/null)
status=$?
[ "$status" = 3 ] || { echo "FAIL: an overrun ended with status $status"; exit 1; }
[ "$(echo "$errors" | tr -d '\r')" = "*** stack smashing detected ***: terminated" ] ||
  { echo "FAIL: an overrun said: $errors"; exit 1; }
echo "stack guard: a fresh canary each run, an overrun stopped"
