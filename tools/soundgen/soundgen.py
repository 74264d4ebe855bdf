#!/usr/bin/env python3
"""Generates the game's sound effects and music as small 16-bit mono WAV files.

Every clip is synthesised from tones and noise shaped by the family its name belongs to
(voices, hits, footsteps, paper, jingles...), with a random generator seeded by the name, so
running the script again gives the same bytes. Usage:

    tools/soundgen/soundgen.py [OUTPUT_CONTENT_DIR]   (default: content/)
"""
import math
import os
import random
import struct
import sys
import wave
import zlib

RATE = 22050

EFFECTS = (
    ["Win", "Lose", "BookOpen", "BookClose", "Writing1", "Writing2", "Writing3"]
    + [f"ManDeath{i}" for i in range(1, 7)]
    + [f"WomanDeath{i}" for i in range(1, 5)]
    + [f"ManWorried{i}" for i in range(1, 4)]
    + [f"WomanWorried{i}" for i in range(1, 4)]
    + ["Crack", "Heartbeat", "Hit1", "Hit2", "Hit3", "Foot1", "Foot2", "Foot", "Footstep"]
    + ["LaughDemon", "Skull", "Grow", "Shrink", "TurnHead", "Timer", "Freeze", "LaughLittleDemon"]
    + ["PopGhost", "Chew1", "Chew2"]
    # kill actions and death effects authored in the maps
    + ["Poison", "Shot", "Engine", "Horn", "Thud", "Splash", "Shock", "Strangled", "WringNeck", "Whoosh",
       "Rumble", "Bell", "Gulp", "Pop", "Laugh"]
)
MUSICS = ["Theme"]


def env(t, length, attack=0.01, release=0.1):
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


class Synth:
    def __init__(self, name, length):
        self.rng = random.Random(zlib.crc32(name.encode()))
        self.n = int(RATE * length)
        self.buf = [0.0] * self.n
        self.length = length

    def tone(self, start, dur, f0, f1=None, amp=0.5, wave_kind="sine", vibrato=0.0):
        f1 = f0 if f1 is None else f1
        phase = 0.0
        s0 = int(start * RATE)
        count = int(dur * RATE)
        for i in range(count):
            k = s0 + i
            if k >= self.n:
                break
            t = i / RATE
            f = f0 + (f1 - f0) * (i / max(1, count)) + vibrato * math.sin(2 * math.pi * 6 * t) * f0
            phase += 2 * math.pi * f / RATE
            if wave_kind == "sine":
                v = math.sin(phase)
            elif wave_kind == "square":
                v = 1.0 if math.sin(phase) >= 0 else -1.0
            else:  # saw
                v = 2.0 * ((phase / (2 * math.pi)) % 1.0) - 1.0
            self.buf[k] += amp * env(t, dur, 0.005, min(0.08, dur / 3)) * v

    def noise(self, start, dur, amp=0.5, smooth=0.0, decay=0.0):
        s0 = int(start * RATE)
        count = int(dur * RATE)
        last = 0.0
        for i in range(count):
            k = s0 + i
            if k >= self.n:
                break
            t = i / RATE
            v = self.rng.uniform(-1, 1)
            last = smooth * last + (1 - smooth) * v
            shape = math.exp(-decay * t) if decay > 0 else env(t, dur, 0.003, min(0.05, dur / 3))
            self.buf[k] += amp * shape * last

    def write(self, path):
        peak = max(1e-6, max(abs(v) for v in self.buf))
        scale = 0.8 / peak if peak > 0.8 else 1.0
        frames = b"".join(struct.pack("<h", int(max(-1, min(1, v * scale)) * 32767)) for v in self.buf)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with wave.open(path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(frames)


def voice(s, base, fall, syllables=1, dur=0.6):
    for i in range(syllables):
        st = i * dur / syllables
        s.tone(st, dur / syllables * 0.9, base * (1 + 0.05 * i), base * fall, 0.35, "saw", vibrato=0.02)
        s.tone(st, dur / syllables * 0.9, base * 2.01, base * fall * 2, 0.12, "sine")


def make(name):
    r = random.Random(zlib.crc32(name.encode()))
    if name == "Win":
        s = Synth(name, 1.2)
        for i, f in enumerate([523, 659, 784, 1047]):
            s.tone(i * 0.15, 0.5, f, amp=0.4, wave_kind="square")
    elif name == "Lose":
        s = Synth(name, 1.2)
        for i, f in enumerate([392, 370, 330, 262]):
            s.tone(i * 0.2, 0.45, f, f * 0.97, amp=0.4, wave_kind="saw")
    elif name.startswith("Book"):
        s = Synth(name, 0.5)
        s.noise(0, 0.35 if name == "BookOpen" else 0.2, 0.6, smooth=0.85)
        s.tone(0.05, 0.15, 180 if name == "BookClose" else 260, amp=0.3)
    elif name.startswith("Writing"):
        s = Synth(name, 0.8)
        for i in range(6 + r.randint(0, 3)):
            s.noise(i * 0.11, 0.07, 0.5, smooth=0.4)
    elif "Death" in name and not name.startswith("Laugh"):
        s = Synth(name, 0.9)
        base = (130 if name.startswith("Man") else 260) * r.uniform(0.85, 1.2)
        voice(s, base, r.uniform(0.45, 0.7), 1, 0.85)
    elif "Worried" in name:
        s = Synth(name, 0.6)
        base = (150 if name.startswith("Man") else 300) * r.uniform(0.9, 1.15)
        voice(s, base, 1.15, 2, 0.55)
    elif name.startswith("Laugh"):
        s = Synth(name, 1.0)
        base = 110 if name == "LaughDemon" else (420 if name == "LaughLittleDemon" else 220)
        voice(s, base, 0.9, 5, 0.95)
    elif name in ("Crack", "WringNeck"):
        s = Synth(name, 0.3)
        s.noise(0, 0.05, 0.9, decay=60)
        s.noise(0.06, 0.05, 0.6, decay=80)
    elif name == "Heartbeat":
        s = Synth(name, 0.9)
        for st in (0.0, 0.25):
            s.tone(st, 0.15, 60, 45, amp=0.8)
    elif name.startswith("Hit") or name == "Thud":
        s = Synth(name, 0.35)
        s.tone(0, 0.25, r.uniform(70, 110), 40, amp=0.7)
        s.noise(0, 0.12, 0.5, decay=30)
    elif name.startswith("Foot"):
        s = Synth(name, 0.25)
        s.tone(0, 0.12, r.uniform(80, 120), 50, amp=0.5)
        s.noise(0, 0.08, 0.3, smooth=0.7, decay=40)
    elif name in ("Grow", "Shrink"):
        s = Synth(name, 0.6)
        a, b = (300, 900) if name == "Grow" else (900, 250)
        s.tone(0, 0.55, a, b, amp=0.4, wave_kind="square")
    elif name == "Skull" or name == "Bell":
        s = Synth(name, 1.2)
        for f, a in ((220, 0.5), (440, 0.25), (660, 0.15)):
            s.tone(0, 1.1, f, amp=a)
    elif name in ("TurnHead", "Whoosh"):
        s = Synth(name, 0.5)
        s.noise(0, 0.45, 0.6, smooth=0.95)
    elif name == "Timer":
        s = Synth(name, 0.3)
        s.tone(0, 0.12, 1200, amp=0.5, wave_kind="square")
    elif name == "Freeze":
        s = Synth(name, 0.8)
        for f in (1500, 1800, 2250):
            s.tone(0, 0.7, f, f * 1.02, amp=0.2)
    elif name in ("PopGhost", "Pop"):
        s = Synth(name, 0.3)
        s.tone(0, 0.12, 400, 1200, amp=0.6)
    elif name.startswith("Chew") or name == "Gulp":
        s = Synth(name, 0.6)
        for i in range(3):
            s.noise(i * 0.18, 0.1, 0.6, smooth=0.5)
    elif name == "Poison" or name == "Splash":
        s = Synth(name, 0.7)
        for i in range(5):
            s.tone(i * 0.1, 0.12, r.uniform(500, 900), r.uniform(200, 400), amp=0.3)
    elif name == "Shot":
        s = Synth(name, 0.5)
        s.noise(0, 0.4, 1.0, decay=12)
    elif name in ("Engine", "Rumble"):
        s = Synth(name, 1.5)
        s.tone(0, 1.4, 55, 70, amp=0.5, wave_kind="saw", vibrato=0.05)
        s.noise(0, 1.4, 0.2, smooth=0.9)
    elif name == "Horn":
        s = Synth(name, 0.8)
        s.tone(0, 0.7, 350, amp=0.4, wave_kind="square")
        s.tone(0, 0.7, 440, amp=0.3, wave_kind="square")
    elif name == "Shock":
        s = Synth(name, 0.6)
        s.tone(0, 0.55, 90, amp=0.4, wave_kind="square", vibrato=0.3)
        s.noise(0, 0.55, 0.3)
    elif name == "Strangled":
        s = Synth(name, 0.9)
        voice(s, 180 * r.uniform(0.9, 1.1), 0.6, 3, 0.85)
    else:
        s = Synth(name, 0.4)
        s.tone(0, 0.3, r.uniform(300, 800), amp=0.4)
    return s


def make_music(name):
    s = Synth(name, 8.0)
    notes = [262, 330, 392, 330, 294, 349, 440, 349]
    for bar in range(2):
        for i, f in enumerate(notes):
            s.tone(bar * 4 + i * 0.5, 0.45, f, amp=0.25, wave_kind="square")
            s.tone(bar * 4 + i * 0.5, 0.45, f / 2, amp=0.2)
    return s


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    for name in EFFECTS:
        make(name).write(os.path.join(out, "Resources", "Sounds", "Effects", name + ".wav"))
    for name in MUSICS:
        make_music(name).write(os.path.join(out, "Resources", "Sounds", "Musics", name + ".wav"))
    print(f"soundgen: {len(EFFECTS)} effects, {len(MUSICS)} music tracks")


if __name__ == "__main__":
    main()
