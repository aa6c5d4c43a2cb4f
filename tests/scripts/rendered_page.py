"""Measures a page rendered by pdftoppm -gray (a PGM file).

  rendered_page.py ink PGM                 inked (< 230) pixels in the top quarter
  rendered_page.py box PGM PX_PER_MM       the black box's left top right bottom, in mm
  rendered_page.py lines PGM PX_PER_MM Y0 Y1
                                           the upright lines (< 235 over 80% of the band
                                           Y0..Y1 mm), their middles in mm
"""
import sys


def read(path):
    data = open(path, 'rb').read()
    fields, pos = [], 0
    while len(fields) < 4:  # P5 header: magic, width, height, maxval
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:pos + 1 + width * height]


def main(what, path, *rest):
    w, h, px = read(path)
    if what == 'ink':
        print(sum(1 for p in px[:w * h // 4] if p < 230))
    elif what == 'box':
        per_mm = float(rest[0])
        rows = [y for y in range(h) if px[y * w:(y + 1) * w].count(0) > 0]
        cols = [x for x in range(w) if any(px[y * w + x] == 0 for y in rows[::10])]
        print(cols[0] / per_mm, rows[0] / per_mm, (cols[-1] + 1) / per_mm, (rows[-1] + 1) / per_mm)
    elif what == 'lines':
        per_mm, y0, y1 = map(float, rest)
        band = range(int(y0 * per_mm), int(y1 * per_mm))
        dark = [x for x in range(w) if sum(px[y * w + x] < 235 for y in band) > 0.8 * len(band)]
        runs = []
        for x in dark:
            if runs and x == runs[-1][1] + 1:
                runs[-1][1] = x
            else:
                runs.append([x, x])
        print(' '.join('%.1f' % ((a + b) / 2 / per_mm) for a, b in runs))


main(*sys.argv[1:])
