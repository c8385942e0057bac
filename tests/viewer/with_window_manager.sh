#!/bin/sh
# Runs a test program beside a window manager, on the X server the caller
# gives (xvfb-run): only a window manager maximises a window on the screen.
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
ZORBLY_TEST_WINDOW_MANAGER=1 "$@"
status=$?
kill "$manager" 2>/dev/null
wait "$manager" 2>/dev/null
exit "$status"
