# Builds the clown from code and exports it as a skinned glTF binary:
#   blender -b -P content/models/scripts/clown.py -- content/models/clown.glb
# Blender's axes: Z up, the clown faces -Y, its left side is +X (the exporter turns this into
# glTF's Y up, +Z front). Every part is a plain mesh skinned to the armature by distance to the
# bones it may follow; each look is one material, so the game tints them one by one.
import math
import sys

import bmesh
import bpy
from mathutils import Euler, Matrix, Quaternion, Vector

FPS = 30

# ---------------------------------------------------------------- scene

bpy.ops.wm.read_factory_settings(use_empty=True)
scene = bpy.context.scene
scene.render.fps = FPS


def material(name, rgb, rough=0.7):
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (*rgb, 1.0)
    bsdf.inputs["Roughness"].default_value = rough
    m.diffuse_color = (*rgb, 1.0)
    return m


MAT = {
    "Face": material("Face", (0.93, 0.9, 0.86)),
    "Suit": material("Suit", (0.72, 0.08, 0.12)),
    "Trim": material("Trim", (0.8, 1.0, 0.15)),  # lime, so a warm lamp keeps it off the interface yellow
    "Ruff": material("Ruff", (0.96, 0.96, 0.94)),
    "Hair": material("Hair", (0.95, 0.38, 0.05)),
    "Nose": material("Nose", (0.85, 0.02, 0.02), 0.3),
    "Mouth": material("Mouth", (0.45, 0.02, 0.05), 0.4),
    "Eyes": material("Eyes", (0.03, 0.03, 0.04), 0.2),
    "Gloves": material("Gloves", (0.97, 0.97, 0.97)),
    "Shoes": material("Shoes", (0.12, 0.35, 0.8), 0.4),
    "Buttons": material("Buttons", (0.1, 0.55, 0.25)),
    "Balloon": material("Balloon", (0.9, 0.05, 0.1), 0.2),
    "String": material("String", (0.85, 0.85, 0.8)),
}

# ---------------------------------------------------------------- armature
# name: (head, tail, parent)
BONES = {
    "Hips": ((0, 0, 0.98), (0, 0, 1.12), None),
    "Spine": ((0, 0, 1.12), (0, 0, 1.30), "Hips"),
    "Chest": ((0, 0, 1.30), (0, 0, 1.50), "Spine"),
    "Neck": ((0, 0, 1.50), (0, 0, 1.58), "Chest"),
    "Head": ((0, 0, 1.58), (0, 0, 1.92), "Neck"),
    # The balloons float on their own, over the left shoulder, whatever the body does; only the
    # strings' ends follow the glove.
    "Balloons": ((0.5, 0.05, 1.95), (0.5, 0.05, 2.15), None),
}
for side, s in (("L", 1), ("R", -1)):
    BONES.update({
        f"UpperArm.{side}": ((0.2 * s, 0, 1.46), (0.3 * s, 0, 1.16), "Chest"),
        f"ForeArm.{side}": ((0.3 * s, 0, 1.16), (0.34 * s, -0.03, 0.9), f"UpperArm.{side}"),
        f"Hand.{side}": ((0.34 * s, -0.03, 0.9), (0.35 * s, -0.04, 0.78), f"ForeArm.{side}"),
        f"Thigh.{side}": ((0.12 * s, 0, 0.96), (0.13 * s, 0, 0.53), "Hips"),
        f"Shin.{side}": ((0.13 * s, 0, 0.53), (0.13 * s, 0.02, 0.12), f"Thigh.{side}"),
        f"Foot.{side}": ((0.13 * s, 0.02, 0.12), (0.13 * s, -0.3, 0.05), f"Shin.{side}"),
    })

arm_data = bpy.data.armatures.new("ClownRig")
rig = bpy.data.objects.new("Clown", arm_data)
scene.collection.objects.link(rig)
bpy.context.view_layer.objects.active = rig
bpy.ops.object.mode_set(mode="EDIT")
for name, (head, tail, parent) in BONES.items():
    b = arm_data.edit_bones.new(name)
    b.head, b.tail, b.roll = Vector(head), Vector(tail), 0
    if parent:
        b.parent = arm_data.edit_bones[parent]
        b.use_connect = False
bpy.ops.object.mode_set(mode="OBJECT")

# ---------------------------------------------------------------- mesh parts

parts = []  # (object, candidate bones)


def finish(bm, name, mat, bones):
    me = bpy.data.meshes.new(name)
    bm.to_mesh(me)
    bm.free()
    ob = bpy.data.objects.new(name, me)
    scene.collection.objects.link(ob)
    ob.data.materials.append(MAT[mat])
    for poly in me.polygons:
        poly.use_smooth = True
    parts.append((ob, bones))
    return ob


def ellipsoid(name, mat, bones, centre, radii, segs=12, rings=8, rot=(0, 0, 0)):
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=segs, v_segments=rings, radius=1.0)
    m = Matrix.Translation(centre) @ Euler([math.radians(a) for a in rot]).to_matrix().to_4x4() @ Matrix.Diagonal((*radii, 1))
    bmesh.ops.transform(bm, matrix=m, verts=bm.verts)
    return finish(bm, name, mat, bones)


def tube(name, mat, bones, points, radii, segs=10, squash=(1, 1), wave=0.0, waves=0):
    """Rings along `points` with `radii`, capped at both ends; `wave` ruffles the rim."""
    bm = bmesh.new()
    rings = []
    for i, (p, r) in enumerate(zip(points, radii)):
        p = Vector(p)
        d = (Vector(points[min(i + 1, len(points) - 1)]) - Vector(points[max(i - 1, 0)])).normalized()
        side = d.cross(Vector((0, 1, 0)) if abs(d.y) < 0.9 else Vector((1, 0, 0))).normalized()
        up = side.cross(d).normalized()
        ring = []
        for k in range(segs):
            a = 2 * math.pi * k / segs
            rr = r * (1 + wave * math.cos(waves * a)) if waves else r
            ring.append(bm.verts.new(p + side * math.cos(a) * rr * squash[0] + up * math.sin(a) * rr * squash[1]))
        rings.append(ring)
    for a, b in zip(rings, rings[1:]):
        for k in range(segs):
            bm.faces.new((a[k], a[(k + 1) % segs], b[(k + 1) % segs], b[k]))
    bm.faces.new(list(reversed(rings[0])))
    bm.faces.new(rings[-1])
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return finish(bm, name, mat, bones)


def disc(name, mat, bones, centre, normal_axis, r_out, r_in, thick, segs=16, wave=0.0, waves=0):
    """A flat ring (the ruff, cuffs), `wave` folds it like pleated cloth."""
    bm = bmesh.new()
    rot = Vector((0, 0, 1)).rotation_difference(Vector(normal_axis)).to_matrix()
    loops = []
    for rad, h in ((r_in, -thick), (r_out, -thick), (r_out, thick), (r_in, thick)):
        loop = []
        for k in range(segs):
            a = 2 * math.pi * k / segs
            fold = wave * math.sin(waves * a) if rad == r_out else 0.0
            v = Vector((math.cos(a) * rad, math.sin(a) * rad, h + fold))
            loop.append(bm.verts.new(Vector(centre) + rot @ v))
        loops.append(loop)
    for i in range(4):
        a, b = loops[i], loops[(i + 1) % 4]
        for k in range(segs):
            bm.faces.new((a[k], a[(k + 1) % segs], b[(k + 1) % segs], b[k]))
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return finish(bm, name, mat, bones)


# Head: white face, red nose, a wide dark grin, black eyes with painted crosses, orange tufts.
ellipsoid("Head", "Face", ["Head"], (0, -0.01, 1.74), (0.15, 0.15, 0.18), 16, 12)
ellipsoid("Nose", "Nose", ["Head"], (0, -0.17, 1.73), (0.045, 0.045, 0.045), 10, 8)
tube("Mouth", "Mouth", ["Head"], [(-0.085, -0.12, 1.68), (-0.045, -0.142, 1.655), (0, -0.148, 1.648),
                                   (0.045, -0.142, 1.655), (0.085, -0.12, 1.68)],
     [0.012, 0.02, 0.024, 0.02, 0.012], 8, (1.0, 0.6))
for side, s in (("L", 1), ("R", -1)):
    ellipsoid(f"Eye.{side}", "Eyes", ["Head"], (0.055 * s, -0.135, 1.785), (0.022, 0.012, 0.03), 8, 6)
    ellipsoid(f"Brow.{side}", "Eyes", ["Head"], (0.06 * s, -0.128, 1.835), (0.035, 0.01, 0.008), 8, 4, (0, 0, -15 * s))
    ellipsoid(f"Cheek.{side}", "Nose", ["Head"], (0.09 * s, -0.11, 1.71), (0.025, 0.01, 0.02), 8, 4, (0, 0, 20 * s))
    for i, (y, z, r) in enumerate(((0.0, 1.8, 0.075), (0.04, 1.74, 0.08), (0.01, 1.68, 0.06))):
        ellipsoid(f"Hair.{side}{i}", "Hair", ["Head"], (0.15 * s, y, z), (r * 0.9, r, r), 10, 6)
ellipsoid("HairBack", "Hair", ["Head"], (0, 0.09, 1.76), (0.14, 0.08, 0.12), 12, 6)
tube("Hat", "Trim", ["Head"], [(0, 0.0, 1.89), (0, 0.0, 1.98), (0, 0.0, 2.02)], [0.07, 0.035, 0.005], 10)
ellipsoid("HatBall", "Buttons", ["Head"], (0, 0.0, 2.03), (0.025, 0.025, 0.025), 8, 6)

# Ruff and neck.
tube("Neck", "Face", ["Neck", "Head"], [(0, 0, 1.48), (0, 0, 1.62)], [0.06, 0.055], 8)
disc("Ruff", "Ruff", ["Neck", "Chest"], (0, 0, 1.53), (0, 0, 1), 0.25, 0.06, 0.015, 24, 0.03, 12)

# Baggy costume: a round belly over the hips, trousers, sleeves, pompom buttons.
tube("Torso", "Suit", ["Hips", "Spine", "Chest"], [(0, 0, 0.9), (0, 0, 1.05), (0, 0, 1.22), (0, 0, 1.38), (0, 0, 1.52)],
     [0.17, 0.25, 0.27, 0.24, 0.12], 16, (1.0, 0.8))
for i, z in enumerate((1.38, 1.24, 1.1)):
    ellipsoid(f"Button{i}", "Buttons", ["Spine", "Chest"], (0, -0.205 - 0.01 * (i == 1), z), (0.035, 0.03, 0.035), 8, 6)
for side, s in (("L", 1), ("R", -1)):
    tube(f"Trouser.{side}", "Suit", [f"Thigh.{side}", f"Shin.{side}", "Hips"],
         [(0.11 * s, 0, 0.98), (0.13 * s, 0, 0.75), (0.13 * s, 0, 0.53), (0.13 * s, 0.01, 0.3), (0.13 * s, 0.02, 0.14)],
         [0.12, 0.12, 0.1, 0.1, 0.11], 10)
    disc(f"AnkleCuff.{side}", "Trim", [f"Shin.{side}"], (0.13 * s, 0.02, 0.15), (0, 0, 1), 0.13, 0.06, 0.02, 12, 0.02, 6)
    # Big shoes reach well in front of the toes.
    ellipsoid(f"Shoe.{side}", "Shoes", [f"Foot.{side}"], (0.14 * s, -0.12, 0.07), (0.1, 0.25, 0.075), 12, 8)
    tube(f"Sleeve.{side}", "Trim", [f"UpperArm.{side}", f"ForeArm.{side}", "Chest"],
         [(0.15 * s, 0, 1.47), (0.24 * s, 0, 1.33), (0.3 * s, 0, 1.16), (0.32 * s, -0.015, 1.03), (0.34 * s, -0.03, 0.92)],
         [0.07, 0.075, 0.065, 0.065, 0.07], 10)
    disc(f"WristCuff.{side}", "Ruff", [f"ForeArm.{side}"], (0.34 * s, -0.03, 0.92), (0.04 * s, -0.03, -0.26), 0.1, 0.05, 0.015, 12,
         0.02, 6)
    ellipsoid(f"Glove.{side}", "Gloves", [f"Hand.{side}"], (0.35 * s, -0.04, 0.84), (0.055, 0.045, 0.07), 10, 8)
    ellipsoid(f"Thumb.{side}", "Gloves", [f"Hand.{side}"], (0.33 * s, -0.09, 0.87), (0.02, 0.02, 0.035), 6, 4, (-30, 0, 0))

# The balloons it carries, their strings held in the left glove.
balloons = [((0.45, -0.05, 2.15), (0.85, 0.04, 0.08)), ((0.62, 0.05, 2.05), (0.1, 0.6, 0.9)), ((0.5, 0.12, 2.3), (0.15, 0.75, 0.2))]
for i, (centre, rgb) in enumerate(balloons):
    mat = "Balloon" if i == 0 else f"Balloon{i}"
    if mat not in MAT:
        MAT[mat] = material(mat, rgb, 0.2)
    ellipsoid(f"Balloon{i}", mat, ["Balloons"], centre, (0.13, 0.13, 0.16), 12, 8)
    tube(f"String{i}", "String", ["Hand.L", "Balloons"], [(0.35, -0.04, 0.86), ((0.35 + centre[0]) / 2, centre[1] / 2, 1.5),
                                             (centre[0], centre[1], centre[2] - 0.16)], [0.004, 0.004, 0.004], 3)

# ---------------------------------------------------------------- skinning


def seg_distance(p, a, b):
    ab = b - a
    t = max(0.0, min(1.0, (p - a).dot(ab) / ab.length_squared))
    return (p - (a + ab * t)).length


for ob, bones in parts:
    groups = {b: ob.vertex_groups.new(name=b) for b in bones}
    for v in ob.data.vertices:
        p = ob.matrix_world @ v.co
        d = sorted((seg_distance(p, Vector(BONES[b][0]), Vector(BONES[b][1])), b) for b in bones)[:2]
        w = [1.0 / (dist + 0.01) ** 4 for dist, _ in d]
        total = sum(w)
        for (dist, b), wi in zip(d, w):
            if wi / total > 0.02:
                groups[b].add([v.index], wi / total, "REPLACE")

bpy.ops.object.select_all(action="DESELECT")
for ob, _ in parts:
    ob.select_set(True)
body = parts[0][0]
bpy.context.view_layer.objects.active = body
bpy.ops.object.join()
body.name = "ClownBody"
body.data.name = "ClownBody"
body.parent = rig
mod = body.modifiers.new("Rig", "ARMATURE")
mod.object = rig

# ---------------------------------------------------------------- actions
# Poses turn bones about the armature's axes (X: across the body, +X the clown's left; -Y
# forward; Z up) as if the parent were at rest: +X leans an upright bone forward and swings a
# hanging one backward.

rest = {b.name: b.matrix_local.to_quaternion() for b in arm_data.bones}


def key_pose(frame, pose, hips=(0, 0, 0)):
    for pb in rig.pose.bones:
        pb.rotation_mode = "QUATERNION"
        e = pose.get(pb.name, (0, 0, 0))
        q_world = Euler([math.radians(a) for a in e], "XYZ").to_quaternion()
        r = rest[pb.name]
        pb.rotation_quaternion = r.inverted() @ q_world @ r
        pb.keyframe_insert("rotation_quaternion", frame=frame)
        if pb.name == "Hips":
            pb.location = r.inverted() @ Vector(hips)
            pb.keyframe_insert("location", frame=frame)


def mirror(pose):
    """The same pose with left and right swapped (the other step of a walk)."""
    out = {}
    for name, (x, y, z) in pose.items():
        other = name[:-1] + ("R" if name.endswith("L") else "L") if name[-2:] in (".L", ".R") else name
        out[other] = (x, -y, -z)
    return out


def action(name, keys, loop=False):
    """keys: [(seconds, pose, hips offset)]; a loop repeats its first pose at its end."""
    rig.animation_data_create()
    act = bpy.data.actions.new(name)
    rig.animation_data.action = act
    for t, pose, hips in keys:
        key_pose(round(t * FPS), pose, hips)
    for fc in act.fcurves:
        for kp in fc.keyframe_points:
            kp.interpolation = "BEZIER"
    track = rig.animation_data.nla_tracks.new()
    track.name = name
    strip = track.strips.new(name, 0, act)
    strip.name = name
    track.mute = True
    rig.animation_data.action = None
    return act


def cycle(name, length, a, hips_a, b, hips_b):
    """Passing pose, step, passing pose, other step: the feet come down at a quarter and three
    quarters of the cycle, where the game plays the footsteps."""
    action(name, [(0, mirror(b), hips_b), (length / 4, a, hips_a), (length / 2, b, hips_b), (length * 3 / 4, mirror(a), hips_a),
                  (length, mirror(b), hips_b)], loop=True)


STAND = {"UpperArm.L": (0, 0, 8), "UpperArm.R": (0, 0, -8), "ForeArm.L": (-10, 0, 0), "ForeArm.R": (-10, 0, 0)}
SLUMP = {**STAND, "Chest": (8, 0, 0), "Head": (6, 0, 0)}
action("Idle", [(0, SLUMP, (0, 0, 0)), (1.0, {**SLUMP, "Chest": (11, 0, 0), "Head": (2, 0, 8), "Balloons": (4, 3, 0)}, (0, 0, -0.01)),
                (2.0, SLUMP, (0, 0, 0))], True)

WALK = {"Thigh.L": (-25, 0, 0), "Shin.L": (10, 0, 0), "Foot.L": (5, 0, 0), "Thigh.R": (18, 0, 0), "Shin.R": (25, 0, 0),
        "UpperArm.L": (20, 0, 8), "UpperArm.R": (-20, 0, -8), "ForeArm.L": (-15, 0, 0), "ForeArm.R": (-25, 0, 0),
        "Spine": (4, 0, 4), "Chest": (3, 0, -6), "Head": (0, 0, 4), "Balloons": (-6, 4, 0)}
PASS = {"Thigh.L": (0, 0, 0), "Thigh.R": (-10, 0, 0), "Shin.R": (50, 0, 0), "Foot.R": (-10, 0, 0),
        "UpperArm.L": (0, 0, 8), "UpperArm.R": (0, 0, -8), "ForeArm.L": (-15, 0, 0), "ForeArm.R": (-15, 0, 0),
        "Spine": (4, 0, 0), "Chest": (3, 0, 0)}
cycle("Walk", 1.0, WALK, (0, 0, -0.03), PASS, (0, 0, 0.01))

RUN = {"Thigh.L": (-45, 0, 0), "Shin.L": (20, 0, 0), "Thigh.R": (30, 0, 0), "Shin.R": (70, 0, 0),
       "UpperArm.L": (45, 0, 12), "UpperArm.R": (-50, 0, -12), "ForeArm.L": (-40, 0, 0), "ForeArm.R": (-70, 0, 0),
       "Spine": (15, 0, 6), "Chest": (8, 0, -10), "Head": (-12, 0, 6), "Balloons": (-14, 6, 0)}
RUN_PASS = {"Thigh.L": (-5, 0, 0), "Shin.L": (10, 0, 0), "Thigh.R": (-30, 0, 0), "Shin.R": (100, 0, 0),
            "UpperArm.L": (0, 0, 12), "UpperArm.R": (0, 0, -12), "ForeArm.L": (-60, 0, 0), "ForeArm.R": (-60, 0, 0),
            "Spine": (15, 0, 0), "Chest": (8, 0, 0), "Head": (-12, 0, 0), "Balloons": (-10, 0, 0)}
cycle("Run", 0.6, RUN, (0, 0, -0.06), RUN_PASS, (0, 0, 0.03))

# Looking about: bent forward, the head sweeping left and right, one hand up.
SEARCH = {**STAND, "Spine": (12, 0, 0), "Chest": (10, 0, 0), "UpperArm.R": (-40, 0, -15), "ForeArm.R": (-50, 0, 0)}
action("Search", [(0, {**SEARCH, "Head": (10, 0, 35)}, (0, 0, -0.05)), (1.0, {**SEARCH, "Head": (15, 0, -35), "Chest": (10, 0, -10)}, (0, 0, -0.05)),
                  (2.0, {**SEARCH, "Head": (10, 0, 35)}, (0, 0, -0.05))], True)

# The kill wind-up: both arms up and back, then down at the victim.
UP = {"Spine": (-10, 0, 0), "Chest": (-8, 0, 0), "UpperArm.L": (-160, 0, 10), "UpperArm.R": (-160, 0, -10),
      "ForeArm.L": (-30, 0, 0), "ForeArm.R": (-30, 0, 0), "Head": (-10, 0, 0)}
DOWN = {"Spine": (20, 0, 0), "Chest": (15, 0, 0), "UpperArm.L": (-70, 0, 10), "UpperArm.R": (-70, 0, -10),
        "ForeArm.L": (-10, 0, 0), "ForeArm.R": (-10, 0, 0), "Head": (5, 0, 0)}
action("Attack", [(0, DOWN, (0, 0, -0.04)), (0.2, UP, (0, 0, 0.02)), (0.4, DOWN, (0, 0, -0.04))], True)

# Bashing a door: shoulder-first blows with both fists.
BASH_BACK = {"Spine": (-5, 0, 20), "Chest": (0, 0, 15), "UpperArm.L": (-120, 0, 30), "UpperArm.R": (-100, 0, -20),
             "ForeArm.L": (-60, 0, 0), "ForeArm.R": (-70, 0, 0), "Thigh.L": (-20, 0, 0), "Shin.L": (20, 0, 0)}
BASH_HIT = {"Spine": (20, 0, -10), "Chest": (15, 0, -10), "UpperArm.L": (-85, 0, 5), "UpperArm.R": (-95, 0, -5),
            "ForeArm.L": (-5, 0, 0), "ForeArm.R": (-5, 0, 0), "Thigh.L": (-30, 0, 0), "Shin.L": (25, 0, 0), "Thigh.R": (15, 0, 0)}
action("Bash", [(0, BASH_BACK, (0, 0.05, 0)), (0.3, BASH_HIT, (0, -0.1, -0.04)), (0.8, BASH_BACK, (0, 0.05, 0))], True)

# Crouching through a low gap.
CROUCH = {"Hips": (20, 0, 0), "Spine": (15, 0, 0), "Chest": (10, 0, 0), "Head": (-30, 0, 0),
          "Thigh.L": (-80, 0, 0), "Shin.L": (95, 0, 0), "Foot.L": (-15, 0, 0), "Thigh.R": (-60, 0, 0), "Shin.R": (110, 0, 0),
          "Foot.R": (-45, 0, 0), "UpperArm.L": (-20, 0, 15), "UpperArm.R": (-20, 0, -15), "ForeArm.L": (-30, 0, 0),
          "ForeArm.R": (-30, 0, 0)}
action("CrouchStay", [(0, CROUCH, (0, 0.05, -0.35)), (1.0, {**CROUCH, "Head": (-25, 0, 10)}, (0, 0.05, -0.36)),
                      (2.0, CROUCH, (0, 0.05, -0.35))], True)
CROUCH_STEP = {**CROUCH, "Thigh.L": (-95, 0, 0), "Shin.L": (90, 0, 0), "Thigh.R": (-45, 0, 0), "Shin.R": (115, 0, 0),
               "UpperArm.L": (10, 0, 15), "UpperArm.R": (-40, 0, -15)}
cycle("CrouchWalk", 1.2, CROUCH_STEP, (0, 0.05, -0.36), CROUCH, (0, 0.05, -0.33))
CROUCH_REACH = {**CROUCH, "UpperArm.L": (-110, 0, 10), "UpperArm.R": (-110, 0, -10), "ForeArm.L": (-5, 0, 0), "ForeArm.R": (-5, 0, 0)}
action("CrouchAttack", [(0, CROUCH_REACH, (0, 0.05, -0.35)), (0.2, {**CROUCH_REACH, "UpperArm.L": (-140, 0, 10), "UpperArm.R": (-140, 0, -10)},
                                                               (0, 0.05, -0.32)), (0.4, CROUCH_REACH, (0, 0.05, -0.35))], True)

# Opening a door: the right hand out at the handle, pulling.
OPEN = {**STAND, "Spine": (8, 0, -10), "UpperArm.R": (-70, 0, -20), "ForeArm.R": (-30, 0, 0)}
action("OpenDoor", [(0, OPEN, (0, 0, 0)), (0.4, {**OPEN, "UpperArm.R": (-55, 0, -35), "ForeArm.R": (-50, 0, 0), "Spine": (0, 0, -20)},
                                           (0, 0.04, 0)), (0.8, OPEN, (0, 0, 0))], True)

# Bending down to leave something behind.
DROP = {"Spine": (35, 0, 0), "Chest": (20, 0, 0), "Head": (-15, 0, 0), "UpperArm.L": (-50, 0, 10), "UpperArm.R": (-50, 0, -10),
        "Thigh.L": (-20, 0, 0), "Thigh.R": (-20, 0, 0), "Shin.L": (35, 0, 0), "Shin.R": (35, 0, 0), "Foot.L": (-15, 0, 0),
        "Foot.R": (-15, 0, 0)}
action("Drop", [(0, DROP, (0, 0.05, -0.1)), (1.0, DROP, (0, 0.05, -0.1))])

# Fixing the fuse box: hands busy at chest height.
FIX_A = {"Spine": (15, 0, 0), "Head": (20, 0, 0), "UpperArm.L": (-70, 0, 20), "UpperArm.R": (-60, 0, -20),
         "ForeArm.L": (-50, 0, 0), "ForeArm.R": (-40, 0, 0)}
FIX_B = {**FIX_A, "UpperArm.L": (-60, 0, 25), "UpperArm.R": (-75, 0, -15), "ForeArm.L": (-40, 0, 0), "ForeArm.R": (-55, 0, 0)}
action("Repair", [(0, FIX_A, (0, 0, 0)), (0.4, FIX_B, (0, 0, 0)), (0.8, FIX_A, (0, 0, 0))], True)

# Stunned: staggering about, and stuck in glue.
STAGGER_A = {"Spine": (-15, 10, 0), "Chest": (-5, 10, 10), "Head": (20, 20, 0), "UpperArm.L": (60, 0, 40), "UpperArm.R": (-70, 0, -30),
             "ForeArm.L": (-20, 0, 0), "ForeArm.R": (-40, 0, 0), "Thigh.L": (-20, 0, 0), "Shin.L": (20, 0, 0)}
action("Stagger", [(0, STAGGER_A, (0.03, 0, -0.02)), (0.35, mirror(STAGGER_A), (-0.03, 0, -0.05)), (0.7, STAGGER_A, (0.03, 0, -0.02))], True)
GLUED = {"Spine": (20, 0, 0), "Chest": (10, 0, 0), "Head": (10, 0, 0), "UpperArm.L": (-40, 0, 20), "UpperArm.R": (-40, 0, -20),
         "ForeArm.L": (-40, 0, 0), "ForeArm.R": (-40, 0, 0), "Thigh.L": (-25, 0, 0), "Thigh.R": (-25, 0, 0), "Shin.L": (40, 0, 0),
         "Shin.R": (40, 0, 0), "Foot.L": (-15, 0, 0), "Foot.R": (-15, 0, 0)}
GLUED_PULL = {**GLUED, "Spine": (25, 0, 15), "UpperArm.L": (-60, 0, 30), "UpperArm.R": (-20, 0, -10), "Thigh.L": (-40, 0, 0)}
action("Glued", [(0, GLUED, (0, 0, -0.12)), (0.6, GLUED_PULL, (0, 0, -0.15)), (1.2, GLUED, (0, 0, -0.12))], True)

# Falls: on its back, on its face, in a heap; then the held pose on the floor.
LIE_BACK = {"Hips": (-90, 0, 0), "Head": (15, 0, 20), "UpperArm.L": (-20, 0, 70), "UpperArm.R": (-30, 0, -80),
            "ForeArm.L": (-30, 0, 0), "Thigh.L": (-10, 0, 10), "Thigh.R": (-5, 0, -15), "Foot.L": (-20, 0, 0), "Foot.R": (-20, 0, 0)}
LIE_FRONT = {"Hips": (90, 0, 0), "Head": (-40, 0, -40), "UpperArm.L": (-150, 0, 20), "UpperArm.R": (-160, 0, -20),
             "Thigh.L": (5, 0, 10), "Thigh.R": (0, 0, -10), "Foot.L": (40, 0, 0), "Foot.R": (40, 0, 0)}
HEAP = {"Hips": (-20, 0, 0), "Spine": (30, 0, 0), "Chest": (30, 0, 0), "Head": (40, 0, 15), "Thigh.L": (-85, 0, 20),
        "Thigh.R": (-80, 0, -25), "Shin.L": (60, 0, 0), "Shin.R": (80, 0, 0), "UpperArm.L": (-20, 0, 25), "UpperArm.R": (-10, 0, -20),
        "ForeArm.L": (-20, 0, 0), "ForeArm.R": (-30, 0, 0)}
STAGGER_BACK = {**STAND, "Spine": (-25, 0, 0), "Chest": (-15, 0, 0), "UpperArm.L": (-60, 0, 40), "UpperArm.R": (-60, 0, -40)}
STAGGER_FRONT = {**STAND, "Spine": (30, 0, 0), "Chest": (15, 0, 0), "UpperArm.L": (-80, 0, 20), "UpperArm.R": (-80, 0, -20)}
action("FallBack", [(0, STAND, (0, 0, 0)), (0.25, STAGGER_BACK, (0, 0.15, -0.1)), (0.7, LIE_BACK, (0, 0.55, -0.82)),
                    (1.0, LIE_BACK, (0, 0.55, -0.84))])
action("FallForward", [(0, STAND, (0, 0, 0)), (0.25, STAGGER_FRONT, (0, -0.15, -0.1)), (0.7, LIE_FRONT, (0, -0.55, -0.8)),
                       (1.0, LIE_FRONT, (0, -0.55, -0.8))])
action("FallCrouch", [(0, STAND, (0, 0, 0)), (0.5, HEAP, (0, 0.1, -0.6)), (1.0, HEAP, (0, 0.1, -0.62))])
action("GetUpBack", [(0, LIE_BACK, (0, 0.55, -0.84)), (0.8, HEAP, (0, 0.1, -0.6)), (1.6, CROUCH, (0, 0.05, -0.35)), (2.2, STAND, (0, 0, 0))])
action("GetUpForward", [(0, LIE_FRONT, (0, -0.55, -0.8)), (0.8, CROUCH, (0, 0.05, -0.35)), (1.4, STAND, (0, 0, 0))])
# Burnt: it crumples backwards and lies still.
action("Dead", [(0, STAND, (0, 0, 0)), (0.4, {**STAGGER_BACK, "Head": (-30, 0, 0)}, (0, 0.1, -0.2)), (1.2, LIE_BACK, (0, 0.55, -0.84)),
                (1.5, {**LIE_BACK, "Head": (0, 0, 35)}, (0, 0.55, -0.85))])

# ---------------------------------------------------------------- export

out = sys.argv[sys.argv.index("--") + 1] if "--" in sys.argv else "clown.glb"
bpy.ops.object.select_all(action="SELECT")
bpy.ops.export_scene.gltf(filepath=out, export_format="GLB", use_selection=True, export_animations=True,
                          export_nla_strips=True, export_force_sampling=True, export_skins=True, export_all_influences=False,
                          export_morph=False, export_colors=False, export_texcoords=True, export_normals=True,
                          export_yup=True, export_apply=False, export_optimize_animation_size=True)
print("clown written to", out)
