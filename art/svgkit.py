"""Small helpers to write the SVG frames of Skitter Bird HD.

Every frame is an SVG document drawn in its own pixel coordinates
(viewBox = 0 0 W H). `Doc` collects the gradients and filters a frame needs
and gives each one an id that is unique inside that document.
"""

INK = "#3a2213"          # the one outline colour used by every character and UI part
INK_SOFT = "#5b3a22"     # lighter ink for inner details
WHITE = "#ffffff"

# Palette shared by the frames (bright, warm cartoon colours)
P = {
    "bird_hi": "#ffe95e", "bird": "#ffc01e", "bird_lo": "#f08a0c",
    "belly": "#fff6cf", "beak_hi": "#ffab3d", "beak": "#f5731c", "beak_lo": "#d4531a",
    "wing_hi": "#fff8c4", "wing": "#ffe167", "wing_lo": "#f4b531",
    "cape_hi": "#ff5a4e", "cape": "#e0262b", "cape_lo": "#9e1420",
    "pipe_hi": "#b8f27c", "pipe": "#6cc63f", "pipe_mid": "#58b02f", "pipe_lo": "#2f7a1f",
    "pipe_ink": "#1d4213",
    "grass_hi": "#b4ec5c", "grass": "#7cd13f", "grass_lo": "#4fa62d",
    "soil_hi": "#dba166", "soil": "#c07d43", "soil_lo": "#8c5228",
    "cream_hi": "#fffdf2", "cream": "#ffefc2", "cream_lo": "#e9c98a", "cream_side": "#c9954f",
    "green_hi": "#a6f06a", "green": "#5cc93a", "green_lo": "#35982a", "green_side": "#24701d",
    "orange_hi": "#ffd36a", "orange": "#ffa629", "orange_lo": "#f07a14", "orange_side": "#b5530d",
    "red_hi": "#ff8a7a", "red": "#ef3b3b", "red_lo": "#c41f2c", "red_side": "#8a1320",
    "blue_hi": "#8fdcff", "blue": "#3aa8f0", "blue_lo": "#1f78cc", "blue_side": "#165694",
    "wood_hi": "#c98b52", "wood": "#ab6a36", "wood_lo": "#8b5127", "wood_dark": "#6b3b1b",
    "gold_hi": "#fff3a6", "gold": "#ffd03a", "gold_lo": "#d6901a", "gold_dark": "#9c5f0e",
    "silver_hi": "#ffffff", "silver": "#d5dde6", "silver_lo": "#9aa6b5", "silver_dark": "#66717f",
    "bronze_hi": "#ffd2a8", "bronze": "#d98a4e", "bronze_lo": "#a85e2c", "bronze_dark": "#6e3a18",
    "skin_hi": "#ffe7cc", "skin": "#ffcfa0", "skin_lo": "#e9a877",
}


def f(v):
    """Formats a number compactly and deterministically."""
    if isinstance(v, int):
        return str(v)
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


class Doc:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.n = 0

    def _id(self, kind):
        self.n += 1
        return f"{kind}{self.n}"

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, units="objectBoundingBox"):
        """A linear gradient; stops = [(offset, colour[, opacity]), ...]."""
        gid = self._id("l")
        s = "".join(self._stop(st) for st in stops)
        self.defs.append(
            f'<linearGradient id="{gid}" gradientUnits="{units}" x1="{f(x1)}" y1="{f(y1)}" '
            f'x2="{f(x2)}" y2="{f(y2)}">{s}</linearGradient>')
        return f"url(#{gid})"

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units="objectBoundingBox"):
        gid = self._id("r")
        s = "".join(self._stop(st) for st in stops)
        fxy = ""
        if fx is not None:
            fxy = f' fx="{f(fx)}" fy="{f(fy)}"'
        self.defs.append(
            f'<radialGradient id="{gid}" gradientUnits="{units}" cx="{f(cx)}" cy="{f(cy)}" '
            f'r="{f(r)}"{fxy}>{s}</radialGradient>')
        return f"url(#{gid})"

    def blur(self, sd):
        fid = self._id("b")
        self.defs.append(
            f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
            f'<feGaussianBlur stdDeviation="{f(sd)}"/></filter>')
        return f"url(#{fid})"

    def clip(self, inner):
        cid = self._id("c")
        self.defs.append(f'<clipPath id="{cid}">{inner}</clipPath>')
        return f"url(#{cid})"

    @staticmethod
    def _stop(st):
        off, col = st[0], st[1]
        op = f' stop-opacity="{f(st[2])}"' if len(st) > 2 else ""
        return f'<stop offset="{f(off)}" stop-color="{col}"{op}/>'

    def add(self, *parts):
        self.body.extend(parts)

    def svg(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n<defs>{"".join(self.defs)}</defs>\n'
                + "\n".join(self.body) + "\n</svg>\n")


# ---- shape helpers -------------------------------------------------------

def rect(x, y, w, h, rx=0, **a):
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}"{attrs(a)}/>'


def circle(cx, cy, r, **a):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"{attrs(a)}/>'


def ellipse(cx, cy, rx, ry, **a):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}"{attrs(a)}/>'


def path(d, **a):
    return f'<path d="{d}"{attrs(a)}/>'


def poly(points, **a):
    return f'<polygon points="{pts(points)}"{attrs(a)}/>'


def line(points, **a):
    return f'<polyline points="{pts(points)}" fill="none"{attrs(a)}/>'


def group(parts, **a):
    if isinstance(parts, (list, tuple)):
        parts = "".join(parts)
    return f"<g{attrs(a)}>{parts}</g>"


def text(x, y, s, size, **a):
    a.setdefault("font_family", "Carlito")
    a.setdefault("font_weight", "bold")
    return f'<text x="{f(x)}" y="{f(y)}" font-size="{f(size)}"{attrs(a)}>{s}</text>'


def attrs(a):
    out = []
    for k, v in a.items():
        if v is None:
            continue
        if isinstance(v, (int, float)):
            v = f(v)
        out.append(f' {k.replace("_", "-")}="{v}"')
    return "".join(out)


def outlined(shape_fn, fill, ink=INK, width=3, **a):
    """The same shape twice: a fat ink stroke below, the fill on top (a clean outline
    that sits fully outside the fill, as in hand-inked cartoons)."""
    return (shape_fn(fill=ink, stroke=ink, stroke_width=width * 2, stroke_linejoin="round", **a)
            + shape_fn(fill=fill, **a))
