# Start-up, a second copy refused, the Escape question answered No then Yes.
need_models
start_game
sleep 1
shot title

run_program >"$work/second.log" 2>&1 &
second=$!
answer ERROR Return
shot second-copy-refused
wait "$second" || fail "the second copy ended with an error"
kill -0 "$game" 2>/dev/null || fail "the first copy did not survive the second start"

xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key Escape
i=0
while [ "$(count_windows Quorvane)" -lt 2 ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ "$(count_windows Quorvane)" -eq 2 ] || fail "Escape asked nothing"
shot escape-question
# Enter answers No, the default.
xdotool key Return
sleep 0.5
[ "$(count_windows Quorvane)" -eq 1 ] || fail "the question stayed open"
kill -0 "$game" 2>/dev/null || fail "No ended the game"

xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key Escape
sleep 0.5
xdotool key alt+y
finish_game
