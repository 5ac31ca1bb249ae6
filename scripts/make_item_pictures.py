#!/usr/bin/env python3
"""Draws the 16 x 16 menu item pictures of resources/Graphics/Images as RGBA PNG files.

Each picture is a few shaded shapes on a clear background, named after the menu item it
belongs to. Run it again after changing a drawing; the PNG files are kept in the repository.
"""
import math
import os
import struct
import sys
import zlib

SIZE = 16


class Picture:
    def __init__(self):
        self.px = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]

    def put(self, x, y, rgb, alpha=255):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = (*rgb, alpha)

    def shaded_rect(self, x1, y1, x2, y2, top, bottom, edge=None):
        for y in range(y1, y2 + 1):
            t = (y - y1) / max(y2 - y1, 1)
            rgb = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
            for x in range(x1, x2 + 1):
                self.put(x, y, rgb)
        if edge:
            self.frame(x1, y1, x2, y2, edge)

    def frame(self, x1, y1, x2, y2, rgb):
        for x in range(x1, x2 + 1):
            self.put(x, y1, rgb)
            self.put(x, y2, rgb)
        for y in range(y1, y2 + 1):
            self.put(x1, y, rgb)
            self.put(x2, y, rgb)

    def ball(self, cx, cy, r, rgb, ring=None):
        for y in range(SIZE):
            for x in range(SIZE):
                d = math.hypot(x - cx, y - cy)
                if d <= r:
                    # Lit from the top left.
                    light = 1.25 - 0.55 * math.hypot(x - cx + r / 2, y - cy + r / 2) / (1.5 * r)
                    self.put(x, y, tuple(min(255, round(c * light)) for c in rgb))
                elif ring and d <= r + 1:
                    self.put(x, y, ring)

    def line(self, x1, y1, x2, y2, rgb, width=1):
        steps = max(abs(x2 - x1), abs(y2 - y1), 1)
        for i in range(steps + 1):
            x = round(x1 + (x2 - x1) * i / steps)
            y = round(y1 + (y2 - y1) * i / steps)
            for dx in range(width):
                for dy in range(width):
                    self.put(x + dx, y + dy, rgb)

    def save(self, path):
        raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in self.px)
        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


DARK = (40, 40, 60)
BLUE, LIGHT_BLUE = (40, 90, 200), (150, 190, 250)
GREEN, RED, YELLOW = (40, 160, 60), (200, 40, 40), (240, 200, 40)
PAPER, PAPER_SHADE = (255, 255, 255), (200, 205, 215)


def magnifier(p, sign):
    p.ball(6, 6, 4.5, LIGHT_BLUE, ring=DARK)
    p.line(10, 10, 14, 14, (120, 80, 40), width=2)
    if sign:
        p.line(4, 6, 8, 6, DARK)
    if sign == "+":
        p.line(6, 4, 6, 8, DARK)


def page(p):
    p.shaded_rect(3, 1, 12, 14, PAPER, PAPER_SHADE, edge=DARK)
    for y in (4, 6, 8, 10):
        p.line(5, y, 10, y, (110, 120, 140))


def draw_exit(p):
    p.shaded_rect(2, 1, 9, 14, (190, 140, 90), (120, 80, 40), edge=DARK)
    p.line(8, 8, 14, 8, RED, width=2)
    p.line(12, 5, 14, 8, RED)
    p.line(12, 11, 14, 8, RED)


def draw_about(p):
    p.ball(7.5, 7.5, 6.5, BLUE, ring=DARK)
    p.shaded_rect(7, 6, 8, 11, PAPER, PAPER_SHADE)
    p.shaded_rect(7, 3, 8, 4, PAPER, PAPER_SHADE)


def draw_results(p):
    p.shaded_rect(1, 2, 14, 13, PAPER, PAPER_SHADE, edge=DARK)
    p.shaded_rect(3, 8, 4, 11, (120, 200, 120), GREEN)
    p.shaded_rect(6, 5, 7, 11, (120, 160, 240), BLUE)
    p.shaded_rect(9, 7, 10, 11, (250, 150, 150), RED)
    p.shaded_rect(12, 4, 12, 11, (250, 230, 120), YELLOW)


def draw_copy(p):
    p.shaded_rect(1, 1, 9, 11, PAPER, PAPER_SHADE, edge=DARK)
    p.shaded_rect(6, 4, 14, 14, PAPER, PAPER_SHADE, edge=DARK)
    for y in (7, 9, 11):
        p.line(8, y, 12, y, (110, 120, 140))


def draw_fit(p):
    p.shaded_rect(1, 1, 14, 14, (230, 240, 255), (170, 200, 240), edge=DARK)
    for a, b in (((3, 3), (6, 6)), ((12, 3), (9, 6)), ((3, 12), (6, 9)), ((12, 12), (9, 9))):
        p.line(*a, *b, BLUE)


def draw_grate(p):
    p.shaded_rect(1, 1, 14, 14, (250, 250, 250), (215, 220, 230))
    for i in range(1, 15, 4):
        p.line(i, 1, i, 14, (90, 100, 130))
        p.line(1, i, 14, i, (90, 100, 130))


def draw_center(p):
    p.shaded_rect(1, 1, 14, 14, (250, 250, 250), (215, 220, 230), edge=DARK)
    p.ball(7.5, 7.5, 2.5, RED)
    p.line(7, 2, 7, 4, DARK)
    p.line(7, 11, 7, 13, DARK)
    p.line(2, 7, 4, 7, DARK)
    p.line(11, 7, 13, 7, DARK)


def draw_options(p):
    p.ball(7.5, 7.5, 5.5, (150, 150, 160), ring=DARK)
    for a in range(0, 360, 45):
        x = 7.5 + 7 * math.cos(math.radians(a))
        y = 7.5 + 7 * math.sin(math.radians(a))
        p.put(round(x), round(y), DARK)
    p.ball(7.5, 7.5, 2, (250, 250, 250))


def draw_sounds(p):
    p.shaded_rect(2, 6, 5, 10, (150, 150, 170), (90, 90, 110), edge=DARK)
    p.line(5, 6, 9, 2, DARK)
    p.line(5, 10, 9, 14, DARK)
    p.line(9, 2, 9, 14, DARK)
    p.line(11, 5, 12, 8, BLUE)
    p.line(12, 8, 11, 11, BLUE)
    p.line(13, 3, 15, 8, BLUE)
    p.line(15, 8, 13, 13, BLUE)


def draw_log(p):
    page(p)
    p.ball(11.5, 11.5, 3, GREEN, ring=DARK)


def draw_logging(p):
    for i, c in enumerate((GREEN, YELLOW, (240, 140, 40), RED)):
        p.shaded_rect(1 + 4 * i, 13 - 3 * i, 3 + 4 * i, 14, tuple(min(255, v + 60) for v in c), c)


def draw_web(p):
    p.ball(7.5, 7.5, 6.5, (60, 150, 220), ring=DARK)
    p.line(1, 7, 14, 7, (220, 240, 255))
    p.line(7, 1, 7, 14, (220, 240, 255))
    p.line(3, 4, 12, 4, (220, 240, 255))
    p.line(3, 11, 12, 11, (220, 240, 255))


def draw_messages(p):
    p.shaded_rect(1, 2, 14, 10, (255, 250, 220), (240, 220, 150), edge=DARK)
    p.line(4, 10, 4, 14, DARK)
    p.line(4, 14, 8, 10, DARK)
    for y in (5, 7):
        p.line(4, y, 11, y, (140, 120, 80))


def draw_parameters(p):
    p.shaded_rect(1, 3, 14, 12, (40, 40, 50), (10, 10, 20), edge=(120, 120, 140))
    p.line(3, 6, 5, 8, (120, 250, 120))
    p.line(5, 8, 3, 10, (120, 250, 120))
    p.line(7, 10, 11, 10, (200, 200, 200))


def draw_update(p):
    p.ball(7.5, 7.5, 6.5, GREEN, ring=DARK)
    p.line(7, 3, 7, 11, PAPER, width=2)
    p.line(4, 8, 7, 11, PAPER)
    p.line(11, 8, 8, 11, PAPER)


def draw_splash(p):
    p.shaded_rect(1, 3, 14, 12, (255, 220, 150), (200, 80, 40), edge=DARK)
    p.ball(10, 6, 2, YELLOW)


PICTURES = {
    "Exit": draw_exit,
    "About": draw_about,
    "Results": draw_results,
    "Copy": draw_copy,
    "InZoom": lambda p: magnifier(p, "+"),
    "OutZoom": lambda p: magnifier(p, "-"),
    "Zoom": lambda p: magnifier(p, None),
    "Fit": draw_fit,
    "Grate": draw_grate,
    "Center": draw_center,
    "GlobalOptions": draw_options,
    "Sounds": draw_sounds,
    "View": lambda p: page(p),
    "Log": draw_log,
    "Logging": draw_logging,
    "Web": draw_web,
    "Messages": draw_messages,
    "Parameters": draw_parameters,
    "CheckForUpdate": draw_update,
    "ShowSplashScreen": draw_splash,
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "resources", "Graphics", "Images")
    os.makedirs(folder, exist_ok=True)
    for name, draw in PICTURES.items():
        p = Picture()
        draw(p)
        p.save(os.path.join(folder, name + ".png"))


if __name__ == "__main__":
    main()
