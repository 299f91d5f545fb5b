"""changed_box.py BEFORE.bmp AFTER.bmp: prints x y width height of the largest rectangle of
pixels that changed between two screen pictures (24-bit BMP files, as gnome_desk writes them)
and fails when too little changed: a window that appeared."""
import struct
import sys


def read_bmp(path):
    data = open(path, "rb").read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    stride = (width * 3 + 3) & ~3
    rows = [data[offset + r * stride:offset + r * stride + width * 3] for r in range(abs(height))]
    if height > 0:
        rows.reverse()
    return width, abs(height), rows


def main():
    w, h, before = read_bmp(sys.argv[1])
    w2, h2, after = read_bmp(sys.argv[2])
    if (w, h) != (w2, h2):
        return 1
    # Columns and rows with many changed pixels: a window, not a cursor or a hover.
    cols = [0] * w
    rows = [0] * h
    for y in range(h):
        a, b = before[y], after[y]
        if a == b:
            continue
        for x in range(w):
            if a[3 * x:3 * x + 3] != b[3 * x:3 * x + 3]:
                cols[x] += 1
                rows[y] += 1
    xs = [x for x in range(w) if cols[x] >= 100]
    ys = [y for y in range(h) if rows[y] >= 100]
    if not xs or not ys:
        return 1
    print(xs[0], ys[0], xs[-1] - xs[0] + 1, ys[-1] - ys[0] + 1)
    return 0


sys.exit(main())
