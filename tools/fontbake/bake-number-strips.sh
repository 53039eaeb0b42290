#!/usr/bin/env bash
# Bakes the number strips of the board and the colour table from DejaVu (Debian's fonts-dejavu-core
# and fonts-dejavu-extra) into assets/textures/tilesets/, each at the pixel size it is drawn at
# (see NumberStrip.h):
#   bash tools/fontbake/bake-number-strips.sh [BUILD_DIR]
# BUILD_DIR is a configured build folder (build/ when not given); numberstrip is built in it first.
#
# The board picks, for the size a cell's label takes on the screen, the strip
# basenumbers20-H (H = the label's height in pixels) nearest to it and draws it unscaled; above the
# largest of them it draws basenumbers20, baked at three times the label of a cell at zoom 1.
# Small labels get the regular face, whose one-pixel strokes leave the counters open, and up to
# 12 pixels it is hinted to whole pixels without shades, a pixel font; larger labels get the
# condensed bold face, whose counters stay open under the rim.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build}
dejavu=/usr/share/fonts/truetype/dejavu
cmake --build "$build" --target numberstrip >/dev/null
strip="$build/tools/fontbake/numberstrip"
out="$root/assets/textures/tilesets"

# The heights of the board's strips: TPaintByNumber::kDigitStripHeights (src/puzzle/TPaintByNumber.h).
heights=(6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 22 24 27 30 34 38 43 48 54)

board() {  # label height, output
    local h=$1 face=DejaVuSans.ttf em=0.95 mono=0 rim=$(( ($1 + 15) / 30 ))
    if [ "$rim" -lt 1 ]; then rim=1; fi
    if [ "$h" -le 12 ]; then mono=1; fi
    if [ "$h" -ge 14 ]; then face=DejaVuSansCondensed-Bold.ttf; em=0.9; fi
    "$strip" --font "$dejavu/$face" --label "$h" --em "$em" --max-width 0.55 --rim "$rim" --rim-alpha 0.7 \
        --mono "$mono" --out "$2"
}

rm -f "$out"/basenumbers20-*.png
for h in "${heights[@]}"; do board "$h" "$out/basenumbers20-$h.png"; done
board 60 "$out/basenumbers20.png"
# The colour table's: one 48-pixel label per number over a swatch of its own colour, which the
# number's black or white already stands out from; the faint rim only softens the edge.
"$strip" --font "$dejavu/DejaVuSansCondensed-Bold.ttf" --label 48 --em 0.52 --max-width 0.45 --rim 1 --rim-alpha 0.35 \
    --out "$out/basenumbers20white.png"
echo "bake-number-strips.sh: ${#heights[@]} board strips, basenumbers20 and basenumbers20white"
