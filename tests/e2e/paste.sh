#!/usr/bin/env bash
# A pasted name in the real window: after a classic run that makes the table,
# the clipboard (filled with xclip) is pasted with Ctrl+V into the name field
# twice, past its 1,000 characters, and one more key is typed; OK stores a
# name of exactly 1,000 characters. The next start makes the table again and
# pastes "Bad" and a megabyte of bytes that are not UTF-8, offered as UTF-8
# text: the stored name is valid UTF-8 of at most 1,000 characters and 4,000
# bytes. The start after that reads the store: the high-score screen opens,
# and Escape saves the same names again.
# Screenshots land in the folder given as the second argument.
set -euo pipefail

GAME=${1:?usage: paste.sh path/to/SkitterBirdHD screenshot-folder}
SHOTS=${2:?usage: paste.sh path/to/SkitterBirdHD screenshot-folder}
mkdir -p "$SHOTS"
WORK=$(mktemp -d)
GAME_PID=""
XVFB_PID=""
CLIP_PID=""
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  [ -n "$CLIP_PID" ] && kill "$CLIP_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

fail() { echo "paste: $*" >&2; [ -f "$WORK/game.log" ] && cat "$WORK/game.log" >&2; exit 1; }

for tool in Xvfb xdotool xclip import; do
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

# From the first screen, a classic run without flaps: the bird falls, the run
# ends (flushing the store), the name entry opens and its field is clicked.
# AT_END is the store then.
run_to_name_entry() {
  local atStart
  atStart=$(cat "$STORE")
  click "$START_X" "$START_Y"
  sleep 0.4
  click "$CLASSIC_X" "$CLASSIC_Y"
  wait_store_change "$atStart"
  sleep 0.5
  AT_END=$(cat "$STORE")
  click 512 "$NAME_Y"
}

launch_game "$GAME"
wait_store_change 'oy18:classicScoresTableaay1:Ai-1hay1:Bi-2hay1:Ci-3hhg'
sleep 1
run_to_name_entry

# 700 "!" on the clipboard, pasted twice: the second paste is cut at 1,000.
head -c 700 /dev/zero | tr '\0' '!' | xclip -selection clipboard -loops 0 &
CLIP_PID=$!
sleep 0.3
xdotool key --window "$WID" ctrl+v
xdotool key --window "$WID" ctrl+v
# Typing at the limit adds nothing either.
xdotool type --delay 60 "abc"
shot paste-1-name-full
kill "$CLIP_PID" 2>/dev/null || true
CLIP_PID=""
click 512 "$OK_Y"
wait_store_change "$AT_END"

BANGS=$(head -c 1000 /dev/zero | sed 's/\x0/%21/g')
ROW="y3000:$BANGS"
grep -qE "${ROW}(z|i-?[0-9]+)h" "$STORE" || fail "the store lacks a row named with 1,000 '!': $(head -c 300 "$STORE")..."
grep -qF "${ROW}%21" "$STORE" && fail "the stored name is longer than 1,000 characters"
grep -qF "${ROW}a" "$STORE" && fail "a letter typed at the limit was stored"
quit_game

# The next start: another run that makes the table, and one paste of "Bad"
# and 1,000,000 continuation bytes. Each bad byte becomes U+FFFD, so the name
# is cut at 1,000 characters, the save stays small and happens.
launch_game "$GAME"
sleep 1.5
run_to_name_entry
{ printf 'Bad'; head -c 1000000 /dev/zero | tr '\0' '\200'; } >"$WORK/clipboard"
xclip -selection clipboard -t UTF8_STRING -loops 0 <"$WORK/clipboard" &
CLIP_PID=$!
for _ in $(seq 50); do
  [ "$(xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null | head -c 3)" = Bad ] && break
  sleep 0.1
done
xdotool key --window "$WID" ctrl+v
shot paste-2-bad-bytes 1
kill "$CLIP_PID" 2>/dev/null || true
CLIP_PID=""
click 512 "$OK_Y"
wait_store_change "$AT_END"

# The row's name into $WORK/name; the store escapes each byte past ASCII as %XX.
stored_bad_name() {
  grep -oE 'y[0-9]+:Bad(%[0-9A-F]{2})*(z|i-?[0-9]+)h' "$STORE" | head -1 |
    sed -E 's/^y[0-9]+://; s/(z|i-?[0-9]+)h$//' >"$WORK/name.escaped" || true
  [ -s "$WORK/name.escaped" ] || fail "the store lacks a row named 'Bad...': $(head -c 300 "$STORE")..."
  local size
  size=$(wc -c <"$WORK/name.escaped")
  [ "$size" -le 12001 ] || fail "the stored name has more than 4,000 bytes ($size escaped characters)"
  printf '%b' "$(sed 's/%/\\x/g' "$WORK/name.escaped")" >"$WORK/name"
}
stored_bad_name
iconv -f UTF-8 -t UTF-8 "$WORK/name" >/dev/null 2>&1 || fail "the stored name is not valid UTF-8"
BYTES=$(wc -c <"$WORK/name")
CHARS=$(LC_ALL=C tr -d '\200-\277' <"$WORK/name" | wc -c)
[ "$CHARS" -le 1000 ] || fail "the stored name has $CHARS characters"
[ "$BYTES" -le 4000 ] || fail "the stored name has $BYTES bytes"
{ printf 'Bad'; for _ in $(seq 997); do printf '\357\277\275'; done; } >"$WORK/expected"
cmp -s "$WORK/name" "$WORK/expected" || fail "the stored name is not 'Bad' and 997 U+FFFD ($BYTES bytes, $CHARS characters)"
quit_game
grep -q '^Error' "$WORK/game.log" && fail "the second start reported an error"

# The next start reads the store: no error, the high-score screen shows the
# rows, and Escape (which saves the record as read) keeps the names.
launch_game "$GAME"
sleep 1.5
click "$SCORES_X" "$SCORES_Y"
shot paste-3-high-scores
quit_game
grep -q '^Error' "$WORK/game.log" && fail "the third start reported an error"
grep -qE "${ROW}(z|i-?[0-9]+)h" "$STORE" || fail "after the third start the store lacks the row of '!': $(head -c 300 "$STORE")..."
cp "$WORK/name" "$WORK/name-before"
stored_bad_name
cmp -s "$WORK/name" "$WORK/name-before" || fail "after the third start the row named 'Bad...' changed"
echo "paste: ok (screenshots in $SHOTS)"
