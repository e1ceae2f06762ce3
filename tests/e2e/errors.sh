#!/usr/bin/env bash
# The outermost failure handler of the real program: a copy of the game with
# a broken configuration file must report the failure and still exit with 0.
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
echo "errors: ok ($(head -1 "$WORK/out.log"))"
