#!/usr/bin/env bash
# The shells' completions made at build time: bash's function run with COMP_WORDS set, fish's
# asked with complete -C, zsh's parsed; each names every option of --help.
#   completion_test.sh PROGRAM COMPLETIONS_DIRECTORY
set -u
program=$(realpath "$1")
completions=$(realpath "$2")
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/maze.txt" "$work/maze.png" "$work/other.txt" "$work/my maze.txt" "$work/sheet.pdf"
mkdir "$work/sheets"
cd "$work" || exit 1

options=$(LC_ALL=C.UTF-8 "$program" --help | grep -oE '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u)
[ -n "$options" ] || fail "no option found in --help"

# bash: the candidates for the words given, the last being completed.
. "$completions/maze"
candidates() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  _maze
  printf '%s\n' "${COMPREPLY[@]}" | sort
}
# A file named like an option, for bash's cases after "--" (fish would offer it for "--sh").
touch -- "$work/--sh.txt"
while IFS='|' read -r words expected; do
  # shellcheck disable=SC2086
  got=$(candidates $words | tr '\n' ' ' | sed 's/ $//')
  [ "$got" = "$expected" ] || fail "bash: maze ${words#maze } gives '$got', not '$expected'"
done <<'CASES'
maze --sh|--shortest
maze --search = |astar bfs dead-end-filling dfs greedy left-hand right-hand tremaux
maze --search = g|greedy
maze --search=a|astar
maze --picture m|maze.png maze.txt my maze.txt
maze --paper = |a3 a4 a5 legal letter tabloid
maze --paper l|legal letter
maze --paper t|tabloid
maze --per-page = |1 2 4 6 9
maze --ends f|farthest
maze --mask m|maze.png maze.txt my maze.txt
maze --worksheet s|sheet.pdf sheets
maze --worksheet=m|
maze --edit=o|other.txt
maze --generate 5|
maze o|other.txt
maze --draw m|maze.png maze.txt my maze.txt
maze -- --sh|--sh.txt
maze --draw -- maze.txt --sho|
CASES
rm -- "$work/--sh.txt"
# An empty word being completed, which the table above cannot hold.
[ "$(candidates maze --search '' | tr '\n' ' ')" = "astar bfs dead-end-filling dfs greedy left-hand right-hand tremaux " ] ||
  fail "bash: maze --search <Tab> gives $(candidates maze --search '' | tr '\n' ' ')"
# A name with a space stays one candidate; a speed after --animate= is not completed, though a
# file after --animate (a value only follows =) is.
[ "$(candidates maze --picture my)" = "my maze.txt" ] ||
  fail "bash: a name with a space: $(candidates maze --picture my | tr '\n' '|')"
[ "$(candidates maze 'my')" = "my maze.txt" ] || fail "bash: FILE with a space: $(candidates maze my | tr '\n' '|')"
[ -z "$(candidates maze --animate = '')" ] || fail "bash: maze --animate=<Tab> gives $(candidates maze --animate = '')"
[ -z "$(candidates maze --animate=)" ] || fail "bash: maze --animate= (one word) gives $(candidates maze --animate=)"
[ "$(candidates maze --animate o)" = "other.txt" ] || fail "bash: maze --animate o gives $(candidates maze --animate o)"
for option in --seed --loops --walls --generate; do
  [ -z "$(candidates maze "$option" '')" ] || fail "bash: a value of $option was completed"
done
[ "$(candidates maze - | grep -- '^-' | sort -u)" = "$options" ] ||
  fail "bash: the options differ from --help's: $(diff <(candidates maze -) <(echo "$options") | tr '\n' ' ')"

# fish: parsed, and asked as it asks when Tab is pressed.
if command -v fish > /dev/null; then
  fish -n "$completions/maze.fish" || fail "fish cannot parse its completion"
  fish_candidates() { fish -c "source '$completions/maze.fish'; complete -C '$1'" | cut -f1 | sort; }
  [ "$(fish_candidates 'maze --sh')" = "--shortest" ] || fail "fish: maze --sh gives $(fish_candidates 'maze --sh')"
  [ "$(fish_candidates 'maze --search ' | tr '\n' ' ')" = "astar bfs dead-end-filling dfs greedy left-hand right-hand tremaux " ] ||
    fail "fish: maze --search gives $(fish_candidates 'maze --search ' | tr '\n' ' ')"
  [ "$(fish_candidates 'maze -' | grep -- '^-' | sort -u)" = "$options" ] ||
    fail "fish: the options differ from --help's"
  fish -c "source '$completions/maze.fish'; complete -C 'maze --dr'" | grep -q $'^--draw\t.' ||
    fail "fish: --draw has no description"
  # A few words of its own, whole, not the first line of --help cut where that line breaks.
  [ "$(fish_candidates 'maze --paper ' | tr '\n' ' ')" = "a3 a4 a5 legal letter tabloid " ] ||
    fail "fish: maze --paper gives $(fish_candidates 'maze --paper ' | tr '\n' ' ')"
  [ "$(fish_candidates 'maze --worksheet ' | tr '\n' ' ')" = "sheet.pdf sheets/ " ] ||
    fail "fish: maze --worksheet gives $(fish_candidates 'maze --worksheet ' | tr '\n' ' ')"
  described=$(fish -c "source '$completions/maze.fish'; complete -C 'maze --pic'" | cut -f2)
  [ "$described" = "把迷宫写成 PNG 或 SVG 图片" ] || fail "fish: --picture is described as '$described'"
else
  echo "fish is not installed: its completion not tried"
fi

# zsh: parsed, and every option named with a description.
if command -v zsh > /dev/null; then
  zsh -n "$completions/_maze" || fail "zsh cannot parse its completion"
  named=$(grep -oE "^  '(-[a-z]|--[a-z-]+)" "$completions/_maze" | tr -d " '" | sort -u)
  [ "$named" = "$options" ] || fail "zsh: the options differ from --help's"
  grep -q "^  '--draw\[.\+\]'" "$completions/_maze" || fail "zsh: --draw has no description"
  grep -qF "'--paper=[练习页的纸张：a3、a4、a5、letter、legal 或 tabloid]:value:(a3 a4 a5 letter legal tabloid)'" "$completions/_maze" ||
    fail "zsh: --paper: $(grep -F -- "--paper" "$completions/_maze" | head -1)"
  grep -qF "'--picture=[把迷宫写成 PNG 或 SVG 图片]" "$completions/_maze" ||
    fail "zsh: --picture: $(grep -F -- "--picture" "$completions/_maze" | head -1)"
else
  echo "zsh is not installed: its completion not tried"
fi

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "completions: all cases passed"
