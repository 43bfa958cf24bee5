#!/usr/bin/env bash
# The closing key wait in a real terminal, driven through tmux: the prompt shows before any
# input, lines typed ahead do not end the wait, one key (Ctrl-C too) ends it without being
# echoed, the exit status is 0, the terminal's settings are as before and the shell's prompt
# starts a line of its own. Signals sent from outside during the wait leave the settings as
# before too, under dash as under bash. With the answer in a file or a pipe there is no wait.
# And the drawing is coloured on a terminal unless NO_COLOR is set to something.
#   key_wait_test.sh PROGRAM
set -u
program=$(realpath "$1")
. "$(dirname "$0")/tmux_session.sh"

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
  key_wait_ready
  sleep 0.5
  [ -e "$dir/status" ] && { fail "lines typed before the wait ended it"; return; }
  tmux_ send-keys -t "$case_name" "$key"
  eventually test -s "$dir/after" || { fail "the key did not end the wait"; return; }
  [ "$(cat "$dir/status")" = 0 ] || fail "exit status $(cat "$dir/status")"
  cmp -s "$dir/before" "$dir/after" || fail "terminal settings changed: $(cat "$dir/before") / $(cat "$dir/after")"
  local last_line
  last_line=$(tmux_ capture-pane -p -t "$case_name" | sed '/^$/d' | tail -n 1)
  # The lines typed ahead are echoed when they reach the terminal, which under load may be after
  # the closing text ("按任意键退出程序...9 9", or "9 9" on a line of its own after "q"): not the
  # key's echo, which is what must not show.
  [ "${last_line%9 9}" = "按任意键退出程序..." ] || [ "$last_line" = "9 9" ] ||
    fail "the key was echoed: last line is '$last_line'"
  stty -a -F "$(tmux_ display -p -t "$case_name" '#{pane_tty}')" | grep -qw icanon ||
    fail "icanon is off afterwards"
  stty -a -F "$(tmux_ display -p -t "$case_name" '#{pane_tty}')" | grep -qw echo ||
    fail "echo is off afterwards"
}

run_case letter x
run_case ctrl_c C-c
run_case enter Enter

# On a terminal the drawing is coloured around the same characters, unless NO_COLOR is set.
for environment in "TERM=xterm" "TERM=xterm NO_COLOR=1" "TERM=xterm NO_COLOR="; do
  case_name=draw_${environment// /_}
  case_name=${case_name//=/_}
  tmux_ new-session -d -s "$case_name" -x 120 -y 30 "env $environment '$program' --draw; sleep 60"
  eventually screen_has "请输入：迷宫长、宽：" || { fail "no size prompt"; continue; }
  tmux_ send-keys -t "$case_name" "2 2" Enter "0 1" Enter "0 0" Enter
  eventually screen_has "按任意键退出程序..." || { fail "no closing text"; continue; }
  [ "$(screen | grep -xF -e '*#' -e '**' | tr '\n' ' ')" = "*# ** " ] || fail "not the drawing"
  coloured=$(tmux_ capture-pane -e -p -t "$case_name" | grep -c $'\e\\[[0-9;]*m[*#]')
  case $environment in
    *NO_COLOR=1) [ "$coloured" = 0 ] || fail "colours in spite of NO_COLOR" ;;
    *) [ "$coloured" -gt 0 ] || fail "no colours on a terminal" ;;
  esac
  # The colours end with the drawing: the closing text has the default attributes. tmux's
  # capture carries attributes from line to line, and the last cell drawn is the target on the
  # path, bold yellow, so the closing text's line must begin by setting the defaults.
  if [ "$coloured" -gt 0 ]; then
    closing=$(tmux_ capture-pane -e -p -t "$case_name" | grep -F "按任意键退出程序...")
    printf '%s' "$closing" | grep -qE $'^(\e\\[(0|39|49)?m)+按任意键退出程序\\.\\.\\.$' ||
      fail "the closing text keeps the drawing's colour: $(printf %q "$closing")"
  fi
  tmux_ send-keys -t "$case_name" x
done

process_state() { ps -o stat= -p "$pid" 2>/dev/null; }
stopped() { process_state | grep -q '^T'; }
running() { process_state | grep -q '^[SR]'; }
gone() { ! kill -0 "$pid" 2>/dev/null; }

# Whether the shell's prompt stands alone on the line after the closing text.
prompt_after_closing_text() {
  [ "$(screen | grep -A1 -xF '按任意键退出程序...' | tail -n 1 | sed 's/ *$//')" = '$' ]
}

# Starts an interactive `shell` in a new terminal, notes the terminal's settings, runs the
# program there as a job of its own (as a user would, so that the shell's job control sees
# it), answers the dialogue and returns once the program waits for the key, with its pid in
# $pid.
start_waiting() {
  open_shell "$1" "$2" || return 1
  tmux_ send-keys -t "$case_name" "'$program'" Enter
  eventually screen_has "请输入：迷宫长、宽：" || { fail "no size prompt"; return 1; }
  tmux_ send-keys -t "$case_name" "1 1" Enter "0" Enter
  eventually terminal_raw || { fail "the terminal did not go raw for the key wait"; return 1; }
  pid=$(pgrep -t "$(pane_tty | sed 's|^/dev/||')" -x "$(basename "$program")")
  [ -n "$pid" ] || { fail "no process"; return 1; }
}

# Once the program has ended, notes its status and the terminal's settings through the shell,
# and checks them.
expect_ended_as() {
  eventually gone || { fail "the program did not end"; return; }
  tmux_ send-keys -t "$case_name" "echo \$? > '$dir/status'; stty -g > '$dir/after'" Enter
  eventually test -s "$dir/after" || { fail "the shell did not answer"; return; }
  [ "$(cat "$dir/status")" = "$1" ] || fail "exit status $(cat "$dir/status"), not $1"
  cmp -s "$dir/before" "$dir/after" || fail "terminal settings changed: $(cat "$dir/before") / $(cat "$dir/after")"
}

# The answer in a file or a pipe is not on the screen: the program ends without a key. Into
# less, which reads the terminal too, less alone has it and gives it back as it was.
printf '2 2\n0 1\n0 0\n' > "$work/maze.txt"
open_shell not_on_screen "dash -i"
tmux_ send-keys -t "$case_name" "'$program' < '$work/maze.txt' > '$dir/out'; echo \"file \$?\"" Enter
eventually screen_has "file 0" || fail "output to a file waited for a key"
tmux_ send-keys -t "$case_name" "'$program' < '$work/maze.txt' | cat; echo \"pipe \$?\"" Enter
eventually screen_has "pipe 0" || fail "output to a pipe waited for a key"
tmux_ send-keys -t "$case_name" "'$program' --draw < '$work/maze.txt' | less; stty -g > '$dir/after'" Enter
eventually screen_has "**" || fail "less does not show the drawing"
sleep 0.5
tmux_ send-keys -t "$case_name" q
eventually test -s "$dir/after" || fail "q did not end less"
cmp -s "$dir/before" "$dir/after" || fail "terminal settings changed: $(cat "$dir/before") / $(cat "$dir/after")"

shells=("dash -i" "bash --norc --noprofile --noediting -i")
for shell in "${shells[@]}"; do
  name=${shell%% *}
  signals="TERM HUP QUIT INT"
  # Every signal that ends a process restores the terminal; dash leaves it as it finds it.
  [ "$name" = dash ] && signals="$signals USR1 USR2 ALRM PIPE"
  for signal in $signals; do
    start_waiting "${name}_$signal" "$shell" || continue
    kill -s "$signal" "$pid"
    expect_ended_as $((128 + $(kill -l "$signal")))
  done

  # A stop gives the user the terminal as it was; fg brings the wait back, raw again.
  start_waiting "${name}_TSTP" "$shell" || continue
  kill -s TSTP "$pid"
  eventually stopped || { fail "not stopped"; continue; }
  eventually terminal_cooked || fail "the terminal stayed raw while stopped"
  [ "$(stty -g -F "$(pane_tty)")" = "$(cat "$dir/before")" ] ||
    fail "settings while stopped differ from before"
  tmux_ send-keys -t "$case_name" "fg" Enter
  eventually running || { fail "not continued"; continue; }
  eventually terminal_raw || { fail "no longer raw after fg: the key would be echoed"; continue; }
  sleep 0.5
  gone && { fail "fg ended the wait"; continue; }
  tmux_ send-keys -t "$case_name" x
  expect_ended_as 0

  # After the key, the shell's prompt starts on the line after the closing text.
  start_waiting "${name}_prompt" "$shell" || continue
  tmux_ send-keys -t "$case_name" x
  eventually gone || { fail "the key did not end the wait"; continue; }
  eventually prompt_after_closing_text ||
    fail "the prompt does not start a new line: $(screen | grep -F '按任意键退出程序...')"
  expect_ended_as 0
done

finish "key wait"
