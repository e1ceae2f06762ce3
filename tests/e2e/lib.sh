# Shared by the real-window scripts: a private X server and the game's window.
# The caller sets WORK and defines fail(); these set DISPLAY, XVFB_PID,
# GAME_PID and WID.

# Starts Xvfb on a display number nobody uses.
start_xvfb() { # WIDTHxHEIGHT
  local n
  DISP=""
  for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then DISP=$n; break; fi
  done
  [ -n "$DISP" ] || fail "no free X display number"
  Xvfb ":$DISP" -screen 0 "$1x24" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$DISP"
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
}

# Starts the game in the background and waits for its window.
launch_game() { # path/to/SkitterBirdHD
  "$1" >"$WORK/game.log" 2>&1 &
  GAME_PID=$!
  WID=""
  for _ in $(seq 100); do
    WID=$(xdotool search --name '^Skitter Bird HD$' 2>/dev/null | head -1 || true)
    [ -n "$WID" ] && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its window opened"
    sleep 0.1
  done
  [ -n "$WID" ] || fail "no window titled 'Skitter Bird HD'"
}
