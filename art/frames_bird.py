"""The bird (rorar): wing clip, cape clip, and the big title bird.

Drawn in a 110 x 80 box facing right. The game's hit box is the box inset
40 px from the left and 10 px from the other sides, so the round body fills
x 32..102 and y 10..76; only the tail (and the cape) reach into the left part.
"""
import math

from svgkit import Doc, P, INK, circle, ellipse, path, group, f

W, H = 110, 80
BODY = (67, 43, 35, 32)          # cx, cy, rx, ry
SHOULDER = (60, 46)
# wing angle (degrees, + lifts the tip) and a squash of its width, per frame
WING_POSES = [(34, 0.92), (4, 1.0), (-38, 0.9), (4, 1.0)]


def wing(doc, angle, squash):
    sx, sy = SHOULDER
    fill = doc.lin([(0, P["wing_hi"]), (0.55, P["wing"]), (1, P["wing_lo"])], 0, 0, 0, 1)
    d = ("M 7,-6 C -4,-15 -26,-13 -36,-3 C -32,2 -29,4 -25,4 C -25,9 -20,11 -16,9 "
         "C -14,14 -7,15 -3,12 C 3,12 9,5 7,-6 Z")
    feather = "M -24,-2 C -20,-1 -16,0 -12,4 M -12,-4 C -8,-2 -5,1 -3,5"
    t = f"translate({sx},{sy}) rotate({f(angle)}) scale(1,{f(squash)})"
    return group([
        path(d, fill=INK, stroke=INK, stroke_width=5, stroke_linejoin="round"),
        path(d, fill=fill),
        path(feather, fill="none", stroke=P["wing_lo"], stroke_width=1.6, stroke_linecap="round"),
        path("M 2,-7 C -8,-12 -20,-11 -28,-5", fill="none", stroke="#ffffff",
             stroke_width=2, stroke_linecap="round", stroke_opacity=0.7),
    ], transform=t)


def tail(doc):
    fill = doc.lin([(0, P["bird"]), (1, P["bird_lo"])], 0, 0, 1, 0)
    feathers = [
        "M 40,38 C 30,28 18,24 8,27 C 14,33 24,39 40,44 Z",
        "M 40,42 C 28,40 14,42 4,48 C 14,52 28,51 40,48 Z",
        "M 40,46 C 30,52 20,60 12,66 C 24,66 34,59 42,51 Z",
    ]
    out = []
    for d in feathers:
        out.append(path(d, fill=INK, stroke=INK, stroke_width=5, stroke_linejoin="round"))
    for d in feathers:
        out.append(path(d, fill=fill))
    return "".join(out)


def tuft():
    d1 = "M 56,14 C 52,8 48,4 44,3 C 48,9 50,13 53,17 Z"
    d2 = "M 62,13 C 61,8 63,4 66,2.5 C 67,7 67,11 66,15 Z"
    out = []
    for d in (d1, d2):
        out.append(path(d, fill=INK, stroke=INK, stroke_width=4.6, stroke_linejoin="round"))
    for d in (d1, d2):
        out.append(path(d, fill=P["bird"]))
    return "".join(out)


def body(doc):
    cx, cy, rx, ry = BODY
    fill = doc.rad([(0, P["bird_hi"]), (0.55, P["bird"]), (1, P["bird_lo"])],
                   0.42, 0.38, 0.7, 0.36, 0.26)
    clip = doc.clip(ellipse(cx, cy, rx, ry))
    belly = doc.rad([(0, "#fffdf0"), (0.7, P["belly"]), (1, P["belly"], 0.0)], 0.5, 0.4, 0.6)
    return "".join([
        ellipse(cx, cy, rx + 2.6, ry + 2.6, fill=INK),
        ellipse(cx, cy, rx, ry, fill=fill),
        group([
            ellipse(79, 64, 24, 14, fill=belly),
            # soft shade at the bottom of the body
            ellipse(cx - 4, cy + 36, rx + 6, 12, fill=P["bird_lo"], fill_opacity=0.45),
        ], clip_path=clip),
        # glossy top highlight
        ellipse(55, 22, 13, 6, fill="#ffffff", fill_opacity=0.55, transform="rotate(-18 55 22)"),
    ])


def face(doc):
    beak_top = doc.lin([(0, P["beak_hi"]), (1, P["beak"])], 0, 0, 0, 1)
    beak_low = doc.lin([(0, P["beak"]), (1, P["beak_lo"])], 0, 0, 0, 1)
    upper = "M 90,37 C 98,35 106,38 109,45 C 104,47 97,48 91,47 Z"
    lower = "M 92,47 C 98,48 103,48 106,48 C 103,53 97,55 91,53 Z"
    return "".join([
        # cheek
        ellipse(80, 50, 6.5, 4, fill="#ff6f6f", fill_opacity=0.45),
        # eye
        ellipse(84, 30, 11.5, 12.5, fill=INK),
        ellipse(84, 30, 9.4, 10.4, fill="#ffffff"),
        circle(87.5, 31.5, 5.4, fill=INK),
        circle(89.5, 29, 1.9, fill="#ffffff"),
        circle(85.5, 34.5, 1, fill="#ffffff", fill_opacity=0.8),
        # brow
        path("M 75,17.5 C 80,15.5 87,16 92,19", fill="none", stroke=INK, stroke_width=2.6,
             stroke_linecap="round"),
        # beak
        path(lower, fill=INK, stroke=INK, stroke_width=4.4, stroke_linejoin="round"),
        path(upper, fill=INK, stroke=INK, stroke_width=4.4, stroke_linejoin="round"),
        path(lower, fill=beak_low),
        path(upper, fill=beak_top),
        path("M 93,39.5 C 98,38.5 102,39.5 104.5,42", fill="none", stroke="#ffffff",
             stroke_width=1.4, stroke_opacity=0.7, stroke_linecap="round"),
    ])


def cape_back(doc, frame):
    """The cape flowing behind the bird from a clasp on its back; its hem waves a
    quarter turn per frame."""
    ph = frame * math.pi / 2
    w = lambda k, a: a * math.sin(ph + k)
    d = (f"M 62,17 "
         f"C 48,{f(9 + w(0.4, 2))} 30,{f(5 + w(1.1, 3))} 6,{f(7 + w(1.9, 4))} "
         f"C {f(2 + w(2.4, 2))},{f(20)} {f(7 + w(2.9, 2))},{f(30)} {f(3 + w(3.3, 2))},{f(40 + w(3.6, 2))} "
         f"C {f(0 + w(3.9, 2))},{f(50)} {f(6 + w(4.3, 2))},{f(56)} {f(3 + w(4.6, 2))},{f(64 + w(4.9, 3))} "
         f"C 18,{f(58 + w(5.3, 3))} 30,{f(52 + w(5.9, 2))} 46,50 "
         f"L 60,34 Z")
    fill = doc.lin([(0, P["cape_lo"]), (0.55, P["cape"]), (1, P["cape_hi"])], 0, 0.6, 1, 0.3)
    folds = []
    for k, (x0, y0, x1, y1) in enumerate([(46, 16, 20, 52), (36, 13, 12, 34), (52, 22, 34, 48)]):
        folds.append(path(f"M {x0},{y0} C {x0 - 10},{f(y0 + 10 + w(k, 3))} {x1 + 10},{f(y1 - 6)} {x1},{f(y1 + w(4 + k, 3))}",
                          fill="none", stroke=P["cape_lo"], stroke_width=2.2,
                          stroke_linecap="round", stroke_opacity=0.75))
    shine = path(f"M 58,16 C 46,11 30,8 12,{f(10 + w(1.9, 3))}", fill="none",
                 stroke=P["cape_hi"], stroke_width=2.2, stroke_linecap="round", stroke_opacity=0.9)
    return "".join([
        path(d, fill=INK, stroke=INK, stroke_width=5, stroke_linejoin="round"),
        path(d, fill=fill), *folds, shine,
    ])


def cape_front():
    """The collar knot and gold clasp holding the cape on the bird's back."""
    collar = "M 52,14 C 56,20 60,26 62,32"
    return "".join([
        path(collar, fill="none", stroke=INK, stroke_width=10, stroke_linecap="round"),
        path(collar, fill="none", stroke=P["cape"], stroke_width=5.4, stroke_linecap="round"),
        circle(58, 22, 5.6, fill=INK),
        circle(58, 22, 3.8, fill=P["gold"]),
        circle(57, 21, 1.3, fill="#ffffff"),
    ])


def bird(frame, cape=False):
    doc = Doc(W, H)
    angle, squash = WING_POSES[frame]
    if cape:
        doc.add(cape_back(doc, frame))
    doc.add(tail(doc))
    doc.add(tuft(), body(doc), face(doc))
    if cape:
        doc.add(cape_front())
    doc.add(wing(doc, angle, squash))
    return doc.svg()
