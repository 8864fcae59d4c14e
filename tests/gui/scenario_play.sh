# A game as a player starts it: the title click, the opening movie, the turn,
# reinforcement and phase announcements, a ship picked and moved, the phase
# ended from the popup menu, the computer's phase, and the game saved.
need_models
start_game
sleep 2
shot title


# The board's cell (column, row) in the game's window coordinates: columns
# run right to left, 50 pixels each; rows 37 pixels, row 1 from y 111.
cell_x() { echo $(( (16 - $1) * 50 + 25 )); }
cell_y() { echo $(( ($1 + 2) * 37 + 18 )); }

click_view 400 300
dismiss_boxes 60
[ "$boxes" -gt 0 ] || fail "the title click started no game"
shot first-phase

# The first turn's Japanese carrier enters at (9, 3); move it one cell down.
move_view "$(cell_x 9)" "$(cell_y 3)"
sleep 0.5
shot pointing-at-carrier
click_view "$(cell_x 9)" "$(cell_y 3)"
sleep 0.5
shot carrier-picked
click_view "$(cell_x 9)" "$(cell_y 4)"
sleep 2
dismiss_boxes 30
shot carrier-moved

# The popup menu: end the phase; the computer plays its units.
move_view 500 400
xdotool click 3
sleep 0.5
shot popup-menu
xdotool key Down Down Return
boxes=0
# The computer moves its units; its phase ends with the next phase's message.
i=0
while [ -z "$seen" ] && [ $i -lt 20 ]; do
    quiet=0
    dismiss_boxes 120 "フェイズ更新"
    i=$((i + 1))
done
[ -n "$seen" ] || fail "the computer's phase did not end"
shot "$seen"
xdotool key Return
sleep 1
shot after-computer

xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers alt+f Down Return
answer "セーブ終了" Return
[ "$(stat -c %s Velkarin.dat)" -eq 10776 ] || fail "the save file is not one record"

xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key Escape
sleep 0.5
xdotool key alt+y
finish_game
