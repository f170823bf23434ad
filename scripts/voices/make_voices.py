#!/usr/bin/env python3
"""Speaks the introduction, the clown's lines, its closing words and the player's lines after a
respawn in every language of the game.

espeak-ng reads each line from content/texts/ in the language's own voice; sox turns the
television's lines into a broadcast (band-limited, a little hiss and grit) and the clown's into
something not quite human (a low and a high copy of the voice on top of each other, a wobble,
distortion and a room); the player speaks close and dry, a little shaken. The results are Ogg
Vorbis, mono, 11 kHz (8 kHz for the television), in content/sounds/voices/<language>/<line>.ogg,
named after the line's text name. sox runs in its repeatable mode, so the same tools give the
same files.

usage: scripts/voices/make_voices.py [--only LANGUAGE ...] [--table]
       --table prints duration, peak and size of every committed file instead of making them.
"""
import hashlib
import os
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "content" / "texts"))
import generate  # noqa: E402  (the texts' own reader)

OUT = ROOT / "content" / "sounds" / "voices"
RATE = 11025
BROADCAST_RATE = 8000  # the television's band ends at 3.4 kHz anyway

# The game's language folders and the espeak-ng voice that speaks each.
VOICES = {
    "english": "en", "russian": "ru", "turkish": "tr", "polish": "pl", "ukrainian": "uk",
    "belarusian": "be", "french": "fr", "italian": "it", "spanish": "es", "portuguese": "pt",
    "german": "de", "hindi": "hi", "indonesian": "id",
}

INTRO = ["Intro%02d" % i for i in range(1, 20)]
# In the order the clown's voice component indexes them.
CLOWN = ["ClownPatrol1", "ClownPatrol2", "ClownPatrol3", "ClownChase1", "ClownChase2", "ClownChase3",
         "ClownChase4", "ClownSprayed", "ClownDeadLine", "ClownShot", "ClownComputer"]
# What it says over each final scene.
CLOSING = ["Closing1", "Closing2", "Closing3", "Closing4", "EndMainGood1", "EndMainGood2", "EndElevatorBad1",
           "EndElevatorBad2", "EndLadderGood1", "EndLadderGood2", "EndSecretBad1", "EndSecretBad2"]
# What the player says after a respawn.
PLAYER = ["RespawnLine1", "RespawnLine2", "RespawnLine3"]
LINES = INTRO + CLOWN + CLOSING + PLAYER

# The television: a small speaker, a weak signal.
BROADCAST = ["overdrive", "4", "40", "sinc", "300-3400", "equalizer", "1800", "1q", "4"]
# The clown: the voice a fifth down, wobbling, gritty, in a hard room.
CLOWN_LOW = ["pitch", "-500", "tremolo", "7", "35"]
CLOWN_HIGH = ["pitch", "900", "tremolo", "11", "60"]
CLOWN_ROOM = ["overdrive", "6", "30", "reverb", "35", "50", "70", "100", "12", "0", "highpass", "90"]
# The player: a shaken voice in the small room of the respawn, right at the ear.
PLAYER_ROOM = ["tremolo", "5", "12", "highpass", "110", "reverb", "15", "60", "25", "100", "0", "0", "pad", "0.1", "0.15"]


def spoken_texts(language):
    """{text name: text} of the tables the voiced lines come from, in this language."""
    out = {}
    for table in ("translateGameplay", "translateWinScreen"):
        english = generate.read("english", keyed=True)[table]
        names = [name for _, name, _ in english]
        own = english if language == "english" else generate.read(language, keyed=False)[table]
        if len(own) != len(names):
            sys.exit("%s.txt: %s has %d texts, English has %d" % (language, table, len(own), len(names)))
        out.update({name: text for name, (_, _, text) in zip(names, own)})
    return out


def run(*args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def sox(*args):
    run("sox", "-R", "-V1", *args)


def seconds(path):
    return float(subprocess.run(["soxi", "-D", str(path)], check=True, capture_output=True, text=True).stdout)


# Speed (words a minute) and pitch (0-99) of each speaker: the clown drawls, the presenter is
# brisk, the player hurries, a little higher.
SPEECH = {"clown": ("135", "30"), "television": ("160", "55"), "player": ("170", "62")}


def speaker(line):
    return "television" if line in INTRO else "player" if line in PLAYER else "clown"


def make_line(voice, text, target, who, tmp):
    raw = tmp / "raw.wav"
    speed, pitch = SPEECH[who]
    run("espeak-ng", "-v", voice, "-s", speed, "-p", pitch, "-w", str(raw), text)
    if who == "player":
        src = tmp / "player.wav"
        sox(raw, src, *PLAYER_ROOM)
    elif who == "clown":
        low, high = tmp / "low.wav", tmp / "high.wav"
        sox(raw, low, *CLOWN_LOW)
        sox(raw, high, *CLOWN_HIGH)
        mixed = tmp / "mixed.wav"
        sox("-m", "-v", "1.0", low, "-v", "0.35", high, mixed, *CLOWN_ROOM)
        src = mixed
    else:
        hiss = tmp / "hiss.wav"
        sox("-n", "-r", "22050", "-c", "1", hiss, "synth", "%.3f" % (seconds(raw) + 0.3), "pinknoise", "vol", "0.025")
        radio = tmp / "radio.wav"
        sox(raw, radio, *BROADCAST, "pad", "0.15", "0.15")
        src = tmp / "broadcast.wav"
        sox("-m", radio, hiss, src)
    target.parent.mkdir(parents=True, exist_ok=True)
    part = target.with_suffix(".part.ogg")
    rate = str(BROADCAST_RATE if who == "television" else RATE)
    sox(src, "-C", "-1", "-r", rate, "-c", "1", part, "rate", rate, "gain", "-n", "-3")
    os.replace(part, target)  # never leave half a file under the real name


def table():
    print("%-11s %-15s %7s %6s %7s %s" % ("language", "line", "seconds", "peak", "bytes", "md5"))
    total, count = 0, 0
    for language in VOICES:
        for line in LINES:
            p = OUT / language / (line + ".ogg")
            if not p.exists():
                print("%-11s %-15s missing" % (language, line))
                continue
            stat = subprocess.run(["sox", str(p), "-n", "stat"], capture_output=True, text=True).stderr
            peak = next(float(l.split()[-1]) for l in stat.splitlines() if l.startswith("Maximum amplitude"))
            size = p.stat().st_size
            total, count = total + size, count + 1
            print("%-11s %-15s %7.2f %6.3f %7d %s" % (language, line, seconds(p), peak, size,
                                                      hashlib.md5(p.read_bytes()).hexdigest()[:8]))
    print("%d files, %.2f MB" % (count, total / 1e6))


def main(argv):
    if "--table" in argv:
        table()
        return 0
    only = argv[argv.index("--only") + 1:] if "--only" in argv else list(VOICES)
    for language in only:
        if language not in VOICES:
            sys.exit("unknown language %s (one of %s)" % (language, ", ".join(VOICES)))
        texts = spoken_texts(language)
        with tempfile.TemporaryDirectory() as t:
            for line in LINES:
                make_line(VOICES[language], texts[line], OUT / language / (line + ".ogg"), speaker(line),
                          pathlib.Path(t))
        print("make_voices: %s, %d lines" % (language, len(LINES)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
