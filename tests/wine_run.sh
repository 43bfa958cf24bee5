# Sourced by the shell tests that run a Windows program under Wine: wine_run INPUT PROGRAM
# [ARGUMENT...] runs `wine PROGRAM ARGUMENT...` with the file INPUT as standard input, passing
# its standard output, standard error and status on. A run that ends with status 1 and not a
# byte on either stream is run once more, with a note on the test's own standard error: the
# program never ends so (every failure of its own has its line), so Wine lost it, as it does
# now and then with other Wine tests beside it; a second such end stands.
exec {wine_note_fd}>&2
wine_run() {
  local input=$1 out err status
  shift
  err=$(mktemp)
  for attempt in 1 2; do
    # So written that a caller's `set -e` does not end the function at the failure.
    out=$(wine "$@" < "$input" 2> "$err") && status=0 || status=$?
    [ "$status" = 1 ] && [ -z "$out" ] && [ ! -s "$err" ] && [ "$attempt" = 1 ] || break
    echo "note: Wine ended with status 1 and no output: $*; run again" >&"$wine_note_fd"
  done
  [ -z "$out" ] || printf '%s\n' "$out"
  cat "$err" >&2
  # The imaging classes not registered: the prefix's setup was cut short.
  if grep -q 80040154 "$err"; then
    echo "the Wine prefix ${WINEPREFIX:-~/.wine} is incomplete: the imaging classes are not registered" >&"$wine_note_fd"
  fi
  rm -f "$err"
  return "$status"
}
