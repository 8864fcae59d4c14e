#!/bin/sh
# The running program's CPU per 22 ms tick at the title and in play, and its
# peak memory, for several builds side by side: each round starts every
# build in turn, so a machine whose load changes weighs on all of them alike.
#
#   xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
#       sh tools/measure_view_cpu.sh [-r rounds] [-s seconds] [-e VAR=value] \
#       label=program:folder ...
#
# folder holds the build's data/ (and rbutai.mid); the program runs in a
# scratch copy of it. -e sets a variable for every run (LP_NUM_THREADS=0, say);
# without it the program runs as users start it. One line a run, then the
# medians and ranges: label, title ms/tick, play ms/tick, peak KiB.
set -eu
rounds=5
seconds=10
setting=
while getopts r:s:e: option; do
    case $option in
        r) rounds=$OPTARG ;;
        s) seconds=$OPTARG ;;
        e) setting=$OPTARG ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || { echo "usage: $0 [-r rounds] [-s seconds] [-e VAR=value] label=program:folder ..." >&2; exit 2; }

openbox >/dev/null 2>&1 &
wm=$!
results=$(mktemp)
trap 'kill $wm 2>/dev/null || true; rm -f "$results"' EXIT
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    i=$((i + 1))
    [ $i -lt 100 ] || { echo "the window manager did not start" >&2; exit 1; }
    sleep 0.1
done
export LC_ALL=C.UTF-8  # xdotool matches the Japanese titles only in UTF-8
export NO_AT_BRIDGE=1
ticks_per_second=$(getconf CLK_TCK)

# cpu_ms <pid>: user and system time of the process so far, threads included.
cpu_ms() {
    awk -v hz="$ticks_per_second" '{ sub(/^.*\) /, ""); print ($12 + $13) * 1000 / hz }' "/proc/$1/stat"
}

# per_tick <pid>: CPU ms per 22 ms tick over the next $seconds.
per_tick() {
    before=$(cpu_ms "$1")
    sleep "$seconds"
    after=$(cpu_ms "$1")
    echo "$before $after" | awk -v s="$seconds" '{ printf "%.2f", ($2 - $1) / (s * 1000 / 22) }'
}

window_of() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true
}

# Clicks the title and answers every announcement and movie until the main
# window has kept the focus for three seconds: the player's first phase.
into_play() {
    main=$1
    eval "$(xdotool getwindowgeometry --shell "$main")"
    xdotool mousemove $((X + 400)) $((Y + 300)) click 1
    quiet=0
    n=0
    while [ $quiet -lt 15 ] && [ $n -lt 600 ]; do
        active=$(xdotool getactivewindow getwindowname 2>/dev/null || true)
        case "$active" in
            Quorvane | "") quiet=$((quiet + 1)) ;;
            "ムービー") quiet=0; xdotool key alt+F4 ;;
            *) quiet=0; xdotool key Return ;;
        esac
        sleep 0.2
        n=$((n + 1))
    done
    # The pointer over the board, away from the units that start in play.
    xdotool mousemove $((X + 420)) $((Y + 560))
}

run() {
    label=$1 program=$2 folder=$3
    work=$(mktemp -d)
    cp -r "$folder/data" "$work/data"
    [ -e "$folder/rbutai.mid" ] && cp "$folder/rbutai.mid" "$work/"
    mkdir -m 700 "$work/runtime"
    (
        cd "$work"
        export XDG_RUNTIME_DIR="$work/runtime"
        [ -n "$setting" ] && export "${setting?}"
        exec "$program" >"$work/log" 2>&1
    ) &
    pid=$!
    n=0
    main=
    while [ -z "$main" ] && [ $n -lt 300 ]; do sleep 0.1; main=$(window_of Quorvane); n=$((n + 1)); done
    [ -n "$main" ] || { echo "$label: no main window" >&2; cat "$work/log" >&2; kill $pid; exit 1; }
    sleep 3  # the driver compiles its shaders over the first frames
    at_title=$(per_tick $pid)
    into_play "$main"
    sleep 2
    in_play=$(per_tick $pid)
    peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
    kill $pid
    wait $pid 2>/dev/null || true
    rm -rf "$work"
    echo "$label $at_title $in_play $peak" | tee -a "$results"
}

round=1
while [ $round -le "$rounds" ]; do
    for build in "$@"; do
        label=${build%%=*}
        rest=${build#*=}
        run "$label" "${rest%%:*}" "${rest#*:}"
    done
    round=$((round + 1))
done

echo "label title-median (min-max) play-median (min-max) peak-KiB-median  [${setting:-defaults}]"
for build in "$@"; do
    label=${build%%=*}
    for column in 2 3 4; do
        awk -v l="$label" -v c=$column '$1 == l { print $c }' "$results" | sort -n |
            awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
                   printf "%s (%s-%s) ", m, v[1], v[NR] }'
    done | sed "s/^/$label /"
    echo
done
