# The save file's edges as a player meets them: a damaged save file is
# reported and not loaded; a save that cannot make its temporary file is
# reported, and the previous save file stays as it was; a private save file
# stays private when it is saved over; a folder in the save file's place is
# reported as a save that cannot be read.
need_models
head -c 100 /dev/urandom > Velkarin.dat
start_game
sleep 1

file_menu() {
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    xdotool key --clearmodifiers alt+f "$@"
    sleep 0.3
}

file_menu Return
refused=$(wait_window "ロード失敗") || fail "a damaged save file was not reported"
sleep 0.5
shot damaged-save-refused
answer "ロード失敗" Return
wait_gone "ロード失敗" || fail "the box stayed open"

mkdir Velkarin.dat.new
file_menu Down Return
wait_window "セーブ失敗" >/dev/null || fail "a save that could not be made was not reported"
sleep 0.5
shot save-failed
answer "セーブ失敗" Return
wait_gone "セーブ失敗" || fail "the box stayed open"
[ "$(stat -c %s Velkarin.dat)" -eq 100 ] || fail "the previous save file changed"
[ -d Velkarin.dat.new ] || fail "the folder in the temporary's place went"

rmdir Velkarin.dat.new
file_menu Down Return
answer "セーブ終了" Return
[ "$(stat -c %s Velkarin.dat)" -eq 10776 ] || fail "the save file is not one record"

chmod 600 Velkarin.dat
file_menu Down Return
answer "セーブ終了" Return
wait_gone "セーブ終了" || fail "the box stayed open"
[ "$(stat -c %a Velkarin.dat)" = 600 ] || fail "the private save file became mode $(stat -c %a Velkarin.dat)"

mv Velkarin.dat saved.dat
mkdir Velkarin.dat
file_menu Return
wait_window "ロード失敗" >/dev/null || fail "a folder as the save file was not reported"
shot folder-as-save
answer "ロード失敗" Return
wait_gone "ロード失敗" || fail "the box stayed open"
rmdir Velkarin.dat

file_menu Up Return
finish_game
