#!/usr/bin/env bash
# Re-renders the committed PNG icons after kwib2.svg changes (needs rsvg-convert from librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for n in 16 32 48 64 128 256; do
  mkdir -p "${n}x${n}"
  rsvg-convert -w "$n" -h "$n" kwib2.svg -o "${n}x${n}/kwib2.png"
done
