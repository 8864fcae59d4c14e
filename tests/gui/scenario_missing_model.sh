# Start-up with a model missing: the loader's message, no main window, and
# exit code 0.
rm data
mkdir data
run_program >"$work/game.log" 2>&1 &
game=$!
box=$(wait_window Quorvane 30) || fail "no message about the missing model"
sleep 0.5
shot missing-model
[ "$(count_windows Quorvane)" -eq 1 ] || fail "the main window was shown"
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Return
finish_game
