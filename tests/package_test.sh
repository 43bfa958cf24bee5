#!/usr/bin/env bash
# The packages and the manual pages: the .deb's listing and control fields, the program it
# installs run once, lintian's errors (none); the tarball's listing; both manual pages render
# without a warning and name every option of --help; the Windows zip's listing, its text files
# with CR LF.
#   package_test.sh BUILD_DIR VERSION [WINDOWS_BUILD_DIR]
set -u
build=$(realpath "$1")
version=$2
windows=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
for tool in cpack dpkg-deb dpkg-shlibdeps man; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done

# The .deb: Debian's file name, the files where Debian puts them, the usual control fields.
(cd "$build" && cpack -G DEB -B "$work/deb" >/dev/null) || fail "cpack -G DEB failed"
deb="$work/deb/maze_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $deb"
listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/maze ./usr/share/man/man1/maze.1.gz ./usr/share/man/zh_CN/man1/maze.1.gz \
  ./usr/share/doc/maze/README.md ./usr/share/doc/maze/copyright ./usr/share/doc/maze/changelog.gz; do
  echo "$listing" | grep -qxF "$file" || fail "the .deb lacks $file"
done
[ "$(dpkg-deb -f "$deb" Package)" = maze ] || fail "Package is not maze"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version is not $version"
[ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ] || fail "Architecture is not amd64"
dpkg-deb -f "$deb" Depends | grep -q 'libpng16-16' || fail "libpng is not declared: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Depends | grep -q 'libgif7' || fail "giflib is not declared: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Depends | grep -q 'libjpeg62-turbo' || fail "libjpeg-turbo is not declared: $(dpkg-deb -f "$deb" Depends)"
[ -z "$(dpkg-deb -f "$deb" Homepage)" ] || fail "a homepage without MAZE_HOMEPAGE: $(dpkg-deb -f "$deb" Homepage)"
# The maintainer from DEBFULLNAME and DEBEMAIL, and a homepage from MAZE_HOMEPAGE, when given.
DEBFULLNAME="Li Lei" DEBEMAIL="li.lei@example.org" cmake -S "$(dirname "$0")/.." -B "$work/configured" \
  -DMAZE_TESTS=OFF -DMAZE_HOMEPAGE=https://maze.example.org > /dev/null 2>&1 ||
  fail "configuring with DEBFULLNAME failed"
grep -q 'CPACK_PACKAGE_CONTACT "Li Lei <li.lei@example.org>"' "$work/configured/CPackConfig.cmake" ||
  fail "the maintainer is not DEBFULLNAME <DEBEMAIL>"
grep -q 'CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://maze.example.org"' "$work/configured/CPackConfig.cmake" ||
  fail "MAZE_HOMEPAGE is not the homepage"
for field in Section Priority Maintainer Description; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "no $field"
done
[ "$(dpkg-deb -f "$deb" Description | sed -n 2p | cut -c1)" = " " ] || fail "no extended description"

# The program it installs answers.
dpkg-deb -x "$deb" "$work/root"
answer=$(printf '2 2\n0 0\n1 0\n' | LC_ALL=C.UTF-8 "$work/root/usr/bin/maze")
[ "$answer" = '请输入：迷宫长、宽：输入迷宫（0可走，1不可走）：
(1,1)->(1,2)->(2,2)
按任意键退出程序...' ] || fail "the installed maze answered: $answer"
[ "$("$work/root/usr/bin/maze" --version)" = "maze $version" ] || fail "--version is not $version"

if command -v lintian >/dev/null; then
  # One run (lintian takes seconds): its errors, and no hardening or section tag at any level.
  report=$(lintian -I "$deb" 2>/dev/null)
  errors=$(echo "$report" | grep '^E:')
  [ -z "$errors" ] || fail "lintian: $errors"
  tags=$(echo "$report" | grep -E 'hardening|unneeded-section')
  [ -z "$tags" ] || fail "lintian: $tags"
else
  echo "lintian is not installed: its check skipped"
fi

# Hardened as the distribution builds (stack clash cannot be seen in the binary, and control
# flow protection needs start files that carry it, which this system's C library lacks).
if command -v hardening-check >/dev/null; then
  hardening-check --nocfprotection "$work/root/usr/bin/maze" >/dev/null ||
    fail "hardening-check: $(hardening-check "$work/root/usr/bin/maze" | grep -v ': yes' | tr '\n' ' ')"
else
  echo "hardening-check is not installed: its check skipped"
fi

# The shells' completions where each shell looks.
for completion in bash-completion/completions/maze zsh/vendor-completions/_maze \
  fish/vendor_completions.d/maze.fish; do
  [ -s "$work/root/usr/share/$completion" ] || fail "the package lacks $completion"
done

# The README that the package installs links only to files that the package holds.
doc="$work/root/usr/share/doc/maze"
for link in $(grep -oE '\]\([^)]+\)' "$doc/README.md" | sed 's/^](//; s/)$//' | grep -v '://'); do
  [ -e "$doc/$link" ] || fail "the packaged README links to $link, which the package lacks"
done

# The tarball: the same tree.
(cd "$build" && cpack -G TGZ -B "$work/tgz" >/dev/null) || fail "cpack -G TGZ failed"
tar tzf "$work/tgz/maze-$version-Linux.tar.gz" | grep -qx "maze-$version-Linux/usr/bin/maze" ||
  fail "the tarball lacks usr/bin/maze"

# Both manual pages: no warning, the version, every option of --help.
options=$("$build/maze" --help | grep -oE '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u)
[ -n "$options" ] || fail "no option found in --help"
for page in "$work/root/usr/share/man/man1/maze.1.gz" "$work/root/usr/share/man/zh_CN/man1/maze.1.gz"; do
  warnings=$(LC_ALL=C.UTF-8 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null)
  echo "$text" | grep -qF "maze $version" || fail "$page does not show version $version"
  for option in $options; do
    echo "$text" | grep -qE -- "(^|[^a-z-])$option([^a-z-]|$)" || fail "$page lacks $option"
  done
  # At 80 columns the SYNOPSIS breaks lines between options only: each is whole.
  synopsis=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | awk '/^(SYNOPSIS|概要)/{on=1; next} /^[^ ]/{on=0} on')
  [ -n "$synopsis" ] || fail "$page: no SYNOPSIS"
  echo "$synopsis" | grep -q '‐' && fail "$page: the SYNOPSIS at 80 columns hyphenates a word"
  for word in $(echo "$synopsis" | grep -oE -- '--?[a-z][a-z-]*'); do
    echo "$options" | grep -qxF -- "$word" || fail "$page: the SYNOPSIS at 80 columns shows $word"
  done
done

# The Windows zip: maze.exe, the README and the licence, with CR LF.
if [ -n "$windows" ] && [ -e "$windows/maze.exe" ]; then
  if command -v unzip >/dev/null; then
    (cd "$windows" && cpack -G ZIP -B "$work/zip" >/dev/null) || fail "cpack -G ZIP failed"
    zip="$work/zip/maze-$version-win64.zip"
    names=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
    [ "$names" = "LICENSE.txt README.txt bin/ bin/maze.exe " ] || fail "the zip holds: $names"
    unzip -p "$zip" LICENSE.txt | head -n 1 | grep -q $'\r$' || fail "LICENSE.txt without CR LF"
    unzip -p "$zip" bin/maze.exe > "$work/maze.exe"
    if command -v x86_64-w64-mingw32-objdump > /dev/null; then
      x86_64-w64-mingw32-objdump -t "$work/maze.exe" | grep -q 'SYMBOL TABLE:' &&
        [ "$(x86_64-w64-mingw32-objdump -t "$work/maze.exe" | grep -c '^\[')" -gt 0 ] &&
        fail "the zip's maze.exe has its symbols"
    fi
    grep -q longPathAware "$work/maze.exe" || fail "the zip's maze.exe declares no longPathAware"
    [ "$(unzip -p "$zip" README.txt | tr -cd '\n' | wc -c)" = "$(unzip -p "$zip" README.txt | tr -cd '\r' | wc -c)" ] ||
      fail "README.txt has line breaks without CR"
  else
    echo "unzip is not installed: the zip's check skipped"
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "packages: all checks passed"
