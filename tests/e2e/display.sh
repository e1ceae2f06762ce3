#!/usr/bin/env bash
# The display switch in a real window, first on a bare X server (nobody
# grants full screen: the window keeps its size), then under a window
# manager (openbox: full screen covers the screen). Each time: first screen,
# Ctrl+F, Ctrl+F. On every screenshot the close button must stand where the
# fit of the design area to the window's real size puts it, inside the
# window; after switching back the window looks as it did at first, and
# again after a minimize and a restore.
# Screenshots land in the folder given as the second argument.
set -euo pipefail

GAME=${1:?usage: display.sh path/to/SkitterBirdHD screenshot-folder}
SHOTS=${2:?usage: display.sh path/to/SkitterBirdHD screenshot-folder}
mkdir -p "$SHOTS"
WORK=$(mktemp -d)
GAME_PID=""
XVFB_PID=""
WM_PID=""
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

fail() { echo "e2e display: $*" >&2; [ -f "$WORK/game.log" ] && cat "$WORK/game.log" >&2; exit 1; }

for tool in Xvfb xdotool import compare convert identify openbox; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (./scripts/deps test installs it)"
done

SCREEN_W=1280
SCREEN_H=1024
start_xvfb ${SCREEN_W}x${SCREEN_H}
export SDL_AUDIODRIVER=dummy

# The close button's face: the middle half of its atlas frame, where it is
# opaque. The menu row is placed by the full-screen clip's size.
ASSETS="$(dirname "$GAME")"
frame_rect() { # name -> "X Y W H"
  grep -o "<SubTexture name=\"$1\"[^>]*>" "$ASSETS/img/atlas.xml" |
    sed -E 's/.*x="([0-9]+)".*y="([0-9]+)".*width="([0-9]+)".*height="([0-9]+)".*/\1 \2 \3 \4/'
}
read -r CX CY CW CH < <(frame_rect close0000)
read -r _ _ FW FH < <(frame_rect full_on_off0000)
convert "$ASSETS/img/atlas.png" -crop "$((CW / 2))x$((CH / 2))+$((CX + CW / 4))+$((CY + CH / 4))" +repage \
  -alpha off "$WORK/close-face.png"
calc() { awk "BEGIN { printf \"%.0f\", $1 }"; }

geometry() { xdotool getwindowgeometry "$WID" | sed -nE 's/.*Geometry: ([0-9]+)x([0-9]+).*/\1 \2/p'; }

# Waits until the window has the given size (a window manager takes a moment).
wait_size() {
  for _ in $(seq 50); do
    [ "$(geometry)" = "$1 $2" ] && return 0
    sleep 0.1
  done
  fail "the window is $(geometry), not $1 $2"
}

# Screenshot of the window; checks the close button against it.
shot() { # name
  sleep 0.6
  timeout 30 import -window "$WID" "$SHOTS/$1.png" || fail "$1: no screenshot"
  read -r W H < <(geometry)
  local s x y half
  s=$(awk "BEGIN { print $H / 768 }")
  # The fit: the design height fills the window, centred horizontally.
  x=$(calc "$W / 2 - 512 * $s + (1024 - $FW) * $s")
  y=$(calc "(768 - $FH) * $s")
  half=$(calc "$CW / 4 * $s")
  [ $((x - half)) -ge 0 ] && [ $((x + half)) -le "$W" ] && [ $((y - half)) -ge 0 ] && [ $((y + half)) -le "$H" ] ||
    fail "$1: the close button's place ($x, $y) lies outside the ${W}x${H} window"
  convert "$SHOTS/$1.png" -crop "$((2 * half))x$((2 * half))+$((x - half))+$((y - half))" +repage -alpha off \
    "$WORK/seen.png"
  # Compared at a coarse size, so that a pixel of rounding or the scaler's
  # filter does not count; any other part of the scene differs by 0.4 or more.
  convert "$WORK/seen.png" -resize '12x12!' "$WORK/seen12.png"
  convert "$WORK/close-face.png" -resize '12x12!' "$WORK/face12.png"
  local rmse
  rmse=$( (compare -metric RMSE "$WORK/seen12.png" "$WORK/face12.png" null: 2>&1 || true) |
    sed -E 's/.*\(([0-9.e-]+)\).*/\1/')
  awk "BEGIN { exit !($rmse < 0.2) }" ||
    fail "$1: no close button at ($x, $y) in the ${W}x${H} window (difference $rmse)"
  echo "e2e display: $1: ${W}x${H}, close button at ($x, $y), difference $rmse"
}

# Two screenshots of the same screen: alike but for the flapping bird and the
# full-screen button's frame (a few percent); a layout fitted to another size
# differs almost everywhere.
same_layout() { # first second
  local differ total
  differ=$(compare -metric AE -fuzz 5% "$SHOTS/$1.png" "$SHOTS/$2.png" null: 2>&1 || true)
  total=$(identify -format '%[fx:w*h]' "$SHOTS/$1.png")
  [ "$differ" -lt $((total / 20)) ] 2>/dev/null || fail "$2 differs from $1 in $differ of $total pixels"
  echo "e2e display: $2 differs from $1 in $differ of $total pixels"
}

start_game() {
  export XDG_DATA_HOME="$WORK/data-$1"
  launch_game "$GAME"
  wait_size 1024 768
  sleep 1
}

stop_game() {
  xdotool key --window "$WID" Escape
  for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$GAME_PID" 2>/dev/null && fail "Escape did not end the game"
  set +e
  wait "$GAME_PID"
  local code=$?
  set -e
  GAME_PID=""
  [ "$code" = 0 ] || fail "exit code $code"
}

switch() { xdotool key --window "$WID" ctrl+f; }

# No window manager: full screen is not granted, the window stays 1024 x 768
# and so does the layout.
start_game bare
shot display-1-bare-window
switch
wait_size 1024 768
shot display-2-bare-full-screen-asked
same_layout display-1-bare-window display-2-bare-full-screen-asked
switch
wait_size 1024 768
shot display-3-bare-window-again
same_layout display-1-bare-window display-3-bare-window-again
stop_game

# With a window manager, full screen covers the screen and the scene is
# fitted to it; switching back gives the first layout.
openbox >"$WORK/openbox.log" 2>&1 &
WM_PID=$!
sleep 1
kill -0 "$WM_PID" 2>/dev/null || fail "openbox did not start: $(cat "$WORK/openbox.log")"
start_game managed
shot display-4-managed-window
switch
wait_size "$SCREEN_W" "$SCREEN_H"
shot display-5-managed-full-screen
switch
wait_size 1024 768
shot display-6-managed-window-again
same_layout display-4-managed-window display-6-managed-window-again
# Minimized, the game draws nothing; shown again, it draws as before.
xdotool windowminimize "$WID"
sleep 1
xdotool windowactivate "$WID"
wait_size 1024 768
shot display-7-managed-restored
same_layout display-4-managed-window display-7-managed-restored
stop_game

echo "e2e display: ok (screenshots in $SHOTS)"
