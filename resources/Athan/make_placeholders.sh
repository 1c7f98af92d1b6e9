#!/usr/bin/env bash
# Makes the placeholder athan sounds: short plucked-tone melodies, one for Fajr and one for the other
# prayers. They stand in for a recorded athan, which we have no free licence to ship; the user's own
# recording can replace them through the athan choice window.
#
#   make_placeholders.sh OUTPUT_FOLDER
#
# Writes athan.mp3, fagr_athan.mp3 and their first-choice copies athan1.mp3 and fagr_athan1.mp3. Uses sox
# and lame; sox runs in repeatable mode, so the same tools make the same files.
set -euo pipefail

out=${1:?usage: make_placeholders.sh OUTPUT_FOLDER}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rate=44100

# melody NAME "SEMITONES:SECONDS ..." : plucked notes (semitones from A4; "r" rests) joined into one wav.
melody() {
  local name=$1 notes=$2 parts=() i=0 note pitch length
  for note in $notes; do
    pitch=${note%%:*}
    length=${note##*:}
    i=$((i + 1))
    local part="$work/$name-$(printf '%03d' "$i").wav"
    if [ "$pitch" = r ]; then
      sox -R -n -r "$rate" -c 1 -b 16 "$part" trim 0 "$length"
    else
      sox -R -n -r "$rate" -c 1 -b 16 "$part" synth "$length" pluck "%$pitch" fade q 0.01 "$length" 0.08
    fi
    parts+=("$part")
  done
  # A little room, then a soft start and end (in a second pass, where the length is known) and peaks
  # 3 dB below full scale.
  sox -R "${parts[@]}" "$work/$name-room.wav" highpass 60 reverb 45 50 70
  sox -R "$work/$name-room.wav" "$work/$name.wav" fade q 0.05 -0 1.5 gain -n -3
}

# encode NAME TITLE : the mp3 with tags that say what it is.
encode() {
  lame --quiet -m m -b 96 --id3v2-only \
    --tt "$2" --ta "Dunel placeholder tones" --tl "Dunel" \
    --tc "Generated tones, not a recorded athan. Replace through the athan choice window." \
    "$work/$1.wav" "$out/$1.mp3"
}

# Other prayers: a melody on the Hijaz scale of D, played twice, the second time ending an octave lower.
phrase_a="0:0.7 0:0.7 1:0.7 0:1.4 r:0.4"
phrase_b="-2:0.7 -3:0.7 -2:0.7 0:1.8 r:0.6"
phrase_c="3:0.7 1:0.7 0:0.7 -2:0.7 -3:0.7 -6:0.7 -7:2.4 r:0.8"
phrase_end="3:0.7 1:0.7 0:0.7 -2:0.7 -3:0.7 -6:0.9 -7:1.2 -19:3.5"
melody athan "$phrase_a $phrase_b $phrase_c $phrase_a $phrase_b $phrase_end"
encode athan "Athan placeholder tones (not a recorded athan)"

# Fajr: slower and lower, on C, rising to the dawn and settling back.
fajr_a="-2:1.0 -2:1.0 0:1.0 -2:2.0 r:0.6"
fajr_b="-4:1.0 -5:1.0 -7:1.0 -9:2.4 r:0.8"
fajr_c="-5:1.0 -4:1.0 -2:1.0 0:1.0 1:1.0 0:1.0 -2:3.0 r:1.0"
fajr_end="-4:1.0 -5:1.0 -7:1.2 -9:4.0"
melody fagr_athan "$fajr_a $fajr_b $fajr_c $fajr_a $fajr_end"
encode fagr_athan "Fajr athan placeholder tones (not a recorded athan)"

cp "$out/athan.mp3" "$out/athan1.mp3"
cp "$out/fagr_athan.mp3" "$out/fagr_athan1.mp3"
