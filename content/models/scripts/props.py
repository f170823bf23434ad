"""Every item, the first-person hands and the furniture of the house, built from coloured
primitives and written as one .glb per model.

    blender -b -P content/models/scripts/props.py -- OUTDIR

Axes are the game's (+x right, +y up, +z forward), in metres. Items are centred on their origin
with their length along z, as they lie in a hand; the hands have the grip at their origin;
furniture stands on its origin with its front towards +z."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import Model  # noqa: E402

WHITE = (0.95, 0.95, 0.92)
RED = (0.85, 0.12, 0.1)
YELLOW = (0.95, 0.8, 0.1)
GREEN = (0.15, 0.7, 0.2)
STEEL = (0.6, 0.62, 0.66)
DARKSTEEL = (0.32, 0.33, 0.36)
WOOD = (0.55, 0.36, 0.18)
DARKWOOD = (0.33, 0.2, 0.1)
BRASS = (0.75, 0.6, 0.25)
PAPER = (0.9, 0.88, 0.78)
DARK = (0.2, 0.2, 0.22)
BLACK = (0.06, 0.06, 0.07)
ORANGE = (0.95, 0.5, 0.1)
PURPLE = (0.55, 0.25, 0.7)
BLUE = (0.2, 0.45, 0.9)
PINK = (0.95, 0.6, 0.7)
SKIN = (0.86, 0.66, 0.54)
SLEEVE = (0.17, 0.21, 0.3)
CUFF = (0.25, 0.3, 0.42)

MODELS = {}


def model(name):
    def register(build):
        MODELS[name] = build
        return build
    return register


# ------------------------------------------------------------------ keys and cards

def key(m, colour, length=0.2, bow=0.04, teeth=3, dark=DARK):
    shaft = length - 2 * bow
    m.cylinder((0, 0, -length / 2 + bow), bow, 0.012, colour, axis='y', segments=16)
    m.cylinder((0, 0.001, -length / 2 + bow), bow * 0.35, 0.014, dark, axis='y', segments=10)  # the hole
    m.box((0, 0, -length / 2 + 2 * bow + shaft / 2 - 0.005), (0.016, 0.01, shaft + 0.01), colour)
    for i in range(teeth):
        z = length / 2 - 0.012 - i * 0.022
        m.box((0.014, 0, z), (0.014, 0.01, 0.012 + 0.004 * (i % 2)), colour)


for item, colour in (("white_key", (0.92, 0.92, 0.9)), ("red_key", RED), ("yellow_key", YELLOW), ("green_key", GREEN)):
    MODELS[item] = (lambda c: lambda m: key(m, c))(colour)


@model("secret_key")
def secret_key(m):
    key(m, PURPLE, teeth=2)
    m.sphere((0, 0, -0.06), 0.018, YELLOW, scale=(1, 0.5, 1))  # a gem in the bow


@model("old_key")
def old_key(m):
    # a long barrel key: a ring bow, a thin round shaft and a square bit
    m.cylinder((0, 0, -0.075), 0.035, 0.01, BRASS, axis='y', segments=16)
    m.cylinder((0, 0.001, -0.075), 0.022, 0.012, DARKWOOD, axis='y', segments=12)
    m.cylinder((0, 0, 0.025), 0.007, 0.17, BRASS, axis='z', segments=8)
    m.box((0.016, 0, 0.085), (0.026, 0.008, 0.024), BRASS)
    m.box((0.03, 0, 0.09), (0.008, 0.008, 0.012), BRASS)


@model("exit_key")
def exit_key(m):
    key(m, BRASS, length=0.22, bow=0.045, teeth=4)
    m.box((0, 0, -0.13), (0.06, 0.006, 0.05), RED)  # the tag on its ring
    m.cylinder((0, 0, -0.105), 0.008, 0.004, STEEL, axis='y')


def card(m, colour):
    m.box((0, 0, 0), (0.15, 0.006, 0.1), colour)
    m.box((0, 0.0035, 0.03), (0.15, 0.002, 0.018), BLACK)  # the magnetic stripe
    m.box((-0.045, 0.0035, -0.015), (0.025, 0.002, 0.02), BRASS)  # the chip
    m.box((0.025, 0.0035, -0.025), (0.07, 0.002, 0.03), WHITE)  # the label


for item, colour in (("red_card", RED), ("green_card", GREEN), ("yellow_card", YELLOW)):
    MODELS[item] = (lambda c: lambda m: card(m, c))(colour)


# ------------------------------------------------------------------ tools

@model("hacksaw")
def hacksaw(m):
    m.box((0, 0.05, 0.02), (0.018, 0.018, 0.42), STEEL)      # the back of the frame
    m.box((0, 0.0, 0.22), (0.018, 0.11, 0.018), STEEL)        # the front post
    m.box((0, 0.0, -0.18), (0.018, 0.11, 0.018), STEEL)       # the rear post
    m.box((0, -0.045, 0.02), (0.004, 0.022, 0.4), (0.8, 0.82, 0.85))  # the blade
    for i in range(12):
        m.box((0, -0.058, -0.16 + i * 0.031), (0.005, 0.006, 0.012), DARKSTEEL)
    m.box((0, -0.02, -0.23), (0.03, 0.1, 0.06), RED)         # the grip
    m.box((0, -0.075, -0.23), (0.032, 0.02, 0.07), RED)


@model("screwdriver")
def screwdriver(m):
    m.cylinder((0, 0, -0.06), 0.018, 0.1, ORANGE, axis='z', segments=8)
    m.cylinder((0, 0, -0.006), 0.014, 0.012, BLACK, axis='z', segments=8)
    m.cylinder((0, 0, 0.06), 0.004, 0.12, STEEL, axis='z', segments=8)
    m.box((0, 0, 0.124), (0.008, 0.002, 0.01), STEEL)


@model("crowbar")
def crowbar(m):
    m.cylinder((0, 0, 0.02), 0.012, 0.58, RED, axis='z', segments=6)
    # the hook, bent back at the rear end
    m.box((0, 0.025, -0.29), (0.022, 0.06, 0.024), RED, rotation=(20, 0, 0))
    m.box((0, 0.06, -0.25), (0.022, 0.024, 0.07), RED, rotation=(-30, 0, 0))
    m.box((0.008, 0.07, -0.215), (0.006, 0.02, 0.02), DARKSTEEL)
    m.box((-0.008, 0.07, -0.215), (0.006, 0.02, 0.02), DARKSTEEL)
    # the flat claw at the front
    m.box((0, -0.01, 0.33), (0.03, 0.008, 0.06), DARKSTEEL, rotation=(15, 0, 0))


@model("hammer")
def hammer(m):
    m.box((0, 0, -0.03), (0.03, 0.022, 0.3), WOOD)
    m.box((0, 0, 0.135), (0.032, 0.03, 0.04), DARKSTEEL)
    m.box((0, 0, 0.14), (0.12, 0.035, 0.035), DARKSTEEL)      # the head across
    m.box((-0.075, -0.006, 0.14), (0.04, 0.02, 0.03), DARKSTEEL, rotation=(0, 0, 20))  # the claw
    m.cylinder((0.07, 0, 0.14), 0.02, 0.02, STEEL, axis='x')  # the face


@model("pickaxe")
def pickaxe(m):
    m.box((0, 0, -0.03), (0.035, 0.03, 0.6), WOOD)
    m.box((0, 0, 0.25), (0.06, 0.05, 0.06), DARKSTEEL)
    for side in (-1, 1):
        m.cylinder((side * 0.12, -0.01, 0.25), 0.022, 0.19, DARKSTEEL, axis='x', radius2=0.004, segments=8,
                   rotation=(0, 0, side * -8 + (180 if side < 0 else 0)))


@model("ladder_part")
def ladder_part(m):
    for side in (-1, 1):
        m.box((side * 0.17, 0, 0), (0.05, 0.04, 0.8), WOOD)
    for i in range(4):
        m.cylinder((0, 0, -0.3 + i * 0.2), 0.014, 0.3, DARKWOOD, axis='x', segments=8)


@model("fuse")
def fuse(m):
    m.cylinder((0, 0, 0), 0.015, 0.05, (0.55, 0.75, 0.95), axis='z', segments=10)
    m.cylinder((0, 0, 0), 0.003, 0.05, (0.9, 0.9, 0.9), axis='z', segments=4)
    for z in (-0.03, 0.03):
        m.cylinder((0, 0, z), 0.017, 0.014, BRASS, axis='z', segments=10)
    m.box((0, 0.016, 0), (0.02, 0.002, 0.025), BLUE)


@model("gasoline_canister")
def gasoline_canister(m):
    m.box((0, 0, 0), (0.25, 0.3, 0.14), RED)
    m.box((0, 0, 0.072), (0.2, 0.24, 0.006), (0.7, 0.08, 0.06))  # the pressed cross of a jerrycan
    m.box((0, 0, -0.072), (0.2, 0.24, 0.006), (0.7, 0.08, 0.06))
    for x in (-0.07, 0, 0.07):
        m.box((x, 0.165, 0), (0.02, 0.03, 0.03), RED)
    m.box((0, 0.185, 0), (0.18, 0.015, 0.03), RED)               # the handle
    m.cylinder((0.1, 0.17, 0), 0.02, 0.04, RED, axis='y', segments=10)
    m.cylinder((0.1, 0.195, 0), 0.024, 0.015, YELLOW, axis='y', segments=10)


@model("generator_arm")
def generator_arm(m):
    m.cylinder((0, 0, 0.05), 0.012, 0.3, DARK, axis='z', segments=8)
    m.box((0, 0.02, 0.2), (0.03, 0.05, 0.03), DARK)  # the square end that fits the shaft
    m.box((0.06, 0, -0.1), (0.14, 0.018, 0.025), DARK)
    m.cylinder((0.13, 0.03, -0.1), 0.016, 0.06, RED, axis='y', segments=10)


@model("lighter")
def lighter(m):
    m.box((0, -0.008, 0), (0.035, 0.055, 0.014), ORANGE)
    m.box((0, 0.026, 0), (0.035, 0.014, 0.014), STEEL)
    m.cylinder((0.008, 0.036, 0), 0.006, 0.01, DARKSTEEL, axis='z', segments=8)
    m.box((-0.008, 0.034, 0), (0.012, 0.006, 0.01), BLACK)


# ------------------------------------------------------------------ pieces of puzzles

@model("picture_part")
def picture_part(m):
    m.box((0, 0, 0), (0.25, 0.012, 0.25), PAPER)
    # the painting: a sky, a hill and a red balloon
    m.box((0.01, 0.007, -0.04), (0.2, 0.002, 0.13), (0.45, 0.6, 0.85))
    m.box((0.01, 0.007, 0.07), (0.2, 0.002, 0.08), (0.3, 0.5, 0.2))
    m.cylinder((-0.03, 0.009, -0.05), 0.03, 0.002, RED, axis='y', segments=12)
    # a corner of the frame
    m.box((-0.115, 0.012, 0), (0.03, 0.03, 0.25), DARKWOOD)
    m.box((0, 0.012, -0.115), (0.25, 0.03, 0.03), DARKWOOD)


def mask_half(m, side, base, paint):
    """Half a clown's face: side -1 the left half, +1 the right; flat side at x = 0."""
    m.sphere((side * 0.05, 0, 0), 0.1, base, scale=(0.5, 1.2, 0.35), segments=16, rings=10)
    m.box((side * 0.001, 0, 0), (0.004, 0.24, 0.07), base)
    m.sphere((side * 0.045, 0.035, 0.03), 0.018, BLACK, scale=(1, 1.3, 0.5))      # the eye hole
    m.box((side * 0.045, 0.075, 0.03), (0.03, 0.03, 0.01), paint, rotation=(0, 0, 45))  # the painted brow
    m.sphere((side * 0.01, -0.01, 0.04), 0.022, RED, scale=(0.6, 1, 1))          # half the nose
    m.box((side * 0.04, -0.06, 0.03), (0.06, 0.014, 0.012), RED, rotation=(0, 0, side * -15))  # the grin


@model("mask_part_1")
def mask_part_1(m):
    mask_half(m, -1, WHITE, BLUE)


@model("mask_part_2")
def mask_part_2(m):
    mask_half(m, 1, PINK, PURPLE)


def puzzle_piece(m, colour):
    m.box((0, 0, 0), (0.16, 0.025, 0.16), colour)
    m.cylinder((0.1, 0, 0), 0.03, 0.025, colour, axis='y', segments=12)     # tabs
    m.cylinder((0, 0, 0.1), 0.03, 0.025, colour, axis='y', segments=12)
    m.cylinder((-0.07, 0.002, 0), 0.028, 0.027, DARK, axis='y', segments=12)  # a blank
    m.box((0.02, 0.014, -0.03), (0.06, 0.002, 0.04), WHITE)                  # a bit of the print


MODELS["puzzle_part_1"] = lambda m: puzzle_piece(m, BLUE)
MODELS["puzzle_part_2"] = lambda m: puzzle_piece(m, GREEN)


@model("pizza")
def pizza(m):
    m.cylinder((0, 0, 0), 0.15, 0.02, (0.85, 0.62, 0.32), axis='y', segments=20)
    m.cylinder((0, 0.006, 0), 0.135, 0.012, (0.8, 0.2, 0.1), axis='y', segments=20)
    m.cylinder((0, 0.009, 0), 0.125, 0.01, (0.98, 0.85, 0.4), axis='y', segments=20)
    for i, (x, z) in enumerate(((0.06, 0.02), (-0.05, 0.06), (-0.04, -0.06), (0.03, -0.08), (0.0, 0.0), (0.08, -0.04),
                                (-0.08, 0.0), (0.04, 0.08))):
        m.cylinder((x, 0.015, z), 0.018, 0.004, (0.6, 0.1, 0.08), axis='y', segments=10)


@model("cheese")
def cheese(m):
    m.cylinder((0, 0, 0), 0.075, 0.08, YELLOW, axis='y', segments=3)
    for x, y, z in ((0.02, 0.02, 0.035), (-0.03, -0.015, 0.02), (0.0, 0.041, -0.01), (0.035, -0.02, -0.02)):
        m.sphere((x, y, z), 0.012, (0.8, 0.62, 0.05))


# ------------------------------------------------------------------ weapons

@model("bug_spray")
def bug_spray(m):
    m.cylinder((0, -0.01, 0), 0.032, 0.1, GREEN, axis='y', segments=14)
    m.cylinder((0, -0.01, 0), 0.033, 0.04, WHITE, axis='y', segments=14)  # the label
    m.cylinder((0, 0.05, 0), 0.024, 0.025, RED, axis='y', segments=12)
    m.box((0, 0.065, 0.015), (0.012, 0.01, 0.02), BLACK)                   # the nozzle points forward


@model("neutralizer")
def neutralizer(m):
    m.box((0, 0.02, -0.02), (0.06, 0.07, 0.2), BLUE)
    m.cylinder((0, 0.03, 0.12), 0.018, 0.1, DARKSTEEL, axis='z', segments=10)
    m.cylinder((0, 0.03, 0.175), 0.026, 0.015, (0.4, 0.9, 1.0), axis='z', segments=10)
    m.cylinder((0, 0.07, -0.03), 0.025, 0.14, (0.4, 0.9, 1.0), axis='z', segments=10)  # the charge tube
    m.box((0, -0.05, -0.08), (0.04, 0.09, 0.045), DARK, rotation=(-15, 0, 0))
    m.box((0, -0.02, -0.03), (0.012, 0.03, 0.03), BLACK)


@model("glue")
def glue(m):
    m.cylinder((0, 0, -0.01), 0.028, 0.09, WHITE, axis='z', segments=12)
    m.cylinder((0, 0, -0.01), 0.029, 0.04, (0.95, 0.55, 0.1), axis='z', segments=12)
    m.cylinder((0, 0, 0.05), 0.02, 0.03, (0.95, 0.55, 0.1), axis='z', radius2=0.004, segments=10)


@model("shotgun")
def shotgun(m):
    m.box((0, -0.02, -0.34), (0.04, 0.1, 0.22), WOOD, rotation=(-8, 0, 0))    # the stock
    m.box((0, 0.0, -0.16), (0.045, 0.07, 0.18), DARK)                          # the receiver
    m.box((0, -0.05, -0.17), (0.03, 0.06, 0.03), DARK, rotation=(25, 0, 0))    # the trigger guard
    m.cylinder((0, 0.015, 0.14), 0.013, 0.6, DARKSTEEL, axis='z', segments=10)
    m.cylinder((0, -0.012, 0.08), 0.01, 0.45, DARKSTEEL, axis='z', segments=8)  # the magazine tube
    m.box((0, -0.015, 0.05), (0.045, 0.04, 0.16), WOOD)                        # the pump
    m.box((0, 0.032, 0.43), (0.006, 0.01, 0.008), STEEL)                      # the bead


@model("taser")
def taser(m):
    m.box((0, 0.02, 0.01), (0.04, 0.05, 0.16), YELLOW)
    m.box((0, 0.02, 0.1), (0.042, 0.052, 0.03), BLACK)
    for x in (-0.01, 0.01):
        m.box((x, 0.02, 0.118), (0.006, 0.006, 0.008), STEEL)
    m.box((0, -0.04, -0.04), (0.034, 0.08, 0.04), BLACK, rotation=(-12, 0, 0))


@model("lock_pick")
def lock_pick(m):
    m.box((0, 0, -0.04), (0.012, 0.004, 0.05), DARK)
    m.box((0, 0, 0.025), (0.003, 0.002, 0.08), STEEL)
    m.box((0, 0.003, 0.064), (0.003, 0.008, 0.003), STEEL)


@model("lock_pick_set")
def lock_pick_set(m):
    m.box((0, 0, 0), (0.12, 0.025, 0.13), (0.4, 0.22, 0.12))
    m.box((0, 0.0135, 0.03), (0.1, 0.002, 0.002), (0.85, 0.75, 0.5))  # the stitching
    for i in range(5):
        m.box((-0.04 + i * 0.02, 0.005, 0.085), (0.004, 0.003, 0.05), STEEL)
        m.box((-0.04 + i * 0.02, 0.005, 0.062), (0.01, 0.006, 0.012), DARK)


@model("bonus_ticket")
def bonus_ticket(m):
    m.box((0, 0, 0), (0.15, 0.004, 0.08), YELLOW)
    m.box((-0.05, 0.003, 0), (0.004, 0.002, 0.08), RED)  # the tear line
    m.cylinder((0.02, 0.003, 0), 0.02, 0.002, RED, axis='y', segments=5)  # a star
    m.box((0.02, 0.004, 0.03), (0.08, 0.002, 0.008), DARK)


@model("gift_box")
def gift_box(m):
    m.box((0, 0, 0), (0.34, 0.3, 0.34), RED)
    m.box((0, 0.16, 0), (0.36, 0.04, 0.36), RED)
    m.box((0, 0.0, 0), (0.37, 0.35, 0.05), YELLOW)
    m.box((0, 0.0, 0), (0.05, 0.35, 0.37), YELLOW)
    for side in (-1, 1):
        m.sphere((side * 0.04, 0.2, 0), 0.045, YELLOW, scale=(1.3, 0.7, 0.6))


@model("screamer_box")
def screamer_box(m):
    m.box((0, 0, 0), (0.32, 0.32, 0.32), PURPLE)
    for y in (-0.1, 0.1):
        m.box((0, y, 0), (0.33, 0.03, 0.33), GREEN)
    m.box((0, 0.17, 0), (0.34, 0.02, 0.34), YELLOW)
    m.cylinder((0.18, 0, 0), 0.012, 0.06, STEEL, axis='x')                 # the crank
    m.box((0.21, -0.04, 0), (0.015, 0.09, 0.015), STEEL)
    m.cylinder((0.22, -0.08, 0), 0.012, 0.05, RED, axis='x')
    m.sphere((0, 0.0, 0.165), 0.05, YELLOW, scale=(1, 1, 0.2))             # a painted grin


# ------------------------------------------------------------------ the hands

def hand(m, side):
    """A fist closed round the rear end of what it holds, seen from behind: rounded knuckles on
    top, four curled fingers across the far side, the thumb over them, and a slim sleeve running
    back and steeply down out of the picture, so it never fills the lower corners. Side -1 is the
    left hand. The grip, the item's middle, is at the origin, a little above and ahead of the
    fist, so the item shows over the fingers."""
    s = side
    def at(x, y, z):
        return (x, y - 0.03, z - 0.06)
    arm = (-38, s * -8, 0)  # the forearm's slope: back and down
    m.cylinder(at(s * 0.03, -0.118, -0.19), 0.029, 0.2, SLEEVE, axis='z', rotation=arm, segments=10, radius2=0.034)
    m.cylinder(at(s * 0.027, -0.064, -0.118), 0.031, 0.02, CUFF, axis='z', rotation=arm, segments=10)
    m.cylinder(at(s * 0.026, -0.05, -0.095), 0.023, 0.04, SKIN, axis='z', rotation=arm, segments=10)   # the wrist
    m.sphere(at(s * 0.024, -0.022, -0.05), 0.036, SKIN, scale=(0.62, 0.9, 1.15), segments=10, rings=7)                     # the back of the hand
    for i in range(4):  # fingers curled over the grip from the far side, the little finger lowest
        z = -0.015 - i * 0.018
        y = 0.002 - 0.005 * i
        r = 0.0095 - 0.0008 * i
        m.sphere(at(s * 0.026, y + 0.004, z), r * 1.25, SKIN, segments=8, rings=5)              # the knuckle
        m.cylinder(at(s * 0.004, y + 0.006, z), r, 0.042, SKIN, axis='x', segments=8)           # over the top
        m.sphere(at(s * -0.017, y - 0.006, z), r * 1.05, SKIN, segments=8, rings=5)             # curled down
    m.cylinder(at(s * 0.008, 0.02, -0.002), 0.009, 0.04, SKIN, axis='z', rotation=(-10, s * 25, 0), segments=8)  # the thumb
    m.sphere(at(0, 0.021, 0.017), 0.0095, SKIN, segments=8, rings=5)                                      # its tip


MODELS["hand_left"] = lambda m: hand(m, -1)
MODELS["hand_right"] = lambda m: hand(m, 1)


# ------------------------------------------------------------------ furniture

@model("bed")
def bed(m):
    # low enough to hide under: the mattress tops out at half a metre, the headboard at 0.6
    for x in (-0.45, 0.45):
        for z in (-0.95, 0.95):
            m.box((x, 0.13, z), (0.07, 0.26, 0.07), DARKWOOD)
    m.box((0, 0.29, 0), (0.96, 0.07, 1.96), WOOD)
    m.box((0, 0.39, 0), (0.9, 0.13, 1.9), (0.85, 0.84, 0.8))             # the mattress
    m.box((0, 0.47, 0.2), (0.94, 0.04, 1.3), (0.45, 0.12, 0.12))         # the blanket
    m.box((0, 0.36, 0.86), (0.95, 0.2, 0.2), (0.45, 0.12, 0.12))
    m.box((0, 0.5, -0.72), (0.6, 0.08, 0.3), WHITE)                     # the pillow
    m.box((0, 0.3, -0.98), (0.98, 0.6, 0.05), DARKWOOD)                 # the headboard
    m.box((0, 0.22, 0.98), (0.98, 0.44, 0.05), DARKWOOD)


LOCKER = (0.42, 0.5, 0.55)


@model("locker")
def locker(m):
    # a double steel locker, 0.9 wide; its doors are the "locker_door" model
    m.box((0, 1.0, 0), (0.9, 2.0, 0.6), LOCKER)
    m.box((0, 1.0, 0.3), (0.86, 1.92, 0.004), BLACK)
    m.box((0, 0.02, 0.02), (0.92, 0.04, 0.62), DARK)
    m.box((0, 1.99, 0), (0.92, 0.03, 0.62), (0.36, 0.43, 0.48))


@model("locker_door")
def locker_door(m):
    m.box((0, 0, 0), (0.86, 1.9, 0.03), (0.38, 0.46, 0.51))
    m.box((0, 0, 0.016), (0.006, 1.86, 0.004), BLACK)                    # between the two doors
    for x in (-0.215, 0.215):
        for i in range(6):
            m.box((x, 0.78 - i * 0.05, 0.017), (0.26, 0.016, 0.004), BLACK)   # vents
            m.box((x, -0.55 - i * 0.05, 0.017), (0.26, 0.016, 0.004), BLACK)
        m.box((x * 0.2, 0.05, 0.03), (0.025, 0.14, 0.03), DARKSTEEL)          # the handles
    m.box((0.2, 0.5, 0.018), (0.12, 0.06, 0.004), PAPER)                     # a name card


@model("wardrobe")
def wardrobe(m):
    m.box((0, 1.0, 0), (1.2, 1.9, 0.6), WOOD)
    m.box((0, 1.98, 0), (1.28, 0.08, 0.66), DARKWOOD)
    m.box((0, 0.04, 0), (1.24, 0.08, 0.62), DARKWOOD)
    m.box((0, 1.0, 0.302), (0.008, 1.8, 0.006), DARKWOOD)
    for x in (-0.3, 0.3):
        m.box((x, 1.05, 0.303), (0.48, 1.6, 0.004), (0.6, 0.4, 0.2))  # panels
        m.sphere((x * 0.12, 1.0, 0.32), 0.022, BRASS)


@model("table")
def table(m):
    m.box((0, 0.74, 0), (1.4, 0.05, 0.8), WOOD)
    m.box((0, 0.68, 0), (1.28, 0.08, 0.68), DARKWOOD)
    for x in (-0.64, 0.64):
        for z in (-0.34, 0.34):
            m.box((x, 0.36, z), (0.06, 0.72, 0.06), DARKWOOD)


@model("chair")
def chair(m):
    m.box((0, 0.45, 0), (0.45, 0.05, 0.45), WOOD)
    for x in (-0.2, 0.2):
        for z in (-0.2, 0.2):
            m.box((x, 0.22, z), (0.04, 0.45, 0.04), DARKWOOD)
        m.box((x, 0.75, -0.2), (0.04, 0.6, 0.04), DARKWOOD)
    for y in (0.7, 0.9):
        m.box((0, y, -0.2), (0.42, 0.07, 0.025), WOOD)


@model("shelf")
def shelf(m):
    for x in (-0.49, 0.49):
        m.box((x, 0.9, 0), (0.03, 1.8, 0.35), WOOD)
    m.box((0, 0.9, -0.17), (1.0, 1.8, 0.01), DARKWOOD)
    colours = (RED, BLUE, GREEN, (0.5, 0.3, 0.2), YELLOW, PURPLE, DARK, PAPER)
    for i, y in enumerate((0.05, 0.48, 0.91, 1.34, 1.78)):
        m.box((0, y, 0), (0.96, 0.03, 0.34), WOOD)
        if i == 4:
            continue
        x = -0.44
        for j in range(7 + i):
            w = 0.04 + 0.012 * ((i + j) % 3)
            h = 0.22 + 0.04 * ((i * 3 + j) % 4)
            if x + w > 0.4:
                break
            tilt = 12 if (i + j) % 6 == 5 else 0
            m.box((x + w / 2, y + 0.015 + h / 2, 0.02), (w, h, 0.22), colours[(i * 5 + j) % len(colours)],
                  rotation=(0, 0, tilt))
            x += w + 0.006 + (0.08 if j == 3 + i % 2 else 0)
        if i % 2 == 0:
            m.cylinder((0.38, y + 0.1, 0.02), 0.045, 0.17, (0.7, 0.75, 0.7), axis='y', segments=10)  # a jar


@model("drawers")
def drawers(m):
    m.box((0, 0.45, 0), (0.9, 0.86, 0.5), WOOD)
    m.box((0, 0.89, 0), (0.94, 0.04, 0.54), DARKWOOD)
    for i in range(3):
        y = 0.18 + i * 0.27
        m.box((0, y, 0.252), (0.84, 0.24, 0.01), (0.6, 0.4, 0.2))
        for x in (-0.22, 0.22):
            m.box((x, y, 0.265), (0.1, 0.02, 0.02), BRASS)
    for x in (-0.42, 0.42):
        m.box((x, 0.02, 0.22), (0.05, 0.04, 0.05), DARKWOOD)


@model("television")
def television(m):
    # an old set in a wooden cabinet, 1.2 x 0.9 x 0.4, its screen on the front (+z)
    m.box((0, 0.45, 0), (1.2, 0.9, 0.4), (0.3, 0.2, 0.12))
    m.box((0, 0.89, 0), (1.22, 0.03, 0.42), (0.22, 0.14, 0.08))
    m.box((0, 0.47, 0.19), (1.08, 0.8, 0.03), BLACK)                      # the bezel
    m.box((0, 0.04, 0.19), (1.1, 0.05, 0.03), (0.22, 0.14, 0.08))
    for i in range(8):
        m.box((-0.35 + i * 0.1, 0.86, 0.1), (0.06, 0.02, 0.12), BLACK)    # vents in the top
    for x in (0.42, 0.5):
        m.cylinder((x, 0.84, 0.05), 0.025, 0.04, DARKSTEEL, axis='y', segments=10)  # knobs


@model("fridge")
def fridge(m):
    m.box((0, 0.9, 0), (0.7, 1.8, 0.68), (0.9, 0.9, 0.87))
    m.box((0, 1.22, 0.342), (0.66, 1.1, 0.006), (0.94, 0.94, 0.92))
    m.box((0, 0.36, 0.342), (0.66, 0.6, 0.006), (0.94, 0.94, 0.92))
    m.box((-0.28, 1.0, 0.37), (0.03, 0.4, 0.03), STEEL)
    m.box((-0.28, 0.55, 0.37), (0.03, 0.2, 0.03), STEEL)
    m.box((0, 0.04, 0.33), (0.66, 0.06, 0.03), DARK)
    m.box((0.15, 1.6, 0.35), (0.06, 0.06, 0.01), RED)          # a magnet


@model("generator")
def generator(m):
    # 1.2 long (x), 1 high, 0.8 deep: a frame of tubes round the engine, the tank on top, the
    # controls on the front (+z)
    m.box((0, 0.42, 0), (1.05, 0.6, 0.6), (0.28, 0.3, 0.28))
    for z in (-0.38, 0.38):
        for y in (0.03, 0.97):
            m.box((0, y, z), (1.2, 0.05, 0.05), DARK)
        for x in (-0.58, 0.58):
            m.box((x, 0.5, z), (0.05, 0.95, 0.05), DARK)
    for x in (-0.58, 0.58):
        m.box((x, 0.97, 0), (0.05, 0.05, 0.8), DARK)
    m.box((0.1, 0.82, 0), (0.7, 0.2, 0.5), RED)                             # the tank
    m.cylinder((0.3, 0.94, 0), 0.05, 0.05, BLACK, axis='y', segments=10)     # its filler cap
    m.cylinder((-0.55, 0.45, 0), 0.15, 0.06, DARKSTEEL, axis='x', segments=14)  # the pull starter
    m.box((-0.25, 0.45, 0.31), (0.35, 0.25, 0.03), (0.85, 0.78, 0.2))        # the control panel
    m.cylinder((-0.32, 0.48, 0.33), 0.02, 0.02, RED, axis='z', segments=8)
    m.cylinder((-0.18, 0.48, 0.33), 0.02, 0.02, GREEN, axis='z', segments=8)
    m.cylinder((0.45, 0.5, 0.31), 0.04, 0.04, DARKSTEEL, axis='z', segments=10)  # where the arm fits
    m.cylinder((0.3, 0.62, -0.34), 0.05, 0.3, BLACK, axis='x', segments=10)    # the exhaust


@model("fuse_box")
def fuse_box(m):
    m.box((0, 0, 0), (0.4, 0.5, 0.14), (0.5, 0.52, 0.5))
    m.box((0, 0, 0.072), (0.37, 0.47, 0.004), (0.56, 0.58, 0.56))
    m.box((0, 0.12, 0.076), (0.1, 0.1, 0.004), YELLOW)                          # the warning sign
    m.cylinder((0, 0.12, 0.079), 0.02, 0.002, BLACK, axis='z', segments=3)
    m.box((0.16, -0.05, 0.085), (0.02, 0.08, 0.02), BLACK)
    for x in (-0.14, 0.14):
        m.box((x, 0.0, 0.076), (0.02, 0.44, 0.004), (0.4, 0.42, 0.4))


@model("power_box")
def power_box(m):
    m.box((0, 0, 0), (0.5, 0.6, 0.2), (0.45, 0.5, 0.45))
    m.box((0, 0.2, 0.102), (0.46, 0.06, 0.004), YELLOW)
    for i in range(5):
        m.box((-0.19 + i * 0.095, 0.2, 0.105), (0.035, 0.06, 0.003), BLACK, rotation=(0, 0, 35))
    m.box((-0.12, -0.05, 0.105), (0.14, 0.18, 0.006), (0.25, 0.27, 0.25))
    for i in range(3):
        m.cylinder((0.1, 0.02 - i * 0.07, 0.11), 0.018, 0.02, (GREEN, YELLOW, RED)[i], axis='z', segments=8)
    m.box((0, -0.27, 0.05), (0.2, 0.06, 0.06), DARK)                            # the cable gland


@model("crate")
def crate(m):
    m.box((0, 0.4, 0), (0.76, 0.76, 0.76), WOOD)
    for y in (0.03, 0.77):
        for z in (-0.37, 0.37):
            m.box((0, y, z), (0.8, 0.06, 0.06), DARKWOOD)
        for x in (-0.37, 0.37):
            m.box((x, y, 0), (0.06, 0.06, 0.8), DARKWOOD)
    for x in (-0.37, 0.37):
        for z in (-0.37, 0.37):
            m.box((x, 0.4, z), (0.06, 0.8, 0.06), DARKWOOD)
    for z in (-0.385, 0.385):
        m.box((0, 0.4, z), (0.95, 0.06, 0.02), DARKWOOD, rotation=(0, 0, 45))  # the braces


@model("mine_timber")
def mine_timber(m):
    # a set of mine supports: two posts and a cap, across a tunnel 2 m wide and 2.2 m high
    for x in (-1.0, 1.0):
        m.cylinder((x, 1.1, 0), 0.1, 2.2, DARKWOOD, axis='y', segments=8, rotation=(0, 0, x * 4))
    m.box((0, 2.25, 0), (2.5, 0.2, 0.22), DARKWOOD)
    for x in (-0.6, 0.0, 0.6):
        m.box((x, 2.37, 0), (0.08, 0.05, 0.9), WOOD)
    m.box((-0.95, 1.4, 0.12), (0.12, 0.04, 0.04), STEEL)


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    outdir = argv[0] if argv else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    only = set(argv[1:])
    os.makedirs(outdir, exist_ok=True)
    for name, build in sorted(MODELS.items()):
        if only and name not in only:
            continue
        m = Model(name)
        build(m)
        print("model", m.save(outdir))


main()
