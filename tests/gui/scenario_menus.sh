# The menus as a player uses them: save and load, the version dialog, the
# two commands that come from outside, and the exit command.
need_models
start_game

open_menu alt+f
shot file-menu
choose Down Return
saved=$(wait_box "セーブ終了") || fail "no window \"セーブ終了\""
wait_drawn "$saved"
[ "$(coloured "$saved")" -lt 2 ] || fail "a box without an icon style shows one"
answer "セーブ終了" Return
wait_file Velkarin.dat 10776
shot saved

open_menu alt+f
choose Return
answer "ロード終了" Return
shot loaded

open_menu alt+h
choose Return
dialog=$(wait_box "バージョン情報") || fail "no version dialog"
placed() { at_view_origin "$1"; }
poll_until 30 "the version dialog at the view's corner" placed "$dialog" ||
    fail "the version dialog is not at the view's corner"
wait_drawn "$dialog"
shot version-dialog
# It has a sizing frame and no close box: it asks to be moved and resized,
# not closed, minimised or maximised (openbox offers all of those anyway).
[ "$(motif_functions "$dialog")" -eq 6 ] || fail "the version dialog asks for functions $(motif_functions "$dialog")"
# Enter, Escape and the window manager's close leave it open; its CLOSE
# button, which has the focus, ends it.
focus "$dialog" || fail "the version dialog did not take the focus"
xdotool key Return Escape alt+F4
let_program_run
[ "$(count_windows "バージョン情報")" -eq 1 ] || fail "Enter, Escape or a close closed the version dialog"
focus "$dialog" || fail "the version dialog did not take the focus"
xdotool key space
wait_gone "バージョン情報" || fail "CLOSE did not close the version dialog"

# Commands 300 and 312 come from outside the program, over the session bus.
# A call that comes while the same command's window is open is merged into
# it: that window comes to the front and no second one opens.
close_movie_windows() {
    for id in $(windows_titled "ムービー"); do
        focus "$id" || fail "a movie window did not take the focus"
        xdotool key alt+F4
        wait_closed "$id" || fail "the movie window does not close"
    done
    wait_gone "ムービー" || fail "the movie window does not close"
}
send_command OpenMovieWindow
wait_window "ムービー" >/dev/null || fail "command 312 opened no window"
for i in 1 2 3 4 5; do send_command OpenMovieWindow; done
let_program_run
[ "$(count_windows "ムービー")" -eq 1 ] || fail "commands 312 while its window was open opened more"
shot one-movie-window
for id in $(windows_titled "ムービー"); do
    poll_until 30 "the movie window at the view's corner" placed "$id" ||
        fail "a movie window is not below the menu bar"
    [ "$(motif_functions "$id")" -eq 38 ] || fail "a movie window asks for functions $(motif_functions "$id")"
done
close_movie_windows
send_command OpenMovieWindow
wait_window "ムービー" >/dev/null || fail "command 312 after its window closed opened none"
close_movie_windows

# A burst of imports gives one file chooser, and none after it.
for i in 1 2 3 4 5 6 7 8 9 10; do send_command ImportScenario; done
chooser=$(wait_window "ファイルオープン！") || fail "command 300 opened no file chooser"
for i in 1 2 3 4 5; do send_command ImportScenario; done
let_program_run
[ "$(count_windows "ファイルオープン！")" -eq 1 ] || fail "commands 300 gave more than one file chooser"
shot scenario-chooser
focus "$chooser" || fail "the file chooser did not take the focus"
xdotool key Escape
wait_gone "ファイルオープン！" || fail "the file chooser stayed open"
let_program_run
[ "$(count_windows "ファイルオープン！")" -eq 0 ] || fail "merged commands 300 opened the chooser again"

open_menu alt+f
choose Up Return
finish_game
