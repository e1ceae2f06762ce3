#!/usr/bin/env bash
# One copy of the game per save. Two real processes on one data folder: the
# second shows the "Error" box saying the game is already running and
# touches nothing, the first goes on and still saves. A copy killed with
# SIGKILL leaves nothing behind that stops the next start. SIGTERM and
# SIGINT end a running game with exit code 0 and nothing saved. A save the
# player made read-only stays as it is, for a user who is not root; a
# damaged save is kept beside the fresh one; a save root rewrote stays the
# player's.
set -euo pipefail

GAME=${1:?usage: copies.sh path/to/SkitterBirdHD}
WORK=$(mktemp -d)
GAME_PID=""
XVFB_PID=""
OTHER_PID=""
cleanup() {
  [ -n "$GAME_PID" ] && kill -KILL "$GAME_PID" 2>/dev/null || true
  [ -n "$OTHER_PID" ] && kill -KILL "$OTHER_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

fail() {
  echo "copies: $*" >&2
  for f in "$WORK"/*.log; do [ -f "$f" ] && { echo "--- $f" >&2; cat "$f" >&2; }; done
  exit 1
}

for tool in Xvfb xdotool xwininfo; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (./scripts/deps test installs it)"
done

# A copy of the game and its files where the user who is not root (below)
# may run it, and the leak checker's suppressions where it may read them.
mkdir "$WORK/game"
cp "$GAME" "$WORK/game/"
for d in img fnt sounds localized global; do cp -r "$(dirname "$GAME")/$d" "$WORK/game/"; done
GAME="$WORK/game/SkitterBirdHD"
if [[ "${LSAN_OPTIONS:-}" == *suppressions=* ]]; then
  SUPP=${LSAN_OPTIONS#*suppressions=}
  SUPP=${SUPP%%:*}
  cp "$SUPP" "$WORK/lsan.supp"
  export LSAN_OPTIONS=${LSAN_OPTIONS/"$SUPP"/"$WORK/lsan.supp"}
fi

start_xvfb 1280x1024
export SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME="$WORK/data"
STORE="$XDG_DATA_HOME/Build/SkitterBirdHD/durer_uve.sol"
button_positions "$GAME"

box_id() { xwininfo -name Error 2>/dev/null | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p' || true; }

# Copy A: the first start writes the store twice (the display state, then
# the first screen with both tables).
launch_game "$GAME"
FIRST_WID=$WID
for _ in $(seq 100); do grep -q advancedScoresTable "$STORE" 2>/dev/null && break; sleep 0.1; done
grep -q advancedScoresTable "$STORE" 2>/dev/null || fail "the first copy wrote no store file"
sleep 0.5
BEFORE=$(cat "$STORE")
BEFORE_TIME=$(stat -c %Y.%i "$STORE")

# Copy B on the same data folder: its error box, nothing written.
"$GAME" >"$WORK/second.log" 2>&1 &
OTHER_PID=$!
BOX=""
for _ in $(seq 100); do
  BOX=$(box_id)
  [ -n "$BOX" ] && break
  kill -0 "$OTHER_PID" 2>/dev/null || fail "the second copy ended without its error box"
  sleep 0.1
done
[ -n "$BOX" ] || fail "the second copy showed no box titled 'Error'"
grep -q '^Error: Skitter Bird HD is already running' "$WORK/second.log" ||
  fail "the second copy did not say the game is already running"
xdotool key --window "$BOX" Return
wait_exit "$OTHER_PID" 10 || fail "the second copy's box did not close on Return"
OTHER_PID=""
[ "$EXIT_CODE" = 0 ] || fail "the second copy ended with exit code $EXIT_CODE"
[ "$(cat "$STORE")" = "$BEFORE" ] && [ "$(stat -c %Y.%i "$STORE")" = "$BEFORE_TIME" ] ||
  fail "the second copy touched the store file"

# Copy A goes on undisturbed: a classic run ends (the bird just falls) and is
# saved. The box took the keyboard, and without a window manager nobody gives
# it back: the game pauses while it has no focus. SDL drops a click that it
# reads right after the window gains focus (so that the click which focuses
# a window does nothing); on a busy machine that can be any of the next few,
# so the clicks are tried again until the run has ended.
WID=$FIRST_WID
xdotool windowfocus --sync "$WID"
sleep 0.5
for _ in 1 2 3; do
  click "$START_X" "$START_Y"
  sleep 0.5
  click "$CLASSIC_X" "$CLASSIC_Y"
  for _ in $(seq 60); do [ "$(cat "$STORE")" != "$BEFORE" ] && break; sleep 0.1; done
  [ "$(cat "$STORE")" != "$BEFORE" ] && break
done
[ "$(cat "$STORE")" != "$BEFORE" ] || fail "the first copy saved no run after the second was turned away"
SAVED=$(cat "$STORE")
# SIGTERM ends the running game at once: exit code 0, nothing more saved.
kill -TERM "$GAME_PID"
wait_exit "$GAME_PID" 5 || fail "SIGTERM did not end the running game"
GAME_PID=""
[ "$EXIT_CODE" = 0 ] || fail "after SIGTERM: exit code $EXIT_CODE"
[ "$(cat "$STORE")" = "$SAVED" ] || fail "SIGTERM saved the record"

# A copy killed outright leaves no lock behind.
launch_game "$GAME"
kill -KILL "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""
# A script starts its background jobs with SIGINT ignored; this one gets it as from a terminal.
env --default-signal=INT "$GAME" >"$WORK/after-kill.log" 2>&1 &
GAME_PID=$!
wait_window
sleep 1
[ -z "$(box_id)" ] || fail "after SIGKILL of the last copy the next start showed an error box"
kill -INT "$GAME_PID"
wait_exit "$GAME_PID" 5 || fail "SIGINT did not end the running game"
GAME_PID=""
[ "$EXIT_CODE" = 0 ] || fail "after SIGINT: exit code $EXIT_CODE"
grep -q '^Error' "$WORK/after-kill.log" && fail "the start after SIGKILL reported an error"

# A save made read-only by its owner, a user who is not root: Escape saves
# nothing and the file keeps its content and its mode.
RUN_AS=()
if [ "$(id -u)" = 0 ]; then
  command -v runuser >/dev/null || fail "runuser is not installed"
  chmod 755 "$WORK"
  chown -R nobody:nogroup "$XDG_DATA_HOME"
  RUN_AS=(runuser -u nobody --)
fi
# Starts the game on the player's data as the player (as root itself when
# asked), lets it settle and quits it with Escape; its output goes to
# $WORK/NAME.log.
play_session() { # NAME [root]
  local as=("${RUN_AS[@]}")
  [ "${2:-}" = root ] && as=()
  "${as[@]}" env HOME="$WORK" DISPLAY="$DISPLAY" SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$XDG_DATA_HOME" \
    "$GAME" >"$WORK/$1.log" 2>&1 &
  GAME_PID=$!
  wait_window
  sleep 1
  quit_game
}

chmod 444 "$STORE"
READ_ONLY=$(cat "$STORE")
play_session read-only
[ "$(cat "$STORE")" = "$READ_ONLY" ] || fail "the read-only save was written"
[ "$(stat -c %a "$STORE")" = 444 ] || fail "the read-only save is now mode $(stat -c %a "$STORE")"
grep -q '^Error' "$WORK/read-only.log" && fail "a read-only save stopped the game"

# A save its reader refuses (here an integer out of range after three rows)
# gives a fresh record, and its bytes stay beside the new file.
chmod 600 "$STORE"
DAMAGED='oy18:classicScoresTableaay5:Alicei42hay3:Bobi41hay5:Caroli40hhy3:bigi2147483648g'
printf '%s' "$DAMAGED" >"$STORE"
play_session damaged
[ "$(cat "$STORE.damaged" 2>/dev/null)" = "$DAMAGED" ] || fail "the damaged save was not kept beside the new one"
grep -q displayState "$STORE" || fail "the damaged save was not replaced by a fresh record"
[ "$(stat -c %U:%a "$STORE.damaged")" = "$(stat -c %U:%a "$STORE")" ] ||
  fail "the kept copy is $(stat -c %U:%a "$STORE.damaged"), the save $(stat -c %U:%a "$STORE")"

# Root playing on the player's save (sudo -E, a root shell with the player's
# environment) leaves it the player's, who can start the game again.
if [ "$(id -u)" = 0 ]; then
  play_session as-root root
  [ "$(stat -c %U:%G:%a "$STORE")" = nobody:nogroup:600 ] ||
    fail "after root's save the file is $(stat -c %U:%G:%a "$STORE")"
  play_session after-root
  grep -q '^Error' "$WORK/after-root.log" && fail "after root's save the player's start failed"
fi
echo "copies: ok"
