# A saved game gone on with after the program is started again: a game
# begun, a ship moved and the game saved; the program quit and started
# again; the save opened from the title screen. The board comes back as it
# was saved, with no turn or phase announced, and the phase is played on
# from it.
need_models

# differing <a> <b>: how many pixels of the two pictures differ once both are
# blurred, so that the ships' sway on the water does not count.
differing() {
    convert "$1" -blur 0x3 "$work/blurred-a.png"
    convert "$2" -blur 0x3 "$work/blurred-b.png"
    n=$(compare -metric AE -fuzz 8% "$work/blurred-a.png" "$work/blurred-b.png" null: 2>&1) || true
    echo "${n%%.*}"
}

# view_shot <file> [geometry]: the main window's 3D view as it stands, or
# the part of it given as "WxH+X+Y" from its top-left corner.
view_shot() {
    set -- "$1" "${2:-840x600+0+0}" $(view_origin)
    import -window root -crop "$(echo "$2" | awk -F'[x+]' -v x="$3" -v y="$4" \
        '{ printf "%dx%d+%d+%d", $1, $2, $3 + x, $4 + y }')" +repage "$1"
}
# The prompt at the top of the view, which names the state the game waits in.
prompt=395x14+405+3

# prompt_is <changed | back> <reference>: whether the prompt differs from
# the reference picture of it, or shows it again.
prompt_is() {
    view_shot "$work/prompt.png" $prompt
    n=$(differing "$2" "$work/prompt.png")
    if [ "$1" = changed ]; then [ "$n" -gt 20 ]; else [ "$n" -le 20 ]; fi
}

# move_ship <column> <row> <to column> <to row>: the player's ship picked
# and moved, each click once the prompt shows the game has taken the one
# before; then its action is over and the game waits for the next pick.
move_ship() {
    view_shot "$work/pick-prompt.png" $prompt
    click_view "$(cell_x "$1")" "$(cell_y "$2")"
    poll_until 60 "the ship at ($1, $2) picked" prompt_is changed "$work/pick-prompt.png" ||
        fail "no ship of the player's was picked at ($1, $2)"
    view_shot "$work/destination-prompt.png" $prompt
    click_view "$(cell_x "$3")" "$(cell_y "$4")"
    poll_until 60 "the ship on its way to ($3, $4)" prompt_is changed "$work/destination-prompt.png" ||
        fail "the ship did not set off for ($3, $4)"
    dismiss_boxes 60
    poll_until 60 "the ship's action to end" prompt_is back "$work/pick-prompt.png" ||
        fail "the ship's action did not end"
}

# cursor_in_corner: whether the view shows the cursor's white frame on the
# empty cell (14, 14) near the board's corner.
cursor_in_corner() {
    view_shot "$work/corner.png" 60x60+120+505
    n=$(convert "$work/corner.png" -fuzz 12% -fill black +opaque white -fill white -opaque white \
        -format "%[fx:round(mean*w*h)]" info:)
    [ "$n" -gt 200 ]
}

# board_shot <file>: the view once the cursor stands on the cell (14, 14).
# The game takes the mouse from its motion events, so the pointer comes to
# rest there from the cell beside it, again until the view shows the cursor.
board_shot() {
    rest_in_corner() {
        move_view "$(cell_x 13)" "$(cell_y 13)"
        move_view "$(cell_x 14)" "$(cell_y 14)"
        settle 20 && cursor_in_corner
    }
    poll_until 60 "the cursor on the cell (14, 14) under the mouse" rest_in_corner ||
        fail "the cursor did not follow the mouse to the cell (14, 14)"
    view_shot "$1"
}

# end_phase: the phase ended from the popup menu (its last item), then the
# computer's phase played until the next phase is announced.
end_phase() {
    open_popup 500 400
    choose End Return
    dismiss_until "フェイズ更新" 20 || fail "the computer's phase did not end"
}

# The first run: the first turn's Japanese carrier moved one cell down, and
# the game saved with the carrier done. The new game's board is kept too:
# the loaded board must not be taken for it.
start_game
click_view 400 300
dismiss_boxes 60
[ "$boxes" -gt 0 ] || fail "the title click started no game"
board_shot "$work/new-board.png"
move_ship 9 3 9 4

open_menu alt+f
choose Down Return
answer "セーブ終了" Return
wait_file Velkarin.dat 10776
cp Velkarin.dat saved.dat
board_shot "$shots/saved-board.png"
shot saved-game
quit_game

# The second run: the save opened from the title screen. After its box come
# the opening movie and the board, and no turn or phase begins again.
start_game
shot title
boxes=0
movies=0
open_menu alt+f
choose Return
answer "ロード終了" Return
wait_box "ムービー" >/dev/null || fail "the loaded game did not start with the opening movie"
dismiss_boxes 60
[ "$movies" -eq 1 ] || fail "$movies movies after the load"
[ "$boxes" -eq 0 ] || fail "$boxes boxes after the load: a turn or phase began again"
board_shot "$shots/loaded-board.png"
shot loaded-game
cmp -s Velkarin.dat saved.dat || fail "loading changed the save file"

# The view shows the saved game, not a new one: its ships where they were,
# the moved carrier marked done.
differing=$(differing "$shots/saved-board.png" "$shots/loaded-board.png")
[ "$differing" -lt 500 ] || fail "the loaded board differs from the saved one in $differing pixels"
differing=$(differing "$work/new-board.png" "$shots/loaded-board.png")
[ "$differing" -ge 500 ] || fail "the loaded board is the new game's ($differing pixels differ)"

# The phase played on from it: a cruiser that has not acted yet moved, the
# phase ended, and the computer's phase played until the next phase is
# announced.
move_ship 9 6 9 7
shot loaded-cruiser-moved
end_phase
shot next-phase
answer "$seen" Return
settle 20 || fail "the game did not run after the computer's phase"
shot after-next-phase

quit_game
