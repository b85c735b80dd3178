#!/bin/sh
# Starts, or stops, the one Wine server that the end-to-end suite's runs share, for the prefix
# in WINEPREFIX. The server, and the helper processes that Wine starts the first time a prefix
# is used, get no test's output: a server started by a test's run would inherit that run's
# pipes and hold them open long after the program has ended.
set -eu
case "$1" in
  start)
    mkdir -p "$WINEPREFIX"
    wineserver -k 2>/dev/null || true  # one left behind by an interrupted run
    wineserver -w
    wineserver -p </dev/null >/dev/null 2>&1
    wineboot -i </dev/null >/dev/null 2>&1
    ;;
  stop)
    wineserver -k
    wineserver -w
    ;;
esac
