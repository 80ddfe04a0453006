#!/usr/bin/env bash
# How far the browser build's tunes (mono, 24 kHz Vorbis, scripts/build-web) are from
# FluidSynth's render they were encoded from: the loudness in all and in bands a phone's
# speaker plays, in dB (0 is the same), and how much of the render lies above 12 kHz,
# which 24 kHz cannot carry. Run after `make web`:  bench/web/music_check.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
wav=build-web/wav ogg=build-web/site/more/music
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
rms() { local f="$1"; shift; sox "$f" -n "$@" stat 2>&1 | awk '/RMS +amplitude/ {print $3}'; }
db() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%+.2f", 20 * log(a / b) / log(10) }'; }
bands=(100-300 300-1000 1000-3000 3000-6000 6000-10000)
printf '%-16s %7s %9s' tune all "above12k"
printf ' %10s' "${bands[@]}"
echo
for render in "$wav"/*.wav; do
  name="$(basename "$render" .wav)"
  sox "$render" "$scratch/ref.wav" remix -
  sox "$ogg/$name.ogg" -r 44100 "$scratch/enc.wav"
  printf '%-16s %7s %9s' "$name" "$(db "$(rms "$scratch/enc.wav")" "$(rms "$scratch/ref.wav")")" \
    "$(db "$(rms "$scratch/ref.wav" sinc 12000)" "$(rms "$scratch/ref.wav")")"
  for band in "${bands[@]}"; do
    printf ' %10s' "$(db "$(rms "$scratch/enc.wav" sinc "$band")" "$(rms "$scratch/ref.wav" sinc "$band")")"
  done
  echo
done
