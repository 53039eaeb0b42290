#!/usr/bin/env bash
# Makes every sound effect and music track of the game from nothing but sox's synthesiser:
# assets/sounds/*.ogg and assets/music/*.ogg, the files that assets/sounds.xml and the stage
# sound lists of assets/stages.xml name. Effects are peak-normalised to -4 dB and music to -7 dB
# so that nothing jumps out over the rest; every file is 44.1 kHz stereo Ogg Vorbis.
#
# Needs: sox, vorbis-tools (oggenc).
# Run:   bash tools/sounds/make-sounds.sh [repo root]
set -euo pipefail
ROOT=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$ROOT/assets/sounds" "$ROOT/assets/music"
R=44100

# tone FILE LENGTH TYPE NOTE [extra sox effects...]: one mono note.
tone() {
    local f=$1 len=$2 type=$3 note=$4
    shift 4
    sox -q -n -r $R -c 1 "$f" synth "$len" "$type" "$note" "$@"
}

# seq OUT STEP TYPE DECAY NOTE...: notes one after another, STEP seconds apart, each ringing out.
seq_notes() {
    local out=$1 step=$2 type=$3 decay=$4
    shift 4
    local parts=() i=0
    for n in "$@"; do
        tone "$TMP/n$i.wav" "$decay" "$type" "$n" fade 0.005 "$decay" "$(echo "$decay*0.9" | bc -l)" pad "$(echo "$i*$step" | bc -l)"
        parts+=("$TMP/n$i.wav")
        i=$((i + 1))
    done
    if [ ${#parts[@]} -eq 1 ]; then cp "${parts[0]}" "$out"; else sox -q -m "${parts[@]}" "$out"; fi
    rm -f "$TMP"/n*.wav
}

# finish WAV OGG PEAK: stereo, a touch of room, normalised, encoded.
finish() {
    sox -q "$1" -b 16 -c 2 "$TMP/st.wav" reverb 25 50 60 gain -n "$3"
    oggenc -Q -q 4 -o "$2" "$TMP/st.wav"
}

fx() { finish "$TMP/fx.wav" "$ROOT/assets/sounds/$1.ogg" -4; }

# Board and interface effects: short, soft, pitched to the key of the music (C major).
seq_notes "$TMP/fx.wav" 0 pluck 0.18 E6; fx fillcell
seq_notes "$TMP/fx.wav" 0.04 pluck 0.35 C6 E6 G6 C7; fx fillarea
seq_notes "$TMP/fx.wav" 0 sine 0.15 A5; fx colorselected
seq_notes "$TMP/fx.wav" 0.07 pluck 0.5 G5 C6 E6; fx colorcomplete
seq_notes "$TMP/fx.wav" 0.09 sine 0.45 E6 G6 B6 E7; fx hint
seq_notes "$TMP/fx.wav" 0.22 triangle 0.45 G4 E4 C4; fx timeup
seq_notes "$TMP/fx.wav" 0.12 pluck 1.2 C5 E5 G5 C6 E6 G6 C7; fx levelcomplete
seq_notes "$TMP/fx.wav" 0.06 sine 0.6 C7 G7; fx gotstar
seq_notes "$TMP/fx.wav" 0 sine 0.06 C6; fx btnmouseenter
seq_notes "$TMP/fx.wav" 0 pluck 0.1 G4; fx btnmousedown
sox -q -n -r $R -c 1 "$TMP/fx.wav" synth 0.35 pinknoise band 1500 900 fade q 0.12 0.35 0.2; fx flywindow
seq_notes "$TMP/fx.wav" 0.08 pluck 0.4 D5 A5; fx mapselectboard
seq_notes "$TMP/fx.wav" 0.1 sine 0.5 G5 D6; fx showtutorial
seq_notes "$TMP/fx.wav" 0.18 pluck 1.6 C4 G4 E5 C6 G5 C5; fx gamename
# A picture's own completion chimes, one per level in turn.
seq_notes "$TMP/fx.wav" 0.1 pluck 0.9 C5 E5 G5 C6; fx done1
seq_notes "$TMP/fx.wav" 0.1 pluck 0.9 F5 A5 C6 F6; fx done2
seq_notes "$TMP/fx.wav" 0.1 pluck 0.9 G5 B5 D6 G6; fx done3

# music NAME BEAT "CHORD..." "MELODY...": soft pad chords (four beats each) under a plucked
# melody (one note a beat, "-" rests), played twice.
music() {
    local name=$1 beat=$2 chords=($3) melody=($4)
    local bar parts=() i=0 c
    bar=$(echo "$beat*4" | bc -l)
    for c in "${chords[@]}"; do
        local notes=(${c//,/ }) voices=() j=0
        for n in "${notes[@]}"; do
            tone "$TMP/v$j.wav" "$bar" sine "$n" tremolo 3 25 fade 0.4 "$bar" 0.6 vol 0.5
            voices+=("$TMP/v$j.wav")
            j=$((j + 1))
        done
        sox -q -m "${voices[@]}" "$TMP/c$i.wav"
        parts+=("$TMP/c$i.wav")
        i=$((i + 1))
    done
    sox -q "${parts[@]}" "$TMP/pad.wav"
    local mparts=() k=0
    for n in "${melody[@]}"; do
        if [ "$n" = "-" ]; then
            sox -q -n -r $R -c 1 "$TMP/m$k.wav" trim 0 "$beat"
        else
            tone "$TMP/m$k.wav" "$beat" pluck "$n" fade 0.005 "$beat" "$(echo "$beat*0.5" | bc -l)"
        fi
        mparts+=("$TMP/m$k.wav")
        k=$((k + 1))
    done
    sox -q "${mparts[@]}" "$TMP/mel.wav"
    sox -q -m -v 0.6 "$TMP/pad.wav" -v 0.8 "$TMP/mel.wav" "$TMP/once.wav"
    sox -q "$TMP/once.wav" "$TMP/once.wav" "$TMP/music.wav" fade 1 -0 2
    finish "$TMP/music.wav" "$ROOT/assets/music/$name.ogg" -7
    rm -f "$TMP"/[cvm]*.wav
}

music mainmenu 0.5 "C3,E3,G3 A2,C3,E3 F2,A2,C3 G2,B2,D3 C3,E3,G3 A2,C3,E3 F2,A2,C3 G2,B2,D3" \
    "E5 G5 C6 G5 A5 - E5 C5 F5 A5 C6 A5 G5 - D5 B4 C5 E5 G5 E5 A5 C6 E5 - F5 E5 D5 C5 D5 - G4 -"
music calm 0.6 "F2,A2,C3 C3,E3,G3 D3,F3,A3 A2,C3,E3 F2,A2,C3 C3,E3,G3 G2,B2,D3 C3,E3,G3" \
    "A4 C5 F5 C5 G5 E5 C5 - F5 A5 D5 F5 E5 C5 A4 - A4 C5 F5 A5 G5 E5 C5 E5 D5 B4 G4 D5 C5 - - -"
music breeze 0.45 "G2,B2,D3 E2,G2,B2 C3,E3,G3 D3,F#3,A3 G2,B2,D3 E2,G2,B2 C3,E3,G3 D3,F#3,A3" \
    "B4 D5 G5 D5 E5 G5 B5 G5 C5 E5 G5 E5 F#5 A5 D6 - G5 B5 D6 B5 E5 G5 B5 - C6 B5 A5 G5 A5 F#5 D5 -"
ls -l "$ROOT/assets/sounds" "$ROOT/assets/music"
