#!/bin/sh
# Runs one scenario on the Xvfb display it is given: a window manager, a
# fresh folder holding the repository's data as the program's current
# folder, and the helpers the scenarios use.
#   desktop.sh <scenario> <program> <source folder> <screenshot folder>
#
# Every step waits for the state it needs (a window shown and focused, a menu
# open, a box closed, a file written, the program ended) and never for a
# fixed time. Each wait has a limit meant for a machine loaded to twice its
# cores; QUORVANE_GUI_PATIENCE (a factor, 1 unless set) stretches all of
# them, the whole scenario's included. A wait that runs out fails with what it
# waited for, the windows on the screen and a screenshot.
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

patience=${QUORVANE_GUI_PATIENCE:-1}
awk -v p="$patience" 'BEGIN { exit !(p + 0 > 0) }' ||
    { echo "FAIL: QUORVANE_GUI_PATIENCE must be a positive number, not \"$patience\"" >&2; exit 1; }

# stretched <seconds>: a limit in whole seconds, stretched by the patience.
stretched() {
    awk -v s="$1" -v p="$patience" 'BEGIN { t = s * p; printf "%d\n", (t == int(t) ? t : int(t) + 1) }'
}

work=$(mktemp -d)
mkdir -p "$shots"
rm -f "$shots"/*.png
watchdog=
cleanup() {
    [ -n "${watchdog:-}" ] && kill "$watchdog" 2>/dev/null || true
    [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# What the scenario waits for at the moment, for the report of a failure; a
# file, as many waits run in a command substitution's subshell.
echo "the start" >"$work/waiting"

step=0
# shot <name>: a screenshot of the whole screen, numbered in order.
shot() {
    step=$((step + 1))
    import -window root "$shots/$(printf '%02d' $step)-$1.png"
}

# active_window, active_title: the window that has the focus, its title;
# empty when none has it or it went while it was read.
active_window() {
    xdotool getactivewindow 2>/dev/null || true
}
active_title() {
    local active
    active=$(active_window)
    [ -n "$active" ] && xdotool getwindowname "$active" 2>/dev/null || true
}

# windows_report: every window on the screen with its id, title and place,
# and the one with the focus. Windows may go while they are read.
windows_report() {
    echo "windows on the screen:"
    for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        name=$(xdotool getwindowname "$id" 2>/dev/null) || continue
        place=$(xdotool getwindowgeometry "$id" 2>/dev/null | sed -n 's/^ *Position: \([^ ]*\).*/\1/p')
        size=$(xdotool getwindowgeometry "$id" 2>/dev/null | sed -n 's/^ *Geometry: //p')
        kind=$(xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | sed -n 's/.*_NET_WM_WINDOW_TYPE_//p')
        [ -n "$name$kind" ] || continue
        echo "  $id \"$name\" ${size:-?} at ${place:-?}${kind:+ ($kind)}"
    done
    echo "  focus: $(active_window) \"$(active_title)\""
}

fail() {
    echo "FAIL: $*" >&2
    echo "  while waiting for: $(cat "$work/waiting" 2>/dev/null)" >&2
    windows_report >&2 || true
    shot failure 2>/dev/null && echo "  screenshot: $shots/$(printf '%02d' $step)-failure.png" >&2 || true
    if [ -s "$work/game.log" ]; then
        echo "  the program's output, its end:" >&2
        tail -n 20 "$work/game.log" | sed 's/^/    /' >&2
    fi
    exit 1
}

# The whole scenario's limit: when it runs out the scenario fails with its
# report, whatever step it is at. The watchdog sleeps a second at a time, so
# that none of its sleeps outlives the scenario by more.
trap 'fail "the scenario ran past $(stretched 600) s"' USR1
(
    end=$(( $(date +%s) + $(stretched 600) ))
    while [ "$(date +%s)" -lt "$end" ]; do sleep 1; done
    kill -USR1 $$
) </dev/null >/dev/null 2>&1 &
watchdog=$!

# ended [pid]: whether the program (or that process) has ended: gone, or a
# zombie not yet waited for.
ended() {
    local state
    state=$(sed 's/.*) //' "/proc/${1:-${game:-}}/stat" 2>/dev/null | cut -d' ' -f1) || true
    [ -z "$state" ] || [ "$state" = Z ]
}

# poll_until <seconds> <what> <command...>: runs the command every tenth of a
# second until it succeeds; fails (status 1) when the stretched limit runs
# out. <what> is the state waited for, for the report.
poll_until() {
    local limit deadline
    limit=$(stretched "$1")
    echo "$2 (at most $limit s)" >"$work/waiting"
    shift 2
    deadline=$(( $(date +%s) + limit ))
    until "$@"; do
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# The display first: a client that comes before it takes connections is
# refused at once.
display_answers() { xprop -root _NET_SUPPORTED >/dev/null 2>&1; }
poll_until 60 "the display $DISPLAY to take connections" display_answers ||
    fail "the display $DISPLAY does not take connections"
# Then the window manager: without it no window takes the focus. One that
# ends before it has taken the screen is started again.
wm_tries=0
start_wm() {
    wm_tries=$((wm_tries + 1))
    openbox >"$work/wm.log" 2>&1 &
    wm=$!
}
wm_ready() {
    if ended "$wm"; then
        echo "openbox ended: $(tr '\n' ' ' <"$work/wm.log")" >&2
        [ $wm_tries -lt 3 ] || return 0
        start_wm
        return 1
    fi
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
start_wm
poll_until 60 "the window manager" wm_ready && ! ended "$wm" ||
    fail "the window manager did not start: $(tr '\n' ' ' <"$work/wm.log")"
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

# windows_titled <title>: the ids of the visible windows with exactly this
# title (a basic regular expression), oldest first.
windows_titled() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | sort -n || true
}

# shown <id>: whether that window is still on the screen.
shown() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# wait_window <title> [seconds]: the id of a visible window with exactly
# this title, once it shows; of several, the newest, the main window last.
wait_window() {
    local found
    found_window() {
        found=$(windows_titled "$1" | grep -vx "${main:-none}" | tail -n 1)
        [ -n "$found" ] || found=$(windows_titled "$1" | tail -n 1)
        [ -n "$found" ]
    }
    poll_until "${2:-60}" "a window \"$1\"" found_window "$1" || return 1
    echo "$found"
}

# wait_box <title> [seconds]: the same for a box: never the main window,
# whose title a question may share.
wait_box() {
    local found
    found_box() {
        found=$(windows_titled "$1" | grep -vx "${main:-none}" | tail -n 1)
        [ -n "$found" ]
    }
    poll_until "${2:-60}" "a box \"$1\"" found_box "$1" || return 1
    echo "$found"
}

# wait_gone <title> [seconds]: until no window with this title shows.
wait_gone() {
    none_titled() { [ -z "$(windows_titled "$1")" ]; }
    poll_until "${2:-60}" "no window \"$1\" left" none_titled "$1"
}

# wait_closed <id> [seconds]: until that one window no longer shows (another
# with the same title may).
wait_closed() {
    not_shown() { ! shown "$1"; }
    poll_until "${2:-60}" "window $1 closed" not_shown "$1"
}

count_windows() {
    windows_titled "$1" | wc -l
}

# focus <id> [seconds]: asks the window manager to activate the window until
# it has the focus.
focus() {
    local asked=0
    has_focus() {
        [ "$(active_window)" = "$1" ] && return 0
        # Ask again now and then: a request can come before the window is
        # mapped.
        [ $((asked % 20)) -eq 0 ] && xdotool windowactivate "$1" 2>/dev/null
        asked=$((asked + 1))
        return 1
    }
    poll_until "${2:-60}" "window $1 to have the focus" has_focus "$1"
}

# answer <title> <keys...>: waits for the box, focuses it, presses the keys
# and waits until that box has closed.
answer() {
    local title=$1 answered
    shift
    answered=$(wait_box "$title") || fail "no window \"$title\""
    focus "$answered" || fail "the box \"$title\" did not take the focus"
    xdotool key --clearmodifiers "$@"
    wait_closed "$answered" || fail "the box \"$title\" stayed open after $*"
}

# run_program: the program in the POSIX locale, where its Japanese texts
# must reach the desktop as in any other.
run_program() {
    LC_ALL=POSIX "$program"
}

# busy_time: the CPU time, in hundredths of a second, that the program's main
# thread has used: its game step and its drawing run there.
busy_time() {
    sed 's/.*) //' "/proc/$game/task/$game/stat" 2>/dev/null | awk '{ print $12 + $13 }' || echo 0
}

# settle [hundredths]: until the program has used that much time on its main
# thread (60 unless given: a few dozen game steps) while its main window
# kept the focus; fails when another window takes the focus for good. The
# game steps only while its window is active, so this is how long it had to
# take in what it was sent, however busy the machine.
settle() {
    local need=${1:-60} since
    since=$(busy_time)
    steps_run() {
        if [ "$(active_window)" != "$main" ]; then
            since=$(busy_time)
            return 1
        fi
        [ $(( $(busy_time) - since )) -ge "$need" ]
    }
    poll_until 120 "the game to run with its window active" steps_run
}

# let_program_run [hundredths]: half a second, and until the program's main
# thread has used that much time (20 unless given: a dozen timer ticks),
# whatever has the focus; never fails. For what must not happen: it had its
# time to do it.
let_program_run() {
    local need=${1:-20} since
    since=$(busy_time)
    ran() { [ $(( $(busy_time) - since )) -ge "$need" ]; }
    sleep 0.5
    poll_until 20 "the program to run a while" ran || true
}

# wait_drawn <id>: until the window shows more than its background.
wait_drawn() {
    drawn() {
        import -window "$1" "$work/drawn.png" 2>/dev/null &&
            [ "$(convert "$work/drawn.png" -format %k info: 2>/dev/null)" -ge 16 ]
    }
    poll_until 60 "window $1 to be drawn" drawn "$1" || fail "window $1 was not drawn"
}

# titled_as <title> <patterns>: whether the title matches one of the shell
# patterns, parted by "|". The shell matches bytes, so a bracket of Japanese
# characters matches any of their bytes: name the whole titles.
titled_as() {
    local title=$1 pattern rest=$2
    while [ -n "$rest" ]; do
        pattern=${rest%%|*}
        case "$rest" in *"|"*) rest=${rest#*|} ;; *) rest= ;; esac
        case "$title" in $pattern) return 0 ;; esac
    done
    return 1
}

# dismiss_boxes [seconds] [title patterns]: answers every announcement with
# its default button until the main window has kept the focus for a while
# (three seconds, and as long as settle waits), or until a box whose title
# matches one of the patterns has the focus (its title in $seen; the box
# stays open); closes a movie dialog with its close box. Each box is answered once it has
# the focus, and the next step waits until it has closed.
dismiss_boxes() {
    local limit until_title deadline active title quiet_since= busy_since
    limit=$(stretched "${1:-60}")
    until_title=${2:-}
    seen=
    deadline=$(( $(date +%s) + limit ))
    echo "the announcements to end (at most $limit s)" >"$work/waiting"
    while [ -z "$seen" ] && [ "$(date +%s)" -lt "$deadline" ]; do
        active=$(active_window)
        title=
        [ -n "$active" ] && title=$(xdotool getwindowname "$active" 2>/dev/null) || true
        if [ -n "$active" ] && [ "$active" = "$main" ]; then
            if [ -z "$quiet_since" ]; then
                quiet_since=$(date +%s)
                busy_since=$(busy_time)
            elif [ $(( $(date +%s) - quiet_since )) -ge 3 ] && [ $(( $(busy_time) - busy_since )) -ge 60 ]; then
                return 0
            fi
            sleep 0.1
            continue
        fi
        quiet_since=
        if [ -n "$title" ] && [ -n "$until_title" ] && titled_as "$title" "$until_title"; then
            seen=$title
            continue
        fi
        case "$title" in
            "")
                ;;
            Quorvane)
                # The question of Escape: left to the scenario.
                return 0
                ;;
            "ムービー")
                movie_placed() { at_view_origin "$1" || ! shown "$1"; }
                poll_until 30 "the movie dialog at the view's corner" movie_placed "$active" ||
                    fail "the movie dialog is not below the menu bar"
                [ "$movies" -lt 2 ] && { sleep 1.5; shot movie; }
                movies=$((movies + 1))
                # The window manager closes the window that has the focus:
                # still this one, as a clip stays until its window is closed.
                xdotool key alt+F4
                wait_closed "$active" || fail "the movie dialog stayed open after its close"
                ;;
            *)
                [ "$boxes" -lt 6 ] && shot box
                boxes=$((boxes + 1))
                xdotool key Return
                wait_closed "$active" || fail "the box \"$title\" stayed open after Return"
                ;;
        esac
        sleep 0.1
    done
}
boxes=0
movies=0

# dismiss_until <title patterns> <rounds> [seconds]: dismiss_boxes again and
# again, for as long as a computer's phase may last, until a box whose title
# matches one of the patterns has the focus (its title in $seen; the box
# stays open); fails after that many rounds.
dismiss_until() {
    local rounds=0
    seen=
    while [ -z "$seen" ] && [ $rounds -lt "$2" ]; do
        dismiss_boxes "${3:-120}" "$1"
        rounds=$((rounds + 1))
    done
    [ -n "$seen" ]
}

# start_game: runs the program in the background (its pid in $game) and
# waits until its main window has the focus and its game runs.
start_game() {
    (LC_ALL=POSIX exec "$program") >"$work/game.log" 2>&1 &
    game=$!
    main=$(wait_window Quorvane 120) || fail "the main window did not open"
    focus "$main" || fail "the main window did not take the focus"
    settle 30 || fail "the game did not start to run"
}

# finish_game: waits for the program to end and checks its exit code.
finish_game() {
    poll_until 120 "the program to end" ended || fail "the program did not end"
    code=0
    wait "$game" || code=$?
    game=
    [ "$code" -eq 0 ] || { cat "$work/game.log" >&2; fail "exit code $code"; }
}

# quit_game: Escape on the main window, Yes to its question, and the program's
# end with exit code 0.
quit_game() {
    focus "$main" || fail "the main window did not take the focus"
    xdotool key Escape
    answer Quorvane alt+y
    finish_game
}

# menu_shown: whether one of the program's menus (the menu bar's or the
# popup) is open: GTK shows it as a window of its own kind.
menu_shown() {
    local id
    for id in $(xdotool search --onlyvisible --class '^Quorvane$' 2>/dev/null); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_MENU\b' && return 0
    done
    return 1
}

# open_menu <keys...>: focuses the main window, presses the keys (alt+f,
# ...) and waits until their menu is open.
open_menu() {
    focus "$main" || fail "the main window did not take the focus"
    xdotool key --clearmodifiers "$@"
    poll_until 60 "the menu of $* to open" menu_shown || fail "$* opened no menu"
}

# open_popup <x> <y>: the right button's popup menu at that point of the
# view, open.
open_popup() {
    move_view "$1" "$2"
    xdotool click 3
    poll_until 60 "the popup menu to open" menu_shown || fail "the right button opened no menu"
}

# choose <keys...>: presses the keys in the open menu and waits until it has
# closed.
choose() {
    xdotool key --clearmodifiers "$@"
    no_menu() { ! menu_shown; }
    poll_until 60 "the menu to close after $*" no_menu || fail "the menu stayed open after $*"
}

# send_command <method>: one of the commands from outside the program, over
# the session bus, once the program is on it.
send_command() {
    sent() {
        gdbus call --session --dest org.quorvane.Quorvane --object-path /org/quorvane/Quorvane \
            --method "org.quorvane.Quorvane.$1" >/dev/null 2>&1
    }
    poll_until 60 "the program to take $1 over the session bus" sent "$1" || fail "the program did not take $1"
}

# wait_file <path> <bytes>: until the file holds that many bytes.
wait_file() {
    sized() { [ "$(stat -c %s "$1" 2>/dev/null)" = "$2" ]; }
    poll_until 60 "$1 of $2 bytes" sized "$1" "$2" ||
        fail "$1 holds $(stat -c %s "$1" 2>/dev/null || echo no) bytes, not $2"
}

# cell_x <column>, cell_y <row>: where the game takes the pointer to stand
# on that cell of the board, in the game's outer-window coordinates (as
# click_view takes them): columns run right to left, 50 pixels each; rows 37
# pixels, row 1 from y 111.
cell_x() { echo $(( (16 - $1) * 50 + 25 )); }
cell_y() { echo $(( ($1 + 2) * 37 + 18 )); }

# click_view <x> <y>: a left click at a point of the main window given in
# the game's outer-window coordinates (border, caption and menu bar
# included: the client area starts 3 pixels right and 42 down).
click_view() {
    focus "$main" || fail "the main window did not take the focus"
    move_view "$1" "$2"
    xdotool click 1
}
move_view() {
    local origin
    origin=$(view_origin) || fail "the main window went"
    set -- $(( ${origin% *} + $1 - 3 )) $(( ${origin#* } + $2 - 42 ))
    xdotool mousemove "$1" "$2"
    pointer_at() { xdotool getmouselocation 2>/dev/null | grep -q "^x:$1 y:$2 "; }
    poll_until 30 "the pointer at $1, $2" pointer_at "$1" "$2" || fail "the pointer did not move to $1, $2"
}

# view_origin: "x y", the screen position of the main window's 3D view: the
# window's own area holds the menu bar at its top, the 605-pixel view below.
view_origin() {
    local info left top height
    info=$(xwininfo -id "$main" 2>/dev/null) || return 1
    left=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
    top=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
    height=$(echo "$info" | sed -n 's/.*Height: *//p')
    echo "$left" $(( top + height - 605 ))
}

# frame_origin <id>: "x y", where the window manager's frame of the window
# starts on the screen; fails when the window went or has no frame yet.
frame_origin() {
    local info x y extents
    info=$(xwininfo -id "$1" 2>/dev/null) || return 1
    x=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
    # left, right, top, bottom
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')
    set -- $extents
    [ -n "$x" ] && [ -n "$y" ] && [ $# -eq 4 ] || return 1
    echo $(( x - $1 )) $(( y - $3 ))
}

# at_view_origin <id>: whether the window's frame starts at the top-left
# corner of the main window's view, below the menu bar.
at_view_origin() {
    local frame view
    frame=$(frame_origin "$1") || return 1
    view=$(view_origin) || return 1
    set -- $frame $view
    [ "$1" -eq "$3" ] && [ "$2" -eq "$4" ]
}

# parent_of <id>: the window that holds it (the window manager's frame).
parent_of() {
    xwininfo -id "$1" -children 2>/dev/null | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p'
}

# children <id>: one line "id width height x y" for each child window.
children() {
    xwininfo -id "$1" -children 2>/dev/null |
        sed -n 's/^ *\(0x[0-9a-f]*\) [^:]*: ([^)]*) *\([0-9]*\)x\([0-9]*\)+\([0-9-]*\)+\([0-9-]*\) .*/\1 \2 \3 \4 \5/p'
}

# caption_room <id>: the width openbox gives the window's caption: its frame
# holds the title bar, the widest of its children with a height between 10
# and 30, whose widest child is the caption's own window beside the icon and
# the buttons.
caption_room() {
    local frame bar
    frame=$(parent_of "$1")
    [ -n "$frame" ] || return 0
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
    printf '%d' "$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null | sed -n 's/^[^=]*= *[^,]*, *\([^,]*\),.*/\1/p')"
}

# offers <id> <action>: whether the window manager offers that action for
# the window (MOVE, RESIZE, MINIMIZE, MAXIMIZE_HORZ, CLOSE, ...).
offers() {
    xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | grep -q "_NET_WM_ACTION_$2\(,\|\$\)"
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
