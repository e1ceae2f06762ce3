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
  command -v "$tool" >/dev/null || fail "$tool is not installed (run ./scripts/deps)"
done

start_xvfb 1280x1024

export SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME="$WORK/data"
STORE="$XDG_DATA_HOME/Build/SkitterBirdHD/durer_uve.sol"
mkdir -p "$(dirname "$STORE")"
# A classic table whose third row any run beats, so the name entry opens.
printf '%s' 'oy18:classicScoresTableaay1:Ai-1hay1:Bi-2hay1:Ci-3hhg' >"$STORE"

# Frame sizes from the atlas, for the button positions (design units are
# window pixels: the window is 1024 x 768).
ATLAS="$(dirname "$GAME")/img/atlas.xml"
size() { # name -> "W H"
  grep -o "<SubTexture name=\"$1\"[^>]*>" "$ATLAS" | sed -E 's/.*width="([0-9]+)".*height="([0-9]+)".*/\1 \2/'
}
read -r PW PH < <(size button_small_play)
read -r SW SH < <(size button_small)
read -r NW NH < <(size back_text_input)
read -r OW OH < <(size button_small_play_oval)
read -r BW BH < <(size button_small_scores)
read -r QW QH < <(size button_small_play_2)
read -r _ GH < <(size button_big)
calc() { awk "BEGIN { printf \"%d\", $1 }"; }
START_X=$(calc "512 - $PW / 1.5"); START_Y=$(calc "384 + 2 * $PH - 60")
SCORES_X=$(calc "512 + $BW / 1.5"); SCORES_Y=$START_Y
CLASSIC_X=$(calc "512 - $SW / 1.5"); CLASSIC_Y=$(calc "384 + $SH")
STONE_Y=$(calc "384 - 76.8")
NAME_Y=$(calc "$STONE_Y - $NH / 2")
OK_Y=$(calc "$STONE_Y + $OH / 2")
PLAY2_X=$(calc "1024 - $QW / 2 - 25.6"); PLAY2_Y=$(calc "768 - $QH / 1.6")
: "$GH"

launch_game "$GAME"
read -r W H < <(xdotool getwindowgeometry "$WID" | sed -nE 's/.*Geometry: ([0-9]+)x([0-9]+).*/\1 \2/p')
[ "$W" = 1024 ] && [ "$H" = 768 ] || fail "window is ${W}x${H}, not 1024x768"

shot() { sleep "${2:-0.4}"; import -window "$WID" "$SHOTS/$1.png"; }
click() { xdotool mousemove --window "$WID" "$1" "$2" click 1; }
# Waits (up to 20 s) until the store file differs from the given text: the
# game flushes it at the end of a run and when a name is stored.
wait_store_change() {
  for _ in $(seq 200); do
    [ "$(cat "$STORE" 2>/dev/null)" != "$1" ] && return 0
    sleep 0.1
  done
  fail "the store file did not change: $(cat "$STORE")"
}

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
xdotool key --window "$WID" Escape

for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$GAME_PID" 2>/dev/null; then fail "Escape did not end the game"; fi
set +e
wait "$GAME_PID"
CODE=$?
set -e
GAME_PID=""
[ "$CODE" = 0 ] || fail "exit code $CODE"
grep -q 'y5:XabcY' "$STORE" || fail "the store file lacks the row named XabcY: $(cat "$STORE")"
grep -q 'y12:scoreclassic' "$STORE" || fail "the store file lacks the last score"
echo "e2e: ok (screenshots in $SHOTS)"
