#!/usr/bin/env bash
# maze.exe in a console under Wine, driven through tmux in a UTF-8 terminal: every text of the
# program reads right on the screen, whatever the console's code page (the dialogue's, the
# usage, an error line on standard error), a key ends it with status 0, and a report much
# longer than one console write arrives whole and in order.
#   windows_console_test.sh MAZE_EXE
set -u
program=$(realpath "$1")
. "$(dirname "$0")/tmux_session.sh" wine
export WINEDEBUG=-all
patience=30  # Wine may have to boot first

# Whether the screen has at least $2 lines that hold $1.
screen_counts() { [ "$(screen | grep -cF -- "$1")" -ge "$2" ]; }

# Every text, as the user sees it, and after the key the shell's next line on a line of its own: an invalid size, a zero size, a size above 1000, a maze with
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

按任意键退出程序...
status 0
请输入：迷宫长、宽：2 2
输入迷宫（0可走，1不可走）：
0 0
1 0
(1,1)->(1,2)->(2,2)
按任意键退出程序...
status 0"
actual=$(screen | sed -e 's/ *$//' | sed -n '/^请输入/,$p' | head -n "$(echo "$expected" | wc -l)")
[ "$actual" = "$expected" ] || fail "the screen differs: $(diff <(echo "$expected") <(echo "$actual"))"

# The usage on standard output and an error line on standard error, both consoles.
case_name=command_line
tmux_ new-session -d -s "$case_name" -x 120 -y 50 \
  "wine '$program' --help; wine '$program' --colour; echo \"status \$?\"; sleep 60"
eventually screen_has "status" || fail "the runs did not end"
screen_has "用法：maze [选项] [文件]" || fail "no usage"
screen_has "  2  命令行有误" || fail "the usage is not whole"
screen_has "maze: 无法识别的参数（用法见 maze --help）：--colour" || fail "no error line"
screen_has "status 2" || fail "not status 2"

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

printf '5 6\n0 0 0 1 0 0\n1 1 0 1 0 1\n0 0 0 0 0 1\n0 1 1 1 0 0\n0 0 0 1 1 0\n' > "$work/small.txt"

# --draw in the console is coloured, in the console mode that takes terminal sequences, and the
# colours end with the drawing.
case_name=draw
tmux_ new-session -d -s "$case_name" -x 120 -y 30 \
  "wine '$program' --draw '$work/small.txt'; echo \"status \$?\"; sleep 60"
eventually screen_has "按任意键退出程序..." || fail "no closing text"
coloured=$(tmux_ capture-pane -e -p -t "$case_name" | grep -c $'\e\\[[0-9;]*m[*#o]')
[ "$coloured" -gt 0 ] || fail "the drawing is not coloured"
closing=$(tmux_ capture-pane -e -p -t "$case_name" | grep -F "按任意键退出程序...")
printf '%s' "$closing" | grep -qE $'^(\e\\[(0|39|49)?m)*按任意键退出程序\\.\\.\\.$' ||
  fail "the closing text keeps the drawing's colour: $(printf %q "$closing")"
tmux_ send-keys -t "$case_name" x
eventually screen_has "status 0" || fail "the run did not end with status 0"

# --animate in the console: Wine's console takes the terminal sequences, so the animation runs;
# steps move it on and back, q ends it, a key gives the normal screen back, a second ends the run. (Wine
# counts the width of Chinese characters its own way and does not keep the normal screen
# under its alternate one, so the frames themselves are compared on POSIX only.)
case_name=animation
tmux_ new-session -d -s "$case_name" -x 120 -y 30 \
  "wine '$program' --animate=0 '$work/small.txt'; echo \"status \$?\"; sleep 60"
alternate() { [ "$(tmux_ display -p -t "$case_name" '#{alternate_on}')" = "$1" ]; }
eventually screen_has "第 0/15 步" || fail "no animation"
alternate 1 || fail "not on the alternate screen"
# The console's key events for the keys that go back and jump (VK_LEFT, VK_HOME, VK_NEXT, …).
# Wine's console makes VK_HOME and VK_END of xterm's Home and End only, not of the ESC [ 1 ~
# and ESC [ 4 ~ that tmux sends: those two are sent as xterm sends them.
for step in "n 1" "End 15" "Left 14" "Home 0" "NPage 1" "b 0" "Right 1" "PPage 0"; do
  case ${step% *} in
    Home) tmux_ send-keys -t "$case_name" -H 1b 5b 48 ;;
    End) tmux_ send-keys -t "$case_name" -H 1b 5b 46 ;;
    *) tmux_ send-keys -t "$case_name" "${step% *}" ;;
  esac
  eventually screen_has "第 ${step#* }/15 步" || fail "${step% *} did not lead to move ${step#* }"
done
tmux_ send-keys -t "$case_name" q
eventually screen_has "搜索结束" || fail "q did not end the search"
tmux_ send-keys -t "$case_name" x
eventually alternate 0 || fail "the normal screen did not come back"
eventually screen_has "按任意键退出程序..." || fail "no closing text"
sleep 1
tmux_ send-keys -t "$case_name" x
eventually screen_has "status 0" || fail "the run did not end with status 0"

# The editor in the console: keys from the console's key events move and toggle, w writes the
# file, and asks first once another program has changed it; q quits at once once it is written.
case_name=editor
printf '2 3\n0 0 0\n0 0 0\n' > "$work/edited.txt"
tmux_ new-session -d -s "$case_name" -x 120 -y 30 \
  "wine '$program' --edit '$work/edited.txt'; echo \"status \$?\"; sleep 60"
eventually screen_has "共 2 行 3 列" || fail "no editor"
tmux_ send-keys -t "$case_name" Right Space j Space w
eventually screen_has "已写入" || fail "w did not write"
[ "$(cat "$work/edited.txt")" = "$(printf '2 3\n0 1 0\n0 1 0')" ] || fail "wrote: $(cat "$work/edited.txt")"
# Changed by another program since (its last-write time): w asks first, a second w writes.
printf '2 3\n1 1 1\n1 1 1\n' > "$work/edited.txt"
tmux_ send-keys -t "$case_name" Space w
eventually screen_has "文件在读入后被修改过" || fail "w wrote over another program's change without asking"
[ "$(cat "$work/edited.txt")" = "$(printf '2 3\n1 1 1\n1 1 1')" ] || fail "the other change is lost"
tmux_ send-keys -t "$case_name" w
edited_is() { [ "$(cat "$work/edited.txt")" = "$(printf "$1")" ]; }
eventually edited_is '2 3\n0 1 0\n0 0 0' ||
  fail "the second w did not write: $(cat "$work/edited.txt")"
tmux_ send-keys -t "$case_name" q
eventually screen_has "status 0" || fail "q did not end the editor with status 0"

# Typed ahead of the closing text (a pasted maze with a spare Enter), a key does not end the wait:
# only a key pressed after the closing text does.
case_name=typed_ahead
tmux_ new-session -d -s "$case_name" -x 120 -y 50 "wine '$program'; echo \"status \$?\"; sleep 60"
eventually screen_has "请输入：迷宫长、宽：" || fail "no size prompt"
tmux_ send-keys -t "$case_name" "2 2" Enter "0 0" Enter "0 0" Enter Enter Enter
eventually screen_has "按任意键退出程序..." || fail "no closing text"
sleep 2
screen_has "status" && fail "the keys typed ahead ended the wait"
tmux_ send-keys -t "$case_name" x
eventually screen_has "status 0" || fail "a key did not end the wait"

finish "windows console"
