# A game as a player starts it: the title click, the opening movie, the turn,
# reinforcement and phase announcements, a ship picked and moved, the phase
# ended from the popup menu, the computer's phase, and the game saved.
need_models
start_game
shot title

click_view 400 300
dismiss_boxes 60
[ "$boxes" -gt 0 ] || fail "the title click started no game"
shot first-phase

# The first turn's Japanese carrier enters at (9, 3); move it one cell down.
move_view "$(cell_x 9)" "$(cell_y 3)"
settle 20 || fail "the game did not run after the pointer moved"
shot pointing-at-carrier
click_view "$(cell_x 9)" "$(cell_y 3)"
settle 20 || fail "the game did not run after the carrier's pick"
shot carrier-picked
click_view "$(cell_x 9)" "$(cell_y 4)"
dismiss_boxes 60
shot carrier-moved

# The popup menu: end the phase (its last item); the computer plays its
# units.
open_popup 500 400
shot popup-menu
choose End Return
boxes=0
# The computer moves its units; its phase ends with the next phase's message.
dismiss_until "フェイズ更新" 20 || fail "the computer's phase did not end"
shot "$seen"
answer "$seen" Return
settle 20 || fail "the game did not run after the computer's phase"
shot after-computer

open_menu alt+f
choose Down Return
answer "セーブ終了" Return
wait_file Velkarin.dat 10776

quit_game
