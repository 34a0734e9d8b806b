"""Small helpers for writing vector sprite files (assets/ui/*.json).

Shapes are plain dicts in the sprite format; y is up and the origin is the
sprite's pivot. `place` moves a group of shapes and `clip` cuts them to a
convex outline, which is how busts sit inside cards and frames without
spilling over the edge.
"""
import json
import math

INK = "#16121E"


def _r(v):
    return round(v, 2)


def _style(d, fill, grad=None, ol=0, olc=INK):
    d["fill"] = fill
    if grad:
        d["gradient"] = grad
    if ol:
        d["outline"] = ol
        d["outlineColor"] = olc
    return d


def pair(p):
    """A palette entry: (bottom, top) or one flat colour."""
    return (p[0], p[1]) if isinstance(p, (tuple, list)) else (p, None)


def ellipse(x, y, rx, ry=None, fill="#FFFFFF", grad=None, ol=0, olc=INK, rot=0):
    ry = rx if ry is None else ry
    d = {"type": "ellipse", "width": _r(2 * rx), "height": _r(2 * ry), "offset": [_r(x), _r(y)]}
    if rot:
        d["rotation"] = _r(rot)
    return _style(d, fill, grad, ol, olc)


def rrect(x, y, w, h, r, fill="#FFFFFF", grad=None, ol=0, olc=INK, rot=0):
    d = {"type": "roundedRect", "width": _r(w), "height": _r(h), "cornerRadius": _r(r), "offset": [_r(x), _r(y)]}
    if rot:
        d["rotation"] = _r(rot)
    return _style(d, fill, grad, ol, olc)


def capsule(x, y, w, h, fill="#FFFFFF", grad=None, ol=0, olc=INK, rot=0):
    d = {"type": "capsule", "width": _r(w), "height": _r(h), "offset": [_r(x), _r(y)]}
    if rot:
        d["rotation"] = _r(rot)
    return _style(d, fill, grad, ol, olc)


def poly(points, fill="#FFFFFF", grad=None, ol=0, olc=INK):
    d = {"type": "polygon", "points": [[_r(x), _r(y)] for x, y in points]}
    return _style(d, fill, grad, ol, olc)


def ring(x, y, radius, thickness, fill="#FFFFFF", grad=None, ol=0, olc=INK):
    d = {"type": "ring", "radius": _r(radius), "thickness": _r(thickness), "offset": [_r(x), _r(y)]}
    return _style(d, fill, grad, ol, olc)


def star(x, y, radius, inner, corners=5, fill="#FFFFFF", grad=None, ol=0, olc=INK, rot=0):
    d = {"type": "star", "radius": _r(radius), "innerRadius": _r(inner), "corners": corners,
         "offset": [_r(x), _r(y)]}
    if rot:
        d["rotation"] = _r(rot)
    return _style(d, fill, grad, ol, olc)


# ---- geometry -------------------------------------------------------------

def rot_pts(points, deg, cx=0.0, cy=0.0):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def arc_pts(cx, cy, r, a0, a1, n=16, ry=None):
    """Points along an arc from a0 to a1 degrees (counter-clockwise when a1 > a0)."""
    ry = r if ry is None else ry
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def band_pts(cx, cy, r_out, r_in, a0, a1, n=16):
    """A curved band (a piece of a ring) as one polygon."""
    return arc_pts(cx, cy, r_out, a0, a1, n) + arc_pts(cx, cy, r_in, a1, a0, n)


def rrect_pts(w, h, r, n=6):
    r = min(r, w / 2, h / 2)
    hw, hh = w / 2, h / 2
    pts = []
    for cx, cy, a in ((hw - r, hh - r, 0), (-hw + r, hh - r, 90), (-hw + r, -hh + r, 180), (hw - r, -hh + r, 270)):
        pts += arc_pts(cx, cy, r, a, a + 90, n)
    return pts


def shape_points(d, n=40):
    """The outline of a shape in sprite space."""
    t = d["type"]
    if t == "polygon":
        pts = [tuple(p) for p in d["points"]]
    elif t == "ellipse":
        rx, ry = d["width"] / 2, d["height"] / 2
        pts = [(rx * math.cos(2 * math.pi * i / n), ry * math.sin(2 * math.pi * i / n)) for i in range(n)]
    elif t == "roundedRect":
        pts = rrect_pts(d["width"], d["height"], d["cornerRadius"])
    elif t == "capsule":
        pts = rrect_pts(d["width"], d["height"], min(d["width"], d["height"]) / 2, 10)
    elif t == "star":
        k = d.get("corners", 5)
        pts = []
        for i in range(2 * k):
            rr = d["radius"] if i % 2 == 0 else d["innerRadius"]
            a = math.pi / 2 + math.pi * i / k
            pts.append((rr * math.cos(a), rr * math.sin(a)))
    elif t == "ring":
        r = d["radius"]
        pts = [(r * math.cos(2 * math.pi * i / n), r * math.sin(2 * math.pi * i / n)) for i in range(n)]
    else:
        raise ValueError("cannot clip a " + t)
    if t != "polygon":
        pts = rot_pts(pts, d.get("rotation", 0))
        ox, oy = d.get("offset", [0, 0])
        pts = [(x + ox, y + oy) for x, y in pts]
    return pts


def place(shapes, s=1.0, dx=0.0, dy=0.0):
    """Scales a group of shapes about the origin and moves it."""
    out = []
    for d in shapes:
        d = json.loads(json.dumps(d))
        if d["type"] == "polygon":
            d["points"] = [[_r(x * s + dx), _r(y * s + dy)] for x, y in d["points"]]
        else:
            ox, oy = d.get("offset", [0, 0])
            d["offset"] = [_r(ox * s + dx), _r(oy * s + dy)]
            for k in ("width", "height", "cornerRadius", "radius", "innerRadius", "thickness"):
                if k in d:
                    d[k] = _r(d[k] * s)
        if "outline" in d:
            d["outline"] = _r(max(1.5, d["outline"] * math.sqrt(s)))
        out.append(d)
    return out


def _inside(p, a, b):
    return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0


def _cross(p, q, a, b):
    x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
    x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
    den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
    t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
    return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))


def _area(pts):
    return 0.5 * sum(pts[i - 1][0] * pts[i][1] - pts[i][0] * pts[i - 1][1] for i in range(len(pts)))


def clip_poly(subject, window):
    """Sutherland-Hodgman: `subject` cut to the convex counter-clockwise `window`."""
    out = list(subject)
    for i in range(len(window)):
        a, b = window[i - 1], window[i]
        src, out = out, []
        for j in range(len(src)):
            p, q = src[j - 1], src[j]
            if _inside(q, a, b):
                if not _inside(p, a, b):
                    out.append(_cross(p, q, a, b))
                out.append(q)
            elif _inside(p, a, b):
                out.append(_cross(p, q, a, b))
        if not out:
            return []
    clean = []
    for p in out:
        if not clean or math.dist(p, clean[-1]) > 0.05:
            clean.append(p)
    if len(clean) > 1 and math.dist(clean[0], clean[-1]) <= 0.05:
        clean.pop()
    return clean if len(clean) >= 3 and abs(_area(clean)) > 1.0 else []


def clip(shapes, window):
    """Keeps shapes that lie inside `window`, cuts the ones that cross it."""
    if _area(window) < 0:
        window = window[::-1]
    out = []
    for d in shapes:
        pts = shape_points(d)
        inside = all(_inside(p, window[i - 1], window[i]) for p in pts for i in range(len(window)))
        if d["type"] == "ring" and not inside:
            raise ValueError("a ring cannot be cut; keep it inside the frame")
        if all(_inside(p, window[i - 1], window[i]) for p in pts for i in range(len(window))):
            out.append(d)
            continue
        cut = clip_poly(pts if _area(pts) > 0 else pts[::-1], window)
        if not cut:
            continue
        e = {k: v for k, v in d.items() if k not in ("type", "points", "width", "height", "cornerRadius",
                                                       "offset", "rotation", "radius", "innerRadius", "corners")}
        e = dict({"type": "polygon", "points": [[_r(x), _r(y)] for x, y in cut]}, **e)
        out.append(e)
    return out


# ---- colour ---------------------------------------------------------------

def hex_rgba(c):
    c = c.lstrip("#")
    r, g, b = int(c[0:2], 16), int(c[2:4], 16), int(c[4:6], 16)
    a = int(c[6:8], 16) if len(c) == 8 else 255
    return r, g, b, a


def rgba_hex(r, g, b, a=255):
    r, g, b, a = (max(0, min(255, int(round(v)))) for v in (r, g, b, a))
    return "#%02X%02X%02X" % (r, g, b) + ("" if a == 255 else "%02X" % a)


def mix(c1, c2, t):
    a, b = hex_rgba(c1), hex_rgba(c2)
    return rgba_hex(*[a[i] + (b[i] - a[i]) * t for i in range(3)], a[3])


def alpha(c, a):
    r, g, b, _ = hex_rgba(c)
    return rgba_hex(r, g, b, a * 255)


def recolor(shapes, fn):
    """Applies `fn` to every colour of every shape (dimmed states, tints)."""
    out = json.loads(json.dumps(shapes))
    for d in out:
        for k in ("fill", "gradient", "outlineColor"):
            if k in d:
                d[k] = fn(d[k])
    return out


def dim(c, amount=0.55, toward="#2A3040"):
    """Greys a colour out and pulls it toward a cool dark, keeping its alpha."""
    r, g, b, a = hex_rgba(c)
    grey = 0.3 * r + 0.59 * g + 0.11 * b
    r, g, b = (v + (grey - v) * 0.7 for v in (r, g, b))
    tr, tg, tb, _ = hex_rgba(toward)
    return rgba_hex(r + (tr - r) * amount, g + (tg - g) * amount, b + (tb - b) * amount, a)


def sprite(name, size, shapes, **extra):
    d = {"name": name, "size": list(size)}
    d.update(extra)
    d["shapes"] = shapes
    return d


def write(path, sprites, **top):
    """Writes one sprite per line so diffs stay readable."""
    lines = []
    for k, v in top.items():
        lines.append("  " + json.dumps(k) + ": " + json.dumps(v, separators=(", ", ": ")) + ",")
    lines.append('  "sprites": [')
    for i, s in enumerate(sprites):
        body = json.dumps(s, separators=(",", ":"))
        lines.append("    " + body + ("," if i + 1 < len(sprites) else ""))
    lines.append("  ]")
    with open(path, "w") as f:
        f.write("{\n" + "\n".join(lines) + "\n}\n")
