#!/usr/bin/env bash
# The outermost failure handler of the real program: a copy of the game with
# a broken configuration file, or with a store path that is not a plain file,
# must report the failure and still exit with 0; a storage folder out of reach
# is no failure at all.
set -euo pipefail
GAME=${1:?usage: errors.sh path/to/SkitterBirdHD}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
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
