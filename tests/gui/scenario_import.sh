# The scenario import from outside the program: command 300 over the session
# bus opens the file chooser; a prepared scenario, its folder and file named
# in Japanese, is chosen in it as a user types its path; every diagnostic box
# is answered in its order (none of them a failure, so both data files were
# found); the main window's caption then names the file, and the game still
# quits as usual.
need_models
start_game

mkdir -p 作戦/ShipData
printf '11,3,Alpha,Bravo,5,6,\n' >作戦/第一.snr
printf '3,R,Member\n' >作戦/ShipData/j11.dat
printf 'x,Item,Member,Label,1,2,3,4\n' >作戦/ShipData/jp11.dat

send_command ImportScenario
chooser=$(wait_window "ファイルオープン！") || fail "command 300 opened no file chooser"
focus "$chooser" || fail "the file chooser did not take the focus"
wait_drawn "$chooser"
shot import-chooser
# The Japanese characters through GTK's own code entry (Ctrl+Shift+U, the
# code, space): xdotool's way of typing them changes the keyboard map under
# GTK's feet and loses some.
type_codes() {
    for code in "$@"; do
        xdotool key --clearmodifiers ctrl+shift+u
        xdotool type "$code"
        xdotool key space
    done
}
# complaint: the chooser's box about a file it cannot open, a dialog without
# a title.
complaint() {
    for id in $(windows_titled ''); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _DIALOG && { echo "$id"; return 0; }
    done
    return 1
}
taken_or_refused() { ! shown "$chooser" || complaint >/dev/null; }
# The path from the chooser's folder, the current one. The chooser completes
# what is typed from the folder's entries as it reads them, and a completion
# that comes in the middle of a character's code drops the code: a path that
# came out wrong is refused with a box, and typed again as a user would.
attempt=0
while shown "$chooser"; do
    attempt=$((attempt + 1))
    [ $attempt -le 3 ] || fail "the chooser did not take the path in three attempts"
    focus "$chooser" || fail "the file chooser did not take the focus"
    xdotool key --clearmodifiers ctrl+l ctrl+a
    type_codes 4f5c 6226  # 作戦
    xdotool type /
    type_codes 7b2c 4e00  # 第一
    xdotool type .snr
    xdotool key --clearmodifiers Return
    poll_until 30 "the chooser to take the path or refuse it" taken_or_refused || continue
    refusal=$(complaint) || continue
    shot import-path-refused
    focus "$refusal" || fail "the chooser's box did not take the focus"
    xdotool key Return
    wait_closed "$refusal" || fail "the chooser's box stayed open"
done

box=Plimsadeダイアログボックス
n=0
for caption in "${box}100" "${box}200" "${box}500" "${box}1000" "${box}600" "$box" "$box"; do
    n=$((n + 1))
    id=$(wait_box "$caption") || fail "box $n (\"$caption\") did not open"
    focus "$id" || fail "box $n (\"$caption\") did not take the focus"
    [ $n -eq 3 ] && { wait_drawn "$id"; shot import-box-500; }
    xdotool key --clearmodifiers Return
    wait_closed "$id" || fail "box $n (\"$caption\") stayed open"
done

wait_window 'Plimsadeエジタ\[第一\.snr\]' >/dev/null || fail "the caption does not name the file"
[ "$(count_windows "$box")" -eq 0 ] || fail "a box is left open"
shot import-caption

quit_game
