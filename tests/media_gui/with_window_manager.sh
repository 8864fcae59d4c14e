#!/bin/sh
# Runs a program on the current X display with openbox managing its windows.
set -u
openbox >/dev/null 2>&1 &
wm=$!
# Wait for the window manager to take the screen.
for _ in 1 2 3 4 5 6 7 8 9 10; do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.2
done
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $status
