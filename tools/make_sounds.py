#!/usr/bin/env python3
"""Synthesises the game's sound assets (assets/audio/*.wav): 16-bit mono PCM.

The sounds are the project's own: simple tones, so no third-party audio is committed.
Run again after changing a sound; the output is deterministic.
"""
import math
import struct
import wave
from pathlib import Path

RATE = 22050
OUT = Path(__file__).resolve().parent.parent / "assets" / "audio"


def tone(freq, seconds, volume=0.3, attack=0.01, release=0.08, shape="sine"):
    samples = []
    count = int(RATE * seconds)
    for i in range(count):
        t = i / RATE
        envelope = min(1.0, t / attack, (seconds - t) / release) if release > 0 else 1.0
        phase = 2 * math.pi * freq * t
        value = math.sin(phase) if shape == "sine" else (2 / math.pi) * math.asin(math.sin(phase))
        samples.append(volume * max(0.0, envelope) * value)
    return samples


def write(name, samples):
    OUT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT / name), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


def melody():
    # A light loop in C major, eighth notes at 120 bpm, four bars.
    notes = [60, 64, 67, 72, 67, 64, 62, 65, 69, 74, 69, 65, 64, 67, 71, 76,
             71, 67, 65, 69, 72, 77, 72, 69, 67, 71, 74, 79, 74, 71, 67, 64]
    samples = []
    for note in notes:
        freq = 440.0 * 2 ** ((note - 69) / 12)
        samples += tone(freq, 0.25, volume=0.18, attack=0.005, release=0.12, shape="triangle")
    return samples


def main():
    write("bgm_main.wav", melody())
    write("se_tap.wav", tone(880, 0.08, volume=0.35, attack=0.002, release=0.06))
    write("se_clear.wav", tone(659.25, 0.12, volume=0.3) + tone(880, 0.12, volume=0.3) + tone(1318.5, 0.3, volume=0.3))
    write("se_miss.wav", tone(220, 0.35, volume=0.35, shape="triangle"))


if __name__ == "__main__":
    main()
