# The scenario import from outside the program: command 300 over the session
# bus opens the file chooser; a prepared scenario, its folder and file named
# in Japanese, is chosen in it as a user types its path; every diagnostic box
# is answered in its order (none of them a failure, so both data files were
# found); the main window's caption then names the file, and the game still
# quits as usual.
need_models
start_game
sleep 1

mkdir -p 作戦/ShipData
printf '11,3,Alpha,Bravo,5,6,\n' >作戦/第一.snr
printf '3,R,Member\n' >作戦/ShipData/j11.dat
printf 'x,Item,Member,Label,1,2,3,4\n' >作戦/ShipData/jp11.dat

i=0
until gdbus call --session --dest org.quorvane.Quorvane --object-path /org/quorvane/Quorvane \
    --method org.quorvane.Quorvane.ImportScenario >/dev/null 2>&1; do
    i=$((i + 1))
    [ $i -lt 50 ] || fail "the program is not on the session bus"
    sleep 0.1
done
chooser=$(wait_window "ファイルオープン！") || fail "command 300 opened no file chooser"
xdotool windowactivate --sync "$chooser" 2>/dev/null || true
sleep 0.5
shot import-chooser
xdotool key --clearmodifiers ctrl+l
sleep 0.3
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
xdotool type --delay 10 "$PWD/"
type_codes 4f5c 6226  # 作戦
xdotool type /
type_codes 7b2c 4e00  # 第一
xdotool type .snr
sleep 0.3
xdotool key --clearmodifiers Return
wait_gone "ファイルオープン！" || fail "the file chooser stayed open"

# closed <id> <title>: until that one window no longer shows (the next box
# may have the same title).
closed() {
    i=0
    while xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | grep -qx "$1"; do
        i=$((i + 1))
        [ $i -lt 100 ] || return 1
        sleep 0.1
    done
}
box=Plimsadeダイアログボックス
n=0
for caption in "${box}100" "${box}200" "${box}500" "${box}1000" "${box}600" "$box" "$box"; do
    n=$((n + 1))
    id=$(wait_window "$caption") || fail "box $n (\"$caption\") did not open"
    xdotool windowactivate --sync "$id" 2>/dev/null || true
    sleep 0.2
    [ $n -eq 3 ] && shot import-box-500
    xdotool key --clearmodifiers Return
    closed "$id" "$caption" || fail "box $n (\"$caption\") stayed open"
done

wait_window 'Plimsadeエジタ\[第一\.snr\]' 10 >/dev/null || fail "the caption does not name the file"
[ "$(count_windows "$box")" -eq 0 ] || fail "a box is left open"
sleep 0.5
shot import-caption

xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key Escape
answer Quorvane alt+y
finish_game
