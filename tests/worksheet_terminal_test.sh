#!/usr/bin/env bash
# A worksheet's run on a real terminal, driven through tmux: the mazes' texts, which would only
# scroll past, are left off the screen, and the line that says what was written shows, with
# status 0; the PDF holds every maze. With standard output in a file the texts are kept.
#   worksheet_terminal_test.sh PROGRAM
set -u
program=$(realpath "$1")
. "$(dirname "$0")/tmux_session.sh" pdfinfo

# Runs the shell command `$2` in a tmux session named `$1` (the case), in the folder $dir of its
# own, and waits for its end: its status is then in $dir/status.
run_case() {
  case_name=$1
  dir="$work/$case_name"
  mkdir -p "$dir"
  tmux_ new-session -d -s "$case_name" -x 120 -y 30 "cd '$dir' && $2; echo \$? > status; sleep 60"
  eventually test -s "$dir/status" || fail "the run did not end"
}

run_case terminal "'$program' --generate 5x7 --count 3 --seed 4 --worksheet w.pdf"
[ "$(cat "$dir/status" 2>/dev/null)" = 0 ] || fail "exit status $(cat "$dir/status" 2>/dev/null)"
screen_has "maze: 已写入 w.pdf：3 题，6 页" || fail "no line that says what was written"
# A maze text starts with its size on a line of its own.
screen | grep -qx "5 7" && fail "a maze's text on the terminal"
pdfinfo "$dir/w.pdf" 2>/dev/null | grep -qx "Pages: *6" || fail "the PDF has not its 6 pages"

run_case file "'$program' --generate 5x7 --count 3 --seed 4 --worksheet w.pdf > texts"
[ "$(grep -cx "5 7" "$dir/texts")" = 3 ] || fail "not the three mazes' texts in the file"

finish worksheet_terminal
