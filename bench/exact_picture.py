#!/usr/bin/python3
"""The fine picture of the exact solution made by a plain single-threaded numpy script, as a
yardstick for the program's own frame: the same scene, 1920 x 1080 pixels at zoom 4 from the
extent's corner, a value per pixel through the conformal map's formulas, rounded to colour steps
of 2000 and coloured with the Spectrum scale. The wire radius is left out (at zoom 4 no pixel
centre falls inside a wire of these scenes).

usage: exact_picture.py [runs]   prints, per scene and view, the median milliseconds of a frame
"""
import math
import sys
import time

import numpy as np

EPSILON = 47.2 * 8.854187818e-12
TAU = 0.0017607981
WIDTH, HEIGHT, ZOOM, STEP = 1920, 1080, 4.0, 2000


def scene(degrees):
    """The wedge angle and both wires of the benchmarks' scene for the angle."""
    alpha = degrees / 180 * math.pi
    if degrees == 30:
        return alpha, [(15.628, 3.19, TAU), (25.845, 10.9576, -TAU)]
    return alpha, [(16 * math.cos(alpha * 0.3), 16 * math.sin(alpha * 0.3), TAU),
                   (26 * math.cos(alpha * 0.55), 26 * math.sin(alpha * 0.55), -TAU)]


def spectrum_table():
    i = np.arange(1530)
    r = np.select([i <= 255, i <= 510, i <= 1020, i <= 1275], [255, 510 - i, 0, i - 1020], 255)
    g = np.select([i <= 255, i <= 510, i <= 765, i <= 1020], [i, 255, 255, 1020 - i], 0)
    b = np.select([i <= 510, i <= 765, i <= 1275], [0, i - 510, 255], 1530 - i)
    return (r | g << 8 | b << 16).astype(np.uint32)


def frame(alpha, wires, field, table):
    p = math.pi / alpha
    cut = alpha / 2 - math.pi
    extent = max(math.hypot(x, y) for x, y, _ in wires)
    low = -extent - 2 * extent / 8
    x = (np.arange(WIDTH) / ZOOM + low)[None, :]
    y = -(np.arange(HEIGHT) / ZOOM + low)[:, None]
    theta = np.arctan2(y, x)
    theta = np.where(theta <= cut, theta + 2 * math.pi, theta)
    r = np.hypot(x, y)
    sin_p = np.sin(p * np.where(theta > alpha / 2, alpha - theta, theta))
    total = np.zeros((HEIGHT, WIDTH), dtype=complex if field else float)
    for x0, y0, q in wires:
        r0, theta0 = math.hypot(x0, y0), math.atan2(y0, x0)
        k = q / (2 * math.pi * EPSILON)
        s = p * np.log(r / r0)
        phi = p * (theta - theta0)
        if field:
            psi = p * (theta + theta0)
            z = x + 1j * y
            total += -1j * k * p * math.sin(p * theta0) / (2 * z * np.sinh((s + 1j * phi) / 2) *
                                                           np.sinh((s + 1j * psi) / 2))
        else:
            total += k / 2 * np.log1p(sin_p * math.sin(p * theta0) / (np.sinh(s / 2) ** 2 + np.sin(phi / 2) ** 2))
    value = np.abs(total) if field else total
    steps = np.rint(np.clip(value / STEP, -1e15, 1e15)).astype(np.int64)
    index = np.clip(np.trunc((steps + 1529) / 2), 0, 1529).astype(np.int64)
    return table[index]


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    table = spectrum_table()
    np.seterr(all='ignore')
    for degrees in (30, 1):
        alpha, wires = scene(degrees)
        for field in (False, True):
            times = []
            for _ in range(runs):
                start = time.perf_counter()
                frame(alpha, wires, field, table)
                times.append((time.perf_counter() - start) * 1000)
            print(f"exact {degrees} degrees {'E' if field else 'Fi'}: {sorted(times)[len(times) // 2]:.1f} ms")


if __name__ == '__main__':
    main()
