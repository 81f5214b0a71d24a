#!/usr/bin/env bash
# Draws the executable's icon group, shell/zumira.ico: a green rounded square with a
# bold white V, like the tray's Vietnamese icon, as PNG images of 16 to 256 pixels.
# Run once by hand (ImageMagick, zopfli, python3, fonts-dejavu-core); the result is
# committed. zopflipng recompresses each image without changing a pixel: the icon group
# is most of the executable's resources, and the executable must stay small.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

# One large master with a soft top-to-bottom gradient, scaled down for every size.
convert -size 1024x1024 xc:none \
  \( -size 1024x1024 gradient:'#22c55e'-'#15803d' \) \
  \( -size 1024x1024 xc:black -fill white -draw 'roundrectangle 32,32 991,991 200,200' \) \
  -delete 0 -alpha off -compose CopyOpacity -composite \
  -font "$font" -pointsize 760 -fill white -gravity center -annotate +0+40 'V' \
  "$work/master.png"
for size in 16 24 32 48 64 128 256; do
  convert "$work/master.png" -filter Lanczos -resize ${size}x${size} -strip \
    -depth 8 "PNG32:$work/$size-im.png"
  zopflipng -y -m --filters=01234me "$work/$size-im.png" "$work/$size.png" >/dev/null
done

# An ICO file is a directory of entries; each entry here holds a whole PNG.
python3 - "$work" "$here/zumira.ico" <<'PY'
import struct, sys
work, out = sys.argv[1], sys.argv[2]
sizes = [16, 24, 32, 48, 64, 128, 256]
images = [open(f"{work}/{s}.png", "rb").read() for s in sizes]
offset = 6 + 16 * len(sizes)
data = struct.pack("<HHH", 0, 1, len(sizes))
for s, png in zip(sizes, images):
    data += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(png), offset)
    offset += len(png)
with open(out, "wb") as f:
    f.write(data + b"".join(images))
PY
