"""Pick-ups, buttons, boards, trophies, the logo, menu icons and particles."""
import math

from PIL import ImageFont

from svgkit import Doc, P, INK, rect, circle, ellipse, path, poly, group, text, f, pts

FONT = "/usr/share/fonts/truetype/crosextra/Carlito-Bold.ttf"


def ink_and_fill(d, fill, width, **a):
    """A path with a fat ink outline under it (outline fully outside the fill)."""
    return (path(d, fill=INK, stroke=INK, stroke_width=width * 2, stroke_linejoin="round",
                 stroke_linecap="round", **a)
            + path(d, fill=fill, **a))


# ---- pick-ups ------------------------------------------------------------

HEART = ("M 32,56 C 22,48 6,38 6,23 C 6,13 13,7 21,7 C 26,7 30,10 32,14 "
         "C 34,10 38,7 43,7 C 51,7 58,13 58,23 C 58,38 42,48 32,56 Z")


def heart():
    d = Doc(64, 64)
    fill = d.rad([(0, "#ff8c95"), (0.5, "#f43f55"), (1, "#c01533")], 0.38, 0.3, 0.75, 0.3, 0.25)
    d.add(ink_and_fill(HEART, fill, 3))
    d.add(path("M 32,50 C 40,44 52,35 54,25", fill="none", stroke="#9e0f28", stroke_width=3,
               stroke_linecap="round", stroke_opacity=0.45))
    d.add(ellipse(19, 19, 7, 4.5, fill="#ffffff", fill_opacity=0.85, transform="rotate(-35 19 19)"))
    d.add(circle(27, 14, 2, fill="#ffffff", fill_opacity=0.85))
    return d.svg()


def flower():
    d = Doc(64, 64)
    cx, cy = 32, 32
    petal = d.rad([(0, "#ffffff"), (0.5, "#ffc2e0"), (1, "#ff6fae")], 0.5, 0.15, 0.9)
    leaf = d.lin([(0, P["green_hi"]), (1, P["green_lo"])], 0, 0, 0, 1)
    petals = []
    for k in range(6):
        a = k * 60 - 90
        pd = f"M {cx},{cy} C {cx - 11},{cy - 10} {cx - 9},{cy - 26} {cx},{cy - 27} C {cx + 9},{cy - 26} {cx + 11},{cy - 10} {cx},{cy} Z"
        petals.append((pd, f"rotate({a + 90} {cx} {cy})"))
    for pd, t in petals:
        d.add(path(pd, fill=INK, stroke=INK, stroke_width=5.2, stroke_linejoin="round", transform=t))
    for pd, t in petals:
        d.add(path(pd, fill=petal, transform=t))
    centre = d.rad([(0, "#fff6a8"), (0.6, "#ffcc2e"), (1, "#f29a14")], 0.4, 0.35, 0.65)
    d.add(circle(cx, cy, 11.5, fill=INK), circle(cx, cy, 9.5, fill=centre))
    # a happy little face
    d.add(circle(28.5, 30.5, 1.5, fill=INK), circle(35.5, 30.5, 1.5, fill=INK))
    d.add(path("M 28.5,34.5 Q 32,38 35.5,34.5", fill="none", stroke=INK, stroke_width=1.6,
               stroke_linecap="round"))
    d.add(circle(28, 27, 2.2, fill="#ffffff", fill_opacity=0.7))
    return d.svg()


def cape_pickup():
    d = Doc(64, 64)
    fill = d.lin([(0, P["cape_hi"]), (0.5, P["cape"]), (1, P["cape_lo"])], 0, 0, 1, 1)
    lining = d.lin([(0, "#b0182a"), (1, "#6e0c18")], 0, 0, 0, 1)
    shape = "M 22,10 C 16,24 10,40 5,57 C 14,53 20,59 27,55 C 32,59 38,53 43,57 C 48,53 53,58 59,57 C 54,40 48,24 42,10 Z"
    inner = "M 26,13 C 24,24 23,36 24,50 L 40,50 C 41,36 40,24 38,13 Z"
    d.add(ink_and_fill(shape, fill, 2.6))
    d.add(path(inner, fill=lining, fill_opacity=0.55))
    d.add(path("M 18,26 C 14,36 11,46 9,54", fill="none", stroke="#ffffff", stroke_width=2.4,
               stroke_opacity=0.5, stroke_linecap="round"))
    # collar and clasp
    d.add(ink_and_fill("M 17,8 C 24,14 40,14 47,8 C 46,14 40,18 32,18 C 24,18 18,14 17,8 Z",
                       P["cape"], 2.2))
    gold = d.rad([(0, P["gold_hi"]), (0.6, P["gold"]), (1, P["gold_lo"])], 0.35, 0.35, 0.7)
    d.add(circle(32, 16, 6.5, fill=INK), circle(32, 16, 4.8, fill=gold))
    d.add(star(32, 37, 8.5, 3.8, P["gold"], "#ffffff", ink=INK))
    return d.svg()


def star(cx, cy, r_out, r_in, fill, hi=None, ink=INK, width=1.8):
    pts_ = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        r = r_out if k % 2 == 0 else r_in
        pts_.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    out = poly(pts_, fill=fill, stroke=ink, stroke_width=width, stroke_linejoin="round")
    if hi:
        out += circle(cx - r_in * 0.3, cy - r_in * 0.4, r_in * 0.45, fill=hi, fill_opacity=0.7)
    return out


# ---- the tap hint --------------------------------------------------------

def hint():
    """A hand tapping (left) and the space bar (right): both ways to flap."""
    d = Doc(260, 100)
    skin = d.lin([(0, P["skin_hi"]), (0.6, P["skin"]), (1, P["skin_lo"])], 0, 0, 1, 1)
    tip = (45, 22)
    # tap burst around the fingertip
    for a in (-155, -118, -62, -25):
        r = math.radians(a)
        x0, y0 = tip[0] + 11 * math.cos(r), tip[1] + 11 * math.sin(r)
        x1, y1 = tip[0] + 18 * math.cos(r), tip[1] + 18 * math.sin(r)
        d.add(path(f"M {f(x0)},{f(y0)} L {f(x1)},{f(y1)}", stroke=INK, stroke_width=5.5,
                   stroke_linecap="round"))
        d.add(path(f"M {f(x0)},{f(y0)} L {f(x1)},{f(y1)}", stroke="#ffffff", stroke_width=2.6,
                   stroke_linecap="round"))
    d.add(ellipse(tip[0], tip[1] + 1, 13, 3.6, fill="none", stroke="#ffffff", stroke_width=2.2,
                  stroke_opacity=0.9))
    # the hand: index finger up, three fingers curled in front, the thumb across them
    cuffg = d.lin([(0, P["blue_hi"]), (1, P["blue_lo"])], 0, 0, 0, 1)
    d.add(rect(33, 83, 38, 15, rx=3, fill=cuffg, stroke=INK, stroke_width=3.2))
    d.add(rect(36, 86, 32, 3, rx=1.5, fill="#ffffff", fill_opacity=0.5))
    d.add(rect(30, 46, 44, 40, rx=13, fill=skin, stroke=INK, stroke_width=3.2))
    d.add(rect(38, 22, 15, 38, rx=7.5, fill=skin, stroke=INK, stroke_width=3.2))
    d.add(path("M 41,27 L 41,44", stroke="#ffffff", stroke_width=2.4, stroke_opacity=0.6,
               stroke_linecap="round"))
    d.add(path("M 41,36 Q 45.5,38 50,36", fill="none", stroke=P["skin_lo"], stroke_width=1.6,
               stroke_linecap="round"))
    for k, (y, w) in enumerate(((48, 26), (59, 27), (70, 24))):
        d.add(rect(52, y, w, 12, rx=6, fill=skin, stroke=INK, stroke_width=3))
        d.add(rect(56, y + 2.5, w - 12, 3, rx=1.5, fill="#ffffff", fill_opacity=0.45))
    d.add(rect(24, 61, 34, 12, rx=6, fill=skin, stroke=INK, stroke_width=3,
               transform="rotate(-14 41 67)"))
    d.add(rect(28, 63, 20, 3, rx=1.5, fill="#ffffff", fill_opacity=0.45,
               transform="rotate(-14 41 67)"))
    # a little "or" dot between the two
    d.add(circle(94, 56, 3.5, fill="#ffffff", stroke=INK, stroke_width=2))
    # the space bar key
    kx, ky, kw, kh = 110, 34, 144, 48
    side = d.lin([(0, "#aab4c6"), (1, "#7d879c")], 0, 0, 0, 1)
    top = d.lin([(0, "#ffffff"), (1, "#dde3ee")], 0, 0, 0, 1)
    d.add(rect(kx, ky + 6, kw, kh, rx=12, fill=side, stroke=INK, stroke_width=3.5))
    d.add(rect(kx + 4, ky + 2, kw - 8, kh - 8, rx=9, fill=top, stroke=INK, stroke_width=2.5))
    d.add(rect(kx + 12, ky + 6, kw - 24, 5, rx=2.5, fill="#ffffff", fill_opacity=0.9))
    d.add(text(kx + kw / 2, ky + 30, "SPACE", 19, fill="#5f6b82", text_anchor="middle",
               letter_spacing="2"))
    # press marks above the key
    for x0, x1 in ((146, 140), (182, 182), (218, 224)):
        d.add(path(f"M {x0},24 L {x1},12", stroke=INK, stroke_width=5.5, stroke_linecap="round"))
        d.add(path(f"M {x0},24 L {x1},12", stroke="#ffffff", stroke_width=2.6, stroke_linecap="round"))
    return d.svg()


# ---- plates and buttons --------------------------------------------------

def plate(d, x, y, w, h, r, colours, depth=8, ink_w=3.5, oval=False):
    """A candy-style plate: an ink-outlined base (the plate's thickness) with a
    gradient face, a glossy top band and a soft inner rim."""
    hi, mid, lo, side = colours
    face = d.lin([(0, hi), (0.5, mid), (1, lo)], 0, 0, 0, 1)
    sideg = d.lin([(0, side), (1, INK)], 0, 0, 0, 1)
    fh = h - depth
    out = []
    if oval:
        rx, ry = w / 2, fh / 2
        cx = x + rx
        out.append(ellipse(cx, y + ry + depth, rx, ry, fill=sideg, stroke=INK, stroke_width=ink_w))
        out.append(ellipse(cx, y + ry, rx, ry, fill=face, stroke=INK, stroke_width=ink_w))
        out.append(ellipse(cx, y + ry * 0.55, rx * 0.72, ry * 0.32, fill="#ffffff", fill_opacity=0.45))
    else:
        out.append(rect(x, y + depth, w, fh, rx=r, fill=sideg, stroke=INK, stroke_width=ink_w))
        out.append(rect(x, y, w, fh, rx=r, fill=face, stroke=INK, stroke_width=ink_w))
        out.append(rect(x + 4, y + 4, w - 8, fh - 8, rx=max(r - 4, 2), fill="none", stroke="#ffffff",
                        stroke_width=2, stroke_opacity=0.45))
        out.append(rect(x + r * 0.6, y + 6, w - r * 1.2, fh * 0.26, rx=fh * 0.13, fill="#ffffff",
                        fill_opacity=0.45))
    return "".join(out)


CREAM = (P["cream_hi"], P["cream"], P["cream_lo"], P["cream_side"])
GREEN = (P["green_hi"], P["green"], P["green_lo"], P["green_side"])
ORANGE = (P["orange_hi"], P["orange"], P["orange_lo"], P["orange_side"])
BLUE = (P["blue_hi"], P["blue"], P["blue_lo"], P["blue_side"])
RED = (P["red_hi"], P["red"], P["red_lo"], P["red_side"])


def button_small():
    d = Doc(260, 100)
    d.add(plate(d, 4, 3, 252, 94, 30, CREAM, depth=10))
    # small rivets at the ends, away from the label
    for x in (24, 236):
        d.add(circle(x, 45, 4.5, fill=P["cream_lo"], stroke=INK, stroke_width=2))
        d.add(circle(x - 1, 44, 1.6, fill="#ffffff", fill_opacity=0.8))
    return d.svg()


def icon_outline(shape_svg_fn):
    return shape_svg_fn(INK, 6) + shape_svg_fn("#ffffff", 0)


def button_play(pill=False, colours=GREEN):
    d = Doc(200, 100)
    d.add(plate(d, 4, 3, 192, 94, 43 if pill else 26, colours, depth=10))
    tri = [(84, 20), (84, 70), (126, 45)]
    d.add(poly([(x + 2, y + 4) for x, y in tri], fill=INK, fill_opacity=0.3, stroke=INK,
               stroke_opacity=0.3, stroke_width=8, stroke_linejoin="round"))
    d.add(poly(tri, fill=INK, stroke=INK, stroke_width=9, stroke_linejoin="round"))
    tri_fill = d.lin([(0, "#ffffff"), (1, "#e8f2ff")], 0, 0, 0, 1)
    d.add(poly(tri, fill=tri_fill, stroke="#ffffff", stroke_width=2, stroke_linejoin="round"))
    return d.svg()


def button_scores():
    d = Doc(200, 100)
    d.add(plate(d, 4, 3, 192, 94, 26, ORANGE, depth=10))
    # a podium with three steps and a star on the winner's step
    steps = [(66, 46, 24, 30, "#dfe6ee"), (90, 30, 24, 46, P["gold"]), (114, 54, 24, 22, "#f2b27c")]
    for x, y, w, h, c in steps:
        d.add(rect(x, y, w, h, rx=3, fill=INK, stroke=INK, stroke_width=6, stroke_linejoin="round"))
    for x, y, w, h, c in steps:
        d.add(rect(x, y, w, h, rx=3, fill=c))
        d.add(rect(x + 3, y + 3, w - 6, 4, rx=2, fill="#ffffff", fill_opacity=0.6))
    d.add(text(78, 68, "2", 16, fill=INK, text_anchor="middle"))
    d.add(text(102, 60, "1", 18, fill=INK, text_anchor="middle"))
    d.add(text(126, 72, "3", 14, fill=INK, text_anchor="middle"))
    d.add(star(102, 18, 10, 4.5, P["gold"], "#ffffff", width=2.4))
    return d.svg()


def button_ok_oval():
    d = Doc(180, 80)
    d.add(plate(d, 4, 3, 172, 74, 0, GREEN, depth=8, oval=True))
    check = "M 68,36 L 84,52 L 114,20"
    d.add(path(check, fill="none", stroke=INK, stroke_width=17, stroke_linecap="round",
               stroke_linejoin="round"))
    d.add(path(check, fill="none", stroke="#ffffff", stroke_width=9, stroke_linecap="round",
               stroke_linejoin="round"))
    return d.svg()


# ---- boards --------------------------------------------------------------

def button_big(w=580, h=330):
    """The score board: a wooden frame with gold bolts around a plain face.

    Tall enough that the name-entry prompt (a 50-unit band 50 units below
    the top) clears the name field, whose bottom sits on the board's middle."""
    d = Doc(w, h)
    frame = d.lin([(0, P["wood_hi"]), (0.5, P["wood"]), (1, P["wood_dark"])], 0, 0, 0, 1)
    face = d.lin([(0, "#9a5a2b"), (1, "#7f4520")], 0, 0, 0, 1)
    d.add(rect(4, 12, w - 8, h - 16, rx=30, fill=INK))                      # thickness
    d.add(rect(4, 4, w - 8, h - 16, rx=30, fill=frame, stroke=INK, stroke_width=4))
    d.add(rect(10, 9, w - 20, 10, rx=5, fill="#ffffff", fill_opacity=0.25))
    d.add(rect(26, 26, w - 52, h - 60, rx=18, fill=face, stroke=INK, stroke_width=3.5))
    # inner shadow at the top of the face and a light lip at its bottom
    sh = d.lin([(0, "#2a1206", 0.5), (1, "#2a1206", 0)], 0, 0, 0, 1)
    d.add(rect(28, 28, w - 56, 22, rx=16, fill=sh))
    d.add(path(f"M 44,{h - 36} L {w - 44},{h - 36}", stroke=P["wood_hi"], stroke_width=2, stroke_opacity=0.6))
    # faint planks and grain
    face_h = h - 60
    for y in (26 + face_h / 3, 26 + 2 * face_h / 3):
        d.add(path(f"M 28,{y:.1f} L {w - 28},{y:.1f}", stroke="#5e3114", stroke_width=2.5, stroke_opacity=0.35))
        d.add(path(f"M 28,{y + 2:.1f} L {w - 28},{y + 2:.1f}", stroke="#c98b52", stroke_width=1,
                   stroke_opacity=0.25))
    k = face_h / 230
    for y, x0, x1 in ((64, 60, 240), (140, 300, 500), (216, 80, 300), (84, 380, 520), (232, 390, 530)):
        y = 26 + (y - 26) * k
        d.add(path(f"M {x0},{y:.1f} C {x0 + 60},{y - 4:.1f} {x1 - 60},{y + 4:.1f} {x1},{y:.1f}", fill="none",
                   stroke="#5e3114", stroke_width=1.6, stroke_opacity=0.18, stroke_linecap="round"))
    gold = d.rad([(0, P["gold_hi"]), (0.6, P["gold"]), (1, P["gold_lo"])], 0.35, 0.35, 0.7)
    for x, y in ((16, 16), (w - 16, 16), (16, h - 24), (w - 16, h - 24)):
        d.add(circle(x, y, 7, fill=INK), circle(x, y, 5.2, fill=gold),
              circle(x - 1.5, y - 1.5, 1.6, fill="#ffffff"))
    return d.svg()


def text_field(w=440, h=64):
    d = Doc(w, h)
    face = d.lin([(0, "#1d110a"), (1, "#3b2416")], 0, 0, 0, 1)
    d.add(rect(3, 3, w - 6, h - 6, rx=min(24, h / 3), fill=face, fill_opacity=0.9, stroke=INK, stroke_width=5))
    d.add(rect(6, 6, w - 12, h - 12, rx=min(21, h / 3 - 3), fill="none", stroke="#ffe7b3", stroke_width=2.6))
    d.add(rect(14, 11, w - 28, 10, rx=5, fill="#000000", fill_opacity=0.25))
    d.add(path(f"M 30,{h - 12} L {w - 30},{h - 12}", stroke="#ffe7b3", stroke_width=1.4, stroke_opacity=0.25))
    return d.svg()


# ---- trophies ------------------------------------------------------------

METALS = {
    "gold": ("gold_hi", "gold", "gold_lo", "gold_dark"),
    "silver": ("silver_hi", "silver", "silver_lo", "silver_dark"),
    "bronze": ("bronze_hi", "bronze", "bronze_lo", "bronze_dark"),
}


def trophy(metal):
    hi, mid, lo, dark = (P[k] for k in METALS[metal])
    d = Doc(110, 130)
    body = d.lin([(0, lo), (0.22, hi), (0.45, mid), (0.8, lo), (1, dark)], 0, 0, 1, 0)
    bowl = "M 22,12 L 88,12 C 88,44 78,66 55,70 C 32,66 22,44 22,12 Z"
    handles = ("M 24,20 C 4,18 4,46 30,52 M 86,20 C 106,18 106,46 80,52")
    stem = "M 48,68 L 62,68 L 60,86 L 50,86 Z"
    cap = "M 38,86 L 72,86 C 74,86 76,88 76,92 L 34,92 C 34,88 36,86 38,86 Z"
    base_ = "M 26,94 L 84,94 L 88,124 L 22,124 Z"
    d.add(path(handles, fill="none", stroke=INK, stroke_width=11, stroke_linecap="round"))
    d.add(path(handles, fill="none", stroke=mid, stroke_width=5, stroke_linecap="round"))
    d.add(path("M 21,24 C 10,25 11,40 26,46", fill="none", stroke=hi, stroke_width=1.6,
               stroke_linecap="round"))
    for shape in (stem, cap, bowl):
        d.add(path(shape, fill=INK, stroke=INK, stroke_width=6, stroke_linejoin="round"))
    d.add(path(stem, fill=body), path(cap, fill=body), path(bowl, fill=body))
    d.add(ellipse(55, 12, 33, 5, fill=dark, stroke=INK, stroke_width=2.5))
    d.add(ellipse(55, 12.5, 29, 3, fill=lo))
    d.add(path("M 31,20 C 31,40 37,54 46,62", fill="none", stroke="#ffffff", stroke_width=4,
               stroke_opacity=0.65, stroke_linecap="round"))
    d.add(star(55, 38, 13, 6, hi, None, ink=dark, width=2.2))
    # a dark plinth with a metal plate
    plinth = d.lin([(0, "#6a4128"), (1, "#3b2314")], 0, 0, 0, 1)
    d.add(path(base_, fill=plinth, stroke=INK, stroke_width=3.5, stroke_linejoin="round"))
    d.add(rect(38, 102, 34, 13, rx=3, fill=body, stroke=INK, stroke_width=2))
    d.add(path("M 28,97 L 82,97", stroke="#ffffff", stroke_width=1.6, stroke_opacity=0.25))
    return d.svg()


# ---- the logo ------------------------------------------------------------

def logo():
    """The title in chunky outlined letters (Carlito Bold), bouncing on a wave,
    with a red "HD" badge."""
    W, H = 700, 160
    d = Doc(W, H)
    title = "Skitter Bird"
    size = 112
    font = ImageFont.truetype(FONT, size)
    spacing = 3
    adv = [font.getlength(c) for c in title]
    total = sum(adv) + spacing * (len(title) - 1)
    x = 16
    fill = d.lin([(0, "#fff9c4"), (0.42, "#ffd83a"), (0.7, "#ffae1f"), (1, "#f07a12")], 0, 40, 0, 130,
                 units="userSpaceOnUse")
    letters = []
    for i, c in enumerate(title):
        if c != " ":
            cx = x + adv[i] / 2
            y = 116 + 6 * math.sin(i * 0.9)
            rot = 4 * math.sin(i * 1.3 + 0.5)
            letters.append((c, cx, y, rot))
        x += adv[i] + spacing
    end = x
    common = dict(text_anchor="middle")

    def layer(**a):
        return "".join(text(cx, y, c, size, transform=f"rotate({f(rot)} {f(cx)} {f(y - 40)})",
                            **common, **a) for c, cx, y, rot in letters)

    # drop shadow, thick ink outline, fill, and a glossy highlight
    d.add(group(layer(fill=INK, stroke=INK, stroke_width=22, stroke_linejoin="round"),
                transform="translate(0,7)", opacity=0.35))
    d.add(layer(fill=INK, stroke=INK, stroke_width=18, stroke_linejoin="round"))
    d.add(layer(fill="#ffffff", stroke="#ffffff", stroke_width=7, stroke_linejoin="round"))
    d.add(layer(fill=fill, stroke=P["orange_lo"], stroke_width=1.5, stroke_linejoin="round"))
    gloss = d.lin([(0, "#ffffff", 0.75), (1, "#ffffff", 0)], 0, 44, 0, 88, units="userSpaceOnUse")
    clip = d.clip(rect(0, 0, W, 84))
    d.add(group(layer(fill=gloss), clip_path=clip))
    # the HD badge
    bx, by, bw, bh = end + 4, 62, 104, 74
    badge = d.lin([(0, P["red_hi"]), (0.5, P["red"]), (1, P["red_lo"])], 0, 0, 0, 1)
    t = f"rotate(-8 {f(bx + bw / 2)} {f(by + bh / 2)})"
    d.add(group([
        rect(bx, by + 6, bw, bh, rx=18, fill=INK, fill_opacity=0.35),
        rect(bx, by, bw, bh, rx=18, fill=badge, stroke=INK, stroke_width=6),
        rect(bx + 5, by + 5, bw - 10, bh - 10, rx=14, fill="none", stroke="#ffffff", stroke_width=2.2,
             stroke_opacity=0.6),
        text(bx + bw / 2, by + 57, "HD", 60, fill=INK, stroke=INK, stroke_width=9,
             stroke_linejoin="round", text_anchor="middle"),
        text(bx + bw / 2, by + 57, "HD", 60, fill="#ffffff", text_anchor="middle"),
        rect(bx + 14, by + 8, bw - 28, 10, rx=5, fill="#ffffff", fill_opacity=0.35),
    ], transform=t))
    # drawn on a 170 px tall layout: lift it to centre it in the frame
    d.body = [group(d.body, transform="translate(0,-8)")]
    return d.svg()


# ---- round menu buttons -----------------------------------------------------

def round_button(d, colours):
    hi, mid, lo, side = colours
    face = d.rad([(0, hi), (0.55, mid), (1, lo)], 0.4, 0.3, 0.75)
    return "".join([
        circle(32, 35, 27.5, fill=side, stroke=INK, stroke_width=3.5),
        circle(32, 31, 27.5, fill=face, stroke=INK, stroke_width=3.5),
        ellipse(32, 17, 16, 7, fill="#ffffff", fill_opacity=0.4),
    ])


def white_icon(d_path, w=3, fill_paths=True):
    """A white icon with an ink outline."""
    if fill_paths:
        return (path(d_path, fill=INK, stroke=INK, stroke_width=w * 2 + 3.5, stroke_linejoin="round",
                     stroke_linecap="round")
                + path(d_path, fill="#ffffff", stroke="#ffffff", stroke_width=w, stroke_linejoin="round",
                       stroke_linecap="round"))
    return (path(d_path, fill="none", stroke=INK, stroke_width=w + 4.5, stroke_linejoin="round",
                 stroke_linecap="round")
            + path(d_path, fill="none", stroke="#ffffff", stroke_width=w, stroke_linejoin="round",
                   stroke_linecap="round"))


def corners(inward):
    """Four corner brackets of the full-screen toggle. Outward arrows = go full screen."""
    out = []
    c, o = (32, 31), 14
    for sx, sy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
        x, y = c[0] + sx * o, c[1] + sy * o
        if inward:
            # bracket corner pointing to the centre
            x2, y2 = c[0] + sx * 5, c[1] + sy * 5
            out.append(f"M {x2},{y2 + sy * 8} L {x2},{y2} L {x2 + sx * 8},{y2}")
            out.append(f"M {x2 + sx * 2},{y2 + sy * 2} L {x},{y}")
        else:
            out.append(f"M {x},{y - sy * 8} L {x},{y} L {x - sx * 8},{y}")
            out.append(f"M {x - sx * 2},{y - sy * 2} L {c[0] + sx * 5},{c[1] + sy * 5}")
    return " ".join(out)


def full_toggle(full):
    d = Doc(64, 64)
    d.add(round_button(d, BLUE))
    d.add(white_icon(corners(inward=full), w=3.4, fill_paths=False))
    return d.svg()


def sound_toggle(on):
    d = Doc(64, 64)
    d.add(round_button(d, BLUE if on else ORANGE))
    speaker = "M 15,26 L 22,26 L 31,18 L 31,44 L 22,36 L 15,36 Z"
    d.add(white_icon(speaker, w=2))
    if on:
        d.add(white_icon("M 37,25 Q 41,31 37,37", w=3.2, fill_paths=False))
        d.add(white_icon("M 42,20 Q 50,31 42,42", w=3.2, fill_paths=False))
    else:
        d.add(white_icon("M 37,24 L 49,38 M 49,24 L 37,38", w=3.6, fill_paths=False))
    return d.svg()


def close_button():
    d = Doc(64, 64)
    d.add(round_button(d, RED))
    d.add(white_icon("M 22,21 L 42,41 M 42,21 L 22,41", w=5, fill_paths=False))
    return d.svg()


# ---- particles --------------------------------------------------------------

def smoke():
    """A soft, round puff: overlapping blurred lobes, white on top, grey below."""
    d = Doc(64, 64)
    blur = d.blur(3.2)
    puff = d.rad([(0, "#ffffff", 0.9), (0.55, "#f4f4f4", 0.75), (1, "#e6e6e6", 0)])
    shade = d.rad([(0, "#b9bcc2", 0.55), (1, "#b9bcc2", 0)])
    lobes = [(32, 36, 19), (21, 31, 12), (32, 22, 13), (44, 29, 12), (43, 42, 11), (22, 43, 10)]
    parts = [circle(x, y, r, fill=puff) for x, y, r in lobes]
    parts.append(ellipse(34, 45, 17, 9, fill=shade))
    d.add(group(parts, filter=blur))
    return d.svg()


def confetti(light, mid, dark):
    """A small paper ribbon with a twist: the lit half, a fold, the shaded half."""
    d = Doc(16, 24)
    g1 = d.lin([(0, light), (1, mid)], 0, 0, 1, 1)
    g2 = d.lin([(0, mid), (1, dark)], 0, 0, 1, 1)
    d.add(path("M 3,1.5 C 7,3 11,2.5 14,1.5 L 13.5,12 C 10,10.5 6,11.5 2.5,13 Z", fill=g1))
    d.add(path("M 2.5,13 C 6,11.5 10,10.5 13.5,12 L 13,22.5 C 9.5,21 6,21.5 2,22.5 Z", fill=g2))
    d.add(path("M 2.5,13 C 6,11.5 10,10.5 13.5,12", fill="none", stroke="#ffffff", stroke_width=1,
               stroke_opacity=0.6))
    return d.svg()
