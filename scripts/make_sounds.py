#!/usr/bin/env python3
"""Synthesises the game's sounds as 16-bit mono WAV files (standard library only).

The build runs this into its own sounds folder; the desktop front end loads every file there
and plays it instead of the prefabs' stand-in clip of the same name. A file of the same name in
content/sounds/ takes precedence. Everything is deterministic: the same script gives the same
bytes, so the sounds can be compared and cached.

usage: make_sounds.py OUTPUT_DIR [--list]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def clamp(v):
    return -1.0 if v < -1.0 else 1.0 if v > 1.0 else v


def write(folder, name, samples):
    path = os.path.join(folder, name + ".wav")
    tmp = path + ".tmp"
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.9 / peak if peak > 0.9 else 1.0
    data = b"".join(struct.pack("<h", int(round(clamp(s * scale) * 32767))) for s in samples)
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)
    os.replace(tmp, path)  # never leave half a file under the real name


def n_of(seconds):
    return max(1, int(seconds * RATE))


def envelope(n, attack, decay_rate):
    """Linear attack (seconds), then exponential decay (per second)."""
    a = max(1, int(attack * RATE))
    return [(i / a) if i < a else math.exp(-(i - a) / RATE * decay_rate) for i in range(n)]


def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def lowpass(x, cutoff):
    k = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
    y, out = 0.0, []
    for v in x:
        y += k * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, low)]


def resonator(x, freq, q):
    """Two-pole band-pass: rings at `freq`."""
    r = math.exp(-math.pi * freq / (q * RATE))
    c = 2 * r * math.cos(2 * math.pi * freq / RATE)
    y1 = y2 = 0.0
    out = []
    gain = 1 - r
    for v in x:
        y = gain * v + c * y1 - r * r * y2
        y2, y1 = y1, y
        out.append(y)
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    out = [0.0] * n
    for t in tracks:
        for i, v in enumerate(t):
            out[i] += v
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def gain(x, g):
    return [v * g for v in x]


def pad(x, seconds):
    return [0.0] * n_of(seconds) + x


def partials(n, freqs, decays, amps=None):
    amps = amps or [1.0] * len(freqs)
    return [sum(a * math.sin(2 * math.pi * f * i / RATE) * math.exp(-i / RATE * d) for f, d, a in zip(freqs, decays, amps))
            for i in range(n)]


def tone(n, freq, shape="sine", vibrato=0.0, vib_rate=5.0):
    out, phase = [], 0.0
    for i in range(n):
        f = freq(i / RATE) if callable(freq) else freq
        f *= 1 + vibrato * math.sin(2 * math.pi * vib_rate * i / RATE)
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            out.append(math.sin(2 * math.pi * p))
        elif shape == "saw":
            out.append(2 * p - 1)
        elif shape == "square":
            out.append(1.0 if p < 0.5 else -1.0)
        else:  # triangle
            out.append(4 * abs(p - 0.5) - 1)
    return out


# ---- footsteps: one colour per floor kind, three variants each

def step_concrete(rng, i):
    n = n_of(0.14)
    x = lowpass(noise(n, rng), 900 + 150 * i)
    return mul(gain(x, 3.0), envelope(n, 0.002, 45))


def step_wood(rng, i):
    n = n_of(0.2)
    knock = resonator(noise(n, rng), 170 + 25 * i, 6)
    body = resonator(noise(n, rng), 420 + 40 * i, 9)
    return mul(mix(gain(knock, 6.0), gain(body, 3.0)), envelope(n, 0.002, 28))


def step_metal(rng, i):
    n = n_of(0.35)
    ring = partials(n, [520 + 30 * i, 1315 + 40 * i, 2210 + 55 * i], [14, 18, 24], [0.5, 0.35, 0.2])
    click = mul(highpass(noise(n, rng), 2500), envelope(n, 0.001, 120))
    return mix(ring, gain(click, 0.6))


def step_water(rng, i):
    n = n_of(0.3)
    splash = mul(resonator(noise(n, rng), 1400 + 200 * i, 2), envelope(n, 0.02, 14))
    bubble = mul(tone(n, lambda t: 600 + 900 * t + 100 * i), envelope(n, 0.005, 22))
    return mix(gain(splash, 4.0), gain(bubble, 0.25))


# ---- the player's other sounds

def landing(rng):
    n = n_of(0.35)
    return mul(mix(gain(lowpass(noise(n, rng), 300), 4.0), partials(n, [70], [12], [0.6])), envelope(n, 0.003, 16))


def blip(freq_from, freq_to, seconds, level=0.5):
    n = n_of(seconds)
    return mul(tone(n, lambda t: freq_from + (freq_to - freq_from) * t / seconds, "triangle"), gain(envelope(n, 0.005, 12), level))


def whoosh(rng, seconds, centre):
    n = n_of(seconds)
    env = [math.sin(math.pi * i / n) ** 2 for i in range(n)]
    return mul(gain(resonator(noise(n, rng), centre, 1.5), 3.0), env)


def page_turn(rng):
    n = n_of(0.3)
    env = [math.sin(math.pi * i / n) * (0.6 + 0.4 * rng.random()) for i in range(n)]
    return mul(highpass(noise(n, rng), 1800), gain(env, 0.7))


def gift_burst(rng):
    n = n_of(0.4)
    pop = mul(lowpass(noise(n, rng), 2500), envelope(n, 0.001, 30))
    sparkle = mix(*[pad(blip(1200 + 300 * k, 1800 + 300 * k, 0.12, 0.25), 0.05 * k) for k in range(4)])
    return mix(gain(pop, 2.0), sparkle)


# ---- doors and locks

def creak(rng, seconds, base):
    n = n_of(seconds)
    grit = [1.0 if rng.random() < 0.12 else 0.0 for _ in range(n)]  # stick-slip pulses
    f = lambda t: base * (1 + 0.35 * math.sin(2 * math.pi * 0.9 * t) + 0.2 * t)
    rub = mul(tone(n, f, "saw"), [0.3 + 0.7 * g for g in lowpass(grit, 60)])
    body = resonator(rub, 900, 5)
    env = [min(1.0, i / (0.05 * RATE)) * min(1.0, (n - i) / (0.1 * RATE)) for i in range(n)]
    return mul(mix(gain(body, 3.0), gain(rub, 0.15)), env)


def thud(rng, seconds, freq, bright=600):
    n = n_of(seconds)
    return mul(mix(partials(n, [freq, freq * 2.1], [14, 22], [0.8, 0.3]), gain(lowpass(noise(n, rng), bright), 2.5)),
               envelope(n, 0.002, 14))


def rattle(rng):
    out = []
    for k in range(4):
        out = mix(out or [0.0], pad(mul(partials(n_of(0.08), [1800, 2900], [60, 80], [0.4, 0.3]),
                                       envelope(n_of(0.08), 0.001, 50)), 0.07 * k + rng.uniform(0, 0.02)))
    return mix(out, thud(rng, 0.3, 120))


def clicks(rng, count, spacing, freq):
    out = [0.0]
    for k in range(count):
        c = mul(mix(partials(n_of(0.06), [freq, freq * 1.7], [90, 120], [0.5, 0.3]),
                    gain(highpass(noise(n_of(0.06), rng), 3000), 0.5)), envelope(n_of(0.06), 0.0005, 80))
        out = mix(out, pad(c, spacing * k))
    return out


def metal_hit(rng):
    n = n_of(0.9)
    clang = partials(n, [180, 412, 733, 1190], [5, 7, 9, 12], [0.6, 0.45, 0.3, 0.2])
    return mix(clang, gain(thud(rng, 0.4, 60, 400), 1.2))


# ---- the clown

def clown_step(rng, i):
    n = n_of(0.3)
    boom = partials(n, [55 + 5 * i, 110 + 8 * i], [10, 16], [0.9, 0.3])
    scuff = mul(lowpass(noise(n, rng), 700), envelope(n, 0.004, 25))
    return mul(mix(boom, gain(scuff, 2.5)), envelope(n, 0.003, 9))


VOWELS = {"a": (800, 1200, 2500), "e": (500, 1800, 2500), "i": (300, 2200, 3000), "o": (500, 900, 2400),
          "u": (350, 700, 2400)}


def voice(syllables, pitch, rng, rough=0.0):
    """A crude voice: a buzzing pulse train through three vowel resonances per syllable."""
    out = []
    for k, (vowel, seconds, bend) in enumerate(syllables):
        n = n_of(seconds)
        f = lambda t, k=k: pitch * (1 + bend * t / seconds) * (1 + 0.03 * math.sin(2 * math.pi * 5.5 * t))
        src = tone(n, f, "saw")
        if rough:
            src = mix(src, gain(noise(n, rng), rough))
        f1, f2, f3 = VOWELS[vowel]
        v = mix(gain(resonator(src, f1, 8), 1.0), gain(resonator(src, f2, 10), 0.6), gain(resonator(src, f3, 12), 0.3))
        env = [min(1.0, i / (0.02 * RATE)) * min(1.0, (n - i) / (0.04 * RATE)) for i in range(n)]
        out += mul(v, env) + [0.0] * n_of(0.04)
    return out


def laugh(rng, pitch, count):
    return voice([("a", 0.13, -0.25)] * count, pitch, rng, 0.2)


def scream(rng):
    n = n_of(1.2)
    f = lambda t: 500 + 500 * t - 300 * t * t
    src = mix(tone(n, f, "saw", 0.04, 7), gain(noise(n, rng), 0.4))
    v = mix(resonator(src, 900, 6), gain(resonator(src, 2300, 8), 0.6))
    env = [min(1.0, i / (0.05 * RATE)) * math.exp(-i / RATE * 1.5) for i in range(n)]
    return mul(gain(v, 4.0), env)


# ---- music and alarms

def note_hz(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12.0)


def pad_chord(seconds, notes, detune=0.003):
    n = n_of(seconds)
    out = [0.0] * n
    for s in notes:
        for d in (-detune, detune):
            f = note_hz(s) * (1 + d)
            for i in range(n):
                out[i] += math.sin(2 * math.pi * f * i / RATE)
    fade = n_of(0.5)
    return [v * min(1.0, i / fade, (n - i) / fade) for i, v in enumerate(out)]


def ambient(rng):
    # a slow drone on a dark minor chord, with a heartbeat of low thumps
    chords = [[-33, -21, -18, -14], [-34, -22, -18, -15], [-33, -21, -17, -14], [-35, -23, -19, -16]]
    out = []
    for c in chords:
        out += pad_chord(2.5, c)
    beat = []
    for k in range(10):
        beat = mix(beat or [0.0], pad(partials(n_of(0.25), [50], [18], [1.0]), k * 1.0))
    return mix(gain(lowpass(out, 1200), 0.5), gain(beat, 0.6))


def chase(rng):
    # fast pulsing bass and a stabbing high note, eight beats at 150 per minute
    beat = 60 / 150
    out = []
    for k in range(16):
        n = n_of(beat / 2)
        hz = note_hz(-33 + (1 if k % 8 >= 6 else 0))
        out += mul(tone(n, hz, "square"), envelope(n, 0.003, 10))
    stab = []
    for k in range(4):
        stab = mix(stab or [0.0], pad(mul(tone(n_of(0.3), note_hz(6), "saw"), envelope(n_of(0.3), 0.002, 9)), k * beat * 2))
    return mix(gain(lowpass(out, 500), 1.0), gain(lowpass(stab, 2500), 0.3))


def music_box(rng, melody, step):
    out = []
    for k, s in enumerate(melody):
        if s is None:
            continue
        n = n_of(1.2)
        ding = partials(n, [note_hz(s), note_hz(s) * 2.76, note_hz(s) * 5.4], [3, 7, 12], [0.6, 0.15, 0.05])
        out = mix(out or [0.0], pad(ding, k * step))
    return out


def siren(seconds):
    n = n_of(seconds)
    return gain(tone(n, lambda t: 700 if int(t * 2) % 2 == 0 else 950, "square"), 0.4)


def build(rng):
    sounds = {}
    for kind, fn in (("Concrete", step_concrete), ("Wood", step_wood), ("Metal", step_metal), ("Water", step_water)):
        for i in range(3):
            sounds["Footstep%s%d" % (kind, i)] = fn(rng, i)
    sounds["PlayerLanding"] = landing(rng)
    sounds["CrouchDown"] = blip(260, 160, 0.2, 0.3)
    sounds["CrouchUp"] = blip(180, 280, 0.2, 0.3)
    sounds["PickUp"] = mix(blip(660, 880, 0.1), pad(blip(990, 1320, 0.12), 0.07))
    sounds["HandSwitch"] = blip(520, 620, 0.1, 0.3)
    sounds["Throw"] = whoosh(rng, 0.25, 700)
    sounds["PageTurn"] = page_turn(rng)
    sounds["GiftBurst"] = gift_burst(rng)

    sounds["DoorOpen"] = creak(rng, 0.9, 140)
    sounds["DoorClose"] = mix(creak(rng, 0.35, 170), pad(thud(rng, 0.4, 90), 0.3))
    sounds["DoorLocked"] = rattle(rng)
    sounds["DoorMetalOpen"] = mix(creak(rng, 1.0, 90), pad(metal_hit(rng), 0.9))
    sounds["DoorMetalHit"] = metal_hit(rng)
    sounds["KeyUnlock"] = clicks(rng, 2, 0.12, 2400)
    sounds["KeyCardAccept"] = mix(blip(880, 880, 0.12), pad(blip(1320, 1320, 0.15), 0.13))
    sounds["KeyCardDeny"] = mul(tone(n_of(0.4), 180, "square"), envelope(n_of(0.4), 0.005, 4))
    sounds["LockPickClick"] = clicks(rng, 1, 0, 3200)
    sounds["LockPickBreak"] = mix(clicks(rng, 3, 0.03, 4200), gain(highpass(noise(n_of(0.1), rng), 4000), 0.3))
    sounds["PadlockOpen"] = clicks(rng, 3, 0.08, 1900)

    for i in range(3):
        sounds["ClownStep%d" % i] = clown_step(rng, i)
    sounds["ClownLaugh0"] = laugh(rng, 180, 5)
    sounds["ClownLaugh1"] = laugh(rng, 140, 4)
    sounds["ClownLaugh2"] = laugh(rng, 220, 6)
    sounds["ClownScream"] = scream(rng)
    sounds["ClownStunned"] = voice([("o", 0.5, -0.4), ("u", 0.6, -0.3)], 160, rng, 0.3)

    sounds["MusicAmbient"] = ambient(rng)
    sounds["MusicChase"] = chase(rng)
    sounds["MusicMenu"] = music_box(rng, [3, 7, 10, 15, 14, 10, 7, 5, 3, None, 2, 5, 10, 8, 7, 3], 0.45)
    sounds["MusicWin"] = music_box(rng, [3, 7, 10, 15, 19, 22, 27], 0.2)
    sounds["MusicGameOver"] = music_box(rng, [15, 14, 10, 7, 6, 3, 2, -2], 0.4)
    sounds["Alarm"] = siren(2.0)
    sounds["AlarmBeep"] = mul(tone(n_of(0.25), 1600, "square"), [1.0 if i < n_of(0.15) else 0.0 for i in range(n_of(0.25))])
    # the clown's shoulder against the metal door, looped while it bashes
    sounds["ClownBash"] = mix(thud(rng, 0.5, 70, 900), pad(metal_hit(rng), 0.05))
    # a gasoline canister going up: a deep thump under a long roar
    roar = n_of(1.0)
    sounds["CanisterBlast"] = mix(thud(rng, 0.6, 45, 1500), gain(mul(lowpass(noise(roar, rng), 700), envelope(roar, 0.01, 4)), 2.0))
    return sounds


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = argv[1]
    sounds = build(random.Random(20240611))
    if "--list" in argv[2:]:
        print("\n".join(sorted(sounds)))
        return 0
    os.makedirs(folder, exist_ok=True)
    for name, samples in sounds.items():
        write(folder, name, samples)
    print("make_sounds: %d sounds in %s" % (len(sounds), folder))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
