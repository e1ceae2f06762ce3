"""The world: the day and dusk skies, the scrolling ground strip and the pipes."""
import math
import random

from svgkit import Doc, P, INK, rect, circle, ellipse, path, poly, group, f, pts

SKY_W, SKY_H = 1024, 768
GROUND_TILE, GROUND_H = 512, 110
PIPE_W, PIPE_H = 130, 740


# ---- skies ---------------------------------------------------------------

def cloud_shape(x, y, s, seed):
    """A fluffy cloud: a flat base with a row of puffs, bigger in the middle."""
    rnd = random.Random(seed)
    n = rnd.randint(4, 6)
    width = 60 * s * n / 2.2
    puffs = []
    for i in range(n):
        t = (i + 0.5) / n
        r = s * (22 + 26 * math.sin(math.pi * t) + rnd.uniform(-4, 4))
        cx = x - width / 2 + width * t
        cy = y - r * 0.55 + rnd.uniform(-3, 3) * s
        puffs.append((cx, cy, r))
    base = (x - width / 2 - 10 * s, y - 16 * s, width + 20 * s, 22 * s)
    return puffs, base


def cloud(doc, x, y, s, seed, light, shade, rim=None, opacity=1.0):
    puffs, (bx, by, bw, bh) = cloud_shape(x, y, s, seed)
    if rim:
        # lit warm from below by the setting sun
        fill = doc.lin([(0, light), (0.5, shade), (0.82, rim), (1, "#ffd1a0")], 0, y - 80 * s, 0,
                       y + 6 * s, units="userSpaceOnUse")
    else:
        fill = doc.lin([(0, light), (0.55, light), (1, shade)], 0, y - 70 * s, 0, y + 6 * s,
                       units="userSpaceOnUse")
    parts = [circle(cx, cy, r, fill=fill) for cx, cy, r in puffs]
    parts.append(rect(bx, by, bw, bh, rx=bh / 2, fill=fill))
    # soft highlight puffs on the top-left of each bump
    for cx, cy, r in puffs:
        parts.append(circle(cx - r * 0.25, cy - r * 0.3, r * 0.55, fill="#ffffff",
                            fill_opacity=0.35 if rim is None else 0.12))
    return group(parts, opacity=opacity)


def hills(y_base, amp, period, phase, colour, width=SKY_W, bottom=SKY_H, step=16):
    pts_ = [(0, bottom)]
    x = 0
    while x <= width:
        y = y_base - amp * (0.6 * math.sin(2 * math.pi * x / period + phase)
                            + 0.4 * math.sin(2 * math.pi * x / (period * 0.47) + phase * 1.7))
        pts_.append((x, y))
        x += step
    pts_.append((width, bottom))
    return poly(pts_, fill=colour)


def city(seed, y_base, colour, window, window_p, min_h, max_h, x0=0, x1=SKY_W):
    rnd = random.Random(seed)
    parts = []
    x = x0 - 10
    while x < x1:
        w = rnd.randint(34, 76)
        h = rnd.randint(min_h, max_h)
        top = y_base - h
        parts.append(rect(x, top, w, h + 200, fill=colour))
        kind = rnd.random()
        if kind < 0.25:        # a small roof box
            parts.append(rect(x + w * 0.3, top - 10, w * 0.4, 12, fill=colour))
        elif kind < 0.4:       # an antenna
            parts.append(rect(x + w * 0.5 - 1.5, top - 22, 3, 24, fill=colour))
        elif kind < 0.5:       # a pointed roof
            parts.append(poly([(x, top), (x + w / 2, top - 16), (x + w, top)], fill=colour))
        if window:
            for wy in range(int(top) + 10, int(y_base) + 40, 16):
                for wx in range(int(x) + 7, int(x + w) - 10, 13):
                    if rnd.random() < window_p:
                        parts.append(rect(wx, wy, 6, 8, rx=1, fill=window))
        x += w + rnd.randint(-6, 4)
    return "".join(parts)


def trees(seed, y_base, colour, shade, count, x0=0, x1=SKY_W):
    rnd = random.Random(seed)
    parts = []
    for _ in range(count):
        x = rnd.uniform(x0, x1)
        r = rnd.uniform(16, 30)
        parts.append(rect(x - 3, y_base - r * 0.6, 6, r + 30, fill=shade))
        parts.append(circle(x, y_base - r * 1.1, r, fill=colour))
        parts.append(circle(x - r * 0.3, y_base - r * 1.35, r * 0.5, fill="#ffffff", fill_opacity=0.12))
    return "".join(parts)


def sky_day():
    d = Doc(SKY_W, SKY_H)
    sky = d.lin([(0, "#2f9fe8"), (0.45, "#67c3f3"), (0.8, "#b9e7fb"), (1, "#dff5ff")], 0, 0, 0, 1)
    d.add(rect(0, 0, SKY_W, SKY_H, fill=sky))
    # sun with a soft halo
    halo = d.rad([(0, "#fffbe0", 0.95), (0.25, "#fff3b0", 0.55), (1, "#fff3b0", 0)])
    d.add(circle(840, 120, 210, fill=halo))
    sun = d.rad([(0, "#ffffff"), (0.6, "#fff6c2"), (1, "#ffe27a")], 0.4, 0.4, 0.6)
    d.add(circle(840, 120, 56, fill=sun))
    # far, faint clouds
    for x, y, s, seed in [(150, 430, 0.55, 1), (520, 470, 0.5, 2), (930, 440, 0.6, 3),
                          (700, 395, 0.4, 4), (330, 500, 0.45, 16)]:
        d.add(cloud(d, x, y, s, seed, "#ffffff", "#d6eefb", opacity=0.7))
    # big clouds
    for x, y, s, seed in [(180, 190, 1.1, 5), (560, 130, 0.85, 6), (980, 300, 1.0, 7),
                          (-30, 340, 0.8, 8), (420, 300, 0.7, 9), (760, 250, 0.6, 10)]:
        d.add(cloud(d, x, y, s, seed, "#ffffff", "#cfe6f6"))
    # distant city, hazy blue
    d.add(city(11, 610, "#a8d5ea", "#c7e8f6", 0.35, 50, 150))
    d.add(hills(600, 26, 640, 0.8, "#9fd9b8"))
    # rolling green hills with trees
    d.add(hills(632, 22, 520, 2.1, "#7cc96f"))
    d.add(trees(12, 640, "#5fb55a", "#4a8f45", 14))
    d.add(hills(660, 14, 360, 4.0, "#64b957"))
    # a gentle haze line where the ground meets the hills
    haze = d.lin([(0, "#ffffff", 0), (1, "#ffffff", 0.25)], 0, 0, 0, 1)
    d.add(rect(0, 560, SKY_W, 110, fill=haze))
    return d.svg()


def sky_dusk():
    d = Doc(SKY_W, SKY_H)
    sky = d.lin([(0, "#1f1d4d"), (0.3, "#4a3678"), (0.55, "#b24f7e"), (0.72, "#f27d5e"),
                 (0.86, "#ffb66b"), (1, "#ffd89a")], 0, 0, 0, 1)
    d.add(rect(0, 0, SKY_W, SKY_H, fill=sky))
    rnd = random.Random(21)
    for _ in range(90):
        x, y = rnd.uniform(0, SKY_W), rnd.uniform(0, 330)
        r = rnd.choice([0.8, 1.0, 1.2, 1.6, 2.1])
        op = max(0.15, 1 - y / 360) * rnd.uniform(0.5, 1)
        d.add(circle(x, y, r, fill="#fff6e0", fill_opacity=op))
    for x, y in [(120, 70), (410, 40), (760, 90), (930, 30)]:   # a few twinkling crosses
        d.add(path(f"M {x - 6},{y} L {x + 6},{y} M {x},{y - 6} L {x},{y + 6}", stroke="#fff6e0",
                   stroke_width=1.6, stroke_linecap="round", stroke_opacity=0.8))
    # moon
    moon_glow = d.rad([(0, "#fff2cf", 0.35), (1, "#fff2cf", 0)])
    d.add(circle(860, 110, 70, fill=moon_glow))
    d.add(path("M 872,82 A 30,30 0 1 0 884,132 A 26,26 0 1 1 872,82 Z", fill="#fff2cf"))
    # setting sun and its glow
    halo = d.rad([(0, "#fff2b0", 0.9), (0.3, "#ffc46b", 0.5), (1, "#ff8a5a", 0)])
    d.add(circle(330, 500, 320, fill=halo))
    sun = d.rad([(0, "#fffbe6"), (0.7, "#ffe08a"), (1, "#ffb454")], 0.45, 0.4, 0.6)
    d.add(circle(330, 500, 72, fill=sun))
    # horizontal glow stripes across the lower half of the sun
    for i, y in enumerate([512, 530, 548]):
        d.add(rect(250, y, 160, 3 + 2 * i, fill="#ffb66b", fill_opacity=0.85))
    # clouds lit from below
    for x, y, s, seed in [(160, 250, 1.0, 22), (600, 180, 0.8, 23), (960, 310, 0.95, 24),
                          (430, 360, 0.6, 25), (780, 420, 0.5, 26)]:
        d.add(cloud(d, x, y, s, seed, "#6d4d92", "#8f5c9c", rim="#f59a8c"))
    # city silhouettes with lit windows
    d.add(city(27, 624, "#6b4a86", "#ffd98a", 0.12, 40, 130))
    d.add(hills(612, 22, 640, 0.8, "#54396e"))
    d.add(city(28, 650, "#3d2a57", "#ffcf6b", 0.28, 30, 95, 560, SKY_W))
    d.add(hills(640, 20, 520, 2.1, "#3b2a55"))
    d.add(trees(29, 650, "#2e2146", "#241a38", 12, 0, 600))
    d.add(hills(664, 12, 360, 4.0, "#2b1f40"))
    return d.svg()


# ---- ground --------------------------------------------------------------

def ground_layers():
    """Layers of one 512 px ground tile. Each layer is drawn at every tile offset
    before the next one, so features that cross a tile edge wrap exactly."""
    rnd = random.Random(31)
    soil_lines, pebbles, tufts, flowers = [], [], [], []
    # soil strata: wavy darker lines
    for y0, amp, col, wid in [(52, 3, P["soil_lo"], 3), (76, 4, P["soil_lo"], 2.4), (96, 3, "#7a4420", 2.4)]:
        pts_ = []
        for x in range(0, GROUND_TILE + 1, 8):
            pts_.append((x, y0 + amp * math.sin(2 * math.pi * x / 256 + y0)))
        soil_lines.append(f'<polyline points="{pts(pts_)}" fill="none" stroke="{col}" '
                          f'stroke-width="{wid}" stroke-opacity="0.55" stroke-linecap="round"/>')
    # pebbles
    for _ in range(14):
        x, y = rnd.uniform(0, GROUND_TILE), rnd.uniform(48, 104)
        rx, ry = rnd.uniform(5, 11), rnd.uniform(3.5, 6.5)
        shade = rnd.choice(["#e6b27a", "#d9a06a", "#b98a66", "#cfb08e"])
        pebbles.append(ellipse(x, y, rx + 1.8, ry + 1.8, fill=INK, fill_opacity=0.75))
        pebbles.append(ellipse(x, y, rx, ry, fill=shade))
        pebbles.append(ellipse(x - rx * 0.3, y - ry * 0.35, rx * 0.45, ry * 0.35, fill="#ffffff",
                               fill_opacity=0.45))
    # grass scallops hanging over the soil
    scallop = []
    n = 16
    step = GROUND_TILE / n
    for i in range(n):
        x = i * step
        depth = 30 + 5 * math.sin(i * 1.9)
        scallop.append(f"M {f(x)},20 Q {f(x + step / 2)},{f(depth + 10)} {f(x + step)},20 Z")
    scallops = "".join(path(d, fill=P["grass_lo"], stroke=INK, stroke_width=3, stroke_linejoin="round")
                       for d in scallop)
    scallop_fill = "".join(
        path(f"M {f(i * step + 3)},18 Q {f(i * step + step / 2)},{f(27 + 5 * math.sin(i * 1.9))} "
             f"{f(i * step + step - 3)},18 Z", fill=P["grass"])
        for i in range(n))
    # small roots hanging under some scallops
    roots = "".join(
        path(f"M {f(i * step + step / 2)},{f(24 + 5 * math.sin(i * 1.9))} q 3,6 -1,11", fill="none",
             stroke=P["soil_lo"], stroke_width=2, stroke_linecap="round", stroke_opacity=0.8)
        for i in range(n) if i % 3 == 1)
    # lighter clumps of grass in the band
    for _ in range(18):
        x, y = rnd.uniform(0, GROUND_TILE), rnd.uniform(11, 17)
        w = rnd.uniform(10, 22)
        tufts.append(ellipse(x, y, w / 2, 3.2, fill=P["grass_hi"], fill_opacity=0.8))
    # grass blades and tiny flowers on the top band
    for _ in range(22):
        x = rnd.uniform(0, GROUND_TILE)
        h = rnd.uniform(6, 10)
        tufts.append(path(f"M {f(x - 4)},17 L {f(x - 1)},{f(17 - h)} L {f(x + 1)},17 Z "
                          f"M {f(x)},17 L {f(x + 4)},{f(17 - h * 0.7)} L {f(x + 5)},17 Z",
                          fill=P["grass_lo"]))
    for _ in range(6):
        x = rnd.uniform(0, GROUND_TILE)
        col = rnd.choice(["#ffffff", "#ffe14d", "#ff8fc2"])
        flowers.append(circle(x, 11, 3.2, fill=col, stroke=INK, stroke_width=1.2))
        flowers.append(circle(x, 11, 1.2, fill="#ffb02e"))
    return [soil_lines + [roots], pebbles, [scallops, scallop_fill], tufts, flowers]


def ground_strip():
    """A 1536 px wide drawing made of tiles at offsets -512..1024: its middle 512 px
    are one seamless tile (the build cuts it out and repeats it)."""
    w = GROUND_TILE * 3
    d = Doc(w, GROUND_H)
    soil = d.lin([(0, P["soil_hi"]), (0.35, P["soil"]), (1, P["soil_lo"])], 0, 0, 0, 1)
    grass = d.lin([(0, P["grass_hi"]), (1, P["grass"])], 0, 0, 0, 1)
    d.add(rect(0, 0, w, GROUND_H, fill=soil))
    layers = ground_layers()
    offsets = [-GROUND_TILE, 0, GROUND_TILE, 2 * GROUND_TILE, 3 * GROUND_TILE]
    for i, layer in enumerate(layers):
        if i == 2:
            # the grass band sits under the scallops
            d.add(rect(0, 0, w, 20, fill=grass))
        for o in offsets:
            d.add(group(layer, transform=f"translate({o},0)"))
    # top edge: a crisp ink line and a bright lip
    d.add(rect(0, 0, w, 3, fill=INK))
    d.add(rect(0, 3, w, 3, fill="#d8ff8a", fill_opacity=0.8))
    # darker bottom
    shade = d.lin([(0, "#000000", 0), (1, "#3a1c08", 0.35)], 0, 0, 0, 1)
    d.add(rect(0, 60, w, GROUND_H - 60, fill=shade))
    return d.svg()


# ---- pipes ---------------------------------------------------------------

LIP_H = 58
BODY_X0, BODY_X1 = 11, 119


def _pipe_gradient(d):
    return d.lin([(0, P["pipe_lo"]), (0.1, P["pipe_mid"]), (0.24, P["pipe_hi"]), (0.34, P["pipe"]),
                  (0.7, P["pipe_mid"]), (0.9, P["pipe_lo"]), (1, "#245f18")], 0, 0, 1, 0)


def _cracks(seed):
    """Crack lines, chips and dents of a hit pipe, drawn for the lower pipe (lip at the top)."""
    rnd = random.Random(seed)
    out = []

    def crack(points, width):
        out.append(line(points, stroke=P["pipe_ink"], stroke_width=width + 2.2, stroke_linejoin="round",
                        stroke_linecap="round"))
        out.append(line([(x + 1.4, y + 1.2) for x, y in points], stroke=P["pipe_hi"], stroke_width=1.2,
                        stroke_linejoin="round", stroke_opacity=0.9))

    # a main crack running down from the lip, with branches
    main = [(64, 4), (58, 22), (70, 40), (60, 62), (74, 96), (62, 130), (70, 170), (58, 214),
            (66, 250)]
    crack(main, 2.4)
    crack([(58, 22), (40, 30), (30, 46)], 1.6)
    crack([(70, 40), (92, 46), (104, 38)], 1.6)
    crack([(74, 96), (96, 110), (104, 128)], 1.6)
    crack([(62, 130), (40, 142), (30, 164)], 1.4)
    crack([(58, 214), (36, 230)], 1.4)
    crack([(28, 300), (44, 318), (38, 340), (52, 366)], 1.8)
    crack([(96, 420), (84, 446), (94, 470), (80, 500)], 1.8)
    crack([(84, 446), (104, 452)], 1.2)
    # chips knocked out of the lip and body: dark hollows with a lit edge
    for cx, cy, r in [(112, 10, 9), (22, 50, 7), (104, 190, 8), (30, 396, 7)]:
        pts_ = []
        for k in range(7):
            a = 2 * math.pi * k / 7 + rnd.uniform(-0.2, 0.2)
            rr = r * rnd.uniform(0.6, 1.1)
            pts_.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        out.append(poly(pts_, fill="#1f4d14", stroke=P["pipe_ink"], stroke_width=2, stroke_linejoin="round"))
        out.append(poly([(x + 1.5, y + 1.5) for x, y in pts_[:4]], fill="#2f6a1f"))
    # scuffs
    for _ in range(10):
        x, y = rnd.uniform(20, 108), rnd.uniform(60, 600)
        out.append(path(f"M {f(x)},{f(y)} l {f(rnd.uniform(6, 14))},{f(rnd.uniform(-3, 3))}",
                        stroke=P["pipe_ink"], stroke_width=1.4, stroke_opacity=0.5,
                        stroke_linecap="round"))
    return "".join(out)


def line(points, **a):
    from svgkit import line as _l
    return _l(points, **a)


def pipe(lip_at_top, cracked):
    d = Doc(PIPE_W, PIPE_H)
    grad = _pipe_gradient(d)
    ink = P["pipe_ink"]
    flip = "" if lip_at_top else f"translate(0,{PIPE_H}) scale(1,-1)"
    parts = []
    # body (runs off the far end of the frame)
    parts.append(rect(BODY_X0, LIP_H - 6, BODY_X1 - BODY_X0, PIPE_H + 20, fill=grad, stroke=ink,
                      stroke_width=3.5))
    # a long soft shine stripe and a thin sharp one
    parts.append(rect(30, LIP_H, 9, PIPE_H, fill="#ffffff", fill_opacity=0.28))
    parts.append(rect(43, LIP_H, 3, PIPE_H, fill="#ffffff", fill_opacity=0.18))
    # shadow cast by the lip onto the body
    lipshadow = d.lin([(0, "#0c2a08", 0.45), (1, "#0c2a08", 0)], 0, 0, 0, 1)
    parts.append(rect(BODY_X0 + 2, LIP_H, BODY_X1 - BODY_X0 - 4, 18, fill=lipshadow))
    # lip
    parts.append(rect(3, 3, PIPE_W - 6, LIP_H - 4, rx=7, fill=grad, stroke=ink, stroke_width=3.5))
    # the lip is lit from above: a bright band along its upper edge, a shade along the lower
    # one (the upper pipe is drawn mirrored, so its bands are swapped here)
    hi_y, lo_y = (8, LIP_H - 13) if lip_at_top else (LIP_H - 15, 8)
    parts.append(rect(8, hi_y, PIPE_W - 16, 7, rx=3.5, fill="#ffffff", fill_opacity=0.35))
    parts.append(rect(8, lo_y, PIPE_W - 16, 6, rx=3, fill="#0c2a08", fill_opacity=0.22))
    parts.append(rect(28, 15, 10, LIP_H - 28, fill="#ffffff", fill_opacity=0.3))
    # bolts on the lip
    for bx in (16, PIPE_W - 16):
        parts.append(circle(bx, LIP_H / 2 + 1, 4.2, fill=P["pipe_mid"], stroke=ink, stroke_width=2))
        parts.append(circle(bx - 1, LIP_H / 2, 1.5, fill="#ffffff", fill_opacity=0.7))
    if cracked:
        parts.append(rect(3, 3, PIPE_W - 6, PIPE_H, fill="#3b2a10", fill_opacity=0.10))
        parts.append(_cracks(41))
    if lip_at_top:
        d.add(*parts)
    else:
        # the upper pipe: the same drawing mirrored top to bottom, but lit from above
        d.add(group(parts, transform=flip))
    return d.svg()
