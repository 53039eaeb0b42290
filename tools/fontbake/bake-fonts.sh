#!/usr/bin/env bash
# Bakes every bitmap font of the game from DejaVu (Debian's fonts-dejavu-core) into assets/fonts/
# and writes assets/fonts.xml, which lists them by id. Run it after changing the table below or
# the texts of assets/termins.xml (their characters join the set):
#   bash tools/fontbake/bake-fonts.sh [BUILD_DIR]
# BUILD_DIR is a configured build folder (build/ when not given); fontbake is built in it first.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build}
dejavu=/usr/share/fonts/truetype/dejavu
cmake --build "$build" --target fontbake >/dev/null
bake="$build/tools/fontbake/fontbake"

texts=()
if [ -f "$root/assets/termins.xml" ]; then texts=(--text "$root/assets/termins.xml"); fi

# id              face                 px  layers
fonts=(
    "default          DejaVuSans.ttf       20"
    "default16        DejaVuSans.ttf       16"
    "small            DejaVuSans.ttf       14"
    "button           DejaVuSans-Bold.ttf  22  --outline 2"
    "big              DejaVuSans-Bold.ttf  30"
    "title            DejaVuSans-Bold.ttf  40  --shadow 2,2"
    "maproomname      DejaVuSans-Bold.ttf  16  --outline 1"
    "defaultnumbers   DejaVuSans-Bold.ttf  16  --outline 1"
    "numbers          DejaVuSans-Bold.ttf  14  --outline 1"
)

mkdir -p "$root/assets/fonts"
list="$root/assets/fonts.xml"
{
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<!-- Written by tools/fontbake/bake-fonts.sh: the game finds its fonts here by id. -->'
    echo '<fonts>'
} >"$list"
for entry in "${fonts[@]}"; do
    read -r id face size layers <<<"$entry"
    # shellcheck disable=SC2086 # the layer options are words
    "$bake" --font "$dejavu/$face" --size "$size" --out "$root/assets/fonts/$id.txt" \
        --comment "$id: ${face%.ttf} $size px" ${layers:-} "${texts[@]}"
    echo "    <font id=\"$id\" name=\"fonts/$id.txt\"/>" >>"$list"
done
echo '</fonts>' >>"$list"
