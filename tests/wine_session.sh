#!/usr/bin/env bash
# Wine for the Windows tests, once for all of them: `up` makes the prefix whole and keeps Wine's
# system processes (services, explorer) running with a cmd.exe that waits on its input, so that
# no test pays the seconds Wine takes to boot them for the first program and to stop them after
# the last; `down` ends them. WINEPREFIX names the prefix; KEEPER_PID the file for the keeper.
#   wine_session.sh up|down
set -eu

# Whether the prefix holds what the tests use: the imaging factory's class (every picture the
# Windows program reads or writes), its codecs' library, and the console host. A prefix whose
# setup was cut short (a busy machine) has a registry of a few kilobytes, and every picture then
# fails with "class not registered".
prefix_whole() {
  local factory='[Software\\Classes\\CLSID\\{CACAF262-9370-4615-A13B-9F5539DA4C0A}\\InprocServer32]'
  [ -s "$WINEPREFIX/system.reg" ] && grep -qiF "$factory" "$WINEPREFIX/system.reg" &&
    [ -e "$WINEPREFIX/drive_c/windows/system32/windowscodecs.dll" ] &&
    [ -e "$WINEPREFIX/drive_c/windows/system32/conhost.exe" ]
}

case $1 in
  up)
    # A prefix made whole by an earlier run is used as it is.
    for attempt in 1 2 3; do
      [ "$attempt" = 1 ] && prefix_whole && break
      # The setup, then every process it started ended and the registry saved: wineboot alone
      # may return while the setup goes on.
      wineboot --init < /dev/null > /dev/null 2>&1 || true
      wineserver -w
      prefix_whole || [ "$attempt" = 3 ] && break
      echo "note: the Wine prefix $WINEPREFIX is incomplete after its setup (try $attempt): made again"
      wineserver -k 2>/dev/null || true
      rm -rf "$WINEPREFIX"
    done
    if ! prefix_whole; then
      echo "the Wine prefix $WINEPREFIX is incomplete after three setups: the WIC imaging factory or the console host is missing"
      exit 1
    fi
    # The server that the first program starts stays up with it: its output nowhere too.
    wine cmd /c exit < /dev/null > /dev/null 2>&1
    # In a session of its own, its output nowhere, so that ctest does not wait for it; its input
    # a pipe that ends when ctest (this script's parent) has gone, should down never come (ctest
    # killed), and within the hour at most: then cmd.exe ends, and Wine's processes after it.
    setsid bash -c 'while kill -0 "$1" 2>/dev/null && [ "$SECONDS" -lt 3600 ]; do sleep 1; done |
      wine cmd.exe' keeper "$PPID" < /dev/null > /dev/null 2>&1 &
    echo $! > "$KEEPER_PID"
    ;;
  down)
    if [ -s "$KEEPER_PID" ]; then
      kill -- -"$(cat "$KEEPER_PID")" 2>/dev/null || true
      rm -f "$KEEPER_PID"
    fi
    wineserver -k 2>/dev/null || true
    ;;
esac
