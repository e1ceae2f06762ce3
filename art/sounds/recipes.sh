#!/usr/bin/env bash
# Sound recipes of Skitter Bird HD: every sound is synthesised with sox.
#
#   art/sounds/recipes.sh OUT_DIR        makes OUT_DIR/<name>.ogg for every sound
#
# All sox calls pass -R (repeatable random numbers), so remaking gives
# byte-identical files. Each sound is made as 44.1 kHz mono, normalised to a
# peak of -3 dBFS or lower (headroom for the Vorbis encoder; the flap and the
# button pop, heard all the time, sit lower) and written as Ogg Vorbis.
set -euo pipefail

out=${1:?usage: recipes.sh OUT_DIR}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

RATE=44100
S=(sox -R -V1)                      # repeatable, quiet
GEN=(-n -r $RATE -c 1 -b 16)        # generator input: mono 44.1 kHz

# tone NAME START LEN GAIN_DB SYNTH... : a sound piece delayed by START seconds
tone() {
  local name=$1 start=$2 len=$3 gain=$4; shift 4
  "${S[@]}" "${GEN[@]}" "$tmp/$name.wav" synth "$len" "$@" gain "$gain" pad "$start"
}

# mix OUT PIECES... : mixes the pieces (without the automatic 1/n scaling)
mix() {
  local dest=$1; shift
  local args=()
  for p in "$@"; do args+=(-v 1 "$tmp/$p.wav"); done
  if [ $# -eq 1 ]; then cp "$tmp/$1.wav" "$tmp/$dest.wav"
  else "${S[@]}" -m "${args[@]}" "$tmp/$dest.wav"; fi
}

# finish PIECE NAME PEAK_DB [EFFECTS...] : final touches, normalise to the peak, encode
finish() {
  local piece=$1 name=$2 peak=$3; shift 3
  "${S[@]}" "$tmp/$piece.wav" -r $RATE -c 1 -C 6 "$out/$name.ogg" "$@" norm "$peak"
}

# buttons: a soft, rounded pop (a fast downward sine blip over a tiny click)
buttons() {
  tone b_body 0 0.09 -4 sine 1100:420 fade q 0.003 0.09 0.075
  tone b_click 0 0.02 -18 whitenoise fade q 0.001 0.02 0.018 highpass 2500
  mix b b_body b_click
  finish b buttons -6 lowpass 6000
}

# cheer: a bright rising arpeggio (C6 E6 G6 C7) with a sparkle on top
cheer() {
  local notes=(C6 E6 G6 C7) i=0 parts=()
  for n in "${notes[@]}"; do
    local t; t=$(awk "BEGIN{print $i*0.075}")
    tone c_n$i "$t" 0.32 -8 pluck "%$(note_semi "$n")" fade q 0.002 0.32 0.3
    tone c_s$i "$t" 0.18 -20 sine "%$(( $(note_semi "$n") + 12 ))" fade q 0.002 0.18 0.17
    parts+=(c_n$i c_s$i); i=$((i + 1))
  done
  tone c_glit 0.22 0.3 -26 whitenoise highpass 7000 fade q 0.01 0.3 0.28 tremolo 28 90
  mix c "${parts[@]}" c_glit
  finish c cheer -3 reverb 25 50 60 trim 0 0.55 fade q 0 0.55 0.1
}

# semitones from A4 (sox's "%n" frequency notation) of a note name like C6 or F#5
note_semi() {
  local n=$1 letter=${1:0:1} rest=${1:1} sharp=0
  if [ "${rest:0:1}" = "#" ]; then sharp=1; rest=${rest:1}; fi
  local base
  case $letter in C) base=-9;; D) base=-7;; E) base=-5;; F) base=-4;; G) base=-2;; A) base=0;; B) base=2;; esac
  echo $(( base + sharp + (rest - 4) * 12 ))
}

# cheering_crowd: many voices of band-passed noise swelling and chattering,
# hand claps scattered through it, and a short brass-like fanfare on top
cheering_crowd() {
  local parts=()
  # crowd "yay": three vowel-like formant bands of pink noise, each wobbling
  tone cr_v1 0.00 1.8 -3 pinknoise bandpass 700 1.2 tremolo 7.3 35 fade h 0.25 1.8 0.6
  tone cr_v2 0.05 1.7 -5 pinknoise bandpass 1250 1.5 tremolo 9.1 40 fade h 0.3 1.7 0.6
  tone cr_v3 0.10 1.6 -9 pinknoise bandpass 2600 1.8 tremolo 11.7 45 fade h 0.3 1.6 0.7
  parts+=(cr_v1 cr_v2 cr_v3)
  # claps: short bright noise bursts at fixed, uneven times
  local i=0
  for t in 0.12 0.21 0.33 0.41 0.52 0.58 0.69 0.77 0.86 0.95 1.03 1.12 1.19 1.31 1.40 1.52; do
    tone cr_c$i "$t" 0.05 -9 whitenoise bandpass 1800 0.9 fade q 0.001 0.05 0.045
    parts+=(cr_c$i); i=$((i + 1))
  done
  # fanfare: G4-C5-E5 then a held C5+E5+G5 chord, square waves softened
  local f=0
  for spec in "0.00 0.13 G4" "0.13 0.13 C5" "0.26 0.13 E5" "0.39 0.85 C5" "0.39 0.85 E5" "0.39 0.85 G5"; do
    set -- $spec
    tone cr_f$f "$1" "$2" -21 square "%$(note_semi "$3")" lowpass 1800 lowpass 2400 fade q 0.01 "$2" 0.06
    parts+=(cr_f$f); f=$((f + 1))
  done
  mix cr "${parts[@]}"
  finish cr cheering_crowd -3 reverb 40 50 80 trim 0 1.8 fade q 0 1.8 0.35
}

# crash: a low body thud plus a crunchy, overdriven noise tail
crash() {
  tone k_thud 0 0.35 -2 sine 140:38 fade q 0.002 0.35 0.3
  tone k_crunch 0.005 0.5 -10 brownnoise overdrive 20 lowpass 2500 fade q 0.001 0.5 0.45
  tone k_grit 0.01 0.25 -20 whitenoise bandpass 3200 1.0 tremolo 45 80 fade q 0.001 0.25 0.22
  mix k k_thud k_crunch k_grit
  finish k crash -3
}

# flap: a short, airy whoosh of filtered noise
flap() {
  tone f_air 0 0.2 -3 pinknoise bandpass 1100 1.3 fade h 0.045 0.2 0.14
  tone f_low 0 0.16 -12 brownnoise lowpass 500 fade h 0.03 0.16 0.11
  mix f f_air f_low
  finish f flap -7
}

# ouch: a short squeaky "boing" falling in pitch, with a wobble
ouch() {
  tone o_body 0 0.3 -4 sine 880:260 sine fmod 24 fade q 0.004 0.3 0.22
  tone o_sq 0 0.22 -18 triangle 1760:520 fade q 0.004 0.22 0.18
  mix o o_body o_sq
  finish o ouch -4 lowpass 5000
}

# smash: a glassy / woody break: inharmonic pings over a snapped noise burst
smash() {
  local parts=() i=0
  for spec in "0.000 2630" "0.012 3710" "0.026 5120" "0.041 4380" "0.060 6020" "0.085 3240"; do
    set -- $spec
    tone s_p$i "$1" 0.3 -14 sine "$2" fade q 0.001 0.3 0.29
    parts+=(s_p$i); i=$((i + 1))
  done
  tone s_snap 0 0.12 -4 whitenoise highpass 1200 fade q 0.001 0.12 0.11
  tone s_wood 0 0.15 -6 sine 420:180 fade q 0.001 0.15 0.14
  mix s "${parts[@]}" s_snap s_wood
  finish s smash -3 trim 0 0.42 fade q 0 0.42 0.1
}

# success: a short bell-like two-note ding (B5 then E6)
success() {
  tone u_a 0 0.15 -6 sine "%$(note_semi B5)" fade q 0.002 0.15 0.13
  tone u_a2 0 0.1 -20 sine "%$(( $(note_semi B5) + 12 ))" fade q 0.002 0.1 0.09
  tone u_b 0.09 0.22 -6 sine "%$(note_semi E6)" fade q 0.002 0.22 0.2
  tone u_b2 0.09 0.15 -20 sine "%$(( $(note_semi E6) + 12 ))" fade q 0.002 0.15 0.14
  mix u u_a u_a2 u_b u_b2
  finish u success -3
}

buttons
cheer
cheering_crowd
crash
flap
ouch
smash
success
