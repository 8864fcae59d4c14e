# The save file's edges as a player meets them: a damaged save file is
# reported and not loaded; a save that cannot make its temporary file is
# reported, and the previous save file stays as it was; a private save file
# stays private when it is saved over; a folder in the save file's place is
# reported as a save that cannot be read.
need_models
head -c 100 /dev/urandom > Velkarin.dat
start_game

file_menu() {
    open_menu alt+f
    choose "$@"
}

file_menu Return
refused=$(wait_box "ロード失敗") || fail "a damaged save file was not reported"
wait_drawn "$refused"
shot damaged-save-refused
answer "ロード失敗" Return

mkdir Velkarin.dat.new
file_menu Down Return
failed=$(wait_box "セーブ失敗") || fail "a save that could not be made was not reported"
wait_drawn "$failed"
shot save-failed
answer "セーブ失敗" Return
[ "$(stat -c %s Velkarin.dat)" -eq 100 ] || fail "the previous save file changed"
[ -d Velkarin.dat.new ] || fail "the folder in the temporary's place went"

rmdir Velkarin.dat.new
file_menu Down Return
answer "セーブ終了" Return
wait_file Velkarin.dat 10776

chmod 600 Velkarin.dat
file_menu Down Return
answer "セーブ終了" Return
[ "$(stat -c %a Velkarin.dat)" = 600 ] || fail "the private save file became mode $(stat -c %a Velkarin.dat)"

mv Velkarin.dat saved.dat
mkdir Velkarin.dat
file_menu Return
unreadable=$(wait_box "ロード失敗") || fail "a folder as the save file was not reported"
wait_drawn "$unreadable"
shot folder-as-save
answer "ロード失敗" Return
rmdir Velkarin.dat

file_menu Up Return
finish_game
