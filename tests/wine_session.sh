#!/usr/bin/env bash
# Wine for the Windows tests, once for all of them: `up` makes the prefix and keeps Wine's
# system processes (services, explorer) running with a cmd.exe that waits on its input, so that
# no test pays the seconds Wine takes to boot them for the first program and to stop them after
# the last; `down` ends them. WINEPREFIX names the prefix; KEEPER_PID the file for the keeper.
#   wine_session.sh up|down
set -eu
case $1 in
  up)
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
