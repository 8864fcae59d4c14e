# A confirmed quit ends the program even when commands from outside wait:
# the scenario import and the movie window are asked for over the session
# bus while the Escape question is open, and after Yes neither the file
# chooser nor the movie window opens; the program ends at once.
need_models
start_game

# The program is on the bus before anything is asked of it.
on_bus() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.quorvane.Quorvane 2>/dev/null | grep -q true
}
poll_until 60 "the program on the session bus" on_bus || fail "the program is not on the session bus"

focus "$main" || fail "the main window did not take the focus"
xdotool key Escape
question=$(wait_box Quorvane) || fail "Escape asked nothing"
send_command ImportScenario
send_command OpenMovieWindow
# Both wait behind the question: neither window is open yet.
let_program_run
[ "$(count_windows "ファイルオープン！")" -eq 0 ] || fail "the file chooser opened over the question"
[ "$(count_windows "ムービー")" -eq 0 ] || fail "the movie window opened over the question"
wait_drawn "$question"
shot question-with-commands-waiting

focus "$question" || fail "the question did not take the focus"
xdotool key --clearmodifiers alt+y
# The program ends, and no window of the waiting commands opens before it.
ended_with_no_window() {
    [ "$(count_windows "ファイルオープン！")" -eq 0 ] || fail "the file chooser opened after the quit"
    [ "$(count_windows "ムービー")" -eq 0 ] || fail "the movie window opened after the quit"
    ended
}
poll_until 60 "the program to end with no window opened" ended_with_no_window ||
    fail "the program did not end after the quit"
finish_game
