#!/usr/bin/env python3
"""Checks a screenshot of the main window in exact mode against a computation of its own: the
field of two line charges in a grounded wedge through the map w = z^(pi/alpha), with complex
numbers, one tile probe at a time.

usage: exact_reference.py <shot.ppm> <points file> <notice rect x y w h>
       exact_reference.py --notice <shot.ppm> <notice rect x y w h>
The points file has lines "x y X Y": a window pixel and the world point of its tile's centre.
Exit code 0 when every tile has the expected colour (view E, scale RB) and the notice line
under the picture shows no text; with --notice, when the notice line shows text.
"""
import cmath
import math
import sys

ALPHA = 100 / 180 * math.pi
EPSILON = 47.2 * 8.854187818e-12
TAU = 0.0017607981
WIRES = [(complex(15.628, 3.19), TAU), (complex(25.845, 10.9576), -TAU)]
STEP = 2000
SLACK = 8
P = math.pi / ALPHA
CUT = ALPHA / 2 - math.pi  # arguments lie in (CUT, CUT + 2 pi]


def read_ppm(name):
    with open(name, 'rb') as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b'#':
            pos = data.index(b'\n', pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    assert fields[0] == b'P6' and fields[3] == b'255', 'not an 8-bit PPM'
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:]


def power(z):
    if z == 0:
        return 0j, 0j
    theta = math.atan2(z.imag, z.real)
    if theta <= CUT:
        theta += 2 * math.pi
    w = abs(z) ** P * cmath.exp(1j * P * theta)
    return w, P * w / z


def field_strength(z):
    w, dw = power(z)
    derivative = 0j
    for z0, q in WIRES:
        w0, _ = power(z0)
        derivative += q / (2 * math.pi * EPSILON) * dw * (1 / (w - w0.conjugate()) - 1 / (w - w0))
    return abs(derivative)


def expected(z):
    """The red level of the tile, and whether the value lies too near a half step to decide."""
    steps = field_strength(z) / STEP
    near_half = abs(steps - math.floor(steps) - 0.5) < 1e-6
    return min(round(steps), 255), near_half


def dark_pixels(colour, rect, dx, dy):
    """Pixels of text in the notice line, inside its sunken frame."""
    x0, y0, w, h = rect
    return sum(1 for y in range(y0 + dy + 3, y0 + dy + h - 3) for x in range(x0 + dx + 3, x0 + dx + w - 3)
               if colour(x, y) is not None and sum(colour(x, y)) < 200)


def pixel_reader(name):
    width, height, pixels = read_ppm(name)

    def colour(x, y):
        if 0 <= x < width and 0 <= y < height:
            i = 3 * (y * width + x)
            return tuple(pixels[i:i + 3])
        return None
    return colour


def main():
    if sys.argv[1] == '--notice':
        dark = dark_pixels(pixel_reader(sys.argv[2]), [int(v) for v in sys.argv[3:7]], 0, 0)
        print(f'{dark} dark pixels in the notice line')
        return 0 if dark > 0 else 1
    colour = pixel_reader(sys.argv[1])
    points = []
    with open(sys.argv[2]) as f:
        for line in f:
            x, y, wx, wy = line.split()
            points.append((int(x), int(y), expected(complex(float(wx), float(wy)))))

    # The real window's layout may differ from the twin's by a few pixels; the probe pixels lie
    # inside their tiles, so the nearest offset with the most matches is taken.
    best = (-1, 0, 0, 0)
    for dy in range(-SLACK, SLACK + 1):
        for dx in range(-SLACK, SLACK + 1):
            count = sum(1 for x, y, (red, open_) in points
                        if open_ or colour(x + dx, y + dy) == (red, 0, 0))
            best = max(best, (count, -abs(dx) - abs(dy), dx, dy))
    best = (best[0], best[2], best[3])
    print(f'{best[0]} of {len(points)} tiles match the exact field at offset ({best[1]}, {best[2]})')
    dark = dark_pixels(colour, [int(v) for v in sys.argv[3:7]], best[1], best[2])
    print(f'{dark} dark pixels in the notice line')
    return 0 if len(points) >= 20 and best[0] == len(points) and dark == 0 else 1


if __name__ == '__main__':
    sys.exit(main())
