#!/usr/bin/env bash
# Synthesises the game's six sounds with sox into small mono WAV files.
# Every note fades in and out, and loops are whole bars of notes that start
# and end in silence, so they repeat without clicks.
# Usage: art/sounds/make-sounds.sh [OUTDIR]   (default: this folder)
set -euo pipefail
out="${1:-$(dirname "$0")}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rate=22050
fmt=(-r "$rate" -c 1 -b 16)

# note NAME FREQ_OR_NOTE SECONDS VOLUME [WAVE]: a soft plucked or sine note.
note() {
  local file=$1 pitch=$2 len=$3 vol=$4 wave=${5:-pluck}
  sox -R -n "${fmt[@]}" "$tmp/$file.wav" synth "$len" "$wave" "$pitch" \
    fade q 0.005 "$len" 0.06 vol "$vol"
}
rest() { sox -R -n "${fmt[@]}" "$tmp/$1.wav" trim 0 "$2"; }

# melody OUT SECONDS_PER_NOTE VOLUME NOTE...: notes in sequence; "-" is a rest.
melody() {
  local outfile=$1 step=$2 vol=$3; shift 3
  local parts=() i=0
  for n in "$@"; do
    if [ "$n" = "-" ]; then rest "m$i" "$step"; else note "m$i" "$n" "$step" "$vol"; fi
    parts+=("$tmp/m$i.wav"); i=$((i + 1))
  done
  sox "${parts[@]}" "$tmp/$outfile.wav"
}

# Menu loop: a light C major tune over a soft bass, 16 beats at 120 bpm (8 s).
melody menu_lead 0.5 0.35 E4 G4 C5 G4 A4 C5 E5 D5 C5 A4 G4 E4 F4 A4 G4 -
melody menu_bass 1.0 0.30 C3 A2 F2 G2 C3 A2 F2 G2
sox -m "$tmp/menu_lead.wav" "$tmp/menu_bass.wav" "$tmp/menu.wav"
sox "$tmp/menu.wav" "$out/uiSound.wav" trim 0 8 fade q 0.01 8 0.05 norm -3

# Level loop: a brisker tune in A minor, 32 eighths at 140 bpm.
melody game_lead 0.2142857 0.3 A4 C5 E5 C5 A4 C5 E5 G5 F5 E5 D5 C5 B4 C5 D5 E5 \
  A4 C5 E5 C5 A4 C5 E5 A5 G5 E5 D5 B4 C5 B4 A4 -
melody game_bass 0.8571429 0.3 A2 F2 G2 E2 A2 F2 G2 E2
sox -m "$tmp/game_lead.wav" "$tmp/game_bass.wav" "$tmp/game.wav"
sox "$tmp/game.wav" "$out/inGame.wav" trim 0 6.857143 fade q 0.01 6.857143 0.05 norm -3

# Tick loop: tick and tock once a second, short woody clicks.
note tick 1800 0.05 0.6 sine
note tock 1200 0.05 0.6 sine
rest gap 0.45
sox "$tmp/tick.wav" "$tmp/gap.wav" "$tmp/tock.wav" "$tmp/gap.wav" "$out/TickTock.wav" norm -4

# Right: a bright rising chime.
note r1 C6 0.12 0.5
note r2 E6 0.12 0.5
note r3 G6 0.35 0.5
sox "$tmp/r1.wav" "$tmp/r2.wav" "$tmp/r3.wav" "$out/RightTouch.wav" norm -3

# Wrong: two low falling buzzes.
note w1 220 0.14 0.5 square
note w2 165 0.22 0.5 square
sox "$tmp/w1.wav" "$tmp/w2.wav" "$tmp/wrong.wav"
sox "$tmp/wrong.wav" "$out/WrongTouch.wav" lowpass 1500 norm -5

# Hint: a sparkle of quick high notes.
melody sparkle 0.07 0.4 E6 G6 B6 E7 B6 E7
sox "$tmp/sparkle.wav" "$out/hintSound.wav" reverb 30 norm -4 channels 1

ls -l "$out"/*.wav
