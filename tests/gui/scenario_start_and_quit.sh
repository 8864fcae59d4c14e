# Start-up, a second copy refused, the Escape question answered No then Yes.
need_models
start_game
sleep 1
shot title
# The main window has a close box and a minimise box, no sizing frame and no
# maximise box; openbox honours the last two.
[ "$(motif_functions "$main")" -eq 44 ] || fail "the main window asks for functions $(motif_functions "$main")"
offers "$main" RESIZE && fail "the main window can be resized"
offers "$main" MAXIMIZE_HORZ && fail "the main window can be maximised"

run_program >"$work/second.log" 2>&1 &
second=$!
error=$(wait_window ERROR) || fail "no window \"ERROR\""
sleep 0.5
shot second-copy-refused
[ "$(coloured "$error")" -ge 5 ] || fail "the error box shows no icon"
answer ERROR Return
wait "$second" || fail "the second copy ended with an error"
kill -0 "$game" 2>/dev/null || fail "the first copy did not survive the second start"

xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key Escape
i=0
while [ "$(count_windows Quorvane)" -lt 2 ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ "$(count_windows Quorvane)" -eq 2 ] || fail "Escape asked nothing"
question=$(xdotool search --onlyvisible --name '^Quorvane$' | grep -vx "$main" | head -n 1)
sleep 0.5
shot escape-question
[ "$(coloured "$question")" -ge 5 ] || fail "the question shows no icon"
# Only its buttons answer it: it can be moved, nothing else.
[ "$(motif_functions "$question")" -eq 4 ] || fail "the question asks for functions $(motif_functions "$question")"
offers "$question" RESIZE && fail "the question can be resized"
offers "$question" MAXIMIZE_HORZ && fail "the question can be maximised"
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
