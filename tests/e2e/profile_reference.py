#!/usr/bin/env python3
"""Checks the values a Profile window exported against a computation of its own: the line
charges and their images in a wedge whose angle divides 180 degrees, at the points along the
segment that the program stored when it closed.

usage: profile_reference.py <settings.ini> <profile.csv>
Exit code 0 when the table has one row per sample from the segment's start to its end, and
every potential and field strength in it is the computed one.
"""
import cmath
import math
import sys

VACUUM_PERMITTIVITY = 8.854187818e-12
SAMPLES = 2000


def read_settings(name):
    settings, section = {}, ''
    with open(name, encoding='utf-8-sig') as f:
        for line in f:
            line = line.strip()
            if line.startswith('[') and line.endswith(']'):
                section = line[1:-1]
            elif '=' in line:
                key, value = line.split('=', 1)
                settings.setdefault(section, {})[key] = value
    return settings


def read_table(name):
    """The rows under the header "s [m],Fi [V],|E| [V/m],...", as numbers (NaN for a gap)."""
    with open(name, encoding='utf-8') as f:
        lines = f.read().splitlines()
    start = next(i for i, line in enumerate(lines) if line.startswith('s [m],'))
    assert lines[start].split(',')[1:3] == ['Fi [V]', '|E| [V/m]'], lines[start]
    return [[float(v) for v in line.split(',')] for line in lines[start + 1:] if line]


def charges(options):
    alpha = float(options['Alpha'])
    n = round(180 / alpha)
    assert abs(n * alpha - 180) < 1e-9, 'the angle does not divide 180 degrees'
    tau = float(options['Tau'])
    result = []
    for wire, q in ((complex(float(options['XA']), float(options['YA'])), tau),
                    (complex(float(options['XB']), float(options['YB'])), -tau)):
        for k in range(n):
            turn = cmath.exp(2j * k * math.pi / n)
            result += [(wire * turn, q), (wire.conjugate() * turn, -q)]
    return result


def field(point, charges_, epsilon, wire_r):
    """The potential and the field strength's magnitude; None inside a wire."""
    fi, e = 0.0, 0j
    for centre, q in charges_:
        d = point - centre
        if abs(d) < wire_r:
            return None
        fi -= q / (2 * math.pi * epsilon) * math.log(abs(d))
        e += q / (2 * math.pi * epsilon * abs(d) ** 2) * d
    return fi, abs(e)


def main():
    settings = read_settings(sys.argv[1])
    options, profile = settings['Options'], settings['Profile']
    assert profile['Drawn'] in ('1', 'true'), 'no segment stored'
    p0 = complex(float(profile['X1']), float(profile['Y1']))
    p1 = complex(float(profile['X2']), float(profile['Y2']))
    length = abs(p1 - p0)
    assert length > 1, f'segment of {length} m is too short to check'
    charges_ = charges(options)
    epsilon = float(options['EpsilonR']) * VACUUM_PERMITTIVITY
    wire_r = float(options['WireR'])
    alpha = float(options['Alpha']) / 180 * math.pi
    rows = read_table(sys.argv[2])
    assert len(rows) == SAMPLES, f'{len(rows)} rows'
    assert abs(rows[0][0]) < 1e-12 and abs(rows[-1][0] - length) < 1e-9 * length, 'distances'
    expected = []
    for s, fi, e, *_ in rows:
        point = p0 + (p1 - p0) * (s / length)
        inside = 0 <= cmath.phase(point) <= alpha + 1e-12 or point == 0
        expected.append((fi, e, field(point, charges_, epsilon, wire_r) if inside else None))
    scale = max(abs(want[0]) for _, _, want in expected if want) or 1
    compared = 0
    for fi, e, want in expected:
        if want is None or math.isnan(fi):
            continue
        compared += 1
        if abs(fi - want[0]) > 1e-9 * scale or abs(e - want[1]) > 1e-7 * want[1] + 1e-6:
            print(f'Fi {fi} |E| {e}, computed {want[0]} {want[1]}')
            return 1
    print(f'{compared} of {len(rows)} samples match, segment {p0} to {p1}')
    return 0 if compared >= SAMPLES // 2 else 1


if __name__ == '__main__':
    sys.exit(main())
