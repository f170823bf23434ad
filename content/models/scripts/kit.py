"""Building blocks for the model scripts: coloured primitives placed in the game's axes, joined
into one mesh per model and written as a binary glTF file.

The game is left-handed with y up and +z forward; Blender is right-handed with z up. Parts are
placed in the game's axes (metres) and turned into Blender's on export, so a script reads like the
game's own layout: +x right, +y up, +z away from the viewer."""
import math
import os

import bmesh
import bpy
from mathutils import Euler, Matrix, Vector

# game (x, y, z) -> Blender (-x, -z, y): the glTF exporter turns Blender's axes into glTF's, and
# the game's reader mirrors glTF's x into its own left-handed axes.
TO_BLENDER = Matrix(((-1, 0, 0, 0), (0, 0, -1, 0), (0, 1, 0, 0), (0, 0, 0, 1)))


class Model:
    """One model under construction: parts as (bmesh geometry, colour)."""

    def __init__(self, name):
        self.name = name
        self.bm = bmesh.new()
        self.colours = []  # material slot per distinct colour

    def _slot(self, colour):
        colour = tuple(round(c, 3) for c in colour)
        if colour not in self.colours:
            self.colours.append(colour)
        return self.colours.index(colour)

    def _place(self, geom_verts, centre, rotation, scale):
        m = Matrix.Translation(Vector(centre)) @ Euler([math.radians(a) for a in rotation], 'XYZ').to_matrix().to_4x4()
        m = m @ Matrix.Diagonal(Vector((scale[0], scale[1], scale[2], 1)))
        bmesh.ops.transform(self.bm, matrix=m, verts=geom_verts)

    def _finish_part(self, before, colour):
        slot = self._slot(colour)
        for f in self.bm.faces:
            if f not in before:
                f.material_index = slot

    def _new(self):
        # the faces so far, as a set: bmesh may put a new part's faces in slots that an operator
        # freed, so they are not all at the end of the face list
        return set(self.bm.faces)

    def box(self, centre, size, colour, rotation=(0, 0, 0)):
        before = self._new()
        r = bmesh.ops.create_cube(self.bm, size=1.0)
        self._place(r['verts'], centre, rotation, size)
        self.bm.faces.ensure_lookup_table()
        self._finish_part(before, colour)

    def cylinder(self, centre, radius, length, colour, axis='y', rotation=(0, 0, 0), segments=12, radius2=None):
        """A cylinder (or cone when radius2 differs) of `length` along a game axis."""
        before = self._new()
        r = bmesh.ops.create_cone(self.bm, cap_ends=True, segments=segments, radius1=radius,
                                  radius2=radius if radius2 is None else radius2, depth=length)
        # Blender's cone runs along its z: turn it onto the wanted axis of the part
        turn = {'x': Euler((0, math.radians(90), 0)), 'y': Euler((math.radians(-90), 0, 0)), 'z': Euler((0, 0, 0))}[axis]
        bmesh.ops.transform(self.bm, matrix=turn.to_matrix().to_4x4(), verts=r['verts'])
        self._place(r['verts'], centre, rotation, (1, 1, 1))
        self.bm.faces.ensure_lookup_table()
        self._finish_part(before, colour)

    def sphere(self, centre, radius, colour, scale=(1, 1, 1), rotation=(0, 0, 0), segments=12, rings=8):
        before = self._new()
        r = bmesh.ops.create_uvsphere(self.bm, u_segments=segments, v_segments=rings, radius=radius)
        self._place(r['verts'], centre, rotation, scale)
        self.bm.faces.ensure_lookup_table()
        self._finish_part(before, colour)

    def save(self, outdir):
        """Writes <outdir>/<name>.glb: one mesh, one material per colour."""
        for o in list(bpy.data.objects):
            bpy.data.objects.remove(o, do_unlink=True)
        for m in list(bpy.data.meshes):
            bpy.data.meshes.remove(m)
        for m in list(bpy.data.materials):
            bpy.data.materials.remove(m)
        bmesh.ops.transform(self.bm, matrix=TO_BLENDER, verts=self.bm.verts)
        # the mirror turned every face inside out
        bmesh.ops.reverse_faces(self.bm, faces=self.bm.faces)
        mesh = bpy.data.meshes.new(self.name)
        self.bm.to_mesh(mesh)
        self.bm.free()
        for colour in self.colours:
            mat = bpy.data.materials.new("c%02x%02x%02x" % tuple(int(c * 255) for c in colour[:3]))
            mat.use_nodes = True
            bsdf = mat.node_tree.nodes.get("Principled BSDF")
            bsdf.inputs["Base Color"].default_value = (colour[0], colour[1], colour[2], 1)
            bsdf.inputs["Roughness"].default_value = 0.8
            mesh.materials.append(mat)
        for p in mesh.polygons:
            p.use_smooth = False
        obj = bpy.data.objects.new(self.name, mesh)
        bpy.context.scene.collection.objects.link(obj)
        bpy.ops.object.select_all(action='DESELECT')
        obj.select_set(True)
        bpy.context.view_layer.objects.active = obj
        path = os.path.join(outdir, self.name + ".glb")
        bpy.ops.export_scene.gltf(filepath=path, export_format='GLB', use_selection=True, export_yup=True,
                                  export_apply=True, export_normals=True, export_texcoords=False,
                                  export_colors=False, export_materials='EXPORT', export_animations=False,
                                  export_extras=False, export_cameras=False, export_lights=False)
        return path
