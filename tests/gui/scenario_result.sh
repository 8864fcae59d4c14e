# The end of a game as a player sees it: a game begun, saved, brought to the
# last phase of the last turn with its ships off the board, loaded and its
# phase ended; the computer's phase ends the turn and the result box shows
# its whole caption.
need_models
start_game
click_view 400 300
dismiss_boxes 60

open_menu alt+f
choose Down Return
answer "セーブ終了" Return
wait_file Velkarin.dat 10776

# put_int <offset> <value>: a little-endian 32-bit integer into the save file.
put_int() {
    printf "$(printf '\\%03o\\%03o\\%03o\\%03o' $(( $2 & 255 )) $(( ($2 >> 8) & 255 )) \
        $(( ($2 >> 16) & 255 )) $(( ($2 >> 24) & 255 )))" |
        dd of=Velkarin.dat bs=1 seek="$1" conv=notrunc status=none
}
# Turn 3, phase 9, three points each (a defeat); every unit that is not a
# base parked off the board, where a withdrawn ship goes.
put_int 0 3
put_int 4 9
put_int 8 3
put_int 12 3
unit=0
while [ $unit -lt 48 ]; do
    record=$(( 24 + unit * 224 ))
    if [ "$(od -An -t d4 -j $(( record + 180 )) -N 4 Velkarin.dat | tr -d ' ')" -ne 0 ]; then
        put_int $record 1000
        put_int $(( record + 4 )) 1000
    fi
    unit=$((unit + 1))
done

open_menu alt+f
choose Return
answer "ロード終了" Return

# The phase ended from the popup menu (its last item).
open_popup 500 400
choose End Return
# The dice of the computer's phase may still give either side points: any
# of the three results.
dismiss_until "日本軍大勝利|日本軍勝利|日本軍敗北" 60 60 || fail "the game showed no result"
result=$(active_window)
wait_drawn "$result"
shot result
# The box is wide enough for the window manager to set its caption whole.
room=$(caption_room "$result")
needed=$(caption_width "$seen")
[ -n "$room" ] && [ "$room" -ge "$needed" ] || fail "the caption \"$seen\" needs $needed pixels, its title bar has ${room:-none}"
answer "$seen" Return
wait_gone "$seen" || fail "the result box stayed open"

quit_game
