"""Building blocks for the enemy, boss and effect skeletons.

A rig is drawn in world axes: every bone is placed by its position and angle
in the setup pose, and every shape by its points in the same axes (x right,
y up, feet on y = 0). On output each bone is made relative to its parent and
each shape is moved into its bone's space, so the art can be drawn as one
picture without any bone maths. Enemies face LEFT (forward is -x).

Gradients are lit from above in world axes whatever the bone's angle, so a
rig reads with one light direction.
"""
import json
import math

OUTLINE_COLOR = "#1b1726"
EASE = "sineInOut"


def shade(hex_color, k):
    """Darker (k < 1) or lighter (k > 1) copy of a colour; alpha kept."""
    h = hex_color.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    out = "#%02x%02x%02x" % tuple(max(0, min(255, int(c * k))) for c in (r, g, b))
    return out + h[6:8]


def mix(a, b, t):
    ha, hb = a.lstrip("#"), b.lstrip("#")
    ca = [int(ha[i:i + 2], 16) for i in (0, 2, 4)]
    cb = [int(hb[i:i + 2], 16) for i in (0, 2, 4)]
    return "#%02x%02x%02x" % tuple(int(x + (y - x) * t) for x, y in zip(ca, cb))


def _rot(x, y, deg):
    a = math.radians(deg)
    return x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a)


def _r(v):
    return round(v, 4)


# --- shapes, in world axes -----------------------------------------------------
# paint: fill="#hex" or grad=(bottom, top); outline=True/False or a width.

class Shape:
    def __init__(self, kind, fill=None, grad=None, outline=True, **geo):
        self.kind, self.fill, self.grad, self.outline, self.geo = kind, fill, grad, outline, geo


def poly(points, fill=None, grad=None, outline=True):
    return Shape("polygon", fill, grad, outline, points=[tuple(p) for p in points])


def ellipse(cx, cy, w, h, rot=0, fill=None, grad=None, outline=True):
    return Shape("ellipse", fill, grad, outline, x=cx, y=cy, w=w, h=h, rot=rot)


def rect(cx, cy, w, h, radius=0.0, rot=0, fill=None, grad=None, outline=True):
    return Shape("rect", fill, grad, outline, x=cx, y=cy, w=w, h=h, rot=rot, radius=radius)


def capsule(x1, y1, x2, y2, thick, fill=None, grad=None, outline=True):
    """A rounded limb from one joint to another."""
    length = math.hypot(x2 - x1, y2 - y1)
    ang = math.degrees(math.atan2(y2 - y1, x2 - x1))
    return Shape("capsule", fill, grad, outline, x=(x1 + x2) / 2, y=(y1 + y2) / 2, w=length + thick, h=thick,
                 rot=ang)


def circle(cx, cy, d, fill=None, grad=None, outline=True):
    return ellipse(cx, cy, d, d, 0, fill, grad, outline)


def star(cx, cy, r_out, r_in, n, rot=0, fill=None, grad=None, outline=True):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 90 + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts, fill, grad, outline)


def arc_band(cx, cy, r_out, r_in, a0, a1, steps=10, fill=None, grad=None, outline=True):
    """A crescent band between two radii from angle a0 to a1 (degrees)."""
    outer = [(cx + r_out * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
              cy + r_out * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]
    inner = [(cx + r_in * math.cos(math.radians(a1 - (a1 - a0) * i / steps)),
              cy + r_in * math.sin(math.radians(a1 - (a1 - a0) * i / steps))) for i in range(steps + 1)]
    return poly(outer + inner, fill, grad, outline)


def mirror_x(points, cx=0.0):
    return [(2 * cx - x, y) for x, y in points]


# --- the rig --------------------------------------------------------------------

class Rig:
    def __init__(self, outline=0.024, scale=1.0):
        self.outline_width = outline
        self.scale = scale
        self.bones = []
        self.world = {}
        self.slots = []
        self.skins = {"default": {}}
        self.anims = {}
        self.bone("root", None, 0, 0, 0, 0)

    def bone(self, name, parent, wx, wy, wa=0.0, length=0.1):
        """A bone at world (wx, wy) pointing at world angle wa in the setup pose."""
        assert name not in self.world, name
        if parent is None:
            lx, ly, la = wx, wy, wa
        else:
            px, py, pa = self.world[parent]
            lx, ly = _rot(wx - px, wy - py, -pa)
            la = wa - pa
        self.world[name] = (wx, wy, wa)
        self.bones.append({"name": name, "parent": parent, "x": lx, "y": ly, "rotation": la, "length": length})
        return name

    def limb(self, names, parent, start, end_points, length_only=False):
        """A chain of bones through the given world points; returns the names."""
        pts = [start] + list(end_points)
        prev = parent
        for i, n in enumerate(names):
            (x0, y0), (x1, y1) = pts[i], pts[i + 1]
            self.bone(n, prev, x0, y0, math.degrees(math.atan2(y1 - y0, x1 - x0)), math.hypot(x1 - x0, y1 - y0))
            prev = n
        return names

    def slot(self, name, bone, shapes, attachment=None, skin="default", color=None):
        """A slot on `bone` showing `shapes` as its setup attachment."""
        att = attachment or name
        entry = {"name": name, "bone": bone, "attachment": att}
        if color:
            entry["color"] = color
        self.slots.append(entry)
        self.attach(name, att, shapes, skin)
        return name

    def empty_slot(self, name, bone):
        self.slots.append({"name": name, "bone": bone})

    def attach(self, slot, att, shapes, skin="default"):
        bone = next(s["bone"] for s in self.slots if s["name"] == slot)
        conv = [self._shape(bone, s) for s in (shapes if isinstance(shapes, list) else [shapes])]
        self.skins.setdefault(skin, {}).setdefault(slot, {})[att] = conv[0] if len(conv) == 1 else {"shapes": conv}

    def _to_bone(self, bone, x, y):
        bx, by, ba = self.world[bone]
        return _rot(x - bx, y - by, -ba)

    def _shape(self, bone, s):
        bx, by, ba = self.world[bone]
        g = s.geo
        if s.kind == "polygon":
            pts = [self._to_bone(bone, x, y) for x, y in g["points"]]
            out = {"type": "polygon", "points": [[_r(x), _r(y)] for x, y in pts]}
            xs = [p[0] for p in g["points"]]
            ys = [p[1] for p in g["points"]]
            cx = (min(xs) + max(xs)) / 2
            lo, hi = self._to_bone(bone, cx, min(ys)), self._to_bone(bone, cx, max(ys))
        else:
            kind = {"ellipse": "ellipse", "rect": "rect", "capsule": "capsule"}[s.kind]
            lx, ly = self._to_bone(bone, g["x"], g["y"])
            out = {"type": kind, "x": _r(lx), "y": _r(ly), "width": _r(g["w"]), "height": _r(g["h"])}
            rot_in_bone = g.get("rot", 0) - ba
            if abs(rot_in_bone) > 1e-6:
                out["rotation"] = round(rot_in_bone, 3)
            if kind == "rect":
                out["radius"] = _r(g["radius"])
            # the shape's own space is turned by its world angle; find the
            # world bottom and top of its bounds there
            wr = math.radians(g.get("rot", 0))
            half = math.hypot(g["w"] / 2 * math.sin(wr), g["h"] / 2 * math.cos(wr))
            lo, hi = _rot(0, -half, -g.get("rot", 0)), _rot(0, half, -g.get("rot", 0))
        if s.grad:
            out["gradient"] = {"colors": [s.grad[0], s.grad[1]], "from": [_r(lo[0]), _r(lo[1])],
                               "to": [_r(hi[0]), _r(hi[1])]}
        else:
            out["fill"] = s.fill
        if s.outline:
            w = self.outline_width if s.outline is True else s.outline
            out["outline"] = {"width": w, "color": OUTLINE_COLOR}
        return out

    def anim(self, name, duration=None):
        a = Anim(self, duration)
        self.anims[name] = a
        return a

    def to_json(self):
        bones = []
        for b in self.bones:
            o = {"name": b["name"]}
            if b["parent"]:
                o["parent"] = b["parent"]
            for k in ("x", "y", "rotation", "length"):
                v = round(b[k], 4 if k != "rotation" else 3)
                if abs(v) > 1e-9:
                    o[k] = v
            bones.append(o)
        return {"scale": self.scale, "bones": bones, "slots": self.slots, "skins": self.skins,
                "animations": {n: a.to_json() for n, a in self.anims.items()}}

    def write(self, path):
        with open(path, "w") as f:
            json.dump(self.to_json(), f, indent=1)
            f.write("\n")


class Anim:
    """Keys are (time, value...) tuples, optionally ending in a curve name."""

    def __init__(self, rig, duration):
        self.rig = rig
        self.duration = duration
        self.bones = {}
        self.slots = {}
        self.events = []

    def _keys(self, keys, fields):
        out = []
        for k in keys:
            curve = k[len(fields) + 1] if len(k) > len(fields) + 1 else EASE
            key = {"time": round(k[0], 4)}
            for f, v in zip(fields, k[1:1 + len(fields)]):
                key[f] = round(v, 4)
            key["curve"] = curve
            out.append(key)
        return out

    def _bone(self, bone):
        assert bone in self.rig.world, bone
        return self.bones.setdefault(bone, {})

    def rot(self, bone, *keys):
        self._bone(bone)["rotate"] = self._keys(keys, ("angle",))
        return self

    def move(self, bone, *keys):
        self._bone(bone)["translate"] = self._keys(keys, ("x", "y"))
        return self

    def size(self, bone, *keys):
        self._bone(bone)["scale"] = self._keys(keys, ("x", "y"))
        return self

    def color(self, slot, *keys):
        """keys: (time, "#rrggbbaa"[, curve])."""
        self.slots.setdefault(slot, {})["color"] = [
            {"time": round(k[0], 4), "color": k[1], "curve": k[2] if len(k) > 2 else "linear"} for k in keys]
        return self

    def show(self, slot, *keys):
        """keys: (time, attachment name or None to hide)."""
        self.slots.setdefault(slot, {})["attachment"] = [{"time": round(t, 4), "name": n} for t, n in keys]
        return self

    def event(self, t, name):
        self.events.append({"time": round(t, 4), "name": name})
        return self

    def wave(self, bone, period, base, amp, phase=0.0, kind="rot", axis=1, cycles=1):
        """A smooth loop: base, +amp, base, -amp, base (phase in cycles)."""
        keys = []
        n = 4 * cycles
        for i in range(n + 1):
            v = base + amp * math.sin(2 * math.pi * (i / 4.0 + phase))
            keys.append((period * i / n, round(v, 4)))
        if kind == "rot":
            return self.rot(bone, *keys)
        if kind == "x":
            return self.move(bone, *[(t, v, 0) for t, v in keys])
        if kind == "y":
            return self.move(bone, *[(t, 0, v) for t, v in keys])
        if kind == "scale":
            return self.size(bone, *[(t, v, 2 - v if axis == 2 else 1) for t, v in keys])
        raise ValueError(kind)

    def to_json(self):
        out = {}
        if self.bones:
            out["bones"] = self.bones
        if self.slots:
            out["slots"] = self.slots
        if self.events:
            out["events"] = sorted(self.events, key=lambda e: e["time"])
        if self.duration:
            out["duration"] = self.duration
        return out
