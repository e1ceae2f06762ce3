# Shared by the real-window scripts: a private X server and the game's window.
# The caller sets WORK and defines fail(); these set DISPLAY, XVFB_PID,
# GAME_PID and WID.

# Starts Xvfb on a display number nobody uses. Xvfb picks the number itself
# (-displayfd), so scripts started at the same time never take the same one.
# Without -noreset it starts afresh whenever its last client leaves, and a
# game started just then finds no server to connect to.
start_xvfb() { # WIDTHxHEIGHT
  local numberFile="$WORK/xvfb.display"
  : >"$numberFile"
  Xvfb -displayfd 3 -noreset -screen 0 "$1x24" -nolisten tcp 3>"$numberFile" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  DISP=""
  for _ in $(seq 100); do
    DISP=$(tr -dc 0-9 <"$numberFile")
    [ -n "$DISP" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    sleep 0.1
  done
  [ -n "$DISP" ] || fail "Xvfb named no display"
  export DISPLAY=":$DISP"
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
}

# Starts the game in the background and waits for its window.
launch_game() { # path/to/SkitterBirdHD
  "$1" >"$WORK/game.log" 2>&1 &
  GAME_PID=$!
  wait_window
}

# Waits for the window of the game started as $GAME_PID and sets WID. SDL
# may replace the window it first shows by a new one as it sets up OpenGL,
# so a window counts once the same one is found three times in a row.
wait_window() {
  local seen="" same=0
  WID=""
  for _ in $(seq 150); do
    WID=$(xdotool search --name '^Skitter Bird HD$' 2>/dev/null | tail -1 || true)
    if [ -n "$WID" ] && [ "$WID" = "$seen" ]; then
      same=$((same + 1))
      [ "$same" -ge 2 ] && return 0
    else
      seen=$WID
      same=0
    fi
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its window opened"
    sleep 0.1
  done
  [ -n "$WID" ] || fail "no window titled 'Skitter Bird HD'"
}

# Where the menus' buttons stand in the 1024 x 768 window (design units are
# window pixels), from the frame sizes in the game's atlas.
button_positions() { # path/to/SkitterBirdHD
  local atlas pw ph sw sh nh oh bw qw qh
  atlas="$(dirname "$1")/img/atlas.xml"
  size() { # frame name -> "W H"
    grep -o "<SubTexture name=\"$1\"[^>]*>" "$atlas" | sed -E 's/.*width="([0-9]+)".*height="([0-9]+)".*/\1 \2/'
  }
  calc() { awk "BEGIN { printf \"%d\", $1 }"; }
  read -r pw ph < <(size button_small_play)
  read -r sw sh < <(size button_small)
  read -r _ nh < <(size back_text_input)
  read -r _ oh < <(size button_small_play_oval)
  read -r bw _ < <(size button_small_scores)
  read -r qw qh < <(size button_small_play_2)
  START_X=$(calc "512 - $pw / 1.5"); START_Y=$(calc "384 + 2 * $ph - 60")
  SCORES_X=$(calc "512 + $bw / 1.5"); SCORES_Y=$START_Y
  CLASSIC_X=$(calc "512 - $sw / 1.5"); CLASSIC_Y=$(calc "384 + $sh")
  STONE_Y=$(calc "384 - 76.8")
  NAME_Y=$(calc "$STONE_Y - $nh / 2")
  OK_Y=$(calc "$STONE_Y + $oh / 2")
  PLAY2_X=$(calc "1024 - $qw / 2 - 25.6"); PLAY2_Y=$(calc "768 - $qh / 1.6")
}

click() { xdotool mousemove --window "$WID" "$1" "$2" click 1; }

# Waits (up to 20 s) until the store file ($STORE) differs from the given
# text: the game flushes it at the end of a run and when a name is stored.
wait_store_change() {
  for _ in $(seq 200); do
    [ "$(cat "$STORE" 2>/dev/null)" != "$1" ] && return 0
    sleep 0.1
  done
  fail "the store file did not change: $(head -c 300 "$STORE")"
}

# Waits up to the given seconds for a process to end and sets EXIT_CODE;
# returns 1 when it is still running.
wait_exit() { # pid seconds
  for _ in $(seq $(($2 * 10))); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$1" 2>/dev/null && return 1
  set +e
  wait "$1"
  EXIT_CODE=$?
  set -e
}

# Escape ends the game with exit code 0.
quit_game() {
  xdotool key --window "$WID" Escape
  wait_exit "$GAME_PID" 10 || fail "Escape did not end the game"
  GAME_PID=""
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
}

shot() { # name [seconds to wait first]: a screenshot of the game's window into $SHOTS
  sleep "${2:-0.4}"
  import -window "$WID" "$SHOTS/$1.png"
}
