"""Body plans shared by the enemy rigs: bones, limb drawing and the standard
animations of bipeds, four-legged beasts, flyers, round bombers, serpents and
the scorpion. Each enemy script places its own head, body and weapon art on
these bones, so the plans only decide how a kind of body moves.

Every plan faces LEFT: a forward swing of a hanging limb is a negative
rotation, a knee bends with a positive one.
"""
import math

from enemy_rig import EASE, capsule, circle, ellipse, poly, shade

ANIM_NAMES = {"idle": "idle", "walk": "walk", "run": "run", "attack": "attack", "death": "death"}


def P2(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def polar(p, length, deg):
    a = math.radians(deg)
    return (p[0] + length * math.cos(a), p[1] + length * math.sin(a))


def gradpair(pair, k=1.0):
    return (shade(pair[0], k), shade(pair[1], k))


def cyc(period, values, phase=0.0, curve=EASE):
    """Evenly spaced looping keys over `period`; the last repeats the first."""
    n = len(values)
    off = int(round(phase * n))
    return [(period * i / n, values[(i + off) % n], curve) for i in range(n + 1)]


# =============================================================================
# Biped
# =============================================================================

def biped_bones(rig, thigh=0.32, shin=0.3, foot=0.14, hip_w=0.1, torso=0.45, lean=6, neck=0.04,
                arm1=0.26, arm2=0.24, arm_angle=-100, fore_angle=-108, weapon_angle=None, weapon_len=0.6,
                hip_drop=0.0, shoulder=0.9, head_len=0.3, arm_front_angle=None, fore_front_angle=None):
    """Bones of a two-legged body; returns the joints in world axes."""
    J = {}
    foot_h = 0.06
    hy = thigh + shin + foot_h - hip_drop
    J["hip"] = (0.0, hy)
    body_ang = 90 + lean
    rig.bone("hip", "root", 0, hy, body_ang, torso * 0.4)
    J["chestBase"] = polar(J["hip"], torso * 0.4, body_ang)
    rig.bone("chest", "hip", *J["chestBase"], body_ang, torso * 0.6)
    J["top"] = polar(J["hip"], torso, body_ang)
    J["neck"] = polar(J["top"], neck, 90)
    rig.bone("head", "chest", *J["neck"], 90, head_len)
    J["shoulder"] = polar(J["hip"], torso * shoulder, body_ang)
    for side, dx in (("B", 0.035), ("F", -0.025)):
        s = (J["shoulder"][0] + dx, J["shoulder"][1])
        a1 = arm_front_angle if (side == "F" and arm_front_angle is not None) else arm_angle
        a2 = fore_front_angle if (side == "F" and fore_front_angle is not None) else fore_angle
        e = polar(s, arm1, a1)
        h = polar(e, arm2, a2)
        rig.bone("arm%s1" % side, "chest", *s, a1, arm1)
        rig.bone("arm%s2" % side, "arm%s1" % side, *e, a2, arm2)
        rig.bone("hand%s" % side, "arm%s2" % side, *h, a2, 0.06)
        J["shoulder" + side], J["elbow" + side], J["hand" + side] = s, e, h
    for side, dx in (("B", hip_w * 0.45), ("F", -hip_w * 0.45)):
        hp = (dx, hy - 0.02)
        k = (dx - 0.01, hy - 0.02 - thigh)
        an = (dx, foot_h)
        rig.bone("leg%s1" % side, "hip", *hp, -90 - 1.8, thigh)
        rig.bone("leg%s2" % side, "leg%s1" % side, *k, -90 + 1.8, shin)
        rig.bone("foot%s" % side, "leg%s2" % side, *an, 180, foot)
        J["hip" + side], J["knee" + side], J["ankle" + side] = hp, k, an
    if weapon_angle is not None:
        rig.bone("weapon", "handF", *J["handF"], weapon_angle, weapon_len)
        J["weapon"] = J["handF"]
    J["hipY"] = hy
    return J


def draw_arm(rig, J, side, colors, thick=0.1, hand=None, hand_d=None, fore=None, hand_shapes=None):
    """Upper arm, forearm and hand. colors: (upper pair, fore pair, hand pair)."""
    k = 0.78 if side == "B" else 1.0
    up, fo, ha = colors
    s, e, h = J["shoulder" + side], J["elbow" + side], J["hand" + side]
    rig.slot("arm%s1" % side, "arm%s1" % side, capsule(*s, *e, thick, grad=gradpair(up, k)))
    rig.slot("arm%s2" % side, "arm%s2" % side, capsule(*e, *h, fore or thick * 0.9, grad=gradpair(fo, k)))
    d = hand_d or thick * 1.15
    shapes = hand_shapes(k) if hand_shapes else [circle(h[0], h[1] - 0.01, d, grad=gradpair(ha, k))]
    rig.slot("hand%s" % side, "hand%s" % side, shapes)


def draw_leg(rig, J, side, colors, thick=0.13, shin=None, boot=None):
    """Thigh, shin and foot. colors: (thigh pair, shin pair, foot pair)."""
    k = 0.78 if side == "B" else 1.0
    th, sh, fo = colors
    hp, kn, an = J["hip" + side], J["knee" + side], J["ankle" + side]
    rig.slot("leg%s1" % side, "leg%s1" % side, capsule(*hp, *kn, thick, grad=gradpair(th, k)))
    rig.slot("leg%s2" % side, "leg%s2" % side, capsule(*kn, *an, shin or thick * 0.88, grad=gradpair(sh, k)))
    x, y = an
    pts = boot or [(x + 0.06, y + 0.05), (x + 0.07, y - 0.06), (x - 0.15, y - 0.06), (x - 0.15, y - 0.02),
                   (x - 0.05, y + 0.04)]
    rig.slot("foot%s" % side, "foot%s" % side, poly(pts, grad=gradpair(fo, k)))


def biped_anims(rig, J, attack=None, size=1.0, heavy=0.0, idle_period=1.3, walk_period=0.9, run_period=0.56,
                arm_hold=0.0, death_duration=1.0, names=ANIM_NAMES, walk_bob=0.025, float_legs=False):
    """idle, walk, run, death and the given attack. heavy (0..1) slows and
    broadens the motion of big bodies; arm_hold (0..1) keeps the front arm
    steady for fighters carrying a gun or a staff."""
    s = size
    # idle: breathing, head looking about, arms hanging loose
    a = rig.anim(names["idle"])
    p = idle_period * (1 + heavy * 0.4)
    a.wave("hip", p, 0, -0.02 * s, kind="y")
    a.wave("chest", p, 0, 2.5 + heavy * 2, phase=0.1)
    a.rot("head", (0, 0), (p * 0.35, -3), (p * 0.75, 3), (p, 0))
    for side, ph in (("F", 0.0), ("B", 0.25)):
        amp = 4 * (1 - arm_hold * 0.7)
        a.wave("arm%s1" % side, p, 0, amp, phase=ph)
        a.wave("arm%s2" % side, p, 0, -5 * (1 - arm_hold * 0.6), phase=ph + 0.1)
    for side in ("F", "B"):
        a.rot("leg%s1" % side, (0, 0), (p / 2, -2), (p, 0))
        a.rot("leg%s2" % side, (0, 0), (p / 2, 4), (p, 0))
        a.rot("foot%s" % side, (0, 0), (p / 2, -2), (p, 0))

    for name, period, thigh, lift, lean, bob, arm in (
            (names["walk"], walk_period * (1 + heavy * 0.3), 24, 50, 3, walk_bob, 22),
            (names["run"], run_period * (1 + heavy * 0.3), 40, 88, 12, walk_bob * 2.2, 42)):
        g = rig.anim(name)
        q = period / 4
        g.move("hip", (0, 0, 0), (q, 0, -bob * s), (2 * q, 0, 0), (3 * q, 0, -bob * s), (period, 0, 0))
        g.rot("hip", (0, lean * 0.5), (q, lean * 0.5 + 1.5), (2 * q, lean * 0.5), (3 * q, lean * 0.5 + 1.5),
              (period, lean * 0.5))
        g.rot("chest", (0, lean * 0.5 - 2), (2 * q, lean * 0.5 + 2), (period, lean * 0.5 - 2))
        g.rot("head", *cyc(period, [-lean * 0.6, -lean * 0.6 - 2, -lean * 0.6, -lean * 0.6 - 2]))
        if float_legs:
            thigh, lift = thigh * 0.3, lift * 0.3
        for side, ph in (("F", 0.0), ("B", 0.5)):
            g.rot("leg%s1" % side, *cyc(period, [-thigh, -thigh * 0.3, thigh, thigh * 0.1], ph))
            g.rot("leg%s2" % side, *cyc(period, [6, 12, 8, lift], ph))
            g.rot("foot%s" % side, *cyc(period, [-10, 0, 8, -14], ph))
        hold = 1 - arm_hold
        for side, ph in (("F", 0.5), ("B", 0.0)):
            amp = arm * (hold if side == "F" else 1)
            g.rot("arm%s1" % side, *cyc(period, [-amp, 0, amp, 0], ph))
            g.rot("arm%s2" % side, *cyc(period, [-amp * 0.6, -amp * 0.9, -amp * 0.3, -amp * 0.9], ph))

    # death: recoil, topple backwards (away from the hero), bounce, lie still
    d = rig.anim(names["death"], death_duration)
    T = death_duration
    drop = J["hipY"] - 0.14 * s
    d.rot("hip", (0, 0), (T * 0.16, 8, "quadOut"), (T * 0.6, -84, "quadIn"), (T * 0.7, -76, "quadOut"),
          (T * 0.8, -84, "quadIn"), (T, -84))
    d.move("hip", (0, 0, 0), (T * 0.16, -0.05 * s, 0.02), (T * 0.6, 0.22 * s, -drop, "quadIn"),
           (T * 0.7, 0.23 * s, -drop + 0.06 * s, "quadOut"), (T * 0.8, 0.24 * s, -drop), (T, 0.24 * s, -drop))
    d.rot("chest", (0, 0), (T * 0.16, 10), (T * 0.55, -6), (T * 0.75, 4), (T, 0))
    d.rot("head", (0, 0), (T * 0.16, -18), (T * 0.55, 14), (T * 0.72, -6), (T, 4))
    for side, k in (("F", 1.0), ("B", 0.8)):
        d.rot("arm%s1" % side, (0, 0), (T * 0.2, -60 * k), (T * 0.6, -150 * k), (T * 0.72, -130 * k), (T, -140 * k))
        d.rot("arm%s2" % side, (0, 0), (T * 0.3, -30), (T * 0.7, -8), (T, -10))
        d.rot("leg%s1" % side, (0, 0), (T * 0.25, -24 * k), (T * 0.62, -8), (T * 0.72, -16), (T, -10))
        d.rot("leg%s2" % side, (0, 0), (T * 0.25, 40 * k), (T * 0.62, 10), (T * 0.72, 22), (T, 12))
    if attack:
        attack(rig, J)


def swing_attack(name, duration, windup, strike, events, arm=(150, 330), fore=(-40, 10), lunge=0.12, crouch=0.04,
                 both_arms=False, body=(-10, 16), end_turn=360, wrist=(20, 150)):
    """An overhead swing with the front arm: guard → wind-up → strike → guard.

    `arm` are the front upper arm's rotations at wind-up and strike; the swing
    turns forward over the head, so the last key is a full turn (`end_turn`).
    events: [(time, name)], usually the hit box on and off around the strike.
    """
    def build(rig, J, extra=None):
        a = rig.anim(name, duration)
        t1, t2 = windup, strike
        settle = t2 + (duration - t2) * 0.45
        a.rot("armF1", (0, 0, "quadOut"), (t1, arm[0], "cubicIn"), (t2, arm[1], "quadOut"),
              (settle, arm[1] + (end_turn - arm[1]) * 0.35), (duration, end_turn))
        a.rot("armF2", (0, 0), (t1, fore[0], "cubicIn"), (t2, fore[1], "quadOut"), (duration, 0))
        # the wrist snaps through so a held weapon ends pointing forward-down
        a.rot("handF", (0, 0), (t1, wrist[0], "cubicIn"), (t2, wrist[1], "quadOut"), (settle, wrist[1] * 0.8),
              (duration, 0))
        if both_arms:
            a.rot("armB1", (0, 0, "quadOut"), (t1, arm[0] * 0.9, "cubicIn"), (t2, arm[1] * 0.95, "quadOut"),
                  (settle, arm[1] * 0.95 + (end_turn - arm[1] * 0.95) * 0.35), (duration, end_turn))
            a.rot("armB2", (0, 0), (t1, fore[0], "cubicIn"), (t2, fore[1], "quadOut"), (duration, 0))
        else:
            a.rot("armB1", (0, 0), (t1, -30, "cubicIn"), (t2, 35, "quadOut"), (duration, 0))
            a.rot("armB2", (0, 0), (t1, -40), (t2, -10), (duration, 0))
        a.rot("chest", (0, 0, "quadOut"), (t1, body[0], "cubicIn"), (t2, body[1], "quadOut"), (settle, body[1] * 0.6),
              (duration, 0))
        a.rot("head", (0, 0), (t1, -body[0] * 0.5), (t2, -body[1] * 0.6), (duration, 0))
        a.move("hip", (0, 0, 0, "quadOut"), (t1, lunge * 0.3, -crouch * 0.3, "cubicIn"), (t2, -lunge, -crouch, "quadOut"),
               (settle, -lunge * 0.8, -crouch * 0.6), (duration, 0, 0))
        a.rot("legF1", (0, 0), (t1, 6, "cubicIn"), (t2, -28, "quadOut"), (settle, -22), (duration, 0))
        a.rot("legF2", (0, 0), (t1, 4, "cubicIn"), (t2, 24, "quadOut"), (settle, 20), (duration, 0))
        a.rot("legB1", (0, 0), (t1, -6, "cubicIn"), (t2, 22, "quadOut"), (settle, 16), (duration, 0))
        a.rot("legB2", (0, 0), (t1, 8, "cubicIn"), (t2, 14, "quadOut"), (settle, 10), (duration, 0))
        for t, n in events:
            a.event(t, n)
        if extra:
            extra(a)
        return a
    return build


def thrust_attack(name, duration, windup, strike, events, back=55, forth=-78, fore=(40, -10), lunge=0.2):
    """Pull the front arm back, then drive it straight forward."""
    def build(rig, J, extra=None):
        a = rig.anim(name, duration)
        t1, t2 = windup, strike
        settle = t2 + (duration - t2) * 0.4
        a.rot("armF1", (0, 0, "quadOut"), (t1, back, "cubicIn"), (t2, forth, "quadOut"), (settle, forth * 0.85),
              (duration, 0))
        a.rot("armF2", (0, 0), (t1, fore[0], "cubicIn"), (t2, fore[1], "quadOut"), (settle, fore[1]), (duration, 0))
        a.rot("armB1", (0, 0), (t1, -25), (t2, 30), (duration, 0))
        a.rot("chest", (0, 0), (t1, -8, "cubicIn"), (t2, 12, "quadOut"), (settle, 9), (duration, 0))
        a.rot("head", (0, 0), (t1, 4), (t2, -8), (duration, 0))
        a.move("hip", (0, 0, 0), (t1, lunge * 0.3, -0.01, "cubicIn"), (t2, -lunge, -0.04, "quadOut"),
               (settle, -lunge * 0.85, -0.03), (duration, 0, 0))
        a.rot("legF1", (0, 0), (t1, 5), (t2, -30, "quadOut"), (settle, -26), (duration, 0))
        a.rot("legF2", (0, 0), (t1, 4), (t2, 26, "quadOut"), (settle, 22), (duration, 0))
        a.rot("legB1", (0, 0), (t1, -5), (t2, 24, "quadOut"), (settle, 20), (duration, 0))
        a.rot("legB2", (0, 0), (t1, 6), (t2, 10), (duration, 0))
        for t, n in events:
            a.event(t, n)
        if extra:
            extra(a)
        return a
    return build


def throw_attack(name, duration, release, events, arm=(165, 250), fore=(-60, 0), lean=14):
    """Wind the front arm behind the head and hurl forward-up (stones, fireballs)."""
    def build(rig, J, extra=None):
        a = rig.anim(name, duration)
        t1 = release * 0.6
        t2 = release
        settle = t2 + (duration - t2) * 0.5
        a.rot("armF1", (0, 0, "quadOut"), (t1, arm[0], "cubicIn"), (t2, arm[1], "quadOut"), (settle, arm[1] + 50),
              (duration, 360))
        a.rot("armF2", (0, 0), (t1, fore[0], "cubicIn"), (t2, fore[1]), (duration, 0))
        a.rot("armB1", (0, 0), (t1, -50), (t2, 20), (duration, 0))
        a.rot("chest", (0, 0), (t1, -lean, "cubicIn"), (t2, lean, "quadOut"), (settle, lean * 0.6), (duration, 0))
        a.rot("head", (0, 0), (t1, lean * 0.4), (t2, -lean * 0.5), (duration, 0))
        a.move("hip", (0, 0, 0), (t1, 0.06, -0.02, "cubicIn"), (t2, -0.08, -0.03, "quadOut"), (duration, 0, 0))
        a.rot("legF1", (0, 0), (t1, 4), (t2, -20), (duration, 0))
        a.rot("legF2", (0, 0), (t1, 6), (t2, 18), (duration, 0))
        a.rot("legB1", (0, 0), (t1, -8), (t2, 14), (duration, 0))
        a.rot("legB2", (0, 0), (t1, 10), (t2, 8), (duration, 0))
        for t, n in events:
            a.event(t, n)
        if extra:
            extra(a)
        return a
    return build


def cast_attack(name, duration, push, events, raise_to=-150, push_to=-80, gather=0.3):
    """Both arms gather to the chest, then push forward: spells and curses."""
    def build(rig, J, extra=None):
        a = rig.anim(name, duration)
        t1, t2 = push * gather / 0.3 * 0.3 if gather else push * 0.6, push
        t1 = push * 0.55
        settle = t2 + (duration - t2) * 0.5
        for side, k in (("F", 1.0), ("B", 0.9)):
            a.rot("arm%s1" % side, (0, 0, "quadOut"), (t1, raise_to * k, "cubicIn"), (t2, push_to * k, "backOut"),
                  (settle, push_to * k * 0.9), (duration, 0))
            a.rot("arm%s2" % side, (0, 0), (t1, 60, "cubicIn"), (t2, -20, "quadOut"), (settle, -10), (duration, 0))
        a.rot("chest", (0, 0), (t1, -10, "cubicIn"), (t2, 14, "quadOut"), (settle, 10), (duration, 0))
        a.rot("head", (0, 0), (t1, 8), (t2, -10), (duration, 0))
        a.move("hip", (0, 0, 0), (t1, 0.05, 0.01, "cubicIn"), (t2, -0.1, -0.02, "quadOut"), (duration, 0, 0))
        for t, n in events:
            a.event(t, n)
        if extra:
            extra(a)
        return a
    return build


def gun_attack(name, duration, shots, kick=24):
    """The held gun rises, fires (a recoil per shot) and settles."""
    def build(rig, J, extra=None):
        a = rig.anim(name, duration)
        keys_a, keys_c, keys_h = [(0, 0)], [(0, 0)], [(0, 0, 0)]
        aim = shots[0] * 0.6
        keys_a.append((aim, -14, "quadOut"))
        keys_c.append((aim, 4))
        for t in shots:
            keys_a += [(t, -14, "linear"), (t + 0.05, -14 + kick, "quadOut"), (t + 0.18, -14)]
            keys_c += [(t, 4), (t + 0.05, -6), (t + 0.18, 4)]
            keys_h += [(t, 0, 0), (t + 0.05, 0.05, 0), (t + 0.18, 0, 0)]
        keys_a.append((duration, 0))
        keys_c.append((duration, 0))
        keys_h.append((duration, 0, 0))
        a.rot("armF1", *keys_a)
        a.rot("armB1", *[(k[0], k[1] * 0.8) for k in keys_a])
        a.rot("chest", *keys_c)
        a.move("hip", *keys_h)
        a.rot("head", (0, 0), (aim, 3), (duration, 0))
        for i, t in enumerate(shots):
            a.event(t, "shoot" if i == 0 else "shoot2")
        if extra:
            extra(a)
        return a
    return build


# =============================================================================
# Four-legged beast (wolf, hound)
# =============================================================================

def quad_bones(rig, body_len=0.8, hip_h=0.55, leg1=0.26, leg2=0.26, neck_len=0.22, neck_ang=150, tail_ang=20,
               tail_len=0.35, head_len=0.3):
    """Spine from the haunch (+x) to the shoulders (-x), head in front."""
    J = {}
    rear = (body_len / 2, hip_h)
    front = (-body_len / 2, hip_h + 0.04)
    # the spine points forward, from the haunch to the shoulders
    ang = math.degrees(math.atan2(front[1] - rear[1], front[0] - rear[0]))
    rig.bone("body", "root", *rear, ang, body_len)
    mid = P2(rear, front, 0.55)
    rig.bone("chest", "body", *mid, ang, body_len * 0.45)
    neck_base = P2(rear, front, 0.95)
    rig.bone("neck", "chest", *neck_base, neck_ang, neck_len)
    head_at = polar(neck_base, neck_len, neck_ang)
    rig.bone("head", "neck", *head_at, 180, head_len)
    rig.bone("jaw", "head", head_at[0] - 0.05, head_at[1] - 0.06, 190, head_len * 0.8)
    rig.bone("tail1", "body", rear[0] + 0.04, rear[1] + 0.04, tail_ang, tail_len * 0.5)
    t2 = polar((rear[0] + 0.04, rear[1] + 0.04), tail_len * 0.5, tail_ang)
    rig.bone("tail2", "tail1", *t2, tail_ang - 10, tail_len * 0.5)
    J.update(rear=rear, front=front, neck=neck_base, head=head_at, tail=(rear[0] + 0.04, rear[1] + 0.04), tail2=t2)
    # legs: F = front pair, R = rear pair; n = near side, f = far side
    for pair, base_par, base in (("F", "chest", (front[0] + 0.06, front[1] - 0.04)),
                                 ("R", "body", (rear[0] - 0.06, rear[1] - 0.02))):
        for side, dx in (("f", 0.05), ("n", -0.04)):
            top = (base[0] + dx, base[1])
            knee_dir = -96 if pair == "F" else -70
            knee = polar(top, leg1, knee_dir)
            paw = polar(knee, leg2, -90 if pair == "F" else -112)
            paw = (paw[0], 0.06)
            n1, n2, n3 = "leg%s%s1" % (pair, side), "leg%s%s2" % (pair, side), "paw%s%s" % (pair, side)
            rig.bone(n1, base_par, *top, math.degrees(math.atan2(knee[1] - top[1], knee[0] - top[0])), leg1)
            rig.bone(n2, n1, *knee, math.degrees(math.atan2(paw[1] - knee[1], paw[0] - knee[0])), leg2)
            rig.bone(n3, n2, *paw, 180, 0.1)
            J[n1], J[n2], J[n3] = top, knee, paw
    return J


def draw_quad_leg(rig, J, pair, side, pal, thick=0.11):
    k = 0.72 if side == "f" else 1.0
    n1, n2, n3 = "leg%s%s1" % (pair, side), "leg%s%s2" % (pair, side), "paw%s%s" % (pair, side)
    top, knee, paw = J[n1], J[n2], J[n3]
    upper = thick * (1.5 if pair == "R" else 1.2)
    rig.slot(n1, n1, capsule(*top, *knee, upper, grad=gradpair(pal, k)))
    rig.slot(n2, n2, capsule(*knee, *paw, thick * 0.8, grad=gradpair(pal, k * 0.92)))
    x, y = paw
    rig.slot(n3, n3, poly([(x + 0.05, y + 0.03), (x + 0.04, y - 0.06), (x - 0.1, y - 0.06), (x - 0.09, y),
                           (x - 0.02, y + 0.04)], grad=gradpair(pal, k * 0.8)))


def quad_anims(rig, J, names=ANIM_NAMES, size=1.0, death_duration=0.9):
    # idle: breathing, tail wag, head scanning
    a = rig.anim(names["idle"])
    p = 1.2
    a.wave("body", p, 0, 1.5)
    a.wave("chest", p, 0, -1.5, phase=0.1)
    a.move("body", (0, 0, 0), (p / 2, 0, -0.015 * size), (p, 0, 0))
    a.rot("neck", (0, 0), (p * 0.4, 5), (p * 0.8, -3), (p, 0))
    a.rot("head", (0, 0), (p * 0.4, -4), (p * 0.8, 3), (p, 0))
    a.wave("tail1", p / 2, 0, 12, cycles=2)
    a.wave("tail2", p / 2, 0, 16, phase=0.15, cycles=2)
    a.rot("jaw", (0, 0), (p * 0.5, -6), (p, 0))
    for leg in ("Ff", "Fn", "Rf", "Rn"):
        a.rot("leg%s1" % leg, (0, 0), (p / 2, 2), (p, 0))
        a.rot("leg%s2" % leg, (0, 0), (p / 2, -3), (p, 0))
        a.rot("paw%s" % leg, (0, 0), (p / 2, 1), (p, 0))
    # walk: diagonal pairs; run: a bounding gallop with a stretched spine
    for name, period, amp, bob, gallop in ((names["walk"], 0.8, 20, 0.02, False), (names["run"], 0.45, 38, 0.06, True)):
        g = rig.anim(name)
        q = period / 4
        if gallop:
            g.rot("body", *cyc(period, [-6, 0, 6, 0]))
            g.rot("chest", *cyc(period, [8, 0, -8, 0]))
            g.move("body", (0, 0, 0), (q, 0, bob * size), (2 * q, 0, 0), (3 * q, 0, -bob * 0.4 * size),
                   (period, 0, 0))
        else:
            g.move("body", (0, 0, 0), (q, 0, -bob * size), (2 * q, 0, 0), (3 * q, 0, -bob * size), (period, 0, 0))
            g.wave("chest", period, 0, 2)
        g.rot("neck", *cyc(period, [4, -2, 4, -2]))
        g.rot("head", *cyc(period, [-4, 2, -4, 2]))
        g.wave("tail1", period, 6, 14)
        g.wave("tail2", period, 0, 18, phase=0.2)
        if gallop:
            phases = {"Fn": 0.0, "Ff": 0.1, "Rn": 0.5, "Rf": 0.6}
        else:
            phases = {"Fn": 0.0, "Rf": 0.0, "Ff": 0.5, "Rn": 0.5}
        for leg, ph in phases.items():
            # forward reach is negative; the lower leg folds on the way back
            fold = 1 if leg[0] == "F" else -1
            g.rot("leg%s1" % leg, *cyc(period, [-amp, -amp * 0.2, amp, amp * 0.3], ph))
            g.rot("leg%s2" % leg, *cyc(period, [0, fold * amp * 0.5, fold * amp * 1.2, fold * amp * 0.4], ph))
            g.rot("paw%s" % leg, *cyc(period, [-6, 0, 20 * fold, 6], ph))
    # death: legs give, the beast rolls onto its side and lies still
    d = rig.anim(names["death"], death_duration)
    T = death_duration
    lie = J["rear"][1] - 0.16 * size
    d.move("body", (0, 0, 0), (T * 0.15, 0.03, 0.05, "quadOut"), (T * 0.55, 0.08, -lie, "quadIn"),
           (T * 0.66, 0.08, -lie + 0.05, "quadOut"), (T * 0.78, 0.08, -lie), (T, 0.08, -lie))
    d.rot("body", (0, 0), (T * 0.15, -8), (T * 0.55, 6, "quadIn"), (T * 0.7, 3), (T, 4))
    d.rot("neck", (0, 0), (T * 0.15, 20), (T * 0.55, -40, "quadIn"), (T * 0.7, -32), (T, -36))
    d.rot("head", (0, 0), (T * 0.2, 10), (T * 0.6, -10), (T, -8))
    d.rot("jaw", (0, 0), (T * 0.15, -20), (T * 0.6, -8), (T, -12))
    d.rot("tail1", (0, 0), (T * 0.3, 20), (T * 0.6, -30), (T, -28))
    d.rot("tail2", (0, 0), (T * 0.3, 10), (T * 0.6, -10), (T, -8))
    for leg, k in (("Ff", 1.0), ("Fn", 0.8), ("Rf", -0.8), ("Rn", -1.0)):
        d.rot("leg%s1" % leg, (0, 0), (T * 0.3, 20 * k), (T * 0.6, 60 * k), (T * 0.7, 52 * k), (T, 56 * k))
        d.rot("leg%s2" % leg, (0, 0), (T * 0.3, -10 * k), (T * 0.6, -30 * k), (T, -26 * k))


def quad_leap(rig, name, duration, takeoff, land, events, size=1.0, hang=0.35):
    """Crouch, spring forward with the legs stretched, land and recover.
    The body's real flight comes from the impulse at the takeoff event; the
    animation only shapes the body and lifts it a little."""
    a = rig.anim(name, duration)
    t0, t1, t2 = takeoff * 0.75, takeoff, land
    peak = (t1 + t2) / 2
    rec = t2 + (duration - t2) * 0.5
    a.move("body", (0, 0, 0), (t0, 0.05, -0.12 * size, "cubicIn"), (t1, -0.05, 0.04, "quadOut"),
           (peak, -0.1, hang * size, "sineInOut"), (t2, -0.05, -0.08 * size, "quadOut"), (rec, 0, 0.01), (duration, 0, 0))
    a.rot("body", (0, 0), (t0, -10, "cubicIn"), (t1, 16, "quadOut"), (peak, 4), (t2, -12, "quadOut"), (rec, 2),
          (duration, 0))
    a.rot("neck", (0, 0), (t0, -10), (t1, -20), (peak, -24), (t2, 10), (duration, 0))
    a.rot("jaw", (0, 0), (t0, -5), (t1, -32, "quadOut"), (peak, -38), (t2, -6), (duration, 0))
    a.rot("tail1", (0, 0), (t0, 20), (t1, -20), (peak, -10), (t2, 24), (duration, 0))
    a.rot("tail2", (0, 0), (t0, 10), (t1, -10), (peak, -16), (t2, 16), (duration, 0))
    for leg in ("Ff", "Fn"):
        a.rot("leg%s1" % leg, (0, 0), (t0, 24, "cubicIn"), (t1, -70, "quadOut"), (peak, -80), (t2, -20, "quadOut"),
              (rec, 8), (duration, 0))
        a.rot("leg%s2" % leg, (0, 0), (t0, 34), (t1, -10), (peak, -20), (t2, 20), (duration, 0))
    for leg in ("Rf", "Rn"):
        a.rot("leg%s1" % leg, (0, 0), (t0, -36, "cubicIn"), (t1, 60, "quadOut"), (peak, 50), (t2, 0, "quadOut"),
              (rec, -12), (duration, 0))
        a.rot("leg%s2" % leg, (0, 0), (t0, -30), (t1, 30), (peak, 20), (t2, -20), (duration, 0))
    for t, n in events:
        a.event(t, n)
    return a


def quad_bite(rig, name, duration, strike, events, size=1.0):
    a = rig.anim(name, duration)
    t1, t2 = strike * 0.6, strike
    a.move("body", (0, 0, 0), (t1, 0.06, -0.04, "cubicIn"), (t2, -0.14 * size, 0.02, "quadOut"), (duration, 0, 0))
    a.rot("neck", (0, 0), (t1, 16, "cubicIn"), (t2, -26, "quadOut"), (t2 + 0.12, -18), (duration, 0))
    a.rot("head", (0, 0), (t1, 8), (t2, -6), (duration, 0))
    a.rot("jaw", (0, 0), (t1, -36, "quadOut"), (t2, 4, "quadIn"), (t2 + 0.1, -10), (duration, 0))
    for leg, k in (("Ff", 1), ("Fn", 1), ("Rf", -1), ("Rn", -1)):
        a.rot("leg%s1" % leg, (0, 0), (t1, 10 * k), (t2, -22 * k), (duration, 0))
    a.rot("tail1", (0, 0), (t1, 18), (t2, -8), (duration, 0))
    for t, n in events:
        a.event(t, n)
    return a


# =============================================================================
# Flyer (hornet, bat, sprite): body at (0, lift), wings on the back
# =============================================================================

def flyer_bones(rig, lift=0.0, wing=0.55, head=(-0.22, 0.06), tail=(0.25, -0.05), wing_ang=60, wing2=True):
    J = {"body": (0, lift)}
    rig.bone("body", "root", 0, lift, 0, 0.3)
    rig.bone("head", "body", head[0], lift + head[1], 180, 0.2)
    rig.bone("tail", "body", tail[0], lift + tail[1], -20, 0.25)
    for side, dx, k in (("B", 0.06, 1.0), ("F", -0.02, 1.0)):
        base = (dx, lift + 0.1)
        rig.bone("wing%s1" % side, "body", *base, wing_ang, wing * 0.55)
        mid = polar(base, wing * 0.55, wing_ang)
        J["wing%s1" % side], J["wing%s2" % side] = base, mid
        if wing2:
            rig.bone("wing%s2" % side, "wing%s1" % side, *mid, wing_ang - 20, wing * 0.45)
    J["head"] = (head[0], lift + head[1])
    J["tail"] = (tail[0], lift + tail[1])
    return J


def flyer_anims(rig, J, names=ANIM_NAMES, flap=0.28, size=1.0, wing2=True, death_duration=0.9, fall=0.6):
    # every loop holds a whole number of wing beats so it repeats cleanly
    for name, period, beats, tilt, bob in ((names["idle"], 1.12, 4, 0, 0.06), (names["walk"], 1.12, 4, 8, 0.05),
                                           (names["run"], 0.84, 4, 16, 0.04)):
        a = rig.anim(name)
        a.rot("body", (0, tilt), (period / 2, tilt + 3), (period, tilt))
        a.move("body", (0, 0, 0), (period / 4, 0, bob * size), (period * 3 / 4, 0, -bob * size), (period, 0, 0))
        a.wave("head", period, 0, 4, phase=0.1)
        a.wave("tail", period, 0, 8, phase=0.3)
        beat = period / beats
        for side, ph in (("F", 0.0), ("B", 0.06)):
            keys, keys2 = [], []
            for i in range(beats):
                t = i * beat
                keys += [(t + ph * beat * 0, 30), (t + beat * 0.5, -55)]
                keys2 += [(t, 20), (t + beat * 0.5, -30)]
            keys.append((period, 30))
            keys2.append((period, 20))
            a.rot("wing%s1" % side, *keys)
            if wing2:
                a.rot("wing%s2" % side, *[(k[0] + beat * 0.12 if 0 < k[0] < period else k[0], k[1]) for k in keys2])
    d = rig.anim(names["death"], death_duration)
    T = death_duration
    d.rot("body", (0, 0), (T * 0.2, -25, "quadOut"), (T * 0.6, -160, "quadIn"), (T, -180))
    d.move("body", (0, 0, 0), (T * 0.2, 0.08, 0.1, "quadOut"), (T * 0.75, 0.15, -fall * size, "quadIn"),
           (T * 0.85, 0.15, -fall * size + 0.05), (T, 0.15, -fall * size))
    for side in ("F", "B"):
        d.rot("wing%s1" % side, (0, 0), (T * 0.15, 40), (T * 0.3, -60), (T * 0.45, 30), (T * 0.7, -80), (T, -90))
        if wing2:
            d.rot("wing%s2" % side, (0, 0), (T * 0.3, -40), (T * 0.7, -70), (T, -80))
    d.rot("head", (0, 0), (T * 0.3, 20), (T * 0.7, -10), (T, -15))
    d.rot("tail", (0, 0), (T * 0.3, -20), (T * 0.7, 20), (T, 25))


def flyer_strike(rig, name, duration, strike, events, lunge=0.5, dive=-0.15, wing2=True, tail_stab=None):
    """Rear back, then dart forward (a sting or a bite) and return."""
    a = rig.anim(name, duration)
    t1, t2 = strike * 0.6, strike
    a.move("body", (0, 0, 0), (t1, 0.18, 0.1, "cubicIn"), (t2, -lunge, dive, "quadOut"), (t2 + 0.15, -lunge * 0.9, dive),
           (duration, 0, 0))
    a.rot("body", (0, 0), (t1, -18, "cubicIn"), (t2, 24, "quadOut"), (t2 + 0.15, 18), (duration, 0))
    beat = duration / 4
    for side in ("F", "B"):
        a.rot("wing%s1" % side, (0, 30), (beat * 0.5, -55), (beat, 30), (beat * 1.5, -55), (beat * 2, 30),
              (beat * 2.5, -55), (beat * 3, 30), (beat * 3.5, -55), (duration, 30))
        if wing2:
            a.rot("wing%s2" % side, (0, 20), (beat, -30), (beat * 2, 20), (beat * 3, -30), (duration, 20))
    if tail_stab:
        a.rot("tail", (0, 0), (t1, 30, "cubicIn"), (t2, tail_stab, "quadOut"), (t2 + 0.15, tail_stab), (duration, 0))
    a.rot("head", (0, 0), (t1, 10), (t2, -10), (duration, 0))
    for t, n in events:
        a.event(t, n)
    return a


def flyer_shot(rig, name, duration, shots, wing2=True, recoil=0.12):
    a = rig.anim(name, duration)
    bk = [(0, 0, 0)]
    rk = [(0, 0)]
    first = shots[0]
    bk.append((first * 0.7, 0.06, 0.06, "cubicIn"))
    rk.append((first * 0.7, -12, "cubicIn"))
    for t in shots:
        bk += [(t, -0.04, 0.0, "quadOut"), (t + 0.12, recoil, 0.03)]
        rk += [(t, 10, "quadOut"), (t + 0.12, -6)]
    bk.append((duration, 0, 0))
    rk.append((duration, 0))
    a.move("body", *bk)
    a.rot("body", *rk)
    beat = duration / 4
    for side in ("F", "B"):
        a.rot("wing%s1" % side, (0, 30), (beat * 0.5, -55), (beat, 30), (beat * 1.5, -55), (beat * 2, 30),
              (beat * 2.5, -55), (beat * 3, 30), (beat * 3.5, -55), (duration, 30))
        if wing2:
            a.rot("wing%s2" % side, (0, 20), (beat, -30), (beat * 2, 20), (beat * 3, -30), (duration, 20))
    for i, t in enumerate(shots):
        a.event(t, "shoot" if i == 0 else "shoot2")
    return a


def step_keys(period, reach, lift, phase):
    """A stubby foot: planted while it slides back, lifted while it swings forward."""
    xs = [-reach, 0, reach, 0]
    ys = [0, 0, 0, lift]
    n = 4
    off = int(round(phase * n))
    return [(period * i / n, xs[(i + off) % n], ys[(i + off) % n]) for i in range(n + 1)]


# =============================================================================
# Round bomber (mushroom, penguin, slime, beetle): one body on two stubby feet
# =============================================================================

def blob_bones(rig, body_h=0.55, feet=True, foot_dx=0.12, fuse=None):
    J = {}
    rig.bone("body", "root", 0, 0.06, 90, body_h)
    rig.bone("top", "body", 0, 0.06 + body_h * 0.75, 90, body_h * 0.3)
    if feet:
        for side, dx in (("B", foot_dx), ("F", -foot_dx)):
            rig.bone("foot%s" % side, "root", dx, 0.06, 180, 0.12)
    if fuse:
        rig.bone("fuse", "top", *fuse, 60, 0.15)
    J["bodyH"] = body_h
    return J


def blob_anims(rig, J, names=ANIM_NAMES, hop=False, fuse_name="fuse", fuse_duration=1.0, fuse_slot=None,
               hop_event="hop", death_duration=0.7, flash="#ff5a3cff", body_slots=()):
    """idle squash, a waddle walk and run (the run is a single hop with its
    takeoff event when `hop`), the fuse (swell, flash, shiver) and a death."""
    h = J["bodyH"]
    a = rig.anim(names["idle"])
    a.size("body", (0, 1, 1), (0.5, 1.05, 0.95), (1.0, 1, 1))
    a.rot("top", (0, 0), (0.25, 3), (0.75, -3), (1.0, 0))
    if "footF" in rig.world:
        for side in ("F", "B"):
            a.rot("foot%s" % side, (0, 0), (0.5, 3 if side == "F" else -3), (1.0, 0))
    w = rig.anim(names["walk"])
    p = 0.6
    w.rot("body", *cyc(p, [6, 0, -6, 0]))
    w.move("body", (0, 0, 0), (p / 4, 0, 0.03), (p / 2, 0, 0), (3 * p / 4, 0, 0.03), (p, 0, 0))
    w.size("body", (0, 1, 1), (p / 4, 0.97, 1.03), (p / 2, 1, 1), (3 * p / 4, 0.97, 1.03), (p, 1, 1))
    w.rot("top", *cyc(p, [-3, 0, 3, 0]))
    if "footF" in rig.world:
        for side, ph in (("F", 0.0), ("B", 0.5)):
            w.move("foot%s" % side, *step_keys(p, 0.05, 0.04, ph))
    if hop:
        # one hop: crouch, takeoff event (the impulse), tuck in the air, land
        r = rig.anim(names["run"], 0.9)
        r.size("body", (0, 1, 1), (0.18, 1.18, 0.8, "quadIn"), (0.26, 0.85, 1.2, "quadOut"), (0.55, 0.95, 1.05),
               (0.7, 1.2, 0.78, "quadOut"), (0.82, 0.95, 1.05), (0.9, 1, 1))
        r.move("body", (0, 0, 0), (0.18, 0, -0.03), (0.26, 0, 0.04), (0.7, 0, -0.03), (0.9, 0, 0))
        r.rot("body", (0, 0), (0.18, -6), (0.3, 10), (0.6, -4), (0.72, 0), (0.9, 0))
        r.rot("top", (0, 0), (0.2, 6), (0.35, -8), (0.7, 6), (0.9, 0))
        r.event(0.24, hop_event)
    else:
        r = rig.anim(names["run"])
        p = 0.4
        r.rot("body", *cyc(p, [10, 0, -10, 0]))
        r.move("body", (0, 0, 0), (p / 4, 0, 0.06), (p / 2, 0, 0), (3 * p / 4, 0, 0.06), (p, 0, 0))
        r.size("body", (0, 1.04, 0.96), (p / 4, 0.95, 1.06), (p / 2, 1.04, 0.96), (3 * p / 4, 0.95, 1.06),
               (p, 1.04, 0.96))
        r.rot("top", *cyc(p, [-6, 0, 6, 0]))
        if "footF" in rig.world:
            for side, ph in (("F", 0.0), ("B", 0.5)):
                r.move("foot%s" % side, *step_keys(p, 0.08, 0.07, ph))
    # fuse: the body swells in pulses that quicken, flashing hotter each time
    f = rig.anim(fuse_name, fuse_duration)
    T = fuse_duration
    pulses = [0, 0.3, 0.52, 0.68, 0.8, 0.88, 0.94, 1.0]
    sk, ck = [(0, 1, 1)], []
    for i in range(1, len(pulses)):
        t = pulses[i] * T
        grow = 1 + 0.06 * i
        sk.append((t - (pulses[i] - pulses[i - 1]) * T * 0.5, grow + 0.06, grow - 0.04, "quadOut"))
        sk.append((t, grow, grow, "quadIn"))
    f.size("body", *sk)
    f.rot("top", *[(T * k, (6 if i % 2 else -6) * (1 + k)) for i, k in enumerate([0, .15, .3, .45, .6, .7, .8, .9, 1])])
    for slot in body_slots:
        keys = [(0, "#ffffffff")]
        for i in range(1, len(pulses)):
            t0, t1 = pulses[i - 1] * T, pulses[i] * T
            keys += [((t0 + t1) / 2, flash), (t1, "#ffffffff" if i < len(pulses) - 1 else flash)]
        f.color(slot, *keys)
    if fuse_slot:
        f.color(fuse_slot, (0, "#ffffffff"), (T * 0.5, "#ffd040ff"), (T, "#ffffffff"))
    d = rig.anim(names["death"], death_duration)
    T = death_duration
    d.size("body", (0, 1, 1), (T * 0.2, 0.8, 1.2, "quadOut"), (T * 0.45, 1.35, 0.55, "quadIn"),
           (T * 0.6, 1.25, 0.65, "quadOut"), (T, 1.3, 0.5))
    d.rot("body", (0, 0), (T * 0.2, -10), (T * 0.45, -20), (T, -22))
    d.rot("top", (0, 0), (T * 0.2, 10), (T * 0.5, -25), (T, -30))
    if "footF" in rig.world:
        d.move("footF", (0, 0, 0), (T * 0.45, -0.05, 0), (T, -0.06, 0))
        d.move("footB", (0, 0, 0), (T * 0.45, 0.05, 0), (T, 0.06, 0))


# =============================================================================
# Serpent: a chain of segments rising from a coil to a hooded head
# =============================================================================

def serpent_bones(rig, seg=6, seg_len=0.16, start=(0.35, 0.12)):
    names = []
    pts = [start]
    # the body lies along the ground from the tail (+x) forward, then rises
    angles = [180, 175, 140, 110, 95, 100, 120][:seg]
    p = start
    for i, a in enumerate(angles):
        p = polar(p, seg_len, a)
        pts.append(p)
    prev = "root"
    for i in range(seg):
        n = "seg%d" % (i + 1)
        (x0, y0), (x1, y1) = pts[i], pts[i + 1]
        rig.bone(n, prev, x0, y0, math.degrees(math.atan2(y1 - y0, x1 - x0)), seg_len)
        names.append(n)
        prev = n
    rig.bone("head", prev, *pts[-1], 180, 0.22)
    rig.bone("jaw", "head", pts[-1][0] - 0.03, pts[-1][1] - 0.03, 190, 0.16)
    rig.bone("tail", "root", start[0], start[1], -10, 0.3)
    return {"pts": pts, "segs": names, "head": pts[-1]}


def serpent_anims(rig, J, names=ANIM_NAMES, shot=None, death_duration=0.9):
    segs = J["segs"]
    for name, period, amp in ((names["idle"], 1.4, 4), (names["walk"], 0.9, 8), (names["run"], 0.6, 12)):
        a = rig.anim(name)
        for i, n in enumerate(segs):
            a.wave(n, period, 0, amp * (0.6 + 0.2 * (i % 3)), phase=i * 0.12)
        a.wave("head", period, 0, -amp * 0.8, phase=len(segs) * 0.12)
        a.wave("tail", period, 0, amp * 2, phase=0.3)
        a.rot("jaw", (0, 0), (period / 2, -4), (period, 0))
    if shot:
        dur, t = shot
        s = rig.anim(names["attack"], dur)
        for i, n in enumerate(segs[2:]):
            s.rot(n, (0, 0), (t * 0.7, 10 + 4 * i, "cubicIn"), (t, -12 - 4 * i, "quadOut"), (t + 0.15, -8), (dur, 0))
        s.rot("head", (0, 0), (t * 0.7, -20), (t, 14, "quadOut"), (dur, 0))
        s.rot("jaw", (0, 0), (t * 0.7, -5), (t - 0.04, -40, "quadOut"), (t + 0.12, -30), (dur, 0))
        s.rot("tail", (0, 0), (t, 20), (dur, 0))
        s.event(t, "shoot")
    d = rig.anim(names["death"], death_duration)
    T = death_duration
    for i, n in enumerate(segs):
        target = -40 if i >= 2 else 8
        d.rot(n, (0, 0), (T * 0.2, 8), (T * (0.45 + 0.05 * i), target, "quadIn"), (T * 0.85, target * 0.85),
              (T, target * 0.9))
    d.rot("head", (0, 0), (T * 0.2, 20), (T * 0.7, -30), (T, -25))
    d.rot("jaw", (0, 0), (T * 0.2, -30), (T * 0.7, -10), (T, -14))
