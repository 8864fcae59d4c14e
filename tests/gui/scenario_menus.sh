# The menus as a player uses them: save and load, the version dialog, the
# two commands that come from outside, and the exit command.
need_models
start_game
sleep 1

menu() {
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    xdotool key --clearmodifiers "$@"
    sleep 0.3
}

menu alt+f
shot file-menu
xdotool key Down Return
saved=$(wait_window "セーブ終了") || fail "no window \"セーブ終了\""
sleep 0.5
[ "$(coloured "$saved")" -lt 2 ] || fail "a box without an icon style shows one"
answer "セーブ終了" Return
[ "$(stat -c %s Velkarin.dat)" -eq 10776 ] || fail "the save file is not one record"
shot saved

menu alt+f Return
answer "ロード終了" Return
shot loaded

menu alt+h Return
dialog=$(wait_window "バージョン情報") || fail "no version dialog"
sleep 0.5
shot version-dialog
at_view_origin "$dialog" || fail "the version dialog is not at the view's corner"
# It has a sizing frame and no close box: it asks to be moved and resized,
# not closed, minimised or maximised (openbox offers all of those anyway).
[ "$(motif_functions "$dialog")" -eq 6 ] || fail "the version dialog asks for functions $(motif_functions "$dialog")"
# Enter, Escape and the window manager's close leave it open; its CLOSE
# button, which has the focus, ends it.
xdotool key Return Escape alt+F4
sleep 0.5
[ "$(count_windows "バージョン情報")" -eq 1 ] || fail "Enter, Escape or a close closed the version dialog"
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
xdotool key space
wait_gone "バージョン情報" || fail "CLOSE did not close the version dialog"

# Commands 300 and 312 come from outside the program, over the session bus.
# A call that comes while the same command's window is open is merged into
# it: that window comes to the front and no second one opens.
call() {
    gdbus call --session --dest org.quorvane.Quorvane --object-path /org/quorvane/Quorvane \
        --method "org.quorvane.Quorvane.$1" >/dev/null
}
close_movie_windows() {
    for id in $(xdotool search --onlyvisible --name "^ムービー\$"); do
        xdotool windowactivate --sync "$id" 2>/dev/null || true
        xdotool key alt+F4
        sleep 0.3
    done
    wait_gone "ムービー" || fail "the movie window does not close"
}
i=0
until call OpenMovieWindow 2>/dev/null; do
    i=$((i + 1))
    [ $i -lt 50 ] || fail "the program is not on the session bus"
    sleep 0.1
done
wait_window "ムービー" >/dev/null || fail "command 312 opened no window"
for i in 1 2 3 4 5; do call OpenMovieWindow; done
sleep 1
[ "$(count_windows "ムービー")" -eq 1 ] || fail "commands 312 while its window was open opened more"
shot one-movie-window
for id in $(xdotool search --onlyvisible --name "^ムービー\$"); do
    at_view_origin "$id" || fail "a movie window is not below the menu bar"
    [ "$(motif_functions "$id")" -eq 38 ] || fail "a movie window asks for functions $(motif_functions "$id")"
done
close_movie_windows
call OpenMovieWindow
wait_window "ムービー" >/dev/null || fail "command 312 after its window closed opened none"
close_movie_windows

# A burst of imports gives one file chooser, and none after it.
for i in 1 2 3 4 5 6 7 8 9 10; do call ImportScenario; done
chooser=$(wait_window "ファイルオープン！") || fail "command 300 opened no file chooser"
for i in 1 2 3 4 5; do call ImportScenario; done
sleep 1
[ "$(count_windows "ファイルオープン！")" -eq 1 ] || fail "commands 300 gave more than one file chooser"
shot scenario-chooser
xdotool windowactivate --sync "$chooser" 2>/dev/null || true
xdotool key Escape
wait_gone "ファイルオープン！" || fail "the file chooser stayed open"
sleep 1
[ "$(count_windows "ファイルオープン！")" -eq 0 ] || fail "merged commands 300 opened the chooser again"

menu alt+f Up Return
finish_game
