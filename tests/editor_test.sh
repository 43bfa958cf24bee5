#!/usr/bin/env bash
# maze --edit in a real terminal, driven through tmux: the maze shown as its file holds it, keys
# and the mouse toggling cells, undo and redo, the file written with exactly those cells
# changed, quitting with and without changes, a maze larger than the terminal, the start and the
# target moved, files refused.
#   editor_test.sh PROGRAM
set -u
program=$(realpath "$1")
. "$(dirname "$0")/tmux_session.sh"

alternate() { [ "$(tmux_ display -p -t "$case_name" '#{alternate_on}')" = "$1" ]; }
screen_rows() { tmux_ capture-pane -p -t "$case_name" | head -n "$1" | sed 's/ *$//'; }
shown_has() { tmux_ capture-pane -p -t "$case_name" | grep -qF -- "$1"; }

# Starts the editor in a new terminal of `size` (COLUMNSxROWS) with `arguments`; the terminal's
# settings before and after, the errors and the status land in $dir.
start() {
  case_name=$1
  local size=$2
  shift 2
  dir="$work/$case_name"
  mkdir -p "$dir"
  tmux_ new-session -d -s "$case_name" -x "${size%x*}" -y "${size#*x}" \
    "stty -g > '$dir/before'; TERM=xterm '$program' $* 2> '$dir/errors'; echo \$? > '$dir/status'; stty -g > '$dir/after'; sleep 60"
}

ended_as() {
  eventually test -s "$dir/after" || { fail "the program did not end"; return; }
  [ "$(cat "$dir/status")" = "$1" ] || fail "exit status $(cat "$dir/status"), not $1"
  cmp -s "$dir/before" "$dir/after" || fail "terminal settings changed"
  alternate 0 || fail "the full screen stayed"
}

# The screen a maze file should show: '#' blocked, '.' open, the start and the target lettered
# (upper case open, lower case blocked).
expected_screen() {
  tail -n +2 "$1" | tr -d ' ' | tr 01 '.#' |
    sed '1s/^\./S/; 1s/^#/s/' | sed '$s/\.$/T/; $s/#$/t/'
}

# Sets the cell at row $2, column $3 (from 1) of the maze file $1 to $4, or flips it.
set_cell() {
  awk -v r=$(($2 + 1)) -v c="$3" -v to="${4:-flip}" \
    'NR == r { $c = to == "flip" ? 1 - $c : to } { print }' "$1" > "$1.new" && mv "$1.new" "$1"
}
cell_of() { sed -n "$(($2 + 1))p" "$1" | cut -d' ' -f"$3"; }

# An SGR mouse report: button $1 (0 the left, 32 moving with it held) at column $2, row $3,
# pressed or moved (M) or released (m).
mouse() { tmux_ send-keys -t "$case_name" -H $(printf '\e[<%d;%d;%d%s' "$1" "$2" "$3" "$4" | od -An -tx1); }

# A new file from --generate: shown as generated; keys, the mouse and undo change the expected
# cells; w writes exactly those; q after a change asks, and n quits without writing again.
"$program" --generate 9x15 --seed 3 > "$work/generated.txt"
file="$work/new.txt"
start new 100x30 --edit "$file" --generate 9x15 --seed 3
eventually alternate 1 || fail "no full screen"
eventually shown_has "共 9 行 15 列" || fail "no status line"
[ "$(screen_rows 9)" = "$(expected_screen "$work/generated.txt")" ] || fail "the generated maze is not shown"
[ -e "$file" ] && fail "the file was written before w"
expected="$work/expected.txt"
cp "$work/generated.txt" "$expected"
# Right, right, down: (2,3) toggled; l: (2,4) toggled and undone (the cursor stays there); j,
# k, h, h: (2,2) toggled.
tmux_ send-keys -t "$case_name" Right Right Down Space l Space u j k h h Space
set_cell "$expected" 2 3
set_cell "$expected" 2 2
eventually shown_has "第 2 行第 2 列" || fail "the keys did not lead to (2,2)"
# A press on (5,7) toggles it and moves the cursor there.
mouse 0 7 5 M
mouse 0 7 5 m
set_cell "$expected" 5 7
eventually shown_has "第 5 行第 7 列" || fail "the press did not move the cursor"
# A drag from (7,2) over (7,3) and (7,4): one change, each cell given the value the first got;
# undone and redone as one.
value=$((1 - $(cell_of "$expected" 7 2)))
mouse 0 2 7 M
mouse 32 3 7 M
mouse 32 4 7 M
mouse 0 4 7 m
for column in 2 3 4; do set_cell "$expected" 7 "$column" "$value"; done
eventually shown_has "第 7 行第 4 列" || fail "the drag did not move the cursor"
[ "$(screen_rows 9 | sed -n 7p)" = "$(expected_screen "$expected" | sed -n 7p)" ] || fail "the drag set other cells"
tmux_ send-keys -t "$case_name" u
eventually test "$(screen_rows 9 | sed -n 7p)" = "$(expected_screen "$work/generated.txt" | sed -n 7p)" ||
  fail "u did not undo the whole drag"
tmux_ send-keys -t "$case_name" r
eventually test "$(screen_rows 9)" = "$(expected_screen "$expected")" || fail "r did not redo the drag"
tmux_ send-keys -t "$case_name" w
eventually shown_has "已写入" || fail "w said nothing"
cmp -s "$file" "$expected" || fail "the written file differs: $(diff "$file" "$expected" | head -5)"
tmux_ send-keys -t "$case_name" Space q
eventually shown_has "有未写入的修改" || fail "q with a change did not ask"
tmux_ send-keys -t "$case_name" n
ended_as 0
cmp -s "$file" "$expected" || fail "n wrote the file"

# An existing file opens as written; q without changes quits at once.
start existing 100x30 --edit "$file"
eventually shown_has "共 9 行 15 列" || fail "no status line"
[ "$(screen_rows 9)" = "$(expected_screen "$expected")" ] || fail "the file is not shown as written"
tmux_ send-keys -t "$case_name" q
ended_as 0

# Undo and redo as a list: a new change after an undo drops the redo; the written state is the
# change written, not how many undos deep (w, u, a new change: q asks).
cp "$expected" "$work/history.txt"
cp "$expected" "$work/history_expected.txt"
start history 100x30 --edit "$work/history.txt"
eventually shown_has "共 9 行 15 列" || fail "no status line"
tmux_ send-keys -t "$case_name" Right Space u Down Space r w
set_cell "$work/history_expected.txt" 2 2
eventually shown_has "已写入" || fail "w said nothing"
cmp -s "$work/history.txt" "$work/history_expected.txt" || fail "r brought back a dropped change"
tmux_ send-keys -t "$case_name" u Right Space q
eventually shown_has "有未写入的修改" || fail "q after w, u and a new change did not ask"
tmux_ send-keys -t "$case_name" n
ended_as 0

# A new maze from --generate takes its options (--loops), and is not the file's until written;
# y at the quit question stays when the write fails.
"$program" --generate 9x15 --loops 40 --seed 3 > "$work/loops_generated.txt"
start generated_loops 100x30 --edit "$work/missing/new.txt" --generate 9x15 --loops 40 --seed 3
eventually shown_has "共 9 行 15 列" || fail "no status line"
[ "$(screen_rows 9)" = "$(expected_screen "$work/loops_generated.txt")" ] || fail "--loops was dropped"
tmux_ send-keys -t "$case_name" q
eventually shown_has "有未写入的修改" || fail "q on a new maze did not ask"
tmux_ send-keys -t "$case_name" y
eventually shown_has "无法写入" || fail "the failed write said nothing"
alternate 1 || fail "y quit though the write failed"
tmux_ send-keys -t "$case_name" q n
ended_as 1

# Ctrl-L draws the screen again over what something else wrote on it.
start redraw 100x30 --edit "$file"
eventually shown_has "共 9 行 15 列" || fail "no status line"
printf '\033[3;1HJUNKJUNKJUNK' > "$(tmux_ display -p -t "$case_name" '#{pane_tty}')"
eventually shown_has "JUNKJUNK" || fail "could not write over the screen"
tmux_ send-keys -t "$case_name" C-l
eventually test "$(screen_rows 9)" = "$(expected_screen "$expected")" || fail "Ctrl-L did not redraw"
tmux_ send-keys -t "$case_name" q
ended_as 0

# Larger than the terminal: the window follows the cursor to the far corner, whose toggle is
# written; y after q writes and quits.
"$program" --generate 60x70 --seed 8 > "$work/large.txt"
cp "$work/large.txt" "$work/large_expected.txt"
set_cell "$work/large_expected.txt" 60 70
start large 40x12 --edit "$work/large.txt"
eventually shown_has "第 1 行第 1 列" || fail "no status line"
tmux_ send-keys -t "$case_name" End $(printf 'NPage %.0s' $(seq 8)) Space
eventually shown_has "第 60 行第 70 列" || fail "the cursor did not reach the far corner"
shown_has "行 51-60，列 31-70" || fail "the status line does not name the window"
tmux_ send-keys -t "$case_name" q
eventually shown_has "有未写入的修改" || fail "q with a change did not ask"
tmux_ send-keys -t "$case_name" y
ended_as 0
cmp -s "$work/large.txt" "$work/large_expected.txt" || fail "the far corner's toggle was not written"

# A drag on a maze far larger than the terminal, begun in the window's outer quarter: the window
# stays where it was while the button is down, every cell on the line between two reports is
# set (a jump along the row, a diagonal, then down past the window's edge, which stops there),
# and a second click on the same spot hits the same cell. X10 reports click as SGR ones do; a
# click below the window changes nothing.
"$program" --generate 1000x1000 --seed 31 > "$work/huge.txt"
cp "$work/huge.txt" "$work/huge_expected.txt"
start huge 100x30 --edit "$work/huge.txt"
eventually shown_has "第 1 行第 1 列" || fail "no status line"
value=$((1 - $(cell_of "$work/huge.txt" 10 80)))
mouse 0 80 10 M
mouse 32 90 10 M
mouse 32 94 14 M
mouse 32 94 30 M
mouse 0 94 30 m
for column in $(seq 80 90); do set_cell "$work/huge_expected.txt" 10 "$column" "$value"; done
for step in 1 2 3 4; do set_cell "$work/huge_expected.txt" $((10 + step)) $((90 + step)) "$value"; done
for row in $(seq 15 28); do set_cell "$work/huge_expected.txt" "$row" 94 "$value"; done
eventually shown_has "第 28 行第 94 列" || fail "the drag did not stop at the window's edge"
shown_has "行 1-28，列 1-100" || fail "the window moved during the drag"
# Button, column and row plus 32: a press and a release at (2,3).
tmux_ send-keys -t "$case_name" -H $(printf '\e[M #"\e[M##"' | od -An -tx1)
eventually shown_has "第 2 行第 3 列" || fail "an X10 click did not move the cursor"
set_cell "$work/huge_expected.txt" 2 3
mouse 0 80 10 M
mouse 0 80 10 m
eventually shown_has "第 10 行第 80 列" || fail "a second click on the spot hit another cell"
set_cell "$work/huge_expected.txt" 10 80 $((1 - value))
# A click on the status line, below the window, hits no cell.
mouse 0 50 29 M
mouse 0 50 29 m
tmux_ send-keys -t "$case_name" w
eventually shown_has "已写入" || fail "w said nothing"
tmux_ send-keys -t "$case_name" q
ended_as 0
cmp -s "$work/huge.txt" "$work/huge_expected.txt" ||
  fail "the drag changed other cells: $(diff "$work/huge.txt" "$work/huge_expected.txt" | head -6)"

# The start and the target given as options: lettered where they are and named on the status
# line; S and T put them on the cursor's cell, a drag from the target takes it along (the cells
# stay), u and r undo and redo those moves; w writes the cells alone and says which options give
# the ends again, as does a line once the full screen is gone.
cp "$expected" "$work/ends.txt"
start ends 100x30 --edit "$work/ends.txt" --start 2,2 --target=9,15
shown_at() { screen_rows 9 | sed -n "$1p" | cut -c"$2"; }
eventually shown_has "起点 2,2  终点 9,15" || fail "the status line does not name the ends"
case "$(shown_at 2 2)$(shown_at 1 1)" in S. | S# | s. | s#) ;; *) fail "the start is not shown at 2,2" ;; esac
tmux_ send-keys -t "$case_name" Down Down Right T
eventually shown_has "起点 2,2  终点 3,2" || fail "T did not put the target on the cursor"
tmux_ send-keys -t "$case_name" u
eventually shown_has "终点 9,15" || fail "u did not put the target back"
tmux_ send-keys -t "$case_name" r
eventually shown_has "终点 3,2" || fail "r did not move the target again"
mouse 0 2 3 M
mouse 32 3 3 M
mouse 32 5 3 M
mouse 0 5 3 m
eventually shown_has "终点 3,5" || fail "the drag did not take the target along"
case "$(shown_at 3 5)" in T | t) ;; *) fail "the target is not shown at 3,5" ;; esac
tmux_ send-keys -t "$case_name" Up S
eventually shown_has "起点 2,5  终点 3,5" || fail "S did not put the start on the cursor"
# The start put on the target: drawn over it, both named.
tmux_ send-keys -t "$case_name" Down S
eventually shown_has "起点 3,5  终点 3,5" || fail "the start on the target: both not named"
case "$(shown_at 3 5)" in S | s) ;; *) fail "the start on the target is not drawn over it" ;; esac
tmux_ send-keys -t "$case_name" u
eventually shown_has "起点 2,5  终点 3,5" || fail "u did not take the start back"
# The maze text holds no ends: moving them changes nothing that w would write.
shown_has "已修改" && fail "moving the ends of a maze text marked it modified"
tmux_ send-keys -t "$case_name" w
eventually shown_has "再次打开时用：--start 2,5 --target 3,5" || fail "w did not give the options"
cmp -s "$work/ends.txt" "$expected" || fail "moving the ends changed cells: $(diff "$work/ends.txt" "$expected" | head -5)"
tmux_ send-keys -t "$case_name" q
ended_as 0
[ "$(cat "$dir/errors")" = "maze: 文件里没有起点和终点，再次打开时用：--start 2,5 --target 3,5" ] ||
  fail "after the full screen: $(cat "$dir/errors")"
# A wall follower's answer: the steps it walked before it came round to where it had been, the
# target standing on an island of walls.
printf '5 5\n0 0 0 0 0\n0 0 0 0 0\n0 0 1 0 0\n0 0 0 0 0\n0 0 0 0 0\n' > "$work/island.txt"
start island 100x30 --edit "$work/island.txt" --search=left-hand --target 3,4
eventually shown_has "终点 3,4" || fail "no editor on the island"
tmux_ send-keys -t "$case_name" s
eventually shown_has "沿墙走了 17 步，回到走过的地方，没有找到终点（按任意键继续）" ||
  fail "s did not say the walker went round"
tmux_ send-keys -t "$case_name" x q
ended_as 0
# Wall text: only its walls toggle (a cell or a post says why not), and w writes it in kind.
printf '+---+---+\n| S |   |\n+   +   +\n|     T |\n+---+---+\n' > "$work/walls.txt"
start walls 100x30 --edit "$work/walls.txt"
eventually shown_has "共 5 行 5 列" || fail "no editor on the wall text"
tmux_ send-keys -t "$case_name" Space
eventually shown_has "墙式迷宫只切换墙：这里是柱子" || fail "a post toggled"
tmux_ send-keys -t "$case_name" Down Right Space
eventually shown_has "墙式迷宫只切换墙：这里是格子" || fail "a cell toggled"
tmux_ send-keys -t "$case_name" Right Space Down Left Space w
eventually shown_has "已写入" || fail "w did not write the wall text"
[ "$(cat "$work/walls.txt")" = "$(printf '+---+---+\n| S     |\n+---+   +\n|     T |\n+---+---+')" ] ||
  fail "written: $(cat "$work/walls.txt")"
tmux_ send-keys -t "$case_name" q
ended_as 0
# A wall picture: only its walls toggle, and w writes it as a picture at its own pitch and line
# width (12 and 2 pixels), black on white, without the margin: 4 x 12 + 2 by 3 x 12 + 2 pixels.
cp "$(dirname "$0")/fixtures/walls.png" "$work/walls.png"
start wall_picture 100x30 --edit "$work/walls.png"
eventually shown_has "共 7 行 9 列" || fail "no editor on the wall picture"
tmux_ send-keys -t "$case_name" Down Right Space
eventually shown_has "墙式迷宫只切换墙：这里是格子" || fail "a cell of the wall picture toggled"
tmux_ send-keys -t "$case_name" Right Space w
eventually shown_has "已写入" || fail "w did not write the wall picture"
tmux_ send-keys -t "$case_name" q
ended_as 0
[ "$(od -An -tx1 -j16 -N8 "$work/walls.png" | tr -d ' ')" = 0000003200000026 ] ||
  fail "the wall picture was written at another size: $(od -An -tx1 -j16 -N8 "$work/walls.png")"
printf '7 9\n1 1 1 1 1 1 1 1 1\n1 0 0 0 0 0 0 0 1\n1 0 1 1 1 0 1 0 1\n1 0 0 0 1 0 1 0 1\n1 0 1 1 1 0 1 0 1\n1 0 0 0 0 0 0 0 1\n1 1 1 1 1 1 1 1 1\n' > "$work/walls_blocks.txt"
[ "$("$program" --draw "$work/walls.png" < /dev/null)" = \
  "$("$program" --draw --start 2,2 --target 6,8 "$work/walls_blocks.txt" < /dev/null)" ] ||
  fail "the wall picture written reads as other walls: $("$program" --draw "$work/walls.png" < /dev/null 2>&1 | tail -8)"
# A GIF is read but not written back: refused before the full screen.
"$program" --gif "$work/island.gif" "$work/island.txt" < /dev/null > /dev/null
start gif 100x30 --edit "$work/island.gif"
ended_as 1
[ "$(cat "$dir/errors")" = "maze: 不能编辑 $work/island.gif：GIF、SVG 和 JPEG 图片只能读入，不能写回" ] ||
  fail "said: $(cat "$dir/errors")"
# Outside the maze: refused before the full screen.
start ends_outside 100x30 --edit "$work/ends.txt" --target 10,1
ended_as 1
[ "$(cat "$dir/errors")" = "maze: 终点不在迷宫内：10,1（迷宫 9 行 15 列）" ] || fail "said: $(cat "$dir/errors")"

# A file that another program changed since it was read is not written over without a
# question: any other key keeps the other change, w writes over it. So too for a file moved over
# it (another inode) and for y at the quit question.
printf '2 3\n0 0 0\n0 0 0\n' > "$work/shared.txt"
start shared 100x30 --edit "$work/shared.txt"
eventually shown_has "共 2 行 3 列" || fail "the file is not read"
tmux_ send-keys -t "$case_name" Right Space
printf '2 3\n1 1 1\n0 0 0\n' > "$work/shared.txt"
tmux_ send-keys -t "$case_name" w
eventually shown_has "文件在读入后被修改过" || fail "w wrote over another program's change"
tmux_ send-keys -t "$case_name" x
eventually shown_has "方向键" || fail "another key did not cancel"
printf '2 3\n1 1 1\n0 0 0\n' | cmp -s - "$work/shared.txt" || fail "the cancelled write wrote"
tmux_ send-keys -t "$case_name" w
eventually shown_has "文件在读入后被修改过" || fail "the question did not come again"
tmux_ send-keys -t "$case_name" w
eventually shown_has "已写入" || fail "w at the question did not write"
printf '2 3\n0 1 0\n0 0 0\n' | cmp -s - "$work/shared.txt" || fail "w wrote: $(cat "$work/shared.txt")"
# Another program's change that keeps the size and the modification time (as cp -p or touch -r
# can) is still one.
touch -r "$work/shared.txt" "$work/time"
printf '2 3\n1 1 1\n0 0 0\n' > "$work/shared.txt"
touch -r "$work/time" "$work/shared.txt"
tmux_ send-keys -t "$case_name" w
eventually shown_has "文件在读入后被修改过" || fail "w wrote over a change that kept size and time"
tmux_ send-keys -t "$case_name" w
eventually shown_has "已写入" || fail "w at the question did not write"
# Written by the editor itself: no question. Then another file moved over it, and q, y.
tmux_ send-keys -t "$case_name" Space w
eventually shown_has "已写入" || fail "the editor's own write was questioned"
printf '2 3\n1 0 1\n0 0 0\n' > "$work/other.txt"
touch -r "$work/shared.txt" "$work/other.txt"
mv "$work/other.txt" "$work/shared.txt"
tmux_ send-keys -t "$case_name" Space q y
eventually shown_has "文件在读入后被修改过" || fail "y wrote over a file moved there"
tmux_ send-keys -t "$case_name" w
ended_as 0
printf '2 3\n0 1 0\n0 0 0\n' | cmp -s - "$work/shared.txt" || fail "w after y wrote: $(cat "$work/shared.txt")"

# Pasted text is ignored, with a message: its space toggles nothing, its w writes nothing, its q
# and y do not quit.
printf '2 3\n0 0 0\n0 0 0\n' > "$work/pasted.txt"
start pasted 100x30 --edit "$work/pasted.txt"
eventually shown_has "共 2 行 3 列" || fail "the file is not read"
tmux_ send-keys -t "$case_name" Right Space
tmux_ set-buffer -b paste "hello world qy"
tmux_ paste-buffer -p -b paste -t "$case_name"
eventually shown_has "已忽略粘贴的文字" || fail "no message for the paste"
shown_has "已修改" || fail "the paste undid the change or wrote it"
printf '2 3\n0 0 0\n0 0 0\n' | cmp -s - "$work/pasted.txt" || fail "the paste wrote the file"
[ "$(screen_rows 2)" = "$(printf 'S#.\n..T')" ] || fail "the paste changed cells: $(screen_rows 2)"
tmux_ send-keys -t "$case_name" q n
ended_as 0

# A maze text with CR LF line ends is written back with them.
printf '2 3\r\n0 0 1\r\n1 0 0\r\n' > "$work/crlf.txt"
start crlf 100x30 --edit "$work/crlf.txt"
eventually shown_has "共 2 行 3 列" || fail "the file is not read"
tmux_ send-keys -t "$case_name" Right Space w
eventually shown_has "已写入" || fail "w said nothing"
tmux_ send-keys -t "$case_name" q
ended_as 0
printf '2 3\r\n0 1 1\r\n1 0 0\r\n' | cmp -s - "$work/crlf.txt" ||
  fail "written as: $(od -c "$work/crlf.txt" | head -2)"
# So are CR alone, trailing spaces and empty lines at the end, of a maze text and of text art.
printf '2 3 \r0 0 1\r1 0 0\r\r' > "$work/cr.txt"
printf '#.# \r.  #\r  \r\r' > "$work/cr_art.txt"
for name in cr cr_art; do
  start "$name" 100x30 --edit "$work/$name.txt"
  eventually shown_has "共 2 行" || fail "the file is not read"
  tmux_ send-keys -t "$case_name" Right Space w
  eventually shown_has "已写入" || fail "w said nothing"
  tmux_ send-keys -t "$case_name" q
  ended_as 0
done
printf '2 3 \r0 1 1\r1 0 0\r\r' | cmp -s - "$work/cr.txt" ||
  fail "the CR maze text written as: $(od -c "$work/cr.txt" | head -2)"
printf '### \r.  #\r  \r\r' | cmp -s - "$work/cr_art.txt" ||
  fail "the CR art written as: $(od -c "$work/cr_art.txt" | head -2)"

# Text art and a picture are written back in their own kind: the art with its characters, marks
# and line ends (a cell blocked takes its first blocked character, one opened its first open
# one), the picture in black and white at its own scale.
printf '\342\226\210S.\342\226\210\r\n. \342\226\210E\r\n' > "$work/art.txt"
start art 100x30 --edit "$work/art.txt"
eventually shown_has "共 2 行 4 列" || fail "the art is not read"
tmux_ send-keys -t "$case_name" Right Right Space Down Space w
eventually shown_has "已写入" || fail "w said nothing"
tmux_ send-keys -t "$case_name" q
ended_as 0
printf '\342\226\210S\342\226\210\342\226\210\r\n. .E\r\n' | cmp -s - "$work/art.txt" ||
  fail "the art written: $(od -c "$work/art.txt" | head -3)"
[ -s "$dir/errors" ] && fail "the art keeps its marks, yet: $(cat "$dir/errors")"
printf '3 4\n0 1 1 1\n0 0 0 0\n1 1 1 0\n' > "$work/picture.txt"
"$program" --picture "$work/picture.png" "$work/picture.txt" > /dev/null
start picture 100x30 --edit "$work/picture.png"
eventually shown_has "共 3 行 4 列" || fail "the picture is not read"
tmux_ send-keys -t "$case_name" Down Right Space w
eventually shown_has "已写入" || fail "w said nothing"
tmux_ send-keys -t "$case_name" q
ended_as 0
printf '3 4\n0 1 1 1\n0 1 0 0\n1 1 1 0\n' > "$work/picture.txt"
[ "$(head -c 8 "$work/picture.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] ||
  fail "the picture was not written as a PNG"
[ "$(od -An -j16 -N8 -tx1 "$work/picture.png" | tr -d ' ')" = 0000008000000060 ] ||
  fail "the picture was not written at its 32 pixels a cell"
[ "$("$program" --draw "$work/picture.png")" = "$("$program" --draw "$work/picture.txt")" ] ||
  fail "the picture written holds other cells"

# Refused: a missing file without --generate, and one with a cell 2: a line, status 1, the file
# as it was. (Without a terminal the program says so with status 2: the dialogue test.)
printf '2 2\n0 0\n2 0\n' > "$work/two.txt"
cp "$work/two.txt" "$work/two_before.txt"
for refused in missing two; do
  start "refused_$refused" 100x30 --edit "$work/$refused.txt"
  ended_as 1
  case $refused in
    missing) [ "$(cat "$dir/errors")" = "maze: 无法读取迷宫文件：$work/missing.txt: No such file or directory" ] ||
      fail "said: $(cat "$dir/errors")"
      [ -e "$work/missing.txt" ] && fail "a missing file was made" ;;
    two) grep -q "^maze: 不是迷宫文件.*：$work/two.txt\$" "$dir/errors" || fail "said: $(cat "$dir/errors")"
      cmp -s "$work/two.txt" "$work/two_before.txt" || fail "the file was touched" ;;
  esac
done

# A terminal whose TERM takes no screen sequences (an editor's shell buffer) is named as such.
tmux_ new-session -d -s dumb -x 100 -y 30 \
  "TERM=dumb '$program' --edit '$file' 2> '$work/dumb_errors'; echo \$? > '$work/dumb_status'; sleep 60"
eventually test -s "$work/dumb_status" || fail "TERM=dumb: the program did not end"
[ "$(cat "$work/dumb_status")" = 2 ] || fail "TERM=dumb: status $(cat "$work/dumb_status")"
[ "$(cat "$work/dumb_errors")" = "maze: 此选项需要能全屏显示的终端，而 TERM 未设置、为空或为 dumb（用法见 maze --help）：--edit" ] ||
  fail "TERM=dumb: $(cat "$work/dumb_errors")"

# A folder is refused before the editor opens, also for a new maze that only w would write.
start folder 100x30 --edit "$work" --generate 3x3
ended_as 1
[ "$(cat "$dir/errors")" = "maze: 无法写入：$work: Is a directory" ] || fail "said: $(cat "$dir/errors")"

# SIGINT (Ctrl-C) gives the terminal back and leaves the file as it was, unwritten changes and
# all.
cp "$expected" "$work/interrupted.txt"
start interrupted 100x30 --edit "$work/interrupted.txt"
eventually shown_has "共 9 行 15 列" || fail "no status line"
tmux_ send-keys -t "$case_name" Space
eventually shown_has "已修改" || fail "space changed nothing"
pkill -INT -f -- "^$program --edit $work/interrupted.txt"
ended_as 130
cmp -s "$work/interrupted.txt" "$expected" || fail "Ctrl-C changed the file"

finish "editor"
