"""The command line's picture made the way a script would: the field strength of the first start's
scene (30 degree wedge, image charges) per pixel with NumPy, coloured red by the RB scale, with the
axes and wedge sides drawn by Matplotlib and saved as a PNG of the given size."""
import math
import sys

import numpy as np
import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt

EPS0 = 8.854187818e-12
EPSR, ALPHA, XA, YA, XB, YB, TAU = 47.2, 30.0, 15.628, 3.19, 25.845, 10.9576, 0.0017607981


def charges():
    """The wires and their images in a wedge of 180/n degrees: 2n charges per wire."""
    n = round(180 / ALPHA)
    beta = math.pi / n
    out = []
    for x, y, q in ((XA, YA, TAU), (XB, YB, -TAU)):
        r, t = math.hypot(x, y), math.atan2(y, x)
        for k in range(n):
            for angle, sign in ((t + 2 * k * beta, 1), (-t + 2 * k * beta, -1)):
                out.append((r * math.cos(angle), r * math.sin(angle), sign * q))
    return out


def main(width, height, name):
    qs = charges()
    xs = [c[0] for c in qs]
    ys = [c[1] for c in qs]
    margin = 0.25 * max(max(xs) - min(xs), max(ys) - min(ys))
    x0, x1 = min(xs) - margin, max(xs) + margin
    y0, y1 = min(ys) - margin, max(ys) + margin
    scale = min(width / (x1 - x0), height / (y1 - y0))
    px = x0 + (np.arange(width) + 0.5) / scale
    py = y1 - (np.arange(height) + 0.5) / scale
    X, Y = np.meshgrid(px, py)
    ex = np.zeros_like(X)
    ey = np.zeros_like(X)
    k = 1 / (2 * math.pi * EPS0 * EPSR)
    for cx, cy, q in qs:
        dx, dy = X - cx, Y - cy
        d2 = dx * dx + dy * dy
        ex += k * q * dx / d2
        ey += k * q * dy / d2
    v = np.clip(np.rint(np.hypot(ex, ey) / 2000), 0, 255).astype(np.uint8)
    rgb = np.zeros((height, width, 3), np.uint8)
    rgb[..., 0] = v
    fig = plt.figure(figsize=(width / 100, height / 100), dpi=100)
    ax = fig.add_axes([0, 0, 1, 1])
    ax.imshow(rgb, extent=(px[0], px[-1], py[-1], py[0]), interpolation="nearest")
    ax.axhline(0, color="#808080", linewidth=1)
    ax.axvline(0, color="#808080", linewidth=1)
    ax.plot([0, 1000], [0, 0], color="white", linewidth=1)
    a = math.radians(ALPHA)
    ax.plot([0, 1000 * math.cos(a)], [0, 1000 * math.sin(a)], color="#808080", linewidth=1)
    ax.set_xlim(px[0], px[-1])
    ax.set_ylim(py[-1], py[0])
    ax.axis("off")
    fig.savefig(name, dpi=100)


if __name__ == "__main__":
    main(int(sys.argv[1]), int(sys.argv[2]), sys.argv[3])
