#!/usr/bin/env bash
# maze.exe in a console under Wine, driven through tmux in a UTF-8 terminal: every text of the
# program reads right on the screen, whatever the console's code page, a key ends it with
# status 0, and a report much longer than one console write arrives whole and in order.
#   windows_console_test.sh MAZE_EXE
set -u
program=$(realpath "$1")
for tool in tmux wine; do
  if ! command -v $tool >/dev/null; then
    echo "$tool is not installed: skipped"
    exit 77
  fi
done
work=$(mktemp -d)
socket="maze-console-$$"
export LC_ALL=C.UTF-8 WINEDEBUG=-all
tmux_() { tmux -u -L "$socket" "$@"; }
trap 'tmux_ kill-server 2>/dev/null; rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL ($case_name): $*"
  echo "--- screen:"
  tmux_ capture-pane -p -t "$case_name" | sed '/^$/d' | cut -c1-200 | tail -n 20
  failures=$((failures + 1))
}

# Waits up to thirty seconds for a command to succeed: Wine may have to boot first.
eventually() {
  for _ in $(seq 300); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

screen() { tmux_ capture-pane -p -J -S - -t "$case_name"; }
screen_has() { screen | grep -qF -- "$1"; }
# Whether the screen has at least $2 lines that hold $1.
screen_counts() { [ "$(screen | grep -cF -- "$1")" -ge "$2" ]; }

# Every text, as the user sees it: an invalid size, a zero size, a size above 1000, a maze with
# no path; then, in a second run, a maze with a path.
case_name=texts
tmux_ new-session -d -s "$case_name" -x 120 -y 50 \
  "wine '$program'; echo \"status \$?\"; wine '$program'; echo \"status \$?\"; sleep 60"
eventually screen_has "请输入：迷宫长、宽：" || fail "no size prompt"
tmux_ send-keys -t "$case_name" "abc" Enter "0 3" Enter "1001 2" Enter "2 2" Enter "0 1" Enter "1 0" Enter
eventually screen_has "按任意键退出程序..." || fail "no closing text"
tmux_ send-keys -t "$case_name" x
eventually screen_has "status 0" || fail "the key did not end the first run with status 0"
eventually screen_counts "请输入：迷宫长、宽：" 5 || fail "no second run"
tmux_ send-keys -t "$case_name" "2 2" Enter "0 0" Enter "1 0" Enter
eventually screen_counts "按任意键退出程序..." 2 || fail "no second closing text"
tmux_ send-keys -t "$case_name" x
eventually screen_counts "status 0" 2 || fail "the key did not end the second run"
expected="请输入：迷宫长、宽：abc
输入不合法！
请输入：迷宫长、宽：0 3
长或宽不可为0！
请输入：迷宫长、宽：1001 2
长或宽不可超过1000！
请输入：迷宫长、宽：2 2
输入迷宫（0可走，1不可走）：
0 1
1 0
没有可走的路径!

按任意键退出程序...status 0
请输入：迷宫长、宽：2 2
输入迷宫（0可走，1不可走）：
0 0
1 0
(1,1)->(1,2)->(2,2)
按任意键退出程序...status 0"
actual=$(screen | sed -e 's/ *$//' | sed -n '/^请输入/,$p' | head -n "$(echo "$expected" | wc -l)")
[ "$actual" = "$expected" ] || fail "the screen differs: $(diff <(echo "$expected") <(echo "$actual"))"

# An open 4 x 1000 maze: the path sweeps three rows and ends at (4,1000), 3,001 cells and
# about 27,000 characters, four console writes. The console wraps the line itself.
case_name=long_report
{
  echo "4 1000"
  for _ in 1 2 3 4; do printf '0 %.0s' $(seq 1000); echo; done
} > "$work/maze.txt"
expected=$(
  for r in 1 2 3; do
    if [ $((r % 2)) = 1 ]; then seq 1 1000; else seq 1000 -1 1; fi | sed "s/.*/($r,&)->/"
  done | tr -d '\n'
  echo "(4,1000)"
)
tmux_ new-session -d -s "$case_name" -x 200 -y 50 \
  "wine '$program' < '$work/maze.txt'"
tmux_ set-option -t "$case_name" history-limit 10000
# The closing text comes after the whole report. (With standard input redirected, Wine's
# _getch then takes no key from tmux; the session ends with the test.)
eventually screen_has "按任意键退出程序..." || fail "no closing text"
report=$(screen | sed -n '/^(1,1)->/,/按任意键退出程序/p' | sed '$d' | sed 's/ *$//' | tr -d '\n')
[ "$report" = "$expected" ] ||
  fail "the report differs: ${#report} characters on the screen, ${#expected} expected"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "windows console: all cases passed"
