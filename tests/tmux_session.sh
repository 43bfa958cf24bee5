# Sourced by the terminal tests: a tmux server of their own in a UTF-8 locale, a work folder,
# failures counted with the screen shown, and waiting for a condition. Each test sets
# $case_name to the session it drives, and may set $patience (seconds, default 30).
#   . tmux_session.sh NEEDED_COMMAND...
for tool in tmux "$@"; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed: skipped"
    exit 77
  fi
done
work=$(mktemp -d)
socket="maze-test-$$"
export LC_ALL=C.UTF-8
tmux_() { tmux -u -L "$socket" "$@"; }
trap 'tmux_ kill-server 2>/dev/null; rm -rf "$work"' EXIT
# A test killed outright (ctest's time limit, SIGKILL) runs no trap: a watcher in a session of its
# own ends the tmux server, and so every program in its terminals, once this shell has gone.
setsid sh -c 'while kill -0 "$1" 2>/dev/null; do sleep 1; done; tmux -L "$2" kill-server' \
  watcher "$$" "$socket" > /dev/null 2>&1 < /dev/null &
failures=0
case_name=
# Long enough for a program built with the sanitizers on a machine busy on every processor (a
# redraw seen after 10 s there once); a passing wait ends as soon as its condition holds.
patience=30

# A pause that starts no process (the tests poll often, and a process costs milliseconds
# here): a read that times out on a pipe that nobody writes to.
exec {pause_fd}<> <(:)
pause() { read -r -t "$1" -u "$pause_fd" _ || true; }

# The session's screen with its history, wrapped lines joined.
screen() { tmux_ capture-pane -p -J -S - -t "$case_name"; }
screen_has() { [[ $(screen) == *"$1"* ]]; }

fail() {
  echo "FAIL ($case_name): $*"
  echo "--- screen:"
  screen | sed '/^$/d' | cut -c1-200 | tail -n 20
  failures=$((failures + 1))
}

# Waits up to $patience seconds for a command to succeed: tried again after a hundredth of a
# second, then less and less often, to a tenth, since a try starts processes: what comes at
# once is seen at once, and a long wait does not keep a processor busy.
eventually() {
  local deadline=$((SECONDS + patience + 1)) wait=0.01
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    pause "$wait"
    case $wait in
      0.01) wait=0.02 ;;
      0.02) wait=0.05 ;;
      *) wait=0.1 ;;
    esac
  done
}

# The terminal device of the session $case_name.
pane_tty() { tmux_ display -p -t "$case_name" '#{pane_tty}'; }

# Whether the terminal reads keys one at a time (raw) or a line at a time (cooked). A program
# that waits for its closing key turns it raw as it starts to wait, dropping what was typed
# before: a key is sent only once it is raw, however long the program takes to get there.
terminal_raw() { stty -a -F "$(pane_tty)" | grep -qw -- -icanon; }
terminal_cooked() { stty -a -F "$(pane_tty)" | grep -qw icanon; }
key_wait_ready() { eventually terminal_raw || fail "the program did not wait for a key"; }

# Starts an interactive `shell` (PS1 '$ ') in a new terminal 120 x 30 as session $1, and notes
# the terminal's settings in $dir/before, $dir being the case's own folder.
open_shell() {
  case_name=$1
  dir="$work/$case_name"
  mkdir -p "$dir"
  tmux_ new-session -d -s "$case_name" -x 120 -y 30 "env PS1='$ ' $2"
  tmux_ send-keys -t "$case_name" "stty -g > '$dir/before'" Enter
  eventually test -s "$dir/before" || { fail "the shell did not start"; return 1; }
}

# Ends the test with the count of failures.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
  fi
  echo "$1: all cases passed"
  exit 0
}
