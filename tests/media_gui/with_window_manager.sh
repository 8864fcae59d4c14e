#!/bin/sh
# Runs a program on the current X display with openbox managing its windows.
set -u
openbox >/dev/null 2>&1 &
wm=$!
# Wait for the window manager to take the screen: a minute, stretched by
# QUORVANE_GUI_PATIENCE (a factor) as the end-to-end scenarios' limits are.
limit=$(awk -v p="${QUORVANE_GUI_PATIENCE:-1}" 'BEGIN { t = 60 * (p + 0 > 0 ? p : 1); printf "%d\n", t }')
deadline=$(( $(date +%s) + limit ))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if [ "$(date +%s)" -ge "$deadline" ]; then
        echo "the window manager did not start in $limit s" >&2
        kill "$wm" 2>/dev/null
        exit 1
    fi
    sleep 0.1
done
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $status
