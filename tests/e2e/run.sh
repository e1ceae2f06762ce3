#!/usr/bin/env bash
# Plays the built game in a real window under Xvfb: first screen, mode
# choice, a classic run flapped with Space, the death, the name entry (a long
# name scrolled in the field, then editing at the caret), the high scores,
# then Escape. Screenshots of each screen land in the folder
# given as the second argument.
set -euo pipefail

GAME=${1:?usage: run.sh path/to/SkitterBirdHD screenshot-folder}
SHOTS=${2:?usage: run.sh path/to/SkitterBirdHD screenshot-folder}
mkdir -p "$SHOTS"
WORK=$(mktemp -d)
GAME_PID=""
XVFB_PID=""
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

fail() { echo "e2e: $*" >&2; [ -f "$WORK/game.log" ] && cat "$WORK/game.log" >&2; exit 1; }

for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (./scripts/deps test installs it)"
done

start_xvfb 1280x1024

export SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME="$WORK/data"
STORE="$XDG_DATA_HOME/Build/SkitterBirdHD/durer_uve.sol"
mkdir -p "$(dirname "$STORE")"
# A classic table whose third row any run beats, so the name entry opens.
printf '%s' 'oy18:classicScoresTableaay1:Ai-1hay1:Bi-2hay1:Ci-3hhg' >"$STORE"

button_positions "$GAME"

launch_game "$GAME"
read -r W H < <(xdotool getwindowgeometry "$WID" | sed -nE 's/.*Geometry: ([0-9]+)x([0-9]+).*/\1 \2/p')
[ "$W" = 1024 ] && [ "$H" = 768 ] || fail "window is ${W}x${H}, not 1024x768"

# The first start rewrites the store (the display state was missing).
wait_store_change 'oy18:classicScoresTableaay1:Ai-1hay1:Bi-2hay1:Ci-3hhg'
sleep 1
shot 1-first-screen 0
AT_START=$(cat "$STORE")
click "$START_X" "$START_Y"
shot 2-mode-choice
click "$CLASSIC_X" "$CLASSIC_Y"
for _ in 1 2 3 4; do sleep 0.35; xdotool key --window "$WID" space; done
shot 3-run 0.15
# No more flaps: the bird falls, the run ends (flushing the store), the panel
# opens with the name entry.
wait_store_change "$AT_START"
shot 4-game-over-name-entry 0.5
AT_END=$(cat "$STORE")
click 512 "$NAME_Y"
# A name wider than the field: the view follows the caret to the end, and
# back to the start on Home.
LONG="Bartholomew Featherstonehaugh"
xdotool type --delay 60 "$LONG"
shot 5-long-name-end
xdotool key --window "$WID" Home
shot 5-long-name-home
xdotool key --window "$WID" End
xdotool key --window "$WID" --delay 20 --repeat ${#LONG} BackSpace
# Editing at the caret: "abc", Home, "X", End, "Y" makes "XabcY".
xdotool type --delay 60 "abc"
xdotool key --window "$WID" Home
xdotool type --delay 60 "X"
xdotool key --window "$WID" End
xdotool type --delay 60 "Y"
shot 5-name-typed
click 512 "$OK_Y"
wait_store_change "$AT_END"
shot 6-game-over
click "$SCORES_X" "$SCORES_Y"
shot 7-high-scores
click "$PLAY2_X" "$PLAY2_Y"
shot 8-mode-choice-again
quit_game
grep -q 'y5:XabcY' "$STORE" || fail "the store file lacks the row named XabcY: $(cat "$STORE")"
grep -q 'y12:scoreclassic' "$STORE" || fail "the store file lacks the last score"
echo "e2e: ok (screenshots in $SHOTS)"
