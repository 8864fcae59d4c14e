#!/bin/sh
# Runs a program on the current X display with openbox managing its windows.
set -u
limit=$(awk -v p="${QUORVANE_GUI_PATIENCE:-1}" 'BEGIN { t = 60 * (p + 0 > 0 ? p : 1); printf "%d\n", t }')
deadline=$(( $(date +%s) + limit ))
# waited <what>: fails once the limit has passed.
waited() {
    [ "$(date +%s)" -lt "$deadline" ] && return 0
    echo "$1 in $limit s" >&2
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
    exit 1
}
# The display first, then the window manager, started again should it end
# before it has taken the screen: a minute for both, stretched by
# QUORVANE_GUI_PATIENCE (a factor) as the end-to-end scenarios' limits are.
until xprop -root _NET_SUPPORTED >/dev/null 2>&1; do
    waited "the display $DISPLAY did not take connections"
    sleep 0.1
done
openbox >/dev/null 2>&1 &
wm=$!
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    waited "the window manager did not start"
    state=$(sed 's/.*) //' "/proc/$wm/stat" 2>/dev/null | cut -d' ' -f1)
    if [ -z "$state" ] || [ "$state" = Z ]; then
        openbox >/dev/null 2>&1 &
        wm=$!
    fi
    sleep 0.1
done
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $status
