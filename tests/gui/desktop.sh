#!/bin/sh
# Runs one scenario on the Xvfb display it is given: a window manager, a
# fresh folder holding the repository's data as the program's current
# folder, and the helpers the scenarios use.
#   desktop.sh <scenario> <program> <source folder> <screenshot folder>
set -eu
scenario=$1
program=$2
source=$3
shots=$4

# The helpers read window titles through the C library, which matches
# Japanese ones only in a UTF-8 locale, whatever the caller's environment
# holds; the program itself runs in the POSIX locale of a bare environment
# (see run_program).
export LC_ALL=C.UTF-8

work=$(mktemp -d)
mkdir -p "$shots"
rm -f "$shots"/*.png
openbox >/dev/null 2>&1 &
wm=$!
cleanup() {
    [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
    kill "$wm" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# The window manager first: without it no window takes the focus.
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    i=$((i + 1))
    [ $i -lt 100 ] || { echo "FAIL: the window manager did not start" >&2; exit 1; }
    sleep 0.1
done
ln -s "$source/data" "$work/data"
[ -e "$source/rbutai.mid" ] && ln -s "$source/rbutai.mid" "$work/rbutai.mid"
[ -e "$source/data/rbutai.mid" ] && [ ! -e "$work/rbutai.mid" ] && ln -s "$source/data/rbutai.mid" "$work/rbutai.mid"
cd "$work"
# The program's own sanitizers stay on; the desktop libraries' caches are
# not our leaks, and the scenarios check the exit code.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export NO_AT_BRIDGE=1

fail() {
    echo "FAIL: $*" >&2
    shot failure || true
    exit 1
}

step=0
# shot <name>: a screenshot of the whole screen, numbered in order.
shot() {
    step=$((step + 1))
    import -window root "$shots/$(printf '%02d' $step)-$1.png"
}

# wait_window <title> [seconds]: the id of a visible window with exactly
# this title, once it shows.
wait_window() {
    i=0
    limit=$(( ${2:-20} * 10 ))
    while [ $i -lt $limit ]; do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
        i=$((i + 1))
    done
    return 1
}

# wait_gone <title> [seconds]
wait_gone() {
    i=0
    limit=$(( ${2:-20} * 10 ))
    while [ $i -lt $limit ]; do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
        i=$((i + 1))
    done
    return 1
}

count_windows() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l
}

# active_title: the title of the window that has the focus.
active_title() {
    xdotool getactivewindow getwindowname 2>/dev/null || true
}

# answer <title> <keys...>: waits for the box, focuses it and presses keys.
answer() {
    title=$1
    shift
    id=$(wait_window "$title") || fail "no window \"$title\""
    xdotool windowactivate --sync "$id" 2>/dev/null || true
    sleep 0.2
    xdotool key --clearmodifiers "$@"
}

# run_program: the program in the POSIX locale, where its Japanese texts
# must reach the desktop as in any other.
run_program() {
    LC_ALL=POSIX "$program"
}

# start_game: runs the program in the background; its pid in $game.
start_game() {
    run_program >"$work/game.log" 2>&1 &
    game=$!
    main=$(wait_window Quorvane 30) || fail "the main window did not open"
}

# finish_game: waits for the program to end and checks its exit code.
finish_game() {
    code=0
    wait "$game" || code=$?
    game=
    [ "$code" -eq 0 ] || { cat "$work/game.log" >&2; fail "exit code $code"; }
}

# click_view <x> <y>: a left click at a point of the main window given in
# the game's outer-window coordinates (border, caption and menu bar
# included: the client area starts 3 pixels right and 42 down).
click_view() {
    move_view "$1" "$2"
    xdotool click 1
}
move_view() {
    # The window's own area, the menu bar at its top, the 605-pixel view below.
    info=$(xwininfo -id "$main")
    left=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
    top=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
    height=$(echo "$info" | sed -n 's/.*Height: *//p')
    view_top=$(( top + height - 605 ))
    xdotool mousemove $(( left + $1 - 3 )) $(( view_top + $2 - 42 ))
    sleep 0.1
}

# need_models: the scenario plays the game, which needs the generated models.
need_models() {
    [ -e data/map.x ] || { echo "skipped: no models in data/"; exit 77; }
}

. "$scenario"
