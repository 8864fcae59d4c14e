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

# dismiss_boxes [seconds] [title pattern]: answers every announcement with
# its default button until the main window has kept the focus for a while,
# or until a box whose title matches the pattern has the focus (its title in
# $seen; the box stays open); closes a movie dialog with its close box.
dismiss_boxes() {
    quiet=0
    i=0
    limit=$(( ${1:-60} * 10 ))
    until_title=${2:-}
    seen=
    while [ $quiet -lt 15 ] && [ $i -lt $limit ] && [ -z "$seen" ]; do
        title=$(active_title)
        case "$title" in
            Quorvane | "") quiet=$((quiet + 1)) ;;
            $until_title)
                seen=$title
                ;;
            "ムービー")
                quiet=0
                at_view_origin "$(xdotool getactivewindow)" || fail "the movie dialog is not below the menu bar"
                [ "$movies" -lt 2 ] && { sleep 1.5; shot movie; }
                movies=$((movies + 1))
                xdotool key alt+F4
                ;;
            *)
                quiet=0
                [ "$boxes" -lt 6 ] && shot box
                boxes=$((boxes + 1))
                xdotool key Return
                ;;
        esac
        sleep 0.2
        i=$((i + 1))
    done
}
boxes=0
movies=0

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
    set -- "$1" "$2" $(view_origin)
    xdotool mousemove $(( $3 + $1 - 3 )) $(( $4 + $2 - 42 ))
    sleep 0.1
}

# view_origin: "x y", the screen position of the main window's 3D view: the
# window's own area holds the menu bar at its top, the 605-pixel view below.
view_origin() {
    info=$(xwininfo -id "$main")
    left=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
    top=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
    height=$(echo "$info" | sed -n 's/.*Height: *//p')
    echo "$left" $(( top + height - 605 ))
}

# frame_origin <id>: "x y", where the window manager's frame of the window
# starts on the screen.
frame_origin() {
    info=$(xwininfo -id "$1")
    x=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
    # left, right, top, bottom
    set -- $(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',')
    echo $(( x - $1 )) $(( y - $3 ))
}

# at_view_origin <id>: whether the window's frame starts at the top-left
# corner of the main window's view, below the menu bar.
at_view_origin() {
    set -- $(frame_origin "$1") $(view_origin)
    [ "$1" -eq "$3" ] && [ "$2" -eq "$4" ]
}

# parent_of <id>: the window that holds it (the window manager's frame).
parent_of() {
    xwininfo -id "$1" -children | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p'
}

# children <id>: one line "id width height x y" for each child window.
children() {
    xwininfo -id "$1" -children |
        sed -n 's/^ *\(0x[0-9a-f]*\) [^:]*: ([^)]*) *\([0-9]*\)x\([0-9]*\)+\([0-9-]*\)+\([0-9-]*\) .*/\1 \2 \3 \4 \5/p'
}

# caption_room <id>: the width openbox gives the window's caption: its frame
# holds the title bar, the widest of its children with a height between 10
# and 30, whose widest child is the caption's own window beside the icon and
# the buttons.
caption_room() {
    frame=$(parent_of "$1")
    bar=$(children "$frame" | awk '$3 >= 10 && $3 <= 30' | sort -k2 -n | tail -n 1 | cut -d' ' -f1)
    [ -n "$bar" ] && children "$bar" | sort -k2 -n | tail -n 1 | cut -d' ' -f2
}

# caption_width <text>: the width of a caption as openbox sets it, in the
# bold 8-point face of its default theme: for Japanese text the Japanese
# face, which has no bold of its own and is emboldened a pixel a glyph.
caption_width() {
    if printf '%s' "$1" | LC_ALL=C grep -q '[^ -~]'; then
        font=$(fc-match -f '%{file}' "sans:bold:lang=ja")
        extra=$(printf '%s' "$1" | wc -m)
    else
        font=$(fc-match -f '%{file}' "sans:bold")
        extra=0
    fi
    echo $(( $(convert -font "$font" -density 96 -pointsize 8 label:"$1" -format %w info:) + extra ))
}

# motif_functions <id>: the functions the window asks the window manager for
# in its Motif hints, a sum of 2 resize, 4 move, 8 minimise, 16 maximise and
# 32 close.
motif_functions() {
    printf '%d' "$(xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/^[^=]*= *[^,]*, *\([^,]*\),.*/\1/p')"
}

# offers <id> <action>: whether the window manager offers that action for
# the window (MOVE, RESIZE, MINIMIZE, MAXIMIZE_HORZ, CLOSE, ...).
offers() {
    xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q "_NET_WM_ACTION_$2\(,\|\$\)"
}

# coloured <id>: the per mille of the window's pixels that are not grey. The
# icons of the desktop's theme are coloured; the boxes' text, buttons and
# background are grey.
coloured() {
    import -window "$1" "$work/window.png"
    convert "$work/window.png" -colorspace HCL -channel G -separate +channel -threshold 25% \
        -format '%[fx:int(mean*1000)]' info:
}

# need_models: the scenario plays the game, which needs the generated models.
need_models() {
    [ -e data/map.x ] || { echo "skipped: no models in data/"; exit 77; }
}

. "$scenario"
