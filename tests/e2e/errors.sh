#!/usr/bin/env bash
# The outermost failure handler of the real program: a copy of the game with
# a broken configuration file, or with a store path that is not a plain file,
# must report the failure and still exit with 0; a storage folder out of reach
# is no failure at all. Without any display the game says so and ends before
# it writes anything. Under a real display the report is a box titled
# "Error", which SIGTERM and SIGINT end as they end the running game.
set -euo pipefail
GAME=${1:?usage: errors.sh path/to/SkitterBirdHD}
WORK=$(mktemp -d)
BOX_PID=""
XVFB_PID=""
cleanup() {
  [ -n "$BOX_PID" ] && kill -KILL "$BOX_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
SRC=$(dirname "$GAME")
cp "$GAME" "$WORK/"
for d in img fnt sounds localized global; do cp -r "$SRC/$d" "$WORK/"; done
printf '<config><param id="language">en</param>' >"$WORK/global/config.xml"  # not well-formed

# No display: the message box cannot open, so the text goes to stderr only.
set +e
env -u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$WORK/data" \
  "$WORK/SkitterBirdHD" >"$WORK/out.log" 2>&1
CODE=$?
set -e
[ "$CODE" = 0 ] || { echo "errors: exit code $CODE"; cat "$WORK/out.log"; exit 1; }
grep -q '^Error: ' "$WORK/out.log" || { echo "errors: no error report"; cat "$WORK/out.log"; exit 1; }

# Started from another folder, the game still finds its files (and fails the same way).
(cd / && env -u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$WORK/data" \
  "$WORK/SkitterBirdHD" >"$WORK/out2.log" 2>&1) || true
grep -q '^Error: ' "$WORK/out2.log" || { echo "errors: started elsewhere, no error report"; cat "$WORK/out2.log"; exit 1; }

# No display at all (a plain terminal, SSH without forwarding), or a DISPLAY
# that names no X server: SDL would draw off screen, unseen, for ever. One
# line says why and how to give a display, the game ends at once with exit
# code 0, and no save is made. XDG_RUNTIME_DIR is set as in any login
# session; without it the Wayland library adds a line of its own. Under the
# leak checker its list of suppressions used would add lines too.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
for display in none :$((RANDOM % 1000 + 3000)); do
  DATA="$WORK/data-no-display"
  rm -rf "$DATA"
  set +e
  if [ "$display" = none ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER XDG_RUNTIME_DIR="$WORK" \
      XDG_DATA_HOME="$DATA" timeout 20 "$WORK/SkitterBirdHD" >"$WORK/no-display.log" 2>&1
  else
    env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER DISPLAY="$display" XDG_RUNTIME_DIR="$WORK" \
      XDG_DATA_HOME="$DATA" timeout 20 "$WORK/SkitterBirdHD" >"$WORK/no-display.log" 2>&1
  fi
  CODE=$?
  set -e
  [ "$CODE" = 0 ] || { echo "errors: display $display: exit code $CODE"; cat "$WORK/no-display.log"; exit 1; }
  [ "$(wc -l <"$WORK/no-display.log")" = 1 ] &&
    grep -q '^Error: No display to open the window on .*Start the game in a graphical session, or set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland)' "$WORK/no-display.log" ||
    { echo "errors: display $display: not the one line on the missing display"; cat "$WORK/no-display.log"; exit 1; }
  if [ "$display" != none ]; then
    grep -qF "DISPLAY=$display names no X server" "$WORK/no-display.log" ||
      { echo "errors: display $display: the DISPLAY is not named"; cat "$WORK/no-display.log"; exit 1; }
  fi
  [ ! -e "$DATA" ] || { echo "errors: display $display: something was saved"; find "$DATA"; exit 1; }
done

# Store paths that cannot be read: each ends start-up at once with a clear
# report (a pipe used to hang it for ever, /dev/zero to read until memory ran
# out), and each is left as it was.
cp "$SRC/global/config.xml" "$WORK/global/"
make_pipe() { mkfifo "$1"; }
make_zero_link() { ln -s /dev/zero "$1"; }
make_folder() { mkdir "$1"; }
make_oversize() { head -c 5000000 /dev/zero | tr '\0' z >"$1"; }
for kind in pipe zero_link folder oversize; do
  DATA="$WORK/data-$kind"
  STORE="$DATA/Build/SkitterBirdHD/durer_uve.sol"
  mkdir -p "$(dirname "$STORE")"
  "make_$kind" "$STORE"
  set +e
  env -u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$DATA" \
    timeout 20 "$WORK/SkitterBirdHD" >"$WORK/$kind.log" 2>&1
  CODE=$?
  set -e
  [ "$CODE" = 0 ] || { echo "errors: $kind: exit code $CODE"; cat "$WORK/$kind.log"; exit 1; }
  grep -q "^Error: SharedObject: cannot read $STORE: it is" "$WORK/$kind.log" ||
    { echo "errors: $kind: no clear report"; cat "$WORK/$kind.log"; exit 1; }
  case $kind in
    pipe) [ -p "$STORE" ] ;;
    zero_link) [ "$(readlink "$STORE")" = /dev/zero ] ;;
    folder) [ -d "$STORE" ] && [ -z "$(ls -A "$STORE")" ] ;;
    oversize) [ "$(stat -c %s "$STORE")" = 5000000 ] ;;
  esac || { echo "errors: $kind: the store path was changed"; exit 1; }
done

# The box under a real display. SIGTERM and SIGINT end the running game
# through SDL's quit, with exit code 0 and nothing saved; the box must end
# the same way at once, and not leave itself behind on the screen (SDL draws
# it from a child process). The box once ignored both until it was clicked.
fail() { echo "errors: $*" >&2; for f in "$WORK"/box-*.log "$WORK"/xvfb.log; do [ -f "$f" ] && cat "$f" >&2; done; exit 1; }
for tool in Xvfb xdotool xwininfo; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (./scripts/deps test installs it)"
done
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
start_xvfb 1280x1024
box_open() { xwininfo -name Error >/dev/null 2>&1; }
for sig in TERM INT; do
  DATA="$WORK/data-box-$sig"
  STORE="$DATA/Build/SkitterBirdHD/durer_uve.sol"
  mkdir -p "$(dirname "$STORE")"
  mkfifo "$STORE"
  # A script starts its background jobs with SIGINT ignored (the game then
  # ignores it too); this one gets it as from a terminal.
  SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$DATA" env --default-signal=INT "$WORK/SkitterBirdHD" >"$WORK/box-$sig.log" 2>&1 &
  BOX_PID=$!
  for _ in $(seq 200); do
    box_open && break
    kill -0 "$BOX_PID" 2>/dev/null || fail "SIG$sig: the game ended before its error box opened"
    sleep 0.1
  done
  box_open || fail "SIG$sig: no window titled 'Error'"
  kill -"$sig" "$BOX_PID"
  wait_exit "$BOX_PID" 10 || fail "SIG$sig: the error box still waits 10 s after the signal"
  BOX_PID=""
  [ "$EXIT_CODE" = 0 ] || fail "SIG$sig: exit code $EXIT_CODE, the running game ends with 0"
  for _ in $(seq 50); do box_open || break; sleep 0.1; done
  box_open && fail "SIG$sig: the game ended but its error box is still on the screen"
  [ -p "$STORE" ] || fail "SIG$sig: the store path was changed"
done

# A user without a home folder (no HOME, no XDG_DATA_HOME, no passwd entry):
# the game runs with nothing saved. Only root can become such a user.
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null && ! getent passwd 54321 >/dev/null; then
  chmod 755 "$WORK"
  setpriv --reuid=54321 --regid=54321 --clear-groups env -u HOME -u XDG_DATA_HOME -u DISPLAY \
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$WORK/SkitterBirdHD" >"$WORK/nohome.log" 2>&1 &
  PID=$!
  sleep 3
  kill -0 "$PID" 2>/dev/null || { echo "errors: without a home folder the game ended"; cat "$WORK/nohome.log"; exit 1; }
  kill -TERM "$PID"
  set +e
  wait "$PID"
  CODE=$?
  set -e
  [ "$CODE" = 0 ] || { echo "errors: without a home folder: exit code $CODE"; cat "$WORK/nohome.log"; exit 1; }
  if grep -q '^Error' "$WORK/nohome.log"; then echo "errors: without a home folder:"; cat "$WORK/nohome.log"; exit 1; fi
fi
echo "errors: ok ($(head -1 "$WORK/out.log"))"
