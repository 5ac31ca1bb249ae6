#!/usr/bin/env python3
"""Makes the button sounds of resources/Sounds: BDown.wav (a press) and BUp.wav (a release).

Each is a short click, 16-bit mono PCM at 44100 Hz: a decaying tone under a burst of noise
from a fixed generator, so the files come out byte for byte the same on every run. Run it again
after changing a sound; the wave files are kept in the repository.

    python3 scripts/make_sounds.py [folder]    # default: resources/Sounds beside this script
"""
import math
import os
import struct
import sys
import wave

RATE = 44100


class Noise:
    """A linear congruential generator: the same numbers on every machine."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def click(milliseconds, tone_hz, tone_decay, noise_decay, noise_share, seed, peak=0.6):
    """Samples of one click: a tone and a noise burst, each fading exponentially."""
    noise = Noise(seed)
    count = RATE * milliseconds // 1000
    fade_in = RATE // 2000  # half a millisecond, so the click has no hard edge
    samples = []
    for i in range(count):
        t = i / RATE
        tone = math.sin(2 * math.pi * tone_hz * t) * math.exp(-t / tone_decay)
        burst = noise.next() * math.exp(-t / noise_decay)
        value = (1 - noise_share) * tone + noise_share * burst
        value *= min(1.0, i / fade_in) * min(1.0, (count - i) / fade_in)
        samples.append(round(max(-1.0, min(1.0, value * peak)) * 32767))
    return samples


def write_wave(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(struct.pack("<%dh" % len(samples), *samples))


SOUNDS = {
    # The press: lower and firmer.
    "BDown.wav": dict(milliseconds=40, tone_hz=1400, tone_decay=0.006, noise_decay=0.002, noise_share=0.45, seed=7),
    # The release: higher and lighter.
    "BUp.wav": dict(milliseconds=30, tone_hz=2300, tone_decay=0.004, noise_decay=0.0015, noise_share=0.35, seed=11,
                    peak=0.45),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "Sounds")
    os.makedirs(folder, exist_ok=True)
    for name, shape in SOUNDS.items():
        write_wave(os.path.join(folder, name), click(**shape))


if __name__ == "__main__":
    main()
