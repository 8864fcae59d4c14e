# A confirmed quit ends the program even when commands from outside wait:
# the scenario import and the movie window are asked for over the session
# bus while the Escape question is open, and after Yes neither the file
# chooser nor the movie window opens; the program ends at once.
need_models
start_game

# The program is on the bus before anything is asked of it.
i=0
until gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner org.quorvane.Quorvane 2>/dev/null | grep -q true; do
    i=$((i + 1))
    [ $i -lt 100 ] || fail "the program is not on the session bus"
    sleep 0.1
done

xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key Escape
i=0
while [ "$(count_windows Quorvane)" -lt 2 ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ "$(count_windows Quorvane)" -eq 2 ] || fail "Escape asked nothing"
question=$(xdotool search --onlyvisible --name '^Quorvane$' | grep -vx "$main" | head -n 1)

for method in ImportScenario OpenMovieWindow; do
    gdbus call --session --dest org.quorvane.Quorvane --object-path /org/quorvane/Quorvane \
        --method org.quorvane.Quorvane.$method >/dev/null || fail "the $method call was not answered"
done
# Both wait behind the question: neither window is open yet.
[ "$(count_windows "ファイルオープン！")" -eq 0 ] || fail "the file chooser opened over the question"
[ "$(count_windows "ムービー")" -eq 0 ] || fail "the movie window opened over the question"
shot question-with-commands-waiting

xdotool windowactivate --sync "$question" 2>/dev/null || true
xdotool key --clearmodifiers alt+y
# The program ends, and no window of the waiting commands opens before it.
i=0
while kill -0 "$game" 2>/dev/null; do
    [ "$(count_windows "ファイルオープン！")" -eq 0 ] || fail "the file chooser opened after the quit"
    [ "$(count_windows "ムービー")" -eq 0 ] || fail "the movie window opened after the quit"
    i=$((i + 1))
    [ $i -lt 200 ] || fail "the program did not end after the quit"
    sleep 0.1
done
finish_game
