#!/bin/sh
# render.sh: makes the game's interface art. It writes the SVG sources (make-svg.py, into
# tools/art/svg/, folders mirroring assets/) and renders each one with rsvg-convert (Debian's
# librsvg2-bin) to the PNG of the same name under assets/: svg/textures/gui/button_wide.svg becomes
# assets/textures/gui/button_wide.png, at the size the SVG gives; make-flat.py then writes the
# one-colour pictures, which have no SVG.
#
#   sh tools/art/render.sh            (from anywhere; needs python3 and rsvg-convert)
#   sh tools/art/render.sh --sheet    also writes build-art/contact-sheet.png with montage, to judge
#                                     the whole set at a glance (not shipped)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
command -v rsvg-convert >/dev/null || { echo "render.sh: rsvg-convert missing (apt-get install librsvg2-bin)" >&2; exit 1; }

python3 "$here/make-svg.py" "$here/svg"

count=0
for svg in $(cd "$here/svg" && find . -name '*.svg' | sort); do
    name=${svg#./}
    out="$root/assets/${name%.svg}.png"
    mkdir -p "$(dirname "$out")"
    rsvg-convert --format=png --output="$out" "$here/svg/$name"
    count=$((count + 1))
done
echo "render.sh: $count images under assets/"
python3 "$here/make-flat.py" "$root/assets"

if [ "${1:-}" = "--sheet" ]; then
    mkdir -p "$root/build-art"
    list=$(cd "$here/svg" && find . -name '*.svg' | sort | sed "s|^\./|$root/assets/|; s|\.svg$|.png|")
    # shellcheck disable=SC2086
    montage -background '#9C9C9C' -font DejaVu-Sans -pointsize 11 -geometry '240x240>+6+6' -tile 8x -label '%t' $list \
        "$root/build-art/contact-sheet.png"
    echo "render.sh: build-art/contact-sheet.png"
fi
