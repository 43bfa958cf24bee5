#!/usr/bin/env bash
# --animate in a real terminal, driven through tmux: the frame after every single step against
# an independent reference, the final frame the drawing, the normal screen and the run's output
# afterwards; a running animation ends by itself and its speed changes; Ctrl-C, TERM and a stop
# give the terminal back; a maze larger than the terminal shows the window around the current
# cell; the breadth-first search ends in its own drawing; a maze's making plays the same way.
#   animation_test.sh PROGRAM REFERENCE [PART]
# PART, for running the parts side by side: steps:MAZE:SEARCH[,MAZE:SEARCH...] (the move by
# move cases named), screens or jobs (the other cases, in two parts); all of them without it.
set -u
shopt -s extglob
program=$(realpath "$1")
reference=$(realpath "$2")
part=${3:-all}
# The session's helpers take the commands they need as arguments: none beyond tmux.
set --
. "$(dirname "$0")/tmux_session.sh"

alternate() { [ "$(tmux_ display -p -t "$case_name" '#{alternate_on}')" = "$1" ]; }
cursor_shown() { [ "$(tmux_ display -p -t "$case_name" '#{cursor_flag}')" = 1 ]; }
# The first $1 lines of the visible screen, trailing blanks removed.
screen_rows() { tmux_ capture-pane -p -t "$case_name" | head -n "$1" | sed 's/ *$//'; }
status_has() { [[ $(tmux_ capture-pane -p -t "$case_name") == *"$1"* ]]; }

# Starts the program in a new terminal of `size` (COLUMNSxROWS) on a maze file with
# `arguments`; the terminal's settings before and after, and the status, land in $dir.
start() {
  case_name=$1
  local maze=$2 size=$3
  shift 3
  dir="$work/$case_name"
  mkdir -p "$dir"
  tmux_ new-session -d -s "$case_name" -x "${size%x*}" -y "${size#*x}" \
    "stty -g > '$dir/before'; TERM=xterm '$program' $* '$maze'; echo \$? > '$dir/status'; stty -g > '$dir/after'; sleep 60"
  eventually alternate 1 || { fail "no full screen"; return 1; }
}

# From the final frame on: a key gives the normal screen with the closing text, and a second
# (once the key wait has begun, which drops keys typed ahead) ends the run.
leave_final_frame() {
  tmux_ send-keys -t "$case_name" x
  eventually screen_has "按任意键退出程序..." || fail "no closing text"
  key_wait_ready
  tmux_ send-keys -t "$case_name" x
}

# Quits the animation with q and leaves its final frame.
quit() {
  tmux_ send-keys -t "$case_name" q
  eventually status_has "搜索结束" || fail "no final frame"
  leave_final_frame
}

# Checks the end of a run: status, the terminal's settings, the normal screen with its cursor.
ended_as() {
  eventually test -s "$dir/after" || { fail "the program did not end"; return; }
  [ "$(cat "$dir/status")" = "$1" ] || fail "exit status $(cat "$dir/status"), not $1"
  cmp -s "$dir/before" "$dir/after" || fail "terminal settings changed"
  alternate 0 || fail "the full screen stayed"
  cursor_shown || fail "the cursor stayed hidden"
}

# A dead end that is retreated from, a maze without a path, and one with loops.
printf '3 3\n0 0 1\n0 1 1\n0 0 0\n' > "$work/dead_end.txt"
printf '3 3\n0 0 0\n0 1 1\n0 1 0\n' > "$work/no_path.txt"
"$program" --generate 7x9 --loops 30 --seed 16 > "$work/loops.txt"

# The whole screen, colours included, once it stays the same for a fiftieth of a second.
settled_screen() {
  local before now
  before=$(tmux_ capture-pane -e -p -t "$case_name")
  for ((i = 0; i < 100; ++i)); do
    pause 0.02
    now=$(tmux_ capture-pane -e -p -t "$case_name")
    [ "$now" = "$before" ] && break
    before=$now
  done
  echo "$now"
}

# Where a key of the backwards table leads from move $1 of $2, a tenth being $3 moves; empty
# for a key that would leave the final frame. A click names the timeline's cell it is on.
move_after() {
  local k=$1 total=$2 tenth=$3 key=$4
  case $key in
    n|Right) [ "$k" -lt "$total" ] && echo $((k + 1)) ;;
    b|Left) echo $((k > 0 ? k - 1 : 0)) ;;
    Home) echo 0 ;;
    End) echo "$total" ;;
    NPage) [ "$k" -lt "$total" ] && echo $((k + tenth < total ? k + tenth : total)) ;;
    PPage) echo $((k > tenth ? k - tenth : 0)) ;;
    click:*) # the bar fills to the clicked cell: the move that rounds up to it
      local width=$((100 - 4 - 2 * ${#total} - 1)) cell=${key#click:}
      if [ "$cell" -eq 1 ]; then echo 0; elif [ "$cell" -ge $((width + 2)) ]; then echo "$total"
      else echo $((((cell - 1) * total + width - 1) / width)); fi ;;
  esac
}

# A dead end that is retreated from, a maze without a path, and one with loops, each with the
# depth-first search, and some with the others (a wall follower walking round the start's part
# of the maze without a path): every move forwards, the frame and the figures
# against the reference; then keys that go back and jump, each screen (maze, status line,
# timeline, keys and colours) against the one forward play showed at the same move.
runs="dead_end:dfs no_path:dfs loops:dfs loops:astar no_path:greedy dead_end:bfs loops:greedy
  no_path:left-hand loops:right-hand loops:tremaux dead_end:dead-end-filling"
case $part in
  steps:*) runs=$(echo "${part#steps:}" | tr ',' ' ') ;;
  screens | jobs) runs= ;;
esac
for run in $runs; do
  maze=${run%:*}
  search=${run#*:}
  file="$work/$maze.txt"
  rows=$(head -n 1 "$file" | cut -d' ' -f1)
  moves=$("$reference" "$search" count < "$file")
  # The reference's frame and figures after each move but the last, rows + 1 lines each.
  mapfile -t reference_lines < <("$reference" "$search" every < "$file")
  start "step_${maze}_$search" "$file" 100x30 --animate=0 --search="$search" || continue
  for ((k = 0; k <= moves; ++k)); do
    eventually status_has "第 $k/$moves 步" || { fail "no status for move $k"; break; }
    settled_screen > "$dir/frame_$k"
    if [ "$k" -lt "$moves" ]; then
      # The frame's text: the saved screen's lines without their colours and trailing blanks.
      mapfile -t shown < "$dir/frame_$k"
      shown=("${shown[@]//$'\e'\[*([0-9;])m/}")
      shown=("${shown[@]%%+( )}")
      expected=("${reference_lines[@]:k * (rows + 1):rows}")
      [ "${shown[*]:0:rows}" = "${expected[*]}" ] || {
        fail "after $k moves: ${shown[*]:0:rows} instead of ${expected[*]}"
        break
      }
      figures=${reference_lines[k * (rows + 1) + rows]}
      [[ "${shown[*]}" == *"$figures"* ]] ||
        { fail "after $k moves the status line does not say: $figures"; break; }
      # The bar: the moves done in whole cells of its width, rounded down.
      width=$((100 - 4 - 2 * ${#moves} - 1))
      filled=$((width * k / moves))
      bar=$(printf '%*s' "$filled" '' | tr ' ' '#')$(printf '%*s' $((width - filled)) '' | tr ' ' -)
      [ "${shown[rows + 1]}" = "[$bar] $k/$moves" ] ||
        { fail "timeline after $k moves: ${shown[rows + 1]}"; break; }
      tmux_ send-keys -t "$case_name" n
    fi
  done
  # The last move shows the final frame: the drawing.
  eventually status_has "搜索结束" || { fail "no final frame"; continue; }
  drawing=$(LC_ALL=C.UTF-8 "$program" --draw --search="$search" "$file" | tail -n "$((rows + 1))" | head -n "$rows")
  [ "$(screen_rows "$rows")" = "$drawing" ] || fail "the final frame is not the drawing"
  tmux_ send-keys -t "$case_name" Home
  tenth=$((moves / 10 > 0 ? moves / 10 : 1))
  width=$((100 - 4 - 2 * ${#moves} - 1))
  k=0
  for key in n Left b Right End Left Home NPage NPage PPage Left Left Left Left Left End PPage \
    "click:$((width / 2 + 2))" "click:$((width + 2))" click:1 End; do
    k=$(move_after "$k" "$moves" "$tenth" "$key")
    [ -n "$k" ] || { fail "$key would leave the final frame"; break; }
    case $key in
      click:*) tmux_ send-keys -t "$case_name" -H $(printf '\e[<0;%d;%dM' "${key#click:}" $((rows + 2)) | od -An -tx1) ;;
      *) tmux_ send-keys -t "$case_name" "$key" ;;
    esac
    eventually status_has "第 $k/$moves 步" || { fail "$key did not lead to move $k"; break; }
    [ "$(settled_screen)" = "$(cat "$dir/frame_$k")" ] || {
      fail "after $key, move $k differs from forward play"
      diff <(settled_screen) "$dir/frame_$k" | cat -v | head -n 10
      break
    }
  done
  # Any key but those that go back leaves the final frame: the normal screen with the run's
  # output, the same as --draw writes; a second key ends the run.
  tmux_ send-keys -t "$case_name" x
  eventually alternate 0 || { fail "the normal screen did not come back"; continue; }
  eventually screen_has "按任意键退出程序..." || { fail "no closing text"; continue; }
  [ "$(screen | sed -n '/^[(没]/,/按任意键/p' | sed 's/ *$//')" = \
    "$(LC_ALL=C.UTF-8 "$program" --draw --search="$search" "$file" | sed -n '/^[(没]/,$p')" ] ||
    fail "the run's output differs from --draw's"
  key_wait_ready
  tmux_ send-keys -t "$case_name" x
  ended_as 0
done

case $part in
  steps:*) finish "animation ($part)" ;;
esac

# The rest in two parts: what the screen shows (screens), and signals, stops and pauses (jobs).
# After move $1 of the 60 × 60 maze in a 40 × 12 terminal: the window that the status line
# names shows the current cell and the reference's cells there, and fits. It moves in steps of
# half its size, the current cell at least a quarter of the window from each edge that is not
# the maze's own.
window_follows() {
  local window top bottom left right expected at row column margin_rows margin_columns
  window=$(tmux_ capture-pane -p -t "$case_name" | grep -o '行 [0-9]*-[0-9]*，列 [0-9]*-[0-9]*' | tr -c '0-9\n' ' ')
  read -r top bottom left right <<< "$window"
  [ -n "${right:-}" ] || { fail "the status line does not say which rows and columns are shown"; return; }
  [ $((bottom - top + 1)) -le 9 ] && [ $((right - left + 1)) -le 40 ] || fail "the frame does not fit"
  expected=$("$reference" "$1" < "$work/big.txt" | sed -n "${top},${bottom}p" | cut -c"${left}-${right}")
  [ "$(screen_rows $((bottom - top + 1)))" = "$expected" ] || fail "move $1: the window differs from the reference"
  at=$(echo "$expected" | grep -n @ | head -n 1)
  [ -n "$at" ] || { fail "move $1: the window does not show the current cell"; return; }
  row=$((top + ${at%%:*} - 1))
  at=${at#*:}
  at=${at%%@*}
  column=$((left + ${#at}))
  margin_rows=$(((bottom - top + 1) / 4)) margin_columns=$(((right - left + 1) / 4))
  { [ "$top" -eq 1 ] || [ $((row - top)) -ge "$margin_rows" ]; } &&
    { [ "$bottom" -eq 60 ] || [ $((bottom - row)) -ge "$margin_rows" ]; } &&
    { [ "$left" -eq 1 ] || [ $((column - left)) -ge "$margin_columns" ]; } &&
    { [ "$right" -eq 60 ] || [ $((right - column)) -ge "$margin_columns" ]; } ||
    fail "move $1: the current cell ($row,$column) is near the edge of rows $top-$bottom, columns $left-$right"
}

"$program" --generate 60x60 --seed 1 > "$work/big.txt"
if [ "$part" != jobs ]; then
  # Running, it ends by itself; + and - change the speed shown.
  start running "$work/loops.txt" 100x30 --animate=4 || true
  tmux_ send-keys -t "$case_name" +
  eventually status_has "每秒 8 步" || fail "+ did not double the speed"
  tmux_ send-keys -t "$case_name" - -
  eventually status_has "每秒 2 步" || fail "- did not halve the speed"
  tmux_ send-keys -t "$case_name" + + + + + +
  patience=30 eventually status_has "搜索结束" || fail "the animation did not end by itself"
  tmux_ send-keys -t "$case_name" x
  eventually alternate 0 || fail "the normal screen did not come back"
  eventually screen_has "按任意键退出程序..." || fail "no closing text"
  key_wait_ready
  tmux_ send-keys -t "$case_name" x
  ended_as 0

  # Terminals that cannot take screen or colour sequences: TERM unset, empty or dumb. --draw writes
  # no sequence and --animate is refused; xterm, the control, gets both.
  for term in unset empty dumb xterm; do
    case_name="term_$term"
    dir="$work/$case_name"
    mkdir -p "$dir"
    case $term in
      unset) setting="env -u TERM" ;;
      empty) setting="env TERM=" ;;
      *) setting="env TERM=$term" ;;
    esac
    tmux_ new-session -d -s "$case_name" -x 100 -y 30 \
      "stty -g > '$dir/before'; $setting '$program' --draw '$work/dead_end.txt'; $setting '$program' --animate '$work/dead_end.txt' 2> '$dir/errors'; echo \$? > '$dir/status'; stty -g > '$dir/after'; sleep 60"
    eventually screen_has "按任意键退出程序..." || { fail "no closing text"; continue; }
    drawing=$(tmux_ capture-pane -e -p -t "$case_name" | sed -n '/^(1,1)/,/按任意键/p')
    if [ "$term" = xterm ]; then
      echo "$drawing" | grep -q $'\e\\[' || fail "no colours where TERM=xterm"
    else
      echo "$drawing" | grep -q $'\e\\[' && fail "TERM $term: the drawing holds terminal sequences"
    fi
    key_wait_ready
    tmux_ send-keys -t "$case_name" x
    if [ "$term" = xterm ]; then
      eventually alternate 1 || fail "no full screen where TERM=xterm"
      tmux_ send-keys -t "$case_name" q
      eventually status_has "搜索结束" || fail "no final frame"
      leave_final_frame
    fi
    eventually test -s "$dir/after" || { fail "the program did not end"; continue; }
    if [ "$term" != xterm ]; then
      [ "$(cat "$dir/status")" = 2 ] || fail "--animate ended with $(cat "$dir/status"), not 2"
      # A terminal, but one whose TERM takes no screen sequences: the line says so.
      [ "$(cat "$dir/errors")" = "maze: 此选项需要能全屏显示的终端，而 TERM 未设置、为空或为 dumb（用法见 maze --help）：--animate" ] ||
        fail "--animate said: $(cat "$dir/errors")"
    fi
    cmp -s "$dir/before" "$dir/after" || fail "terminal settings changed"
  done

  # Larger than the terminal: the window shows the current cell, as the status line says.
  start large "$work/big.txt" 40x12 --animate=0 || true
  eventually status_has "第 0/" && settled_screen > "$dir/first"
  tmux_ send-keys -t "$case_name" $(printf 'n %.0s' $(seq 150))
  eventually status_has "第 150/" || fail "150 steps were not made"
  window_follows 150
  # Reached backwards, a move shows the window that forward play showed: 60 moves on and back,
  # and to the start and back.
  shown=$(settled_screen)
  for k in 165 180 195 210; do
    tmux_ send-keys -t "$case_name" $(printf 'n %.0s' $(seq 15))
    eventually status_has "第 $k/" || { fail "no move $k"; break; }
    window_follows "$k"
  done
  [ "$(settled_screen)" != "$shown" ] || fail "60 moves changed nothing"
  tmux_ send-keys -t "$case_name" $(printf 'Left %.0s' $(seq 60))
  eventually status_has "第 150/" || fail "60 steps back were not made"
  [ "$(settled_screen)" = "$shown" ] || fail "move 150 reached backwards differs from forwards"
  tmux_ send-keys -t "$case_name" End Home
  eventually status_has "第 0/" || fail "End, Home did not lead to the start"
  [ "$(settled_screen)" = "$(cat "$work/large/first")" ] || fail "the start reached backwards differs"
  quit
  ended_as 0

  # Breadth first: the final frame is the breadth-first drawing. A paste is no key: its n does
  # not step, and on the final frame it does not leave.
  start shortest "$work/loops.txt" 100x30 --animate=0 --shortest || true
  tmux_ set-buffer -b paste "nnnn q"
  tmux_ paste-buffer -p -b paste -t "$case_name"
  tmux_ send-keys -t "$case_name" n
  eventually status_has "第 1/" || fail "no step after the paste"
  status_has "第 1/" || fail "the paste stepped"
  # Space starts the play that --animate=0 left paused, at a move a second.
  tmux_ send-keys -t "$case_name" Space
  eventually status_has "第 2/" || fail "space did not start the play"
  status_has "每秒 1 步" || fail "space did not start the play at a move a second"
  tmux_ send-keys -t "$case_name" q
  eventually status_has "搜索结束" || fail "no final frame"
  tmux_ paste-buffer -p -b paste -t "$case_name"
  sleep 0.3
  status_has "搜索结束" || fail "a paste left the final frame"
  [ "$(screen_rows 7)" = "$(LC_ALL=C.UTF-8 "$program" --shortest --draw "$work/loops.txt" | tail -n 8 | head -n 7)" ] ||
    fail "the final frame is not the breadth-first drawing"
  leave_final_frame
  ended_as 0

  # A maze's making: a move reached backwards shows what forward play showed, the final frame is
  # the maze, and after it the maze goes to standard output as without --animate.
  case_name=making
  dir="$work/$case_name"
  mkdir -p "$dir"
  recipe="--generate 7x9 --algorithm wilson --seed 5"
  tmux_ new-session -d -s "$case_name" -x 100 -y 30 \
    "stty -g > '$dir/before'; TERM=xterm '$program' $recipe --animate=0 > '$dir/out'; echo \$? > '$dir/status'; stty -g > '$dir/after'; sleep 60"
  eventually alternate 1 || fail "no full screen for the making"
  eventually status_has "第 0/" || fail "the making does not start at step 0"
  first=$(settled_screen)
  tmux_ send-keys -t "$case_name" n n n n n n
  eventually status_has "第 6/" || fail "6 steps of the making were not made"
  shown=$(settled_screen)
  screen_rows 7 | grep -q @ || fail "the making shows no head"
  tmux_ send-keys -t "$case_name" n n n n Left Left Left Left
  eventually status_has "第 6/" || fail "4 steps on and back were not made"
  [ "$(settled_screen)" = "$shown" ] || fail "step 6 of the making reached backwards differs"
  tmux_ send-keys -t "$case_name" Home
  eventually status_has "第 0/" || fail "Home did not lead to the making's start"
  [ "$(settled_screen)" = "$first" ] || fail "the making's start reached backwards differs"
  tmux_ send-keys -t "$case_name" End
  eventually status_has "生成结束" || fail "no final frame of the making"
  [ "$(screen_rows 7)" = "$("$program" $recipe | tail -n 7 | tr -d ' ' | tr 01 '.#')" ] ||
    fail "the making's final frame is not the maze"
  tmux_ send-keys -t "$case_name" x
  ended_as 0
  [ "$(cat "$dir/out")" = "$("$program" $recipe)" ] || fail "the maze after the making differs"
fi

[ "$part" = screens ] && finish "animation (screens)"

# Starts an interactive dash in a new terminal, notes the terminal's settings, and runs the
# program there as a job of its own (as a user would, so that Ctrl-C reaches it alone and the
# shell's job control sees a stop), on a maze with `arguments`; returns once it animates.
start_in_shell() {
  local maze=$2
  open_shell "$1" "dash -i" || return 1
  shift 2
  tmux_ send-keys -t "$case_name" "TERM=xterm '$program' $* '$maze'" Enter
  eventually alternate 1 || { fail "no full screen"; return 1; }
  pid=$(pgrep -t "$(pane_tty | sed 's|^/dev/||')" -x "$(basename "$program")")
}

# Notes the status and the settings through the shell once the program has ended.
shell_ended_as() {
  eventually alternate 0 || fail "the full screen stayed"
  tmux_ send-keys -t "$case_name" "echo \$? > '$dir/status'; stty -g > '$dir/after'" Enter
  ended_as "$1"
}

# Ctrl-C and TERM mid-animation end the program by that signal, with everything given back.
for signal in INT TERM; do
  start_in_shell "signal_$signal" "$work/big.txt" --animate=5 || continue
  if [ "$signal" = INT ]; then tmux_ send-keys -t "$case_name" C-c; else kill -TERM "$pid"; fi
  shell_ended_as $((128 + $(kill -l "$signal")))
done

# A stop gives the terminal back while stopped; fg takes it again and redraws, and it goes on.
moves=$("$reference" count < "$work/dead_end.txt")
if start_in_shell stop "$work/dead_end.txt" --animate=0; then
  kill -TSTP "$pid"
  eventually alternate 0 || fail "the full screen stayed while stopped"
  [ "$(stty -g -F "$(pane_tty)")" = "$(cat "$dir/before")" ] || fail "settings while stopped differ"
  tmux_ send-keys -t "$case_name" fg Enter
  eventually alternate 1 || fail "fg did not take the screen again"
  eventually status_has "第 0/$moves 步" || fail "not redrawn after fg"
  tmux_ send-keys -t "$case_name" n
  eventually status_has "第 1/$moves 步" || fail "it did not go on after fg"
  [ "$(screen_rows 3)" = "$("$reference" 1 < "$work/dead_end.txt")" ] || fail "wrong frame after fg"
  quit
  shell_ended_as 0
fi

process_state() { ps -o stat= -p "$pid" 2>/dev/null; }
stopped() { process_state | grep -q '^T'; }
# The move the status line shows.
move_shown() { tmux_ capture-pane -p -t "$case_name" | grep -o '第 [0-9]*/' | tr -cd '0-9'; }
# Fails unless the terminal stays the shell's, with its settings, for a second, while the
# program stays stopped (a program that took it back would do so at once).
stays_with_shell() {
  for _ in $(seq 10); do
    alternate 0 || { fail "$1: the program took the screen"; return; }
    cursor_shown || { fail "$1: the cursor was hidden"; return; }
    stopped || { fail "$1: the program runs in the background"; return; }
    sleep 0.1
  done
  [ "$(stty -g -F "$(pane_tty)")" = "$(cat "$dir/before")" ] || fail "$1: settings differ"
}

# The time now in microseconds.
now_us() { echo "${EPOCHREALTIME/./}"; }
# The most moves a play at 10 a second makes in the microseconds $1 (the time it may have run,
# measured around the looks at it, however slow a busy machine makes them), and 10 more: a
# play that took the seconds it was stopped or paused for (2 and more) as played goes beyond.
most_moves() { echo $(($1 / 100000 + 10)); }

# Stopped, then continued in the background (bg, or a bare SIGCONT), the program leaves the
# terminal to the shell and stops again; fg redraws at once and goes on from where it stopped,
# without playing the time it spent stopped. A second stop gives everything back too. After bg
# the shell's next command says it has continued the program; then the program must stop again.
if start_in_shell background "$work/big.txt" --animate=10; then
  sleep 0.5
  looked=$(now_us)
  shown=$(move_shown)
  tmux_ send-keys -t "$case_name" C-z
  eventually alternate 0 || fail "Ctrl-Z did not give the screen back"
  ran=$(($(now_us) - looked))
  tmux_ send-keys -t "$case_name" "bg; : > '$dir/continued'" Enter
  eventually test -e "$dir/continued" || fail "bg did not run"
  eventually stopped || fail "bg: the program runs in the background"
  stays_with_shell "bg"
  kill -CONT "$pid"
  eventually stopped || fail "SIGCONT: the program runs in the background"
  stays_with_shell "SIGCONT"
  resuming=$(now_us)
  tmux_ send-keys -t "$case_name" fg Enter
  eventually alternate 1 || fail "fg did not take the screen again"
  eventually status_has "第 " || fail "not redrawn after fg without a key"
  resumed=$(move_shown)
  ran=$((ran + $(now_us) - resuming))
  [ -n "$shown" ] && [ -n "$resumed" ] && [ "$resumed" -le $((shown + $(most_moves "$ran"))) ] ||
    fail "stopped at move $shown, went on at move $resumed: the time stopped was played"
  tmux_ send-keys -t "$case_name" C-z
  eventually alternate 0 || fail "a second Ctrl-Z did not give the screen back"
  [ "$(stty -g -F "$(pane_tty)")" = "$(cat "$dir/before")" ] || fail "settings after a second Ctrl-Z"
  tmux_ send-keys -t "$case_name" fg Enter
  eventually alternate 1 || fail "a second fg did not take the screen again"
  quit
  shell_ended_as 0
fi

# A pause is not played on resume either.
start paused "$work/big.txt" 100x70 --animate=10 || true
sleep 0.5
tmux_ send-keys -t "$case_name" Space
eventually status_has "暂停" || fail "space did not pause"
shown=$(move_shown)
sleep 2
resuming=$(now_us)
tmux_ send-keys -t "$case_name" Space
sleep 0.5
resumed=$(move_shown)
ran=$(($(now_us) - resuming))
[ -n "$shown" ] && [ -n "$resumed" ] && [ "$resumed" -le $((shown + $(most_moves "$ran"))) ] ||
  fail "paused at move $shown, went on at move $resumed: the pause was played"
quit
ended_as 0

finish "animation"
