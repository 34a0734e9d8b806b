"""Shared building blocks for the hero and effect skeleton generators.

A Rig collects bones, slots and skins and writes one skeleton file. Shapes
are authored in upright axes (x forward, y up, relative to the bone's origin
in the setup pose) and rotated into bone space on output, exactly as the
reference humanoid generator does, so art stays readable in the scripts.

Animations are authored as a sequence of poses (see `posed`): each key names
only what changes, every listed bone gets a key at every pose time, so limbs
always have several eased keys and no bone is left to snap to its setup pose
when another animation was playing before.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_humanoid import EASE, grad, shade  # noqa: E402  (shared palette helpers)

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets",
                                       "skeletons"))
OUTLINE_COLOR = "#1b1726"


def mix(c1, c2, k):
    """Blend two #rrggbb colours: k = 0 gives c1, 1 gives c2."""
    a = [int(c1.lstrip("#")[i:i + 2], 16) for i in (0, 2, 4)]
    b = [int(c2.lstrip("#")[i:i + 2], 16) for i in (0, 2, 4)]
    return "#%02x%02x%02x" % tuple(int(round(x + (y - x) * k)) for x, y in zip(a, b))


def alpha(color, a):
    """#rrggbb plus an alpha 0..1 as #rrggbbaa."""
    return color[:7] + "%02x" % int(round(max(0.0, min(1.0, a)) * 255))


class Rig:
    def __init__(self, outline_width=0.022, outline_color=OUTLINE_COLOR):
        self.bones = []  # (name, parent, x, y, rot, length)
        self.world = {}  # setup world rotation per bone
        self.parent = {}
        self.slots = []  # (name, bone, setup attachment)
        self.skins = {"default": {}}
        self.outline = {"width": outline_width, "color": outline_color}

    # --- bones -------------------------------------------------------------
    def bone(self, name, parent=None, x=0.0, y=0.0, rot=0.0, length=0.0):
        assert name not in self.world, name
        self.bones.append((name, parent, x, y, rot, length))
        self.world[name] = rot + (self.world[parent] if parent else 0.0)
        self.parent[name] = parent
        return name

    def to_bone(self, bone, x, y):
        a = math.radians(-self.world[bone])
        return (round(x * math.cos(a) - y * math.sin(a), 4), round(x * math.sin(a) + y * math.cos(a), 4))

    def along(self, bone, d, side=0.0):
        """Upright offset of a point `d` along the bone's setup direction and `side` to its left."""
        a = math.radians(self.world[bone])
        return (math.cos(a) * d - math.sin(a) * side, math.sin(a) * d + math.cos(a) * side)

    # --- shapes (upright axes) ----------------------------------------------
    def _paint(self, s, fill, gradient, outline):
        if gradient:
            s["gradient"] = gradient
        else:
            s["fill"] = fill
        if outline is True:
            s["outline"] = self.outline
        elif outline:
            s["outline"] = {"width": outline, "color": self.outline["color"]}
        return s

    def poly(self, bone, points, fill=None, gradient=None, outline=True):
        s = {"type": "polygon", "points": [list(self.to_bone(bone, x, y)) for x, y in points]}
        return self._paint(s, fill, gradient, outline)

    def shape(self, bone, kind, x, y, w, h, rotation=0.0, radius=None, fill=None, gradient=None, outline=True):
        bx, by = self.to_bone(bone, x, y)
        s = {"type": kind, "x": bx, "y": by, "width": round(w, 4), "height": round(h, 4),
             "rotation": round(rotation - self.world[bone], 3)}
        if radius is not None:
            s["radius"] = radius
        return self._paint(s, fill, gradient, outline)

    def ellipse(self, bone, x, y, w, h, rotation=0.0, **kw):
        return self.shape(bone, "ellipse", x, y, w, h, rotation, **kw)

    def rect(self, bone, x, y, w, h, rotation=0.0, radius=None, **kw):
        return self.shape(bone, "rect", x, y, w, h, rotation, radius=radius, **kw)

    def capsule(self, bone, x, y, w, h, rotation=0.0, **kw):
        return self.shape(bone, "capsule", x, y, w, h, rotation, **kw)

    def segment(self, bone, length, thickness, gradient=None, fill=None, start=0.0, outline=True):
        """A limb piece lying along the bone from its joint."""
        cx, cy = self.along(bone, start + length / 2)
        return self.capsule(bone, cx, cy, length + thickness, thickness, rotation=self.world[bone],
                            gradient=gradient, fill=fill, outline=outline)

    def taper(self, bone, length, w0, w1, fill=None, gradient=None, start=0.0, outline=True):
        """A four-sided piece along the bone, `w0` wide at the joint and `w1` at the far end."""
        pts = []
        for d, s in ((start, -w0 / 2), (start + length, -w1 / 2), (start + length, w1 / 2), (start, w0 / 2)):
            pts.append(self.along(bone, d, s))
        return self.poly(bone, pts, fill=fill, gradient=gradient, outline=outline)

    def local_poly(self, bone, points, **kw):
        """Polygon given in the bone's own axes (x along the bone)."""
        return self.poly(bone, [self.along(bone, x, y) for x, y in points], **kw)

    # --- slots and skins ------------------------------------------------------
    def slot(self, name, bone, attachments, setup=None, skin="default"):
        """attachments: {attachment name: shape or [shapes]}; setup: shown at rest ("" for none)."""
        if skin == "default":
            assert all(s[0] != name for s in self.slots), name
            first = next(iter(attachments)) if attachments else ""
            self.slots.append((name, bone, first if setup is None else setup))
        out = {}
        for att, shapes in attachments.items():
            out[att] = {"shapes": shapes} if isinstance(shapes, list) else shapes
        self.skins.setdefault(skin, {})[name] = out

    # --- output ---------------------------------------------------------------
    def document(self, animations):
        bones = []
        for name, parent, x, y, r, length in self.bones:
            b = {"name": name}
            if parent:
                b["parent"] = parent
            for k, v in (("x", x), ("y", y), ("rotation", r), ("length", length)):
                if v:
                    b[k] = round(v, 4)
            bones.append(b)
        slots = []
        for n, b, a in self.slots:
            s = {"name": n, "bone": b}
            if a:
                s["attachment"] = a
            slots.append(s)
        return {"scale": 1, "bones": bones, "slots": slots, "skins": self.skins, "animations": animations}

    def save(self, file_stem, animations):
        path = os.path.join(ASSETS, file_stem + ".json")
        with open(path, "w") as f:
            json.dump(self.document(animations), f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path))
        return path

    # --- kinematics for the generator (two-handed grips, aiming) -------------
    def world_pose(self, pose):
        """Bone world positions/rotations for a pose {bone: angle, bone@t: (x, y)} (scale ignored)."""
        out = {}
        for name, parent, x, y, r, _len in self.bones:
            tx, ty = pose.get(name + "@t", (0.0, 0.0))
            rot = r + pose.get(name, 0.0)
            if parent is None:
                out[name] = (x + tx, y + ty, rot)
            else:
                px, py, pr = out[parent]
                a = math.radians(pr)
                lx, ly = x + tx, y + ty
                out[name] = (px + lx * math.cos(a) - ly * math.sin(a), py + lx * math.sin(a) + ly * math.cos(a),
                             pr + rot)
        return out

    def solve_arm(self, pose, upper, lower, hand, target, hand_world=None, bend=1.0):
        """Sets `upper`/`lower` (and `hand`) angles in `pose` so the hand bone's origin reaches the world
        point `target`; `bend` picks the elbow side. Unreachable targets stretch the arm toward them."""
        w = self.world_pose(pose)
        sx, sy, _ = w[upper]
        parent_rot = w[self.parent[upper]][2]
        l1 = self._len(lower_of=upper, child=lower)
        l2 = self._len(lower_of=lower, child=hand)
        dx, dy = target[0] - sx, target[1] - sy
        d = max(1e-4, min(math.hypot(dx, dy), l1 + l2 - 1e-4))
        base = math.degrees(math.atan2(dy, dx))
        cos_a = max(-1.0, min(1.0, (l1 * l1 + d * d - l2 * l2) / (2 * l1 * d)))
        a = math.degrees(math.acos(cos_a)) * bend
        upper_world = base + a
        cos_b = max(-1.0, min(1.0, (l1 * l1 + l2 * l2 - d * d) / (2 * l1 * l2)))
        elbow = 180.0 - math.degrees(math.acos(cos_b))
        lower_world = upper_world - elbow * bend
        setup = {n: r for n, _p, _x, _y, r, _l in self.bones}
        pose[upper] = _wrap(upper_world - parent_rot - setup[upper])
        pose[lower] = _wrap(lower_world - upper_world - setup[lower])
        if hand_world is not None:
            pose[hand] = _wrap(hand_world - lower_world - setup[hand])
        return pose

    def _len(self, lower_of, child):
        for name, parent, x, y, _r, _l in self.bones:
            if name == child:
                assert parent == lower_of
                return math.hypot(x, y)
        raise KeyError(child)


def _wrap(a):
    while a > 180:
        a -= 360
    while a < -180:
        a += 360
    return round(a, 2)


# --- animation authoring ------------------------------------------------------
def posed(keys, base, events=(), slots=None, duration=None, ik=None, loop=False):
    """An animation from a pose sequence.

    keys: [(time, changes, curve?)] where changes is {bone: angle, "bone@t": (x, y), "bone@s": (sx, sy)}
      applied on top of the previous key's pose ("_base": True starts again from `base`).
      A key's curve shapes the way to the next key (sineInOut by default).
    base: the pose every animation starts from; every bone in it (and in any key) is keyed at every time.
    events: [(time, name)]; slots: {slot: {"attachment": [(t, name)], "color": [(t, "#rrggbbaa")]}}.
    ik: callable(pose) -> pose, run on every key after the changes (two-handed grips).
    loop: the last key must equal the first (checked).
    """
    poses = []
    cur = dict(base)
    for k in keys:
        t, changes = k[0], k[1]
        curve = k[2] if len(k) > 2 else EASE
        if changes.get("_base"):
            cur = dict(base)
        cur = dict(cur)
        for n, v in changes.items():
            if n != "_base":
                cur[n] = v
        if ik:
            cur = ik(dict(cur))
        poses.append((t, cur, curve))
    names = []
    for _t, p, _c in poses:
        for n in p:
            if n not in names and not n.startswith("_"):
                names.append(n)
    bones = {}
    for n in names:
        if n.endswith("@t") or n.endswith("@s"):
            bone, kind = n[:-2], ("translate" if n.endswith("@t") else "scale")
            dflt = (0.0, 0.0) if kind == "translate" else (1.0, 1.0)
            ks = []
            for t, p, c in poses:
                x, y = p.get(n, dflt)
                ks.append({"time": round(t, 4), "x": round(x, 4), "y": round(y, 4), "curve": c})
            bones.setdefault(bone, {})[kind] = ks
        else:
            ks = [{"time": round(t, 4), "angle": round(p.get(n, 0.0), 2), "curve": c} for t, p, c in poses]
            bones.setdefault(n, {})["rotate"] = ks
    if loop:
        first, last = poses[0][1], poses[-1][1]
        for n in names:
            assert abs(_num(first.get(n)) - _num(last.get(n))) < 1e-6 or n.endswith("@s"), ("loop seam", n)
    anim = {"bones": bones}
    if slots:
        s_out = {}
        for slot, tl in slots.items():
            o = {}
            if "attachment" in tl:
                o["attachment"] = [{"time": round(t, 4), "name": nm} for t, nm in tl["attachment"]]
            if "color" in tl:
                o["color"] = [{"time": round(t, 4), "color": c} for t, c in tl["color"]]
            s_out[slot] = o
        anim["slots"] = s_out
    if events:
        anim["events"] = [{"time": round(t, 4), "name": n} for t, n in sorted(events)]
    anim["duration"] = round(duration if duration is not None else poses[-1][0], 4)
    return anim


def _num(v):
    if v is None:
        return 0.0
    if isinstance(v, tuple):
        return v[0] * 1000 + v[1]
    return v


def gait_keys(period, legs, bob=0.03, lean=-4.0, swing=None, extra=None):
    """Four-beat walk keys: the two legs half a cycle apart.

    legs: (thigh, shin_lift, shin_plant, foot) in degrees.
    swing: {bone: (centre, amplitude, phase)}; phase 0 swings with the right leg, 2 against it.
    extra: callable(beat index 0..4) -> further changes for that key.
    """
    thigh, lift, plant, foot = legs
    beat = [(thigh, -plant, foot), (thigh * 0.3, -plant * 2, 0), (-thigh, -plant, -foot * 0.5),
            (-thigh * 0.1, -lift, foot * 1.5)]
    wave = [1, 0, -1, 0]
    keys = []
    for i in range(5):
        r, l = beat[i % 4], beat[(i + 2) % 4]
        ch = {"legR1": r[0], "legR2": r[1], "footR": r[2], "legL1": l[0], "legL2": l[1], "footL": l[2],
              "hip@t": (0.0, -bob if i % 2 == 0 else 0.0), "spine": lean - (2 if i % 2 else 0)}
        for bone, (centre, amp, phase) in (swing or {}).items():
            ch[bone] = centre + amp * wave[(i + phase) % 4]
        if extra:
            ch.update(extra(i))
        keys.append((round(period * i / 4, 4), ch))
    return keys


def aim(rig, pose, bone, world_angle, via):
    """Sets pose[via] so that `bone` points at `world_angle` degrees (weapons held at a set angle)."""
    w = rig.world_pose(pose)
    pose[via] = _wrap(pose.get(via, 0.0) + world_angle - w[bone][2])
    return pose


def grip(rig, hand_bone, grip_bone, side="L", bend=1.0, hand_offset=0.0):
    """IK callable for posed(): the `side` hand holds `grip_bone` wherever the weapon is (two-handed grips).
    A pose can set "_free": True to let go for that key."""
    def solve(pose):
        aim_angle = pose.pop("_aim", None)
        if aim_angle is not None:
            aim(rig, pose, aim_angle[0], aim_angle[1], hand_bone)
        if pose.get("_free"):
            return pose
        w = rig.world_pose(pose)
        gx, gy, gr = w[grip_bone]
        rig.solve_arm(pose, "arm%s1" % side, "arm%s2" % side, "hand%s" % side, (gx, gy), hand_world=gr + hand_offset,
                      bend=bend)
        return pose
    return solve
