#!/usr/bin/env bash
# `cmake --install` into a fresh prefix puts there what the README says: a working bin/maze,
# the manual pages and the shells' completions (bin/maze.exe for the Windows build, run under
# Wine when that build is given).
#   install_test.sh BUILD_DIR [WINDOWS_BUILD_DIR]
set -eu
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
expected='请输入：迷宫长、宽：输入迷宫（0可走，1不可走）：
(1,1)->(1,2)->(2,2)
按任意键退出程序...'

cmake --install "$1" --prefix "$prefix/posix" >/dev/null
answer=$(printf '2 2\n0 0\n1 0\n' | LC_ALL=C.UTF-8 "$prefix/posix/bin/maze")
[ "$answer" = "$expected" ] || { echo "FAIL: the installed maze answered: $answer"; exit 1; }
for file in share/man/man1/maze.1.gz share/man/zh_CN/man1/maze.1.gz \
  share/bash-completion/completions/maze share/zsh/vendor-completions/_maze \
  share/fish/vendor_completions.d/maze.fish; do
  [ -s "$prefix/posix/$file" ] || { echo "FAIL: the install lacks $file"; exit 1; }
done

if [ $# -gt 1 ] && [ -e "$2/maze.exe" ]; then
  cmake --install "$2" --prefix "$prefix/windows" >/dev/null
  . "$(dirname "$0")/wine_run.sh"
  printf '2 2\n0 0\n1 0\n' > "$prefix/maze.txt"
  answer=$(wine_run "$prefix/maze.txt" "$prefix/windows/bin/maze.exe" | tr -d '\r' | iconv -f GBK -t UTF-8)
  [ "$answer" = "$expected" ] || { echo "FAIL: the installed maze.exe answered: $answer"; exit 1; }
fi
echo "install: the installed program answers"
