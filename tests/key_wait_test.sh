#!/usr/bin/env bash
# The closing key wait in a real terminal, driven through tmux: the prompt shows before any
# input, lines typed ahead do not end the wait, one key (Ctrl-C too) ends it without being
# echoed, the exit status is 0 and the terminal's settings are as before.
#   key_wait_test.sh PROGRAM
set -u
program=$(realpath "$1")
if ! command -v tmux >/dev/null; then
  echo "tmux is not installed: skipped"
  exit 77
fi
work=$(mktemp -d)
socket="maze-key-wait-$$"
export LC_ALL=C.UTF-8
tmux_() { tmux -u -L "$socket" "$@"; }
trap 'tmux_ kill-server 2>/dev/null; rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL ($case_name): $*"
  echo "--- screen:"
  tmux_ capture-pane -p -t "$case_name" | sed '/^$/d'
  failures=$((failures + 1))
}

# Waits up to ten seconds for a command to succeed.
eventually() {
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

screen_has() { tmux_ capture-pane -p -t "$case_name" | grep -qF -- "$1"; }

# Starts the program in a new terminal, answers the dialogue with lines typed ahead of the key
# wait, and presses `key`.
run_case() {
  case_name=$1
  local key=$2
  local dir="$work/$case_name"
  mkdir -p "$dir"
  tmux_ new-session -d -s "$case_name" -x 120 -y 30 \
    "stty -g > '$dir/before'; '$program'; echo \$? > '$dir/status'; stty -g > '$dir/after'; sleep 60"
  eventually screen_has "请输入：迷宫长、宽：" || { fail "no size prompt before any input"; return; }
  tmux_ send-keys -t "$case_name" "2 2" Enter "0 0" Enter
  eventually screen_has "输入迷宫（0可走，1不可走）：" || { fail "no maze prompt"; return; }
  # The last row and, in the same burst, lines that nothing reads.
  tmux_ send-keys -t "$case_name" "0 0" Enter "q" Enter "9 9" Enter
  eventually screen_has "按任意键退出程序..." || { fail "no closing text"; return; }
  sleep 1
  [ -e "$dir/status" ] && { fail "lines typed before the wait ended it"; return; }
  tmux_ send-keys -t "$case_name" "$key"
  eventually test -s "$dir/after" || { fail "the key did not end the wait"; return; }
  [ "$(cat "$dir/status")" = 0 ] || fail "exit status $(cat "$dir/status")"
  cmp -s "$dir/before" "$dir/after" || fail "terminal settings changed: $(cat "$dir/before") / $(cat "$dir/after")"
  local last_line
  last_line=$(tmux_ capture-pane -p -t "$case_name" | sed '/^$/d' | tail -n 1)
  [ "$last_line" = "按任意键退出程序..." ] ||
    fail "the key was echoed: last line is '$last_line'"
  stty -a -F "$(tmux_ display -p -t "$case_name" '#{pane_tty}')" | grep -qw icanon ||
    fail "icanon is off afterwards"
  stty -a -F "$(tmux_ display -p -t "$case_name" '#{pane_tty}')" | grep -qw echo ||
    fail "echo is off afterwards"
}

run_case letter x
run_case ctrl_c C-c
run_case enter Enter

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "key wait: all cases passed"
