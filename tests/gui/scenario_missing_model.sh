# Start-up with a model missing: the loader's message, no main window, and
# exit code 0.
rm data
mkdir data
(LC_ALL=POSIX exec "$program") >"$work/game.log" 2>&1 &
game=$!
box=$(wait_window Quorvane 120) || fail "no message about the missing model"
focus "$box" || fail "the message did not take the focus"
wait_drawn "$box"
shot missing-model
[ "$(count_windows Quorvane)" -eq 1 ] || fail "the main window was shown"
xdotool key Return
finish_game
