#!/usr/bin/env python3
"""Makes the house's recorded-sounding effects and music with sox: footsteps per floor, doors,
knocks and bangs, the chase music and the storeys' ambience, and everything else the scenes play:
the kill and the hits, furniture, locks, machines, the weapons and the player's hands.

Each sound is built from sox's own tones and noises, shaped, filtered and put in a room, and
written as Ogg Vorbis (mono, 22 kHz) to content/sounds/<Name>.ogg under the name the game
already plays; a file there replaces the build's synthesised sound of that name. sox runs in its
repeatable mode, so the same tools give the same files. The loops (music, ambience, the robot's
motor, the lock pick's grating) are built from tones that repeat a whole number of times in the
loop, so they join without a seam.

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

    def synth(self, seconds, *words):
        """Tones or noises (several are mixed down) and then effects, after `:`-free sox syntax."""
        out = self._new()
        tones, effects = words, []
        if "|" in words:
            cut = words.index("|")
            tones, effects = words[:cut], words[cut + 1:]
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


# ---- the player's hands, the clown's hits and the kill

def hiss(s, seconds, low, high, fade=("h", 0.01, 0.1)):
    """A burst of noise between two frequencies, faded in and out."""
    kind, fade_in, fade_out = fade
    return s.synth(seconds, "whitenoise", "|", "sinc", "%d-%d" % (low, high), "fade", kind, fade_in, seconds, fade_out)


def cloth(s, seconds, centre=1600):
    # a sleeve or a hand brushing over fabric: noise wobbling in level
    return s.synth(seconds, "pinknoise", "|", "band", centre, centre * 0.8, "tremolo", 23, 70, "fade", "q", seconds * 0.3,
                   seconds, seconds * 0.5)


def whoosh(s, seconds, low, high):
    # air moved fast past the ear: a noise band sweeping up then fading
    return s.synth(seconds, "pinknoise", "|", "sinc", "%d-%d" % (low, high), "fade", "q", seconds * 0.45, seconds,
                   seconds * 0.5)


def grunt(s, seconds, hz, bend=0.7, vowel=(650, 1100)):
    """A throat pushed out: a buzzing pitch falling through two mouth resonances, gritty."""
    src = s.synth(seconds, "sawtooth", "%d-%d" % (hz, int(hz * bend)), "|", "overdrive", 10, 30, "tremolo", 31, 25)
    f1, f2 = vowel
    a = s.fx(src, "band", f1, f1 * 0.5)
    b = s.fx(src, "band", f2, f2 * 0.4)
    return s.mix((a, 1.0), (b, 0.6), effects=["fade", "q", 0.03, seconds, seconds * 0.5])


def pick_up(s):
    # the hand closing round the thing: a rustle of the sleeve and a light knock of the grip
    return s.mix((cloth(s, 0.22), 1.0), (click(s, 700, 0.7), 0.7, 0.12), (thud(s, 0.12, 180), 0.5, 0.12),
                 effects=["reverb", 15, 50, 30, "gain", "-n", "-4"])


def hand_switch(s):
    return s.mix((cloth(s, 0.16, 2200), 1.0), (click(s, 900, 0.5), 0.4, 0.1), effects=["gain", "-n", "-6"])


def body_blow(s, seconds=0.45, hz=70):
    # a fist or a shoulder into a body: a dull low thump with a slap on top
    slap = s.synth(0.06, "whitenoise", "|", "band", 1800, 1400, *decay(0.06, 0.0005))
    return s.mix((thud(s, seconds, hz), 1.2), (slap, 0.8))


def clown_punch(s):
    # the clown's lunge: its arm swinging in, the blow, the crack, its snarl
    crack = s.synth(0.05, "whitenoise", "|", "highpass", 2500, *decay(0.05, 0.0005))
    return s.mix((whoosh(s, 0.3, 300, 2500), 0.8), (body_blow(s, 0.5, 60), 1.0, 0.26), (crack, 0.6, 0.27),
                 (grunt(s, 0.45, 120, 0.6, (550, 900)), 0.55, 0.2),
                 effects=["overdrive", 5, 20, "reverb", 30, 50, 50, "gain", "-n", "-3"])


def death_punch(s):
    # the blow that takes the player down, then a ringing in the ears
    ring = s.synth(1.4, "sine", 3150, "sine", 3163, "|", "fade", "h", 0.1, 1.4, 1.0)
    return s.mix((body_blow(s, 0.6, 55), 1.0), (ring, 0.12, 0.1), effects=["reverb", 40, 50, 60, "gain", "-n", "-3"])


def death_fall(s):
    # a body dropping to the floor: knees, then the rest, a last slide
    return s.mix((thud(s, 0.3, 90), 0.7), (body_blow(s, 0.6, 55), 1.0, 0.16), (cloth(s, 0.4, 900), 0.5, 0.25),
                 effects=["reverb", 30, 50, 60, "gain", "-n", "-2"])


def hit_clown(s):
    # a stun that lands: the blow, a wet slap and the clown's surprised cry
    return s.mix((body_blow(s, 0.4, 80), 1.0), (grunt(s, 0.5, 220, 0.55, (750, 1250)), 0.6, 0.06),
                 effects=["reverb", 25, 50, 50, "gain", "-n", "-2"])


def scream(s, seconds, hz):
    # a jump scare: a high voice shrieking through distortion, with a noise swell under it
    voice = s.synth(seconds, "sawtooth", "%d-%d" % (hz, int(hz * 1.3)), "sawtooth", "%d-%d" % (hz * 1.5, int(hz * 1.8)),
                    "|", "tremolo", 9, 35, "overdrive", 15, 40, "band", 1800, 1500)
    swell = s.synth(seconds, "whitenoise", "|", "band", 2400, 1600, "fade", "t", seconds * 0.2, seconds, seconds * 0.6)
    return s.mix((voice, 1.0), (swell, 0.4), effects=["fade", "q", 0.04, seconds, seconds * 0.5, "reverb", 60, 50, 80,
                                                      "gain", "-n", "-3"])


def clown_scream(s):
    # the clown rearing up to lunge: a roar under a shriek, right in the player's face
    roar = grunt(s, 0.9, 150, 0.8, (600, 1000))
    return s.mix((roar, 1.0), (scream(s, 0.9, 520), 0.7, 0.05), effects=["gain", "-n", "-3"])


def clown_lost(s):
    # the clown has lost the player: a long grumbling breath out and a low swell falling away
    groan = s.synth(1.5, "sawtooth", "52-38", "|", "lowpass", 300, "fade", "t", 0.3, 1.5, 1.0)
    breath = s.synth(1.2, "pinknoise", "|", "band", 500, 400, "fade", "h", 0.2, 1.2, 0.8)
    return s.mix((groan, 1.0), (breath, 0.5, 0.1), effects=["reverb", 60, 50, 80, "gain", "-n", "-3"])


# ---- furniture, locks and machines

def slide(s, seconds, centre, rate=40):
    # wood running in wood: a rumbling band of noise with the grain's chatter in it
    return s.synth(seconds, "brownnoise", "|", "band", centre, centre * 0.7, "tremolo", rate, 60, "fade", "h",
                   min(0.05, seconds * 0.3), seconds, min(0.08, seconds * 0.4))


def drawer_open(s):
    return s.mix((slide(s, 0.45, 420), 1.0), (click(s, 500, 0.6), 0.3), (thud(s, 0.15, 150), 0.4, 0.42),
                 effects=["reverb", 20, 50, 40, "gain", "-n", "-3"])


def drawer_close(s):
    return s.mix((slide(s, 0.3, 480, 55), 0.9), (thud(s, 0.3, 110), 1.0, 0.28), (click(s, 800), 0.4, 0.3),
                 effects=["reverb", 20, 50, 40, "gain", "-n", "-3"])


def scrape(s, seconds, centre=3000):
    # metal dragged over metal
    return s.synth(seconds, "whitenoise", "|", "band", centre, centre * 0.3, "tremolo", 70, 60, "fade", "h", 0.01,
                   seconds, seconds * 0.3)


def door_key(s):
    # the key going in, turning, and the bolt giving
    return s.mix((scrape(s, 0.2), 0.5), (click(s, 2100), 0.9, 0.22), (click(s, 1700), 0.8, 0.34),
                 (thud(s, 0.2, 160), 0.7, 0.36), effects=["reverb", 20, 50, 40, "gain", "-n", "-3"])


def heavy_lock(s, bolts, hz):
    parts = [(click(s, hz + 200 * k), 1.0, 0.15 * k) for k in range(bolts)]
    parts.append((thud(s, 0.4, 70), 1.0, 0.15 * bolts))
    parts.append((clang(s, 0.5), 0.2, 0.15 * bolts))
    return s.mix(*parts, effects=["reverb", 35, 50, 60, "gain", "-n", "-2"])


def safe_open(s):
    dial = [(click(s, 2800, 0.6), 1.0, 0.08 * k) for k in range(5)]
    return s.mix(*dial, (heavy_lock(s, 1, 1500), 1.0, 0.45), (creak(s, 0.6, 80, 24), 0.5, 0.8),
                 effects=["gain", "-n", "-2"])


def small_door(s, seconds=0.5):
    # a little hinged lid or panel
    return s.mix((creak(s, seconds, 160, 41), 0.5), (click(s, 1300), 0.8), effects=["reverb", 20, 50, 30, "gain", "-n", "-3"])


def snap_fit(s, hz, weight=110):
    # a part pressed into its place: a short rub, a click and a knock
    return s.mix((slide(s, 0.1, 900, 80), 0.4), (click(s, hz), 1.0, 0.08), (thud(s, 0.2, weight), 0.6, 0.08),
                 effects=["reverb", 20, 50, 30, "gain", "-n", "-4"])


def metal_fit(s, hz):
    return s.mix((scrape(s, 0.15, 2000), 0.4), (clang(s, 0.6), 0.6, 0.12), (click(s, hz), 0.8, 0.12),
                 effects=["reverb", 30, 50, 50, "gain", "-n", "-3"])


def pick_click(s):
    return s.mix((click(s, 3400), 1.0), effects=["gain", "-n", "-6"])


def pick_break(s):
    ping = s.synth(0.4, "sine", 4100, "sine", 6300, "|", *decay(0.4, 0.0005))
    return s.mix((click(s, 3800), 1.0), (ping, 0.5, 0.01), (click(s, 2500, 0.5), 0.6, 0.2),
                 effects=["gain", "-n", "-4"])


def pick_turn_start(s):
    return s.mix((scrape(s, 0.12, 3600), 1.0), (click(s, 2900, 0.6), 0.5), effects=["gain", "-n", "-6"])


def pick_turn_loop(s):
    # the pick grating in the lock, seamless: the grain repeats a whole number of times in the loop
    grate = s.synth(0.5, "whitenoise", "|", "band", 3400, 1200, "tremolo", 36, 70)
    return s.mix((grate, 1.0), effects=["gain", "-n", "-9"])


def planks_pry(s):
    crack = s.synth(0.15, "whitenoise", "|", "lowpass", 3000, *decay(0.15, 0.001))
    return s.mix((creak(s, 0.7, 70, 17), 1.0), (crack, 0.8, 0.6), (thud(s, 0.3, 100), 0.6, 0.62),
                 effects=["reverb", 35, 50, 60, "gain", "-n", "-2"])


def splinter(s, seconds):
    crash = s.synth(seconds, "brownnoise", "|", "lowpass", 2500, *decay(seconds, 0.001))
    cracks = [(s.synth(0.08, "whitenoise", "|", "highpass", 1500, *decay(0.08, 0.0005)), 0.6, t) for t in (0, 0.09, 0.21)]
    return s.mix((crash, 1.0), *cracks, (thud(s, 0.5, 80), 1.0, 0.05))


def blockage_break(s):
    # the boards over a way out giving at last
    return s.mix((splinter(s, 1.0), 1.0), (thud(s, 0.4, 70), 0.6, 0.45), effects=["reverb", 45, 50, 70, "gain", "-n", "-3"])


def grate_break(s):
    # the basement's iron grating torn out of the wall
    return s.mix((clang(s, 1.1), 0.8), (splinter(s, 0.8), 0.7), (clang(s, 0.6), 0.4, 0.3),
                 effects=["overdrive", 4, 20, "reverb", 55, 50, 80, "gain", "-n", "-3"])


def bed(s, into):
    # crawling under a bed: cloth on the floor and the springs complaining above
    springs = s.synth(0.5, "sine", 900, "sine", 1340, "|", "tremolo", 13, 80, "fade", "h", 0.05, 0.5, 0.3)
    return s.mix((cloth(s, 0.6, 1100), 1.0), (springs, 0.15, 0.1 if into else 0.0), (thud(s, 0.25, 90), 0.5, 0.4),
                 effects=["reverb", 20, 50, 40, "gain", "-n", "-4"])


def locker(s, into):
    # a tin locker door on rusty hinges, shut (or pushed open) from inside
    hinge = s.synth(0.4, "sawtooth", "520-700" if into else "700-520", "|", "tremolo", 35, 90, "band", 1500, 600,
                    "fade", "h", 0.05, 0.4, 0.15)
    return s.mix((hinge, 0.4), (clang(s, 0.5), 0.5, 0.32 if into else 0.0), (click(s, 1500), 0.7, 0.33),
                 (cloth(s, 0.3), 0.5, 0.05), effects=["reverb", 20, 50, 40, "gain", "-n", "-3"])


def clock_tick(s):
    tick = click(s, 3000)
    tock = click(s, 2200)
    return s.mix((tick, 1.0), (tock, 0.8, 0.5), effects=["reverb", 30, 50, 50, "gain", "-n", "-6"])


def trap_snap(s):
    # steel jaws slamming shut
    return s.mix((clang(s, 0.7), 1.0), (click(s, 2600), 1.0), (thud(s, 0.3, 90), 0.8),
                 effects=["overdrive", 6, 20, "reverb", 30, 50, 50, "gain", "-n", "-3"])


def chain(s, seconds, links):
    return s.mix(*[(click(s, 2400 + 300 * (k % 3), 0.8), 0.8, seconds * k / links) for k in range(links)])


def trap_tug(s):
    return s.mix((chain(s, 0.4, 6), 1.0), (thud(s, 0.25, 120), 0.5, 0.05), effects=["reverb", 20, 50, 40, "gain", "-n", "-3"])


def trap_open(s):
    spring = s.synth(0.35, "sine", "300-900", "|", "tremolo", 30, 70, "fade", "h", 0.02, 0.35, 0.1)
    return s.mix((creak(s, 0.4, 180, 37), 0.5), (spring, 0.3), (click(s, 1900), 0.9, 0.38),
                 effects=["reverb", 20, 50, 40, "gain", "-n", "-3"])


# ---- electrics and machines

def beep(s, seconds, hz, level=1.0):
    return s.mix((s.synth(seconds, "square", hz, "|", "lowpass", 3500, "fade", "h", 0.005, seconds, 0.02), level))


def buzz(s, seconds, hz):
    return s.synth(seconds, "sawtooth", hz, "sawtooth", hz * 1.01, "|", "lowpass", 2500, "fade", "h", 0.005, seconds, 0.03)


def keypad_button(s):
    return s.mix((click(s, 1600, 0.6), 0.8), (beep(s, 0.09, 1320), 0.3), effects=["gain", "-n", "-6"])


def code_accepted(s):
    return s.mix((beep(s, 0.12, 1046), 0.5), (beep(s, 0.2, 1568), 0.5, 0.14), (thud(s, 0.25, 150), 0.8, 0.3),
                 (click(s, 1800), 0.6, 0.3), effects=["gain", "-n", "-4"])


def keypad_error(s):
    return s.mix((buzz(s, 0.18, 110), 0.6), (buzz(s, 0.3, 104), 0.6, 0.23), effects=["gain", "-n", "-5"])


def sparks(s, seconds, count):
    pops = [(s.synth(0.03, "whitenoise", "|", "highpass", 2000, *decay(0.03, 0.0005)), 0.4 + 0.6 * ((k * 7) % 5) / 4,
             seconds * ((k * 37) % 100) / 110) for k in range(count)]
    fizz = s.synth(seconds, "whitenoise", "|", "highpass", 4000, "tremolo", 47, 90, "fade", "h", 0.01, seconds, seconds / 2)
    return s.mix((fizz, 0.3), *pops, effects=["reverb", 20, 50, 40, "gain", "-n", "-2"])


def mains_hum(s, seconds, start, end):
    return s.synth(seconds, "sawtooth", "%d-%d" % (start, end), "sine", "%d-%d" % (start * 2, end * 2), "|", "lowpass", 800)


def power(s, on):
    # the big switch: a clunk, then the house's hum winding up (or dying down)
    hum = mains_hum(s, 1.0, 25 if on else 50, 50 if on else 20)
    hum = s.fx(hum, "fade", "h", 0.3 if on else 0.01, 1.0, 0.2 if on else 0.8)
    return s.mix((thud(s, 0.3, 90), 1.0), (click(s, 1200), 0.8), (hum, 0.5, 0.05),
                 effects=["reverb", 40, 50, 60, "gain", "-n", "-2"])


def fuse_in(s):
    zap = s.synth(0.12, "sawtooth", 100, "|", "tremolo", 50, 90, "fade", "h", 0.005, 0.12, 0.06)
    return s.mix((snap_fit(s, 1500, 140), 1.0), (zap, 0.3, 0.1), effects=["gain", "-n", "-3"])


def projector_switch(s):
    fan = s.synth(0.8, "pinknoise", "|", "band", 700, 400, "tremolo", 24, 30, "fade", "h", 0.3, 0.8, 0.3)
    return s.mix((click(s, 1100), 1.0), (thud(s, 0.2, 130), 0.6), (fan, 0.5, 0.05), effects=["gain", "-n", "-3"])


def elevator_open(s):
    ding = s.synth(1.0, "sine", 1318.5, "sine", 2637, "|", *decay(1.0, 0.003))
    motor = s.synth(1.3, "sawtooth", 45, "|", "lowpass", 300, "fade", "h", 0.2, 1.3, 0.4)
    doors = slide(s, 0.8, 600, 30)
    return s.mix((ding, 0.4), (motor, 0.5, 0.2), (doors, 0.8, 0.4), (thud(s, 0.3, 80), 0.7, 1.2),
                 effects=["reverb", 35, 50, 60, "trim", 0, 1.9, "gain", "-n", "-2"])


def generator_pour(s):
    # fuel glugging out of a can into the tank
    glugs = [(s.synth(0.12, "sine", "%d-%d" % (180 + 30 * (k % 3), 420 + 40 * (k % 2)), "|", *decay(0.12, 0.01)), 0.6,
              0.14 * k) for k in range(9)]
    stream = s.synth(1.4, "pinknoise", "|", "band", 1200, 900, "tremolo", 11, 50, "fade", "h", 0.1, 1.4, 0.3)
    return s.mix((stream, 0.7), *glugs, effects=["reverb", 25, 50, 40, "gain", "-n", "-3"])


def generator_start(s):
    # the cord pulled, the engine coughing, catching and running
    pull = s.synth(0.3, "whitenoise", "|", "band", 900, 800, "fade", "t", 0.2, 0.3, 0.1)
    coughs = [(thud(s, 0.12, 70), 0.7, 0.3 + 0.1 * k) for k in range(3)]
    run = s.synth(1.0, "square", 30, "|", "lowpass", 400, "tremolo", 15, 40, "fade", "h", 0.15, 1.0, 0.3)
    return s.mix((pull, 0.6), *coughs, (run, 0.8, 0.65), effects=["overdrive", 4, 20, "reverb", 30, 50, 50, "gain", "-n", "-2"])


def robot_engine(s):
    # the robot's motor, seamless over its second: every tone repeats a whole number of times
    whine = s.synth(1.0, "sawtooth", 120, "sine", 360, "|", "lowpass", 1200, "tremolo", 6, 20)
    return s.mix((whine, 1.0), effects=["gain", "-n", "-8"])


def robot_reload(s):
    servo = s.synth(0.3, "sawtooth", "300-500", "|", "lowpass", 1500, "fade", "h", 0.03, 0.3, 0.05)
    return s.mix((servo, 0.3), (click(s, 1500), 1.0, 0.3), (clang(s, 0.3), 0.3, 0.42), (click(s, 1900), 0.9, 0.45),
                 effects=["reverb", 20, 50, 40, "gain", "-n", "-3"])


def robot_alarm(s):
    wail = s.synth(1.6, "square", "600-1100", "|", "lowpass", 3000, "tremolo", 1.25, 40, "fade", "h", 0.02, 1.6, 0.2)
    return s.mix((wail, 1.0), effects=["reverb", 30, 50, 50, "gain", "-n", "-4"])


def zap(s, seconds, hz=90):
    # electricity arcing: a harsh buzz flickering, with crackle
    arc = s.synth(seconds, "sawtooth", hz, "square", hz * 1.5, "|", "tremolo", 37, 90, "overdrive", 10, 30, "highpass", 200,
                  "fade", "h", 0.005, seconds, seconds * 0.3)
    return s.mix((arc, 1.0), (sparks(s, seconds, 5), 0.5))


def shot_taser(s):
    return s.mix((click(s, 1200), 1.0), (zap(s, 0.35), 0.8, 0.03), effects=["gain", "-n", "-2"])


def taser_clown_shock(s):
    return s.mix((zap(s, 1.2, 70), 1.0), (grunt(s, 0.9, 240, 0.8, (700, 1300)), 0.5, 0.1),
                 effects=["reverb", 20, 50, 40, "gain", "-n", "-3"])


def robot_shot(s):
    return s.mix((thud(s, 0.2, 120), 0.8), (zap(s, 0.4, 110), 0.8, 0.02), effects=["gain", "-n", "-2"])


def robot_death(s):
    # the robot shorting out and going down
    wind_down = s.synth(1.0, "sawtooth", "240-40", "|", "lowpass", 1200, "fade", "h", 0.01, 1.0, 0.6)
    return s.mix((zap(s, 0.7, 80), 1.0), (wind_down, 0.6, 0.1), (clang(s, 0.7), 0.7, 0.9), (thud(s, 0.4, 60), 0.9, 0.9),
                 effects=["reverb", 35, 50, 60, "trim", 0, 1.9, "gain", "-n", "-3"])


def subwoofer_beat(s):
    # the mini-game's pounding bass, four beats at 150 a minute, seamless
    kick = s.synth(BEAT, "sine", "110-40", "|", *decay(BEAT, 0.002))
    bass = s.synth(BEAT * 4, "square", 55, "|", "lowpass", 250, "tremolo", 5, 80)
    return s.mix((s.join(kick, kick, kick, kick), 1.0), (bass, 0.35), effects=["gain", "-n", "-3"])


# ---- weapons

def shot_spray(s):
    return s.mix((click(s, 900, 0.6), 0.6), (hiss(s, 0.6, 2500, 9000, ("h", 0.02, 0.2)), 1.0, 0.02),
                 effects=["gain", "-n", "-3"])


def shot_neutralizer(s):
    return s.mix((thud(s, 0.15, 200), 0.6), (hiss(s, 0.45, 1200, 6000, ("h", 0.005, 0.3)), 1.0),
                 effects=["reverb", 20, 50, 30, "gain", "-n", "-2"])


def squelch(s, seconds, hz):
    # something wet and sticky: a low bubbling pitch and a smack
    blob = s.synth(seconds, "sine", "%d-%d" % (hz, hz * 3), "|", "tremolo", 27, 80, *decay(seconds, 0.005))
    smack = s.synth(0.05, "pinknoise", "|", "band", 900, 600, *decay(0.05, 0.001))
    return s.mix((blob, 0.7), (smack, 1.0))


def shot_glue(s):
    return s.mix((hiss(s, 0.25, 400, 2500), 0.6), (squelch(s, 0.3, 120), 1.0, 0.05), effects=["gain", "-n", "-3"])


def glue_stuck(s):
    return s.mix((squelch(s, 0.4, 90), 1.0), (squelch(s, 0.3, 140), 0.6, 0.25), effects=["reverb", 20, 50, 40, "gain", "-n", "-3"])


def shot_shotgun(s):
    blast = s.synth(0.9, "brownnoise", "|", "lowpass", 3500, *decay(0.9, 0.001))
    crack = s.synth(0.06, "whitenoise", "|", *decay(0.06, 0.0005))
    pump = s.mix((click(s, 1200), 1.0), (click(s, 900), 1.0, 0.12))
    return s.mix((blast, 1.2), (crack, 0.8), (thud(s, 0.4, 55), 1.0), (pump, 0.4, 0.8),
                 effects=["overdrive", 8, 20, "reverb", 50, 50, 80, "trim", 0, 1.6, "gain", "-n", "-3"])


def hit_shotgun(s):
    pellets = [(s.synth(0.05, "whitenoise", "|", "band", 1500, 1000, *decay(0.05, 0.0005)), 0.6, 0.012 * k) for k in range(6)]
    return s.mix((body_blow(s, 0.4, 70), 1.0), *pellets, effects=["reverb", 25, 50, 40, "gain", "-n", "-2"])


def hit_neutralizer(s):
    return s.mix((body_blow(s, 0.3, 90), 0.6), (hiss(s, 0.5, 800, 4000, ("t", 0.005, 0.4)), 0.8),
                 (squelch(s, 0.3, 160), 0.4, 0.05), effects=["gain", "-n", "-3"])


def canister_death(s):
    # the canister going up in the player's face
    fire = s.synth(1.6, "brownnoise", "|", "lowpass", 1200, "fade", "l", 0.01, 1.6, 1.4)
    return s.mix((thud(s, 0.8, 40), 1.2), (fire, 1.0), (s.synth(0.05, "whitenoise", "|", *decay(0.05, 0.0005)), 0.8),
                 effects=["overdrive", 10, 20, "reverb", 60, 50, 90, "trim", 0, 1.9, "gain", "-n", "-3"])


def canister_clown_stun(s):
    return s.mix((thud(s, 0.5, 50), 0.8), (grunt(s, 0.8, 200, 0.5, (700, 1100)), 0.8, 0.1),
                 (s.synth(1.2, "sine", 2800, "|", "fade", "h", 0.1, 1.2, 0.9), 0.08), effects=["reverb", 40, 50, 60, "gain", "-n", "-2"])


def lighter_flick(s):
    flint = s.synth(0.08, "whitenoise", "|", "highpass", 3500, *decay(0.08, 0.001))
    flame = s.synth(0.5, "pinknoise", "|", "lowpass", 1200, "fade", "q", 0.05, 0.5, 0.35)
    return s.mix((click(s, 1400), 0.6), (flint, 1.0, 0.03), (flame, 0.6, 0.06), effects=["gain", "-n", "-4"])


def map_draw(s):
    # a pencil scratching lines on paper
    strokes = [(s.synth(0.14, "whitenoise", "|", "band", 3800, 2500, "tremolo", 60, 70, "fade", "h", 0.02, 0.14, 0.05),
                0.7, 0.17 * k) for k in range(5)]
    return s.mix(*strokes, effects=["gain", "-n", "-8"])


def menu_click(s):
    return s.mix((click(s, 1900, 0.6), 1.0), (thud(s, 0.06, 300), 0.3), effects=["gain", "-n", "-8"])


def shop_cash(s):
    bell = s.synth(0.8, "sine", 2093, "sine", 4186, "sine", 2637, "|", *decay(0.8, 0.002))
    coins = [(click(s, 4000 + 500 * (k % 3), 0.6), 0.5, 0.22 + 0.05 * k) for k in range(5)]
    return s.mix((thud(s, 0.2, 160), 0.6), (bell, 0.5, 0.05), *coins, effects=["reverb", 20, 50, 40, "gain", "-n", "-4"])


def chime(s, notes, step):
    return s.mix(*[(s.synth(1.0, "sine", hz, "sine", hz * 2.76, "|", *decay(1.0, 0.002)), 0.5, step * k)
                   for k, hz in enumerate(notes)], effects=["reverb", 40, 50, 60, "gain", "-n", "-4"])


def ritual_active(s):
    # the circle waking: a low choir-like swell in a minor chord
    swell = s.synth(1.4, "sawtooth", 110, "sawtooth", 130.8, "sawtooth", 164.8, "|", "lowpass", 900, "tremolo", 5, 20,
                    "fade", "q", 0.6, 1.4, 0.6)
    return s.mix((swell, 1.0), (chime(s, (659.3, 987.8), 0.35), 0.4, 0.3), effects=["reverb", 70, 50, 90, "gain", "-n", "-3"])


def ritual_portal(s):
    swirl = s.synth(1.8, "pinknoise", "|", "sinc", "200-4000", "flanger", 0, 6, 0, 70, 0.5, "fade", "q", 0.5, 1.8, 0.8)
    drone = s.synth(1.8, "sine", 55, "sine", 82.4, "|", "fade", "q", 0.4, 1.8, 0.8)
    return s.mix((swirl, 0.8), (drone, 0.8), effects=["reverb", 80, 50, 100, "gain", "-n", "-2"])


def ritual_wrong(s):
    clash = s.synth(0.9, "sawtooth", 116.5, "sawtooth", 123.5, "|", "lowpass", 700, *decay(0.9, 0.005))
    return s.mix((thud(s, 0.5, 55), 1.0), (clash, 0.6), effects=["reverb", 50, 50, 70, "gain", "-n", "-2"])


def own_touch(s):
    # a hand on the cold thing: a faint shimmer
    return s.mix((chime(s, (1760, 2349), 0.06), 0.6), (cloth(s, 0.2, 2500), 0.4), effects=["gain", "-n", "-6"])


def stone_turn(s):
    # a heavy stone or wooden wheel grinding round
    return s.mix((slide(s, 0.6, 250, 22), 1.0), (thud(s, 0.3, 80), 0.6, 0.5), effects=["reverb", 40, 50, 60, "gain", "-n", "-3"])


def puzzle_open(s):
    return s.mix((stone_turn(s), 0.8), (heavy_lock(s, 2, 1400), 0.7, 0.5), (creak(s, 0.6, 100, 29), 0.4, 0.9),
                 effects=["gain", "-n", "-2"])


def rat_squeak(s):
    squeaks = [(s.synth(0.09, "sine", "%d-%d" % (3800 + 300 * k, 5200 - 200 * k), "|", "tremolo", 45, 50, "fade", "h", 0.01,
                        0.09, 0.04), 0.7, 0.13 * k) for k in range(3)]
    scurry = s.synth(0.5, "pinknoise", "|", "band", 3000, 2000, "tremolo", 19, 90, "fade", "h", 0.05, 0.5, 0.2)
    return s.mix(*squeaks, (scurry, 0.3, 0.3), effects=["reverb", 20, 50, 40, "gain", "-n", "-4"])


def spider_steps(s):
    # many small legs ticking on wood
    ticks = [(click(s, 3000 + 400 * ((k * 5) % 4), 0.5), 0.5 + 0.3 * ((k * 3) % 2), 0.035 * k + 0.01 * ((k * 7) % 3))
             for k in range(22)]
    return s.mix(*ticks, effects=["reverb", 15, 50, 30, "gain", "-n", "-6"])


def game_punch(s):
    return s.mix((body_blow(s, 0.2, 110), 1.0), effects=["gain", "-n", "-3"])


def game_miss(s):
    return s.mix((whoosh(s, 0.18, 500, 3000), 1.0), effects=["gain", "-n", "-6"])


def game_bomb(s):
    blast = s.synth(0.6, "brownnoise", "|", "lowpass", 2000, *decay(0.6, 0.001))
    return s.mix((blast, 1.0), (thud(s, 0.5, 50), 1.0), effects=["overdrive", 6, 20, "reverb", 40, 50, 60, "gain", "-n", "-2"])


def escape(s, kind):
    # the way out giving: the exit's own sound under a rising chord of relief
    relief = s.synth(1.6, "sine", 261.6, "sine", 329.6, "sine", 392, "sine", 523.3, "|", "fade", "q", 0.5, 1.6, 0.8)
    way = [lambda: door_open(s), lambda: elevator_open(s), lambda: chain(s, 0.9, 5), lambda: stone_turn(s)][kind]()
    return s.mix((way, 0.9), (relief, 0.35, 0.2), effects=["reverb", 40, 50, 70, "trim", 0, 1.9, "gain", "-n", "-2"])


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
        # hands and hits
        "PickUp": pick_up, "HandSwitch": hand_switch, "ClownPunch": clown_punch, "DeathPunch": death_punch,
        "DeathFall": death_fall, "HitClown": hit_clown, "ClownLost": clown_lost, "ClownScream": clown_scream,
        "Scream": lambda s: scream(s, 1.2, 700), "GhostScream": lambda s: scream(s, 0.9, 950),
        # furniture, locks, hiding places
        "DrawerOpen": drawer_open, "DrawerClose": drawer_close, "DoorKey": door_key, "SafeOpen": safe_open,
        "ExitDoorUnlock": lambda s: heavy_lock(s, 3, 1300), "SecretDoorUnlock": lambda s: heavy_lock(s, 2, 900),
        "ClockOpen": small_door, "ClockTick": clock_tick, "PanelOpen": lambda s: small_door(s, 0.15),
        "PickClick": pick_click, "PickBreak": pick_break, "PickTurnStart": pick_turn_start, "PickTurnLoop": pick_turn_loop,
        "PlanksPry": planks_pry, "BlockageBreak": blockage_break, "ReshetkaPodvalBreak": grate_break,
        "BedIn": lambda s: bed(s, True), "BedOut": lambda s: bed(s, False),
        "LockerIn": lambda s: locker(s, True), "LockerOut": lambda s: locker(s, False),
        "TrapSnap": trap_snap, "TrapTug": trap_tug, "TrapOpen": trap_open,
        "PuzzleFit": lambda s: snap_fit(s, 1700), "PuzzleTurn": stone_turn, "PuzzleOpen": puzzle_open,
        "PicturePart": lambda s: snap_fit(s, 2200, 180), "MaskPart": lambda s: snap_fit(s, 1200, 90),
        "PictureComplete": lambda s: chime(s, (784, 988, 1175, 1568), 0.12),
        "LadderPartFit": lambda s: metal_fit(s, 1400), "GeneratorArmFit": lambda s: metal_fit(s, 1000),
        # electrics and machines
        "KeypadButton": keypad_button, "CodeAccepted": code_accepted, "KeypadError": keypad_error,
        "ComputerSparks": lambda s: sparks(s, 0.8, 9), "RobotSparks": lambda s: sparks(s, 0.6, 6),
        "PowerOn": lambda s: power(s, True), "PowerOff": lambda s: power(s, False), "FuseIn": fuse_in,
        "ProjectorSwitch": projector_switch, "ElevatorOpen": elevator_open, "GeneratorPour": generator_pour,
        "GeneratorStart": generator_start, "RobotEngine": robot_engine, "RobotReload": robot_reload,
        "RobotAlarm": robot_alarm, "RobotShot": robot_shot, "RobotTaserDeath": robot_death,
        "SubwooferBeat": subwoofer_beat,
        # weapons
        "ShotSpray": shot_spray, "ShotNeutralizer": shot_neutralizer, "ShotGlue": shot_glue, "GlueStuck": glue_stuck,
        "ShotShotgun": shot_shotgun, "HitShotgun": hit_shotgun, "HitNeutralizer": hit_neutralizer,
        "ShotTaser": shot_taser, "TaserZap": lambda s: s.mix((zap(s, 0.5), 1.0), effects=["gain", "-n", "-3"]), "TaserClownShock": taser_clown_shock,
        "CanisterDeath": canister_death, "CanisterClownStun": canister_clown_stun,
        # the rest of the house
        "LighterFlick": lighter_flick, "MapDraw": map_draw, "MenuClick": menu_click, "ShopClick": menu_click,
        "ShopCash": shop_cash, "OwnTouch": own_touch, "RitualActive": ritual_active, "RitualPortal": ritual_portal,
        "RitualWrong": ritual_wrong, "RatSqueak": rat_squeak, "SpiderSteps": spider_steps,
        "GamePunch": game_punch, "GameMiss": game_miss, "GameBomb": game_bomb,
    })
    for kind in range(4):  # by exit: the main door, the elevator, the mine ladder, the secret door
        sounds["Escape%d" % kind] = (lambda kind: lambda s: escape(s, kind))(kind)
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
