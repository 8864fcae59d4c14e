# Start-up, a second copy refused, the Escape question answered No then Yes.
need_models
start_game
shot title
# The main window has a close box and a minimise box, no sizing frame and no
# maximise box; openbox honours the last two.
[ "$(motif_functions "$main")" -eq 44 ] || fail "the main window asks for functions $(motif_functions "$main")"
offers "$main" RESIZE && fail "the main window can be resized"
offers "$main" MAXIMIZE_HORZ && fail "the main window can be maximised"

# has_icon <id>: the box shows its icon, once it is drawn.
has_icon() { [ "$(coloured "$1" 2>/dev/null)" -ge 5 ]; }

run_program >"$work/second.log" 2>&1 &
second=$!
error=$(wait_box ERROR) || fail "no window \"ERROR\""
poll_until 30 "the error box's icon" has_icon "$error" || fail "the error box shows no icon"
shot second-copy-refused
answer ERROR Return
poll_until 60 "the second copy to end" ended "$second" || fail "the second copy did not end"
wait "$second" || fail "the second copy ended with an error"
ended && fail "the first copy did not survive the second start"

focus "$main" || fail "the main window did not take the focus"
xdotool key Escape
question=$(wait_box Quorvane) || fail "Escape asked nothing"
poll_until 30 "the question's icon" has_icon "$question" || fail "the question shows no icon"
shot escape-question
# Only its buttons answer it: it can be moved, nothing else.
[ "$(motif_functions "$question")" -eq 4 ] || fail "the question asks for functions $(motif_functions "$question")"
offers "$question" RESIZE && fail "the question can be resized"
offers "$question" MAXIMIZE_HORZ && fail "the question can be maximised"
# Enter answers No, the default.
answer Quorvane Return
let_program_run
ended && fail "No ended the game"
[ "$(count_windows Quorvane)" -eq 1 ] || fail "the question stayed open"

quit_game
