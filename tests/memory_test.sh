#!/usr/bin/env bash
# Memory, from the outside.
#   memory_test.sh PROGRAM reads [asan]: every file read whole is read to its kind's largest size
#     and refused with one line past it, under a limit of the program's memory far below what
#     reading the endless inputs (/dev/zero, /dev/urandom, a FIFO) or a sparse 3 GB file would
#     take; FILE that is no regular file stays the dialogue's input, read as it comes.
#   memory_test.sh PROGRAM sweep [asan]: each output under limits from where the program starts to
#     where it succeeds either succeeds with the output of a run without a limit, or ends with
#     the one line that memory ran out and status 1, the file it was writing as it was and no
#     temporary file left. Skipped with AddressSanitizer, whose shadow memory no limit admits.
set -u
program=$(realpath "$1")
mode=$2
asan=${3:-}
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
work=$(mktemp -d)
writer=
trap '[ -n "$writer" ] && kill "$writer" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 1
export LC_ALL=C.UTF-8
unset TERM

out_of_memory="maze: 内存不够：运行中止，正在写的文件没有改动"

# Runs the program under a limit of `$1` KB of address space (none under AddressSanitizer) with
# the rest as its arguments, standard input empty; its standard output in $work/out, its
# errors in $work/errors, and its status returned.
limited() {
  local limit=$1
  shift
  (
    [ -z "$asan" ] && ulimit -v "$limit"
    exec timeout 60 "$program" "$@" < /dev/null > "$work/out" 2> "$work/errors"
  )
}

# The line that refuses `$1` as too large, whatever the bound.
too_large() { [[ "$(cat "$work/errors")" =~ ^maze:\ 文件太大：$1（这种文件最多读\ [0-9]+\ 字节）$ ]]; }

# Ends the writer into the FIFO, where one runs, and forgets it.
stop_writer() {
  [ -n "$writer" ] || return 0
  kill "$writer" 2>/dev/null
  wait "$writer" 2>/dev/null
  writer=
}

reads() {
  mkfifo "$work/fifo"
  truncate -s 3G "$work/sparse"
  # --edit refuses without a terminal before it reads: it gets one from script.
  local terminal=
  command -v script > /dev/null && terminal=yes
  for input in /dev/zero /dev/urandom "$work/fifo" "$work/sparse"; do
    # The writer that never ends, started again for each reader; it ends when the reader goes.
    if [ "$input" = "$work/fifo" ]; then
      cat /dev/zero > "$input" &
      writer=$!
    fi
    limited 1048576 --generate 10x10 --mask "$input"
    status=$?
    [ "$status" = 1 ] && too_large "$input" ||
      fail "--mask $input: status $status, $(head -c 300 "$work/errors")"
    if [ -n "$writer" ]; then
      stop_writer
      cat /dev/zero > "$input" &
      writer=$!
    fi
    if [ -n "$terminal" ]; then
      (
        [ -z "$asan" ] && ulimit -v 1048576
        TERM=xterm script -qec "timeout 60 '$program' --edit '$input' 2> '$work/errors'" /dev/null \
          > /dev/null < /dev/null
      )
      status=$?
      [ "$status" = 1 ] && too_large "$input" ||
        fail "--edit $input: status $status, $(head -c 300 "$work/errors")"
    fi
    stop_writer
  done
  [ -n "$terminal" ] || echo "script (util-linux) is not installed: --edit not checked"

  # A regular FILE is refused by its size, before the dialogue or a reader sees it, whatever
  # its first bytes say it is: maze text (zeros), a PNG's header, wall text, text art.
  for head in '' '\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x03\xe8\0\0\x03\xe8\x08\x02\0\0\0' \
    '+--+--+\n|  |  |\n' '#.#\n'; do
    rm -f "$work/sparse"
    printf "$head" > "$work/sparse"
    truncate -s 3G "$work/sparse"
    limited 1048576 "$work/sparse"
    status=$?
    [ "$status" = 1 ] && too_large "$work/sparse" ||
      fail "FILE beginning '$head': status $status, $(head -c 300 "$work/errors")"
  done
  rm -f "$work/sparse"

  # The bound is a picture's header's: the same size passes for a large picture, and is
  # refused for a small one. Each header with %s for its size, the large then the small.
  local png='\x89PNG\r\n\x1a\n\0\0\0\rIHDR%b\x08\x02\0\0\0'
  local jpeg='\xff\xd8\xff\xe0\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0\xff\xc0\0\x11\x08%b\x03'
  for picture in "PNG|$png|\0\0\x1f\x40\0\0\x1f\x40|\0\0\0\x64\0\0\0\x64" \
    "GIF|GIF89a%b\0\0|\x40\x1f\x40\x1f|\x64\0\x64\0" \
    "JPEG|$jpeg|\x1f\x40\x1f\x40|\0\x64\0\x64"; do
    IFS='|' read -r kind header large small <<< "$picture"
    for size in large small; do
      rm -f "$work/picture"
      # shellcheck disable=SC2059
      printf "$header" "${!size}" > "$work/picture"
      truncate -s 100M "$work/picture"
      limited 1048576 --generate 10x10 --mask "$work/picture"
      if [ $size = large ] && too_large "$work/picture"; then
        fail "100 MB of an 8000 x 8000 $kind was refused by its size"
      elif [ $size = small ] && ! too_large "$work/picture"; then
        fail "100 MB of a 100 x 100 $kind was not refused: $(head -c 300 "$work/errors")"
      fi
    done
  done

  # The largest maze, spaced generously, is no file too large.
  local row
  row="$(printf '1 \t %.0s' $(seq 1000))"
  {
    echo "1000 1000"
    for _ in $(seq 1000); do printf '%s\r\n' "$row"; done
  } > "$work/spaced.txt"
  limited 1048576 --generate 20x20 --mask "$work/spaced.txt"
  [ $? = 0 ] || fail "a spaced 1000 x 1000 maze as a mask: $(head -c 300 "$work/errors")"

  # A FILE that is no regular file stays the dialogue's own input, read as it comes: a FIFO
  # whose writer holds it open after a maze is answered without waiting for its end.
  local maze='2 2\n0 0\n0 0\n'
  (
    printf "$maze"
    exec sleep 600
  ) > "$work/fifo" &
  writer=$!
  limited 1048576 "$work/fifo"
  status=$?
  stop_writer
  cp "$work/out" "$work/fifo_out"
  printf "$maze" | "$program" > "$work/piped_out" 2> /dev/null
  [ "$status" = 0 ] && cmp -s "$work/fifo_out" "$work/piped_out" ||
    fail "maze FIFO: status $status, not the dialogue's answer as it comes"
}

# The smallest limit in KB, between `$2` and `$3`, at which the command `$1` passes, to `$4` KB;
# `$3` when none passes below it.
smallest_passing() {
  local passes=$1 low=$2 high=$3 step=$4
  while [ $((high - low)) -gt "$step" ]; do
    local middle=$(((low + high) / 2))
    if "$passes" "$middle"; then high=$middle; else low=$middle; fi
  done
  echo "$high"
}

# Whether the run of the caller's `arguments` passes at `$1` KB, an old file in the place of the
# caller's `output`, which it writes as the run without a limit did.
check() {
  echo old > "$output"
  limited "$1" "${arguments[@]}" && cmp -s "$output" "$work/expected_file"
}

# Whether the program gets as far as its own code at `$1` KB: below that the system's loader
# fails to map its libraries, in its own words, with status 127.
starts() {
  limited "$1" --version
  [ $? != 127 ]
}

# Runs one case (a name, then the output file it writes and the arguments) under limits from
# the least the program starts with to a little past the least the case needs.
sweep_case() {
  local name=$1 output=$2
  shift 2
  rm -f "$output"
  timeout 60 "$program" "$@" < /dev/null > "$work/expected_out" 2> "$work/expected_errors" ||
    { fail "$name: fails without a limit: $(head -c 300 "$work/expected_errors")"; return; }
  cp "$output" "$work/expected_file"
  local arguments=("$@")
  local enough
  enough=$(smallest_passing check "$start" 1000000 1000)
  # Evenly to a tenth past the least that succeeds, and closely just above the start, where
  # a run finds least room for anything: its stack, an exception, the line itself.
  local limits=() limit count=0
  for ((i = 0; i <= 20; i++)); do
    limits+=($((start + (enough + enough / 10 - start) * i / 20)))
  done
  for ((i = 1; i < 20; i++)); do limits+=($((start + 40 * i))); done
  for limit in "${limits[@]}"; do
    echo old > "$output"
    limited "$limit" "$@"
    status=$?
    count=$((count + 1))
    if [ "$status" = 0 ]; then
      cmp -s "$output" "$work/expected_file" && cmp -s "$work/out" "$work/expected_out" ||
        fail "$name at $limit KB: succeeded with other output"
    else
      [ "$status" = 1 ] && [ "$(cat "$work/errors")" = "$out_of_memory" ] ||
        fail "$name at $limit KB: status $status, $(head -c 300 "$work/errors")"
      [ "$(cat "$output")" = old ] || fail "$name at $limit KB: the old file was changed"
    fi
    leftovers=$(find "$work" -name '.maze-*')
    [ -z "$leftovers" ] || fail "$name at $limit KB: left $leftovers"
    rm -f $leftovers
  done
  echo "$name: $count limits from $start KB (the program is loaded) past $enough KB (it succeeds)"
}

sweep() {
  if [ -n "$asan" ]; then
    echo "built with AddressSanitizer, whose shadow memory no limit admits: skipped"
    exit 77
  fi
  start=$(smallest_passing starts 1000 400000 100)
  "$program" --generate 1000x1000 --seed 7 > "$work/large.txt"
  "$program" --generate 1000x1000 --seed 8 --picture "$work/large.png" > /dev/null
  sweep_case worksheet "$work/sheet.pdf" --generate 30x30 --seed 3 --worksheet "$work/sheet.pdf" \
    --count 100
  sweep_case "a 1000 x 1000 maze's worksheet" "$work/sheet.pdf" --generate 1000x1000 --seed 4 \
    --worksheet "$work/sheet.pdf"
  sweep_case "a large maze's picture" "$work/answer.png" "$work/large.txt" \
    --picture "$work/answer.png"
  sweep_case "a large picture read" "$work/answer.png" "$work/large.png" \
    --picture "$work/answer.png"
}

case $mode in
  reads) reads ;;
  sweep) sweep ;;
  *) echo "unknown mode $mode"; exit 2 ;;
esac
[ "$failures" = 0 ] || exit 1
echo "memory ($mode): all checked"
