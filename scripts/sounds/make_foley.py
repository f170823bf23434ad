#!/usr/bin/env python3
"""Makes the house's recorded-sounding effects and music with sox: footsteps per floor, doors,
knocks and bangs, the chase music and the storeys' ambience.

Each sound is built from sox's own tones and noises, shaped, filtered and put in a room, and
written as Ogg Vorbis (mono, 22 kHz) to content/sounds/<Name>.ogg under the name the game
already plays; a file there replaces the build's synthesised sound of that name. sox runs in its
repeatable mode, so the same tools give the same files. The loops (music and ambience) are built
from tones that repeat a whole number of times in the loop, so they join without a seam.

usage: scripts/sounds/make_foley.py [NAME ...] [--table]
       --table prints length, peak and size of the committed files instead of making them.
"""
import os
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "content" / "sounds"
RATE = "22050"


class Sox:
    """Intermediate files in a scratch folder; every call gives a new file."""

    def __init__(self, folder):
        self.folder = pathlib.Path(folder)
        self.count = 0

    def _new(self):
        self.count += 1
        return str(self.folder / ("%d.wav" % self.count))

    def run(self, *args):
        subprocess.run(["sox", "-R", "-V1", *map(str, args)], check=True)

    def synth(self, seconds, *spec):
        """Tones or noises (several are mixed down) and then effects, after `:`-free sox syntax."""
        out = self._new()
        tones, effects = spec, []
        if "|" in spec:
            cut = spec.index("|")
            tones, effects = spec[:cut], spec[cut + 1:]
        self.run("-n", "-r", RATE, out, "synth", seconds, *tones, "remix", "-", *effects)
        return out

    def fx(self, src, *effects):
        out = self._new()
        self.run(src, out, *effects)
        return out

    def at(self, src, seconds):
        return self.fx(src, "pad", "%.4f" % seconds) if seconds > 0 else src

    def mix(self, *parts, effects=()):
        """parts: (file, volume[, start seconds])"""
        if len(parts) == 1:
            f, v, *start = parts[0]
            return self.fx(self.at(f, start[0] if start else 0), "vol", v, *effects)
        args = []
        for f, v, *start in parts:
            args += ["-v", str(v), self.at(f, start[0] if start else 0)]
        out = self._new()
        self.run("-m", *args, out, *effects)
        return out

    def join(self, *files):
        out = self._new()
        self.run(*files, out)
        return out

    def silence(self, seconds):
        out = self._new()
        self.run("-n", "-r", RATE, "-c", "1", out, "trim", "0", seconds)
        return out


def decay(seconds, attack=0.002):
    """A fast attack and a logarithmic tail over the whole sound."""
    return ["fade", "l", attack, seconds, seconds - attack]


# ---- footsteps: heel then toe, three variants per floor

def step(s, heel, toe, gap, room):
    return s.mix((heel, 1.0), (toe, 0.45, gap), effects=room)


def footstep_wood(s, i):
    d = 0.24
    knock = s.synth(d, "sine", 105 + 9 * i, "|", *decay(d, 0.001))
    body = s.synth(d, "pinknoise", "|", "band", 320 + 40 * i, 180, *decay(d))
    board = s.synth(d, "sawtooth", 600 + 70 * i, "|", "tremolo", 45, 90, "band", 900, 200, "fade", "h", 0.05, d, 0.15)
    heel = s.mix((knock, 0.9), (body, 1.6), (board, 0.15 if i == 2 else 0.0))
    toe = s.fx(body, "vol", 0.8, "trim", 0, 0.12)
    return step(s, heel, toe, 0.07 + 0.01 * i, ["reverb", 20, 60, 40, "gain", "-n", "-4"])


def footstep_concrete(s, i):
    d = 0.16
    heel = s.synth(d, "whitenoise", "|", "lowpass", 2400 - 250 * i, "highpass", 160, *decay(d, 0.001))
    grit = s.synth(0.11, "pinknoise", "|", "highpass", 1800, "fade", "h", 0.015, 0.11, 0.08)
    thump = s.synth(d, "sine", 70 + 6 * i, "|", *decay(d))
    return step(s, s.mix((heel, 1.0), (thump, 0.5)), grit, 0.05 + 0.012 * i,
                ["reverb", 35, 30, 60, "gain", "-n", "-4"])


def footstep_metal(s, i):
    d = 0.55
    ring = s.synth(d, "sine", 433 + 23 * i, "sine", 1129 + 41 * i, "sine", 2377 + 57 * i, "|", *decay(d, 0.001))
    clank = s.synth(0.05, "whitenoise", "|", "highpass", 2600, *decay(0.05, 0.0005))
    grate = s.synth(0.2, "square", 180 + 15 * i, "|", "tremolo", 60, 100, "band", 700, 300, *decay(0.2))
    heel = s.mix((ring, 0.6), (clank, 0.9), (grate, 0.35))
    return step(s, heel, s.fx(ring, "trim", 0, 0.25, "fade", "l", 0, 0.25, 0.2), 0.08,
                ["echo", 0.8, 0.6, 23, 0.3, "reverb", 30, 50, 50, "gain", "-n", "-4"])


def footstep_water(s, i):
    d = 0.4
    splash = s.synth(d, "pinknoise", "|", "band", 1300 + 200 * i, 1100, "fade", "q", 0.03, d, 0.33)
    bubble = s.synth(0.09, "sine", "%d-%d" % (500 + 60 * i, 1400 + 90 * i), "|", "fade", "h", 0.01, 0.09, 0.06)
    slap = s.synth(0.08, "brownnoise", "|", "lowpass", 500, *decay(0.08, 0.001))
    return s.mix((splash, 1.0), (slap, 0.8), (bubble, 0.3, 0.12), (bubble, 0.2, 0.22 + 0.02 * i),
                 effects=["reverb", 25, 50, 40, "gain", "-n", "-5"])


def clown_step(s, floor, i):
    # the clown's big shoes: the floor's own step, heavier and lower, a flat slap and a rubber squeak
    base = s.fx(floor(s, i), "pitch", -450, "gain", 3)
    slap = s.synth(0.1, "pinknoise", "|", "band", 650, 450, *decay(0.1, 0.001))
    squeak = s.synth(0.12, "sine", "%d-%d" % (880 + 60 * i, 1250 + 60 * i), "|", "tremolo", 40, 50, "fade", "h", 0.02, 0.12, 0.06)
    return s.mix((base, 1.0), (slap, 0.9), (squeak, 0.12 if i != 1 else 0.0, 0.03), effects=["gain", "-n", "-3"])


# ---- doors and knocks

def creak(s, seconds, base, rate):
    rub = s.synth(seconds, "sawtooth", "%d-%d" % (base, int(base * 1.45)), "|", "tremolo", rate, 92, "band", 950, 450,
                  "overdrive", 12, 40)
    squeal = s.synth(seconds, "sawtooth", "%d-%d" % (base * 2, int(base * 2.6)), "|", "tremolo", rate + 3, 95, "band",
                     1900, 500)
    return s.mix((rub, 1.0), (squeal, 0.3), effects=["fade", "h", 0.08, seconds, 0.25])


def thud(s, seconds, hz):
    boom = s.synth(seconds, "sine", "%d-%d" % (hz * 1.6, hz), "|", *decay(seconds, 0.001))
    wood = s.synth(seconds, "brownnoise", "|", "lowpass", 380, *decay(seconds, 0.001))
    return s.mix((boom, 0.9), (wood, 1.6))


def click(s, hz, level=1.0):
    tick = s.synth(0.06, "sine", hz, "sine", hz * 1.63, "|", *decay(0.06, 0.0005))
    grit = s.synth(0.03, "whitenoise", "|", "highpass", 3000, *decay(0.03, 0.0005))
    return s.mix((tick, 0.8 * level), (grit, 0.4 * level))


def clang(s, seconds):
    ring = s.synth(seconds, "sine", 181, "sine", 413, "sine", 734, "sine", 1187, "sine", 1903, "|", *decay(seconds, 0.001))
    return s.mix((ring, 1.0), (thud(s, 0.4, 60), 0.9))


def door_open(s):
    return s.mix((creak(s, 1.1, 95, 27), 1.0), effects=["reverb", 40, 50, 60, "gain", "-n", "-3"])


def door_close(s):
    return s.mix((creak(s, 0.35, 130, 33), 0.6), (thud(s, 0.5, 75), 1.0, 0.28), (click(s, 2300), 0.6, 0.31),
                 effects=["reverb", 45, 50, 60, "gain", "-n", "-2"])


def door_locked(s):
    parts = [(click(s, 1900 + 140 * k, 1.0 - 0.12 * k), 1.0, t) for k, t in enumerate((0, 0.07, 0.16, 0.22, 0.31))]
    parts.append((thud(s, 0.3, 110), 0.5, 0.02))
    parts.append((thud(s, 0.3, 120), 0.35, 0.2))
    return s.mix(*parts, effects=["reverb", 30, 50, 50, "gain", "-n", "-3"])


def metal_hit(s):
    return s.mix((clang(s, 1.3), 1.0), effects=["reverb", 55, 50, 80, "gain", "-n", "-2"])


def clown_bash(s):
    # a shoulder against the metal door: a dull body blow, then the door ringing
    return s.mix((thud(s, 0.5, 55), 1.0), (clang(s, 0.9), 0.6, 0.03), effects=["overdrive", 4, 20, "reverb", 50, 50, 70,
                                                                              "gain", "-n", "-2"])


def metal_door_break(s):
    crash = s.synth(1.3, "brownnoise", "|", "lowpass", 1500, *decay(1.3, 0.002))
    return s.mix((clang(s, 1.3), 0.8), (crash, 1.2), (clang(s, 0.8), 0.5, 0.25),
                 effects=["overdrive", 6, 20, "reverb", 60, 50, 90, "gain", "-n", "-2"])


def throw(s):
    swish = s.synth(0.32, "pinknoise", "|", "band", 800, 700, "fade", "h", 0.14, 0.32, 0.18)
    return s.mix((swish, 1.0), effects=["gain", "-n", "-6"])


def item_knock(s, i):
    # something with weight landing on the floor: a dull knock and a small bounce
    d = 0.3
    knock = s.mix((thud(s, d, 95 + 20 * i), 1.0), (s.synth(0.05, "pinknoise", "|", "band", 1200, 800, *decay(0.05, 0.001)), 0.6))
    return s.mix((knock, 1.0), (knock, 0.3, 0.11 + 0.02 * i), effects=["reverb", 25, 50, 40, "trim", 0, 0.5, "gain", "-n", "-4"])


def item_clink(s, i):
    # a small hard thing: a bright tick and two little bounces
    tick = click(s, 2600 + 500 * i)
    return s.mix((tick, 1.0), (tick, 0.45, 0.07), (tick, 0.2, 0.12), effects=["reverb", 20, 50, 30, "gain", "-n", "-6"])


# ---- music and ambience (loops)

BEAT = 60 / 150  # the chase, at 150 beats a minute


def chase(s):
    eighth = BEAT / 2
    bass, hats = [], []
    for k in range(32):
        hz = [55, 55, 55, 58.27][k // 8] if k % 8 < 6 else 61.74
        bass.append(s.synth(eighth, "square", hz, "|", "lowpass", 420, *decay(eighth, 0.003)))
        hats.append(s.synth(eighth, "whitenoise", "|", "highpass", 7000, "fade", "l", 0, 0.04, 0.04, "pad", 0, eighth - 0.04))
    kick = s.join(*[s.synth(BEAT, "sine", "95-38", "|", *decay(BEAT, 0.001)) for _ in range(16)])
    stab_note = s.synth(BEAT * 2, "sawtooth", 622.25, "sawtooth", 659.26, "sawtooth", 932.33, "|", "overdrive", 8,
                        "lowpass", 3000, *decay(BEAT * 2, 0.002))
    rest = s.silence(BEAT * 2)
    stabs = s.join(stab_note, rest, stab_note, stab_note, rest, stab_note, rest, stab_note)
    strings = s.synth(BEAT * 16, "sine", 440, "sine", 466.16, "|", "tremolo", 7.5, 40, "vol", 0.6)
    return s.mix((s.join(*bass), 1.0), (s.join(*hats), 0.25), (kick, 0.9), (stabs, 0.22), (strings, 0.12),
                 effects=["reverb", 30, 50, 50, "trim", 0, BEAT * 16, "gain", "-n", "-3"])


LOOP = 16  # seconds; every tone below repeats a whole number of times in it


def heartbeat(s, count, gap):
    beat = s.mix((thud(s, 0.25, 48), 1.0), (thud(s, 0.25, 44), 0.7, 0.28))
    return s.join(*[s.fx(beat, "pad", 0, gap - 0.53) for _ in range(count)])


def ambient_ground(s):
    drone = s.synth(LOOP, "sine", 55, "sine", 55.25, "sine", 82.5, "sine", 130.8125, "|", "tremolo", 0.125, 35,
                    "lowpass", 900)
    wind = s.synth(LOOP, "brownnoise", "|", "band", 420, 320, "tremolo", 0.1875, 70)
    return s.mix((drone, 0.35), (wind, 0.5), (heartbeat(s, 8, 2.0), 0.45),
                 effects=["reverb", 50, 50, 80, "trim", 0, LOOP, "gain", "-n", "-6"])


def ambient_basement(s):
    drone = s.synth(LOOP, "sine", 41.25, "sine", 43.75, "sine", 61.875, "|", "tremolo", 0.0625, 50)
    rumble = s.synth(LOOP, "brownnoise", "|", "lowpass", 140, "tremolo", 0.25, 40)
    drip = s.synth(0.12, "sine", "2300-1500", "|", *decay(0.12, 0.001))
    drips = [(drip, 0.35 - 0.03 * (k % 3), t) for k, t in enumerate((1.3, 4.1, 4.55, 7.9, 10.2, 12.7, 14.4))]
    return s.mix((drone, 0.45), (rumble, 0.7), *drips, effects=["reverb", 80, 40, 100, "trim", 0, LOOP, "gain", "-n", "-6"])


def ambient_upstairs(s):
    # the attic: wind over the roof, the boards settling, a music box somewhere
    drone = s.synth(LOOP, "sine", 110, "sine", 164.8125, "sine", 110.3125, "|", "tremolo", 0.125, 45, "lowpass", 700)
    wind = s.synth(LOOP, "pinknoise", "|", "band", 900, 500, "tremolo", 0.0625, 80, "tremolo", 0.3125, 30)
    settle = [(creak(s, 0.5, 70 + 9 * k, 19 + 4 * k), 0.16, t) for k, t in enumerate((2.2, 9.6, 13.1))]
    box = [(s.synth(1.6, "sine", hz, "sine", hz * 2.76, "|", *decay(1.6, 0.002)), 0.12, t)
           for hz, t in ((1046.5, 5.0), (987.77, 5.45), (783.99, 5.9), (739.99, 7.2))]
    return s.mix((drone, 0.3), (wind, 0.6), *settle, *box, effects=["reverb", 60, 50, 90, "trim", 0, LOOP, "gain", "-n", "-7"])


def ambient_mine(s):
    # deep under the house: a hollow tunnel wind, water, the earth groaning now and then
    drone = s.synth(LOOP, "sine", 36.75, "sine", 55.125, "sine", 36.9375, "|", "tremolo", 0.0625, 60)
    tunnel = s.synth(LOOP, "brownnoise", "|", "band", 220, 160, "tremolo", 0.125, 75)
    drip = s.synth(0.15, "sine", "1800-1100", "|", *decay(0.15, 0.001))
    drips = [(drip, 0.3, t) for t in (0.8, 3.3, 6.1, 6.4, 9.9, 12.2, 15.0)]
    groan = s.synth(2.5, "sawtooth", "38-31", "|", "lowpass", 200, "fade", "h", 0.8, 2.5, 1.4)
    return s.mix((drone, 0.45), (tunnel, 0.8), *drips, (groan, 0.4, 7.5),
                 effects=["echo", 0.8, 0.7, 180, 0.35, "reverb", 90, 40, 100, "trim", 0, LOOP, "gain", "-n", "-6"])


def build():
    sounds = {}
    for kind, fn in (("Concrete", footstep_concrete), ("Wood", footstep_wood), ("Metal", footstep_metal),
                     ("Water", footstep_water)):
        for i in range(3):
            sounds["Footstep%s%d" % (kind, i)] = (lambda fn, i: lambda s: fn(s, i))(fn, i)
            sounds["ClownStep%s%d" % (kind, i)] = (lambda fn, i: lambda s: clown_step(s, fn, i))(fn, i)
    sounds.update({
        "DoorOpen": door_open, "DoorClose": door_close, "DoorLocked": door_locked, "DoorMetalHit": metal_hit,
        "MetalDoorBreak": metal_door_break, "ClownBash": clown_bash, "Throw": throw,
        "ItemKnock1": lambda s: item_knock(s, 0), "ItemKnock2": lambda s: item_knock(s, 1),
        "ItemClink1": lambda s: item_clink(s, 0), "ItemClink2": lambda s: item_clink(s, 1),
        "MusicChase": chase, "MusicAmbient": ambient_ground, "PodvalMusic": ambient_basement,
        "MusicUpstairs": ambient_upstairs, "MusicMine": ambient_mine,
    })
    return sounds


def soxi_seconds(path):
    return float(subprocess.run(["soxi", "-D", str(path)], check=True, capture_output=True, text=True).stdout)


def table(names):
    total = 0
    print("%-20s %7s %6s %7s" % ("sound", "seconds", "peak", "bytes"))
    for name in names:
        p = OUT / (name + ".ogg")
        stat = subprocess.run(["sox", str(p), "-n", "stat"], capture_output=True, text=True).stderr
        peak = next(float(l.split()[-1]) for l in stat.splitlines() if l.startswith("Maximum amplitude"))
        total += p.stat().st_size
        print("%-20s %7.2f %6.3f %7d" % (name, soxi_seconds(p), peak, p.stat().st_size))
    print("%d files, %.2f MB" % (len(names), total / 1e6))


def main(argv):
    sounds = build()
    names = [a for a in argv if not a.startswith("--")] or list(sounds)
    for n in names:
        if n not in sounds:
            sys.exit("unknown sound %s (one of %s)" % (n, ", ".join(sounds)))
    if "--table" in argv:
        table(names)
        return 0
    for name in names:
        with tempfile.TemporaryDirectory() as t:
            s = Sox(t)
            made = sounds[name](s)
            target = OUT / (name + ".ogg")
            part = OUT / (name + ".part.ogg")
            s.run(made, "-C", "2", "-r", RATE, "-c", "1", part)
            os.replace(part, target)  # never leave half a file under the real name
    print("make_foley: %d sounds in %s" % (len(names), OUT))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
