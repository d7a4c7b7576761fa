#!/usr/bin/env python3
"""Generates the game's sound clips (assets/audio/*.ogg), sprites (assets/sprites/*.png) and app icons (assets/icons/*.png).

Everything is drawn and synthesised here from code, deterministically: the same run always
writes the same bytes. The sounds are brought to one loudness, measured with ffmpeg, and
encoded to Ogg Vorbis with oggenc (both installed by `tools/setup.sh assets`). Run from anywhere:

    tools/make_assets.py [--out ASSETS_DIR] [--only NAME...] [--music-seconds S] [--quality Q]

--music-seconds is how long each tune plays before it loops (whole four-bar sections, at
least S); a build with a smaller audio budget makes shorter loops with it.
"""

import argparse
import math
import random
import re
import struct
import subprocess
import sys
import tempfile
import wave
import zlib
from pathlib import Path

RATE = 44100  # Hz, mono: the music has no stereo image to keep

# [SECTION] PNG ------------------------------------------------------------------------------


def write_png(path, width, height, pixels):
    """pixels: bytearray of RGBA rows, top row first.

    Written as grey and alpha when every pixel is grey, each row with the filter that leaves
    the smallest residue: the same pixels in fewer bytes for the pages that load them. A
    transparent pixel takes the colour of the visible one before it, which no one sees but
    which keeps runs unbroken and a filtered edge from darkening."""
    pixels = bytearray(pixels)
    colour = None
    for i in range(0, len(pixels), 4):
        if pixels[i + 3]:
            colour = pixels[i:i + 3]
        elif colour is not None:
            pixels[i:i + 3] = colour
    grey = all(pixels[i] == pixels[i + 1] == pixels[i + 2] for i in range(0, len(pixels), 4))
    if grey:
        channels, colour_type = 2, 4
        data = bytearray(len(pixels) // 2)
        data[0::2] = pixels[0::4]
        data[1::2] = pixels[3::4]
    else:
        channels, colour_type, data = 4, 6, pixels
    stride = width * channels
    rows = bytearray()
    previous = bytearray(stride)
    for y in range(height):
        line = data[y * stride:(y + 1) * stride]
        candidates = [(0, line)] + [(kind, filter_row(kind, line, previous, channels)) for kind in (1, 2, 3, 4)]
        kind, filtered = min(candidates, key=lambda c: sum(b if b < 128 else 256 - b for b in c[1]))
        rows.append(kind)
        rows += filtered
        previous = line

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    path.write_bytes(png)


def filter_row(kind, line, previous, step):
    """PNG's filter `kind` (1 Sub, 2 Up, 3 Average, 4 Paeth) of one row."""
    out = bytearray(len(line))
    for i, value in enumerate(line):
        left = line[i - step] if i >= step else 0
        up = previous[i]
        up_left = previous[i - step] if i >= step else 0
        if kind == 1:
            predicted = left
        elif kind == 2:
            predicted = up
        elif kind == 3:
            predicted = (left + up) // 2
        else:
            p = left + up - up_left
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
            predicted = left if pa <= pb and pa <= pc else up if pb <= pc else up_left
        out[i] = (value - predicted) & 0xFF
    return out


class Canvas:
    """Straight-alpha RGBA canvas; shapes are signed distance functions in pixels."""

    def __init__(self, size, height=None):
        self.size = size  # the width
        self.height = height or size
        self.px = bytearray(size * self.height * 4)

    def blend(self, x, y, colour, coverage):
        if coverage <= 0.0:
            return
        r, g, b, a = colour
        a *= min(coverage, 1.0)
        i = (y * self.size + x) * 4
        dr, dg, db, da = self.px[i] / 255, self.px[i + 1] / 255, self.px[i + 2] / 255, self.px[i + 3] / 255
        out_a = a + da * (1 - a)
        if out_a <= 0:
            return
        mix = lambda s, d: (s * a + d * da * (1 - a)) / out_a
        self.px[i] = round(mix(r, dr) * 255)
        self.px[i + 1] = round(mix(g, dg) * 255)
        self.px[i + 2] = round(mix(b, db) * 255)
        self.px[i + 3] = round(out_a * 255)

    def fill(self, sdf, colour, bounds=None):
        """Paints where sdf(x, y) < 0, anti-aliased over one pixel."""
        x0, y0, x1, y1 = bounds or (0, 0, self.size, self.height)
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.size, x1)):
                d = sdf(x + 0.5, y + 0.5)
                if d < 0.5:
                    self.blend(x, y, colour, 0.5 - d)

    def save(self, path):
        write_png(path, self.size, self.height, self.px)


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def rounded_box(cx, cy, hw, hh, radius):
    def sdf(x, y):
        qx, qy = abs(x - cx) - hw + radius, abs(y - cy) - hh + radius
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
    return sdf


def polygon(points):
    """Convex or concave polygon, points in order."""
    def sdf(x, y):
        d = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            d = min(d, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / (ey or 1e-9):
                inside = not inside
        return -d if inside else d
    return sdf


def arc(cx, cy, r, width, half_angle):
    """A ring segment opening to +x, of the given half angle in radians."""
    def sdf(x, y):
        angle = math.atan2(y - cy, x - cx)
        d_ring = abs(math.hypot(x - cx, y - cy) - r) - width / 2
        if abs(angle) <= half_angle:
            return d_ring
        ex, ey = cx + r * math.cos(half_angle), cy + r * math.sin(half_angle) * (1 if angle > 0 else -1)
        return math.hypot(x - ex, y - ey) - width / 2
    return sdf


def segment(ax, ay, bx, by, width):
    """A stroke with round ends."""
    def sdf(x, y):
        ex, ey = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
        return math.hypot(x - ax - ex * t, y - ay - ey * t) - width / 2
    return sdf


def union(*sdfs):
    return lambda x, y: min(s(x, y) for s in sdfs)


def hex_colour(text, alpha=1.0):
    return (int(text[0:2], 16) / 255, int(text[2:4], 16) / 255, int(text[4:6], 16) / 255, alpha)


WHITE = (1, 1, 1, 1)
SHADOW = (0, 0, 0, 0.22)

# [SECTION] Sprites -----------------------------------------------------------------------


def round_button(size, colour):
    c = Canvas(size)
    r = size * 0.46
    c.fill(circle(size / 2, size / 2 + size * 0.025, r), SHADOW)
    c.fill(circle(size / 2, size / 2, r), hex_colour(colour))
    c.fill(ring(size / 2, size / 2, r - size * 0.03, size * 0.02), (1, 1, 1, 0.35))
    return c


def speaker(c, level):
    s = c.size
    cx, cy = s * 0.40, s / 2
    body = polygon([(cx - s * 0.17, cy - s * 0.08), (cx - s * 0.06, cy - s * 0.08), (cx + s * 0.07, cy - s * 0.19),
                    (cx + s * 0.07, cy + s * 0.19), (cx - s * 0.06, cy + s * 0.08), (cx - s * 0.17, cy + s * 0.08)])
    c.fill(body, WHITE)
    if level == 0:
        x0, y0, d = s * 0.67, s / 2, s * 0.09
        c.fill(union(segment(x0 - d, y0 - d, x0 + d, y0 + d, s * 0.045),
                     segment(x0 - d, y0 + d, x0 + d, y0 - d, s * 0.045)), WHITE)
        return
    for i in range(level):
        c.fill(arc(cx + s * 0.02, cy, s * (0.16 + 0.085 * i), s * 0.04, math.radians(48)), WHITE)


def sprite_volume(level):
    c = round_button(180, "2FA8B8" if level else "8A97A3")
    speaker(c, level)
    return c


def sprite_play():
    c = round_button(180, "3DBB5C")
    s = 180
    c.fill(polygon([(s * 0.40, s * 0.30), (s * 0.72, s * 0.50), (s * 0.40, s * 0.70)]), WHITE)
    return c


def sprite_play_button():
    """The title's PLAY: a pill of the round buttons' family, its caption drawn by the game."""
    w, h = 640, 200
    c = Canvas(w, h)
    c.fill(rounded_box(w / 2, h / 2 + 5, w / 2 - 8, h / 2 - 14, h / 2 - 14), SHADOW)
    c.fill(rounded_box(w / 2, h / 2, w / 2 - 8, h / 2 - 14, h / 2 - 14), hex_colour("F28C28"))
    c.fill(lambda x, y: abs(rounded_box(w / 2, h / 2, w / 2 - 14, h / 2 - 20, h / 2 - 20)(x, y)) - 2,
           (1, 1, 1, 0.35))
    return c


def sprite_info():
    c = round_button(180, "4A7BE0")
    s = 180
    c.fill(circle(s / 2, s * 0.31, s * 0.055), WHITE)
    c.fill(rounded_box(s / 2, s * 0.58, s * 0.045, s * 0.17, s * 0.03), WHITE)
    return c


def sprite_pause():
    c = round_button(180, "4A7BE0")
    s = 180
    for x in (s * 0.39, s * 0.61):
        c.fill(rounded_box(x, s / 2, s * 0.055, s * 0.19, s * 0.03), WHITE)
    return c


def sprite_coin():
    s = 80
    c = Canvas(s)
    c.fill(circle(s / 2, s / 2 + 2, s * 0.45), SHADOW)
    c.fill(circle(s / 2, s / 2, s * 0.45), hex_colour("E0A526"))
    c.fill(circle(s / 2, s / 2, s * 0.36), hex_colour("F7C843"))
    star = []
    for i in range(10):
        r = s * (0.24 if i % 2 == 0 else 0.10)
        a = -math.pi / 2 + i * math.pi / 5
        star.append((s / 2 + r * math.cos(a), s / 2 + r * math.sin(a)))
    c.fill(polygon(star), hex_colour("FFF1B0"))
    return c


def sprite_concentrated_lines():
    # Soft rays drawn twice their size: half the pixels cost the first screen half the bytes.
    s = 512
    c = Canvas(s)
    rng = random.Random(7)
    rays = [(rng.uniform(0, 2 * math.pi), rng.uniform(0.006, 0.02), rng.uniform(0.28, 0.42)) for _ in range(90)]
    # Rays by whole degree, so each pixel looks only at the few that can reach it.
    buckets = [[] for _ in range(360)]
    for ray in rays:
        buckets[int(math.degrees(ray[0])) % 360].append(ray)
    cx = cy = s / 2
    for y in range(s):
        for x in range(s):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            dist = math.hypot(dx, dy) / s
            if dist < 0.28 or dist > 0.71:
                continue
            angle = math.atan2(dy, dx)
            degree = int(math.degrees(angle)) % 360
            best = 0.0
            for near in range(degree - 5, degree + 6):
                for a, width, start in buckets[near % 360]:
                    if dist < start:
                        continue
                    diff = abs((angle - a + math.pi) % (2 * math.pi) - math.pi)
                    half = width * (dist - start + 0.05) * 6
                    if diff < half:
                        best = max(best, min(1.0, (half - diff) * dist * s))
            if best > 0:
                c.blend(x, y, (1, 1, 1, min(1.0, (dist - 0.2) * 4)), best)
    return c


def sprite_cursor():
    # The tip sits at the centre, which is where the overlay puts the pointer.
    s = 160
    c = Canvas(s)
    o, k = s / 2, s * 0.5 / 0.78
    shape = [(0.0, 0.0), (0.56, 0.44), (0.30, 0.48), (0.44, 0.74), (0.34, 0.78), (0.20, 0.52), (0.02, 0.68)]
    arrow = polygon([(o + x * k * 0.8, o + y * k * 0.8) for x, y in shape])
    c.fill(lambda x, y: arrow(x, y) - 4, (0.1, 0.12, 0.18, 0.85))
    c.fill(arrow, WHITE)
    return c


def sprite_tap():
    # Dark rims keep the mark visible on the white course as well as on the sky.
    s = 128
    c = Canvas(s)
    c.fill(ring(s / 2, s / 2, s * 0.34, s * 0.10), (0.1, 0.12, 0.18, 0.35))
    c.fill(ring(s / 2, s / 2, s * 0.34, s * 0.05), hex_colour("2FA8B8", 0.9))
    c.fill(circle(s / 2, s / 2, s * 0.20), (0.1, 0.12, 0.18, 0.45))
    c.fill(circle(s / 2, s / 2, s * 0.16), hex_colour("F28C28", 0.95))
    c.fill(ring(s / 2, s / 2, s * 0.45, s * 0.025), hex_colour("2FA8B8", 0.5))
    return c


def sprite_hint_hand():
    """A pointing hand, finger up, for the steering hint."""
    s = 160
    c = Canvas(s)
    hand = union(rounded_box(s * 0.40, s * 0.30, s * 0.07, s * 0.22, s * 0.07),
                 rounded_box(s * 0.53, s * 0.54, s * 0.06, s * 0.07, s * 0.06),
                 rounded_box(s * 0.65, s * 0.56, s * 0.06, s * 0.07, s * 0.06),
                 rounded_box(s * 0.76, s * 0.59, s * 0.055, s * 0.065, s * 0.055),
                 rounded_box(s * 0.57, s * 0.72, s * 0.23, s * 0.15, s * 0.09),
                 segment(s * 0.38, s * 0.68, s * 0.24, s * 0.54, s * 0.11))
    c.fill(lambda x, y: hand(x, y) - 5, (0.1, 0.12, 0.18, 0.8))
    c.fill(hand, WHITE)
    return c


def sprite_hint_arrows():
    """Two arrows pointing apart, the sideways drag."""
    s = 256
    c = Canvas(s)
    cy = s / 2
    left = polygon([(s * 0.04, cy), (s * 0.22, cy - s * 0.14), (s * 0.22, cy - s * 0.05), (s * 0.36, cy - s * 0.05),
                    (s * 0.36, cy + s * 0.05), (s * 0.22, cy + s * 0.05), (s * 0.22, cy + s * 0.14)])
    right = lambda x, y: left(s - x, y)
    both = union(left, right)
    c.fill(lambda x, y: both(x, y) - 5, (0.1, 0.12, 0.18, 0.6))
    c.fill(both, hex_colour("F28C28"))
    return c


def sprite_particle():
    s = 64
    c = Canvas(s)
    for y in range(s):
        for x in range(s):
            d = math.hypot(x + 0.5 - s / 2, y + 0.5 - s / 2) / (s / 2)
            if d < 1:
                c.blend(x, y, WHITE, (1 - d) ** 1.6)
    star = []
    for i in range(8):
        r = s * (0.48 if i % 2 == 0 else 0.12)
        a = i * math.pi / 4
        star.append((s / 2 + r * math.cos(a), s / 2 + r * math.sin(a)))
    c.fill(polygon(star), WHITE)
    return c


def sprite_panel():
    s = 128
    c = Canvas(s)
    c.fill(rounded_box(s / 2, s / 2, s / 2 - 1, s / 2 - 1, s * 0.18), WHITE)
    return c


def sprite_circle():
    s = 128
    c = Canvas(s)
    c.fill(circle(s / 2, s / 2, s / 2 - 1), WHITE)
    return c


def app_icon(size):
    """The droplet on the title's teal, edge to edge so a launcher may mask it to any shape."""
    c = Canvas(size)
    s = size
    c.fill(rounded_box(s / 2, s / 2, s / 2, s / 2, 0), hex_colour("2FA8B8"))
    drop = union(circle(s / 2, s * 0.60, s * 0.21),
                 polygon([(s / 2, s * 0.20), (s * 0.315, s * 0.53), (s * 0.685, s * 0.53)]))
    c.fill(lambda x, y: drop(x, y - s * 0.012), SHADOW)
    c.fill(drop, WHITE)
    c.fill(circle(s * 0.43, s * 0.63, s * 0.045), hex_colour("2FA8B8", 0.45))
    return c


# The web page's and the desktop's (hicolor) sizes.
ICON_SIZES = (48, 64, 128, 192, 256, 512)
ICONS = {f"icon-{size}": (lambda size=size: app_icon(size)) for size in ICON_SIZES}

SPRITES = {
    **{f"volume_{level}": (lambda level=level: sprite_volume(level)) for level in range(4)},
    "play": sprite_play,
    "play_button": sprite_play_button,
    "info": sprite_info,
    "pause": sprite_pause,
    "coin": sprite_coin,
    "concentrated_lines": sprite_concentrated_lines,
    "cursor": sprite_cursor,
    "tap": sprite_tap,
    "hint_hand": sprite_hint_hand,
    "hint_arrows": sprite_hint_arrows,
    "particle": sprite_particle,
    "panel": sprite_panel,
    "circle": sprite_circle,
}

# [SECTION] Synthesis ---------------------------------------------------------------------


def note(name):
    """'A4' -> Hz; sharps with '#'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]] + (1 if name[1] == "#" else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


def envelope(t, length, attack=0.005, release=0.05):
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def tone(buffer, start, length, freq, volume, shape="sine", decay=0.0, slide=0.0, attack=0.005, release=0.05):
    """Adds a note to `buffer` (floats) from `start` seconds; wraps round for loops."""
    n = int(length * RATE)
    first = int(start * RATE)
    size = len(buffer)
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 + slide * t / length)
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * p)
        elif shape == "triangle":
            v = 4 * abs(p - 0.5) - 1
        elif shape == "square":
            v = 0.6 if p < 0.5 else -0.6
        else:  # soft: sine with a touch of its octave, for bells
            v = math.sin(2 * math.pi * p) + 0.3 * math.sin(4 * math.pi * p)
        amp = volume * envelope(t, length, attack, release) * math.exp(-decay * t)
        buffer[(first + i) % size] += v * amp


def noise(buffer, start, length, volume, rng, decay=30.0, smooth=0.0):
    """White noise through a one-pole low-pass; `smooth` is its pole at 22.05 kHz, so the
    colour stays the same at any rate."""
    pole = smooth ** (22050 / RATE)
    first = int(start * RATE)
    size = len(buffer)
    last = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        raw = rng.uniform(-1, 1)
        last = pole * last + (1 - pole) * raw
        buffer[(first + i) % size] += last * volume * math.exp(-decay * t) * envelope(t, length, 0.001, 0.01)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


# [SECTION] Music -------------------------------------------------------------------------
# Each tune is a row of four-bar sections over a chord progression; the melody and the
# arpeggios are drawn afresh for every bar, so nothing repeats before the loop does.

PROGRESSIONS = {
    "home": [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")],
    "lift": [("F3", "A3", "C4"), ("G3", "B3", "D4"), ("E3", "G3", "B3"), ("A3", "C4", "E4")],
    "turn": [("D3", "F3", "A3"), ("G3", "B3", "D4"), ("C4", "E4", "G4"), ("A3", "C4", "E4")],
    "back": [("F3", "A3", "C4"), ("C4", "E4", "G4"), ("D3", "F3", "A3"), ("G3", "B3", "D4")],
}
SCALE = ["C", "D", "E", "F", "G", "A", "B"]


def octave_up(name, octaves):
    return name[:-1] + str(int(name[-1]) + octaves)


def melody_bar(rng, chord, octave):
    """Eight eighth-note steps: chord tones on the beats, scale steps between, some rests."""
    tones = [octave_up(n, octave) for n in chord]
    line = []
    previous = rng.choice(tones)
    for step in range(8):
        if step % 2 == 0:
            pick = rng.choice(tones)
        else:
            letter = SCALE[(SCALE.index(previous[0]) + rng.choice((-1, 1))) % 7]
            pick = letter + previous[-1]
        line.append(None if rng.random() < 0.22 else pick)
        previous = pick
    return line


def sections_for(plan, bars):
    """The plan's four-bar sections, repeated from the top until the tune lasts `bars`."""
    out = []
    while len(out) * 4 < bars:
        out.append(plan[len(out) % len(plan)])
    return out


TITLE_PLAN = [("home", "calm"), ("lift", "calm"), ("home", "sing"), ("turn", "sing"), ("back", "calm"),
              ("lift", "sing")]
MAIN_PLAN = [("home", "drive"), ("home", "lead"), ("lift", "lead"), ("turn", "drive"), ("back", "break"),
             ("lift", "lead"), ("home", "lead"), ("back", "drive")]


def clip_bgm_title(seconds):
    beat = 60 / 96
    bars = 4 * math.ceil(seconds / (16 * beat))
    buffer = silence(bars * 4 * beat)
    rng = random.Random(5)
    for index, (progression, mood) in enumerate(sections_for(TITLE_PLAN, bars)):
        for bar_in in range(4):
            bar = index * 4 + bar_in
            chord = PROGRESSIONS[progression][bar_in]
            t0 = bar * 4 * beat
            tone(buffer, t0, 4 * beat, note(chord[0]) / 2, 0.22, "sine", release=0.3)
            pattern = rng.choice(((0, 1, 2, 1), (0, 2, 1, 2), (2, 1, 0, 1), (0, 1, 2, 0)))
            for step in range(8):
                pitch = note(chord[pattern[step % 4]]) * (2 if step in (3, 6) else 1)
                tone(buffer, t0 + step * beat / 2, beat * 0.9, pitch, 0.12, "soft", decay=3.0, release=0.15)
            if mood == "sing":
                for step, name in enumerate(melody_bar(rng, chord, 1)):
                    if name and step % 2 == 0:
                        tone(buffer, t0 + step * beat / 2, beat * 0.95, note(name), 0.08, "sine", decay=1.5,
                             attack=0.03, release=0.2)
    return buffer


def clip_bgm_main(seconds):
    beat = 60 / 128
    bars = 4 * math.ceil(seconds / (16 * beat))
    buffer = silence(bars * 4 * beat)
    rng = random.Random(11)
    for index, (progression, mood) in enumerate(sections_for(MAIN_PLAN, bars)):
        for bar_in in range(4):
            bar = index * 4 + bar_in
            chord = PROGRESSIONS[progression][bar_in]
            t0 = bar * 4 * beat
            root = note(chord[0]) / 2
            for step in range(8):
                if mood == "break" and step % 4 != 0:
                    continue
                pitch = root if step % 2 == 0 else root * (2 if rng.random() < 0.8 else 1.5)
                tone(buffer, t0 + step * beat / 2, beat * 0.45, pitch, 0.2, "triangle", release=0.04)
                noise(buffer, t0 + step * beat / 2, 0.05, 0.05 if step % 2 else 0.09, rng, decay=60.0)
            if mood != "break":
                for step in range(4):
                    noise(buffer, t0 + step * beat, 0.12, 0.16 if step % 2 == 0 else 0.0, rng, decay=25.0, smooth=0.7)
            if mood == "lead" or (mood == "drive" and bar_in == 3):
                for step, name in enumerate(melody_bar(rng, chord, 1)):
                    if name:
                        tone(buffer, t0 + step * beat / 2, beat * 0.45, note(name), 0.09, "square", decay=4.0,
                             release=0.05)
            if mood == "break":
                for step, name in enumerate(chord):
                    tone(buffer, t0 + step * beat * 4 / 3, beat * 1.2, note(octave_up(name, 1)), 0.08, "soft",
                         decay=2.0, release=0.2)
    return buffer


# [SECTION] Effects -----------------------------------------------------------------------


def clip_se_tap():
    buffer = silence(0.12)
    tone(buffer, 0, 0.12, 1320, 0.5, "sine", decay=25.0, slide=-0.3, release=0.02)
    return buffer


def clip_se_ice():
    buffer = silence(0.5)
    for i, name in enumerate(["E6", "B5", "G5"]):
        tone(buffer, i * 0.06, 0.36, note(name), 0.3, "soft", decay=8.0, release=0.1)
    return buffer


def clip_se_water():
    buffer = silence(0.35)
    for i in range(3):
        tone(buffer, i * 0.08, 0.12, 500 + 180 * i, 0.35, "sine", slide=1.2, release=0.03)
    return buffer


def clip_se_cloud():
    buffer = silence(0.6)
    noise(buffer, 0, 0.6, 0.35, random.Random(3), decay=4.0, smooth=0.92)
    tone(buffer, 0, 0.6, 300, 0.12, "sine", slide=1.5, release=0.2)
    return buffer


def clip_se_pickup():
    buffer = silence(0.28)
    tone(buffer, 0, 0.08, note("B5"), 0.35, "square", release=0.02)
    tone(buffer, 0.07, 0.21, note("E6"), 0.35, "square", decay=10.0, release=0.05)
    return buffer


def clip_se_clear():
    buffer = silence(1.4)
    for i, name in enumerate(["C5", "E5", "G5", "C6"]):
        tone(buffer, i * 0.11, 0.3 if i < 3 else 1.0, note(name), 0.3, "square", decay=2.0, release=0.2)
        tone(buffer, i * 0.11, 0.3 if i < 3 else 1.0, note(name) / 2, 0.2, "triangle", decay=2.0, release=0.2)
    return buffer


def clip_se_miss():
    buffer = silence(0.9)
    for i, name in enumerate(["G4", "F#4", "F4"]):
        tone(buffer, i * 0.2, 0.25 if i < 2 else 0.5, note(name), 0.3, "triangle", slide=-0.1 if i == 2 else 0,
             release=0.08)
    return buffer


MUSIC = {"bgm_main": clip_bgm_main, "bgm_title": clip_bgm_title}
EFFECTS = {
    "se_tap": clip_se_tap,
    "se_ice": clip_se_ice,
    "se_water": clip_se_water,
    "se_cloud": clip_se_cloud,
    "se_pickup": clip_se_pickup,
    "se_clear": clip_se_clear,
    "se_miss": clip_se_miss,
}

# [SECTION] Loudness and encoding -----------------------------------------------------------
# Loudness is EBU R 128 as ffmpeg's ebur128 filter measures it: integrated for the music and
# for effects of 0.4 s and more, the loudest momentary value for shorter ones, where
# integrated loudness is not defined. The clips are scaled to their target, then encoded by
# oggenc (vorbis-tools).

MUSIC_LUFS = -16.0
EFFECT_LUFS = -18.0
SHORT_CLIP = 0.4  # seconds
PEAK_LIMIT = 0.89  # -1 dBFS: room for the encoder's overshoot
QUALITY = 0  # oggenc's -q; chosen by comparing the decoded spectra with the source's


def write_wav(path, buffer):
    frames = b"".join(struct.pack("<h", round(max(-1.0, min(1.0, v)) * 32767)) for v in buffer)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def run_tool(command):
    try:
        return subprocess.run(command, check=True, capture_output=True, text=True)
    except FileNotFoundError:
        sys.exit(f"make_assets: {command[0]} is missing: run tools/setup.sh assets")
    except subprocess.CalledProcessError as failure:
        sys.exit(f"make_assets: {' '.join(command)} failed:\n{failure.stderr}")


def loudness(path, seconds):
    """LUFS of the file: integrated, or for a clip under SHORT_CLIP the loudest momentary."""
    # Silence after a short clip lets the momentary windows that hold all of it close.
    filters = "apad=pad_dur=0.5,ebur128" if seconds < SHORT_CLIP else "ebur128"
    log = run_tool(["ffmpeg", "-nostdin", "-hide_banner", "-nostats", "-i", str(path), "-af", filters,
                    "-f", "null", "-"]).stderr
    if seconds < SHORT_CLIP:
        values = [float(m) for m in re.findall(r"\bM:\s*(-?[\d.]+|-inf)", log) if m != "-inf"]
        return max(values)
    summary = log[log.rindex("Summary:"):]
    return float(re.search(r"I:\s*(-?[\d.]+) LUFS", summary).group(1))


def encode(name, buffer, target, out_dir, scratch, quality):
    """Scales `buffer` to `target` LUFS and writes out_dir/NAME.ogg; returns what was measured."""
    seconds = len(buffer) / RATE
    peak = max(1e-9, max(abs(v) for v in buffer))
    level = [v * (0.5 / peak) for v in buffer]  # a known level to measure from
    probe = scratch / f"{name}-probe.wav"
    write_wav(probe, level)
    gain = 10 ** ((target - loudness(probe, seconds)) / 20)
    if 0.5 * gain > PEAK_LIMIT:
        sys.exit(f"make_assets: {name} would clip at {target} LUFS (peak {0.5 * gain:.2f})")
    source = scratch / f"{name}.wav"
    write_wav(source, [v * gain for v in level])
    ogg = out_dir / f"{name}.ogg"
    # A fixed stream serial number keeps the file the same from run to run.
    serial = zlib.crc32(name.encode()) & 0x7FFFFFFF
    run_tool(["oggenc", "--quiet", "-q", str(quality), "--serial", str(serial), "-o", str(ogg), str(source)])
    return {"seconds": seconds, "wav_bytes": source.stat().st_size, "ogg_bytes": ogg.stat().st_size,
            "lufs": loudness(ogg, seconds), "peak": 0.5 * gain}


def make_sounds(out_dir, wanted, music_seconds, quality):
    audio = out_dir / "audio"
    audio.mkdir(parents=True, exist_ok=True)
    clips = [(name, lambda make=make: make(music_seconds), MUSIC_LUFS) for name, make in MUSIC.items()]
    clips += [(name, make, EFFECT_LUFS) for name, make in EFFECTS.items()]
    with tempfile.TemporaryDirectory() as scratch:
        for name, make, target in clips:
            if wanted and name not in wanted:
                continue
            measured = encode(name, make(), target, audio, Path(scratch), quality)
            kind = "momentary max" if measured["seconds"] < SHORT_CLIP else "integrated"
            print(f"audio/{name}.ogg  {measured['seconds']:.2f} s  {measured['lufs']:.1f} LUFS ({kind})  "
                  f"peak {measured['peak']:.2f}  {measured['wav_bytes']} -> {measured['ogg_bytes']} bytes")


# [SECTION] Main ----------------------------------------------------------------------------


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=Path(__file__).resolve().parent.parent / "assets")
    parser.add_argument("--only", nargs="*", help="names of the clips, sprites or icons to make")
    parser.add_argument("--music-seconds", type=float, default=60.0, help="the shortest loop of each tune")
    parser.add_argument("--quality", type=float, default=QUALITY, help="oggenc's quality, -1 to 10")
    args = parser.parse_args()
    wanted = set(args.only or [])
    make_sounds(args.out, wanted, args.music_seconds, args.quality)
    for folder, makers in (("sprites", SPRITES), ("icons", ICONS)):
        (args.out / folder).mkdir(parents=True, exist_ok=True)
        for name, make in makers.items():
            if not wanted or name in wanted:
                make().save(args.out / folder / f"{name}.png")
                print(f"{folder}/{name}.png")


if __name__ == "__main__":
    main()
