#!/usr/bin/python3
"""Makes the image, font and text assets of Skitter Bird HD from the sources in art/.

    /usr/bin/python3 art/build.py        (normally run through art/make-assets)

Steps: write every frame's SVG into art/build/svg/, rasterise it with
rsvg-convert at its frame size, pack the frames into assets/img/atlas.png with
the Sparrow frame list assets/img/atlas.xml, render the particles, copy the
font (with its licence) and the text files, and draw the contact sheet
art/preview.png and the mock screens art/mock-*.png.
"""
import os
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

from PIL import Image, ImageDraw, ImageFilter, ImageFont

ART = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(ART)
ASSETS = os.path.join(ROOT, "assets")
BUILD = os.path.join(ART, "build")
sys.path.insert(0, ART)

import frames_bird as fb      # noqa: E402
import frames_ui as fu        # noqa: E402
import frames_world as fw     # noqa: E402

FONT_SRC = "/usr/share/fonts/truetype/crosextra/Carlito-Bold.ttf"
FONT_LICENCE_SRC = "/usr/share/doc/fonts-crosextra-carlito/copyright"
ATLAS_MAX = 2048
PAD = 2

# (frame name, SVG text, width, height, opaque?) in the order of the frame list
def frame_table():
    t = [
        ("plane1", fw.sky_day(), 1024, 768, True),
        ("plane2", fw.sky_dusk(), 1024, 768, True),
        ("plane3", fw.ground_strip(), fw.GROUND_TILE * 3, fw.GROUND_H, True),
        ("pipe_down0000", fw.pipe(True, False), fw.PIPE_W, fw.PIPE_H, False),
        ("pipe_down0001", fw.pipe(True, True), fw.PIPE_W, fw.PIPE_H, False),
        ("pipe_up0000", fw.pipe(False, False), fw.PIPE_W, fw.PIPE_H, False),
        ("pipe_up0001", fw.pipe(False, True), fw.PIPE_W, fw.PIPE_H, False),
    ]
    for i in range(4):
        t.append((f"rorar_anim{i:04d}", fb.bird(i), fb.W, fb.H, False))
    for i in range(4):
        t.append((f"rorar_cape{i:04d}", fb.bird(i, cape=True), fb.W, fb.H, False))
    for i in range(4):
        t.append((f"rorar_big_anim{i:04d}", fb.bird(i), fb.W * 3, fb.H * 3, False))
    t += [
        ("hearth", fu.heart(), 64, 64, False),
        ("flower", fu.flower(), 64, 64, False),
        ("cape", fu.cape_pickup(), 64, 64, False),
        ("hint1", fu.hint(), 260, 100, False),
        ("button_small", fu.button_small(), 260, 100, False),
        ("button_small_play", fu.button_play(), 200, 100, False),
        ("button_small_scores", fu.button_scores(), 200, 100, False),
        ("button_small_play_oval", fu.button_ok_oval(), 180, 80, False),
        ("button_small_play_2", fu.button_play(pill=True), 200, 100, False),
        ("button_big", fu.button_big(), 580, 330, False),
        ("trophy_bronze", fu.trophy("bronze"), 110, 130, False),
        ("trophy_silver", fu.trophy("silver"), 110, 130, False),
        ("trophy_gold", fu.trophy("gold"), 110, 130, False),
        ("back_text_input", fu.text_field(), 440, 64, False),
        ("logo", fu.logo(), 700, 160, False),
        ("full_on_off0000", fu.full_toggle(False), 64, 64, False),
        ("full_on_off0001", fu.full_toggle(True), 64, 64, False),
        ("sound_on_off0000", fu.sound_toggle(True), 64, 64, False),
        ("sound_on_off0001", fu.sound_toggle(False), 64, 64, False),
        ("close0000", fu.close_button(), 64, 64, False),
    ]
    return t


PARTICLES = [
    ("rs1", fu.smoke, 64, 64),
    ("rs2", lambda: fu.confetti("#ffc1dc", "#ff5fa2", "#c42a72"), 16, 24),
    ("rs3", lambda: fu.confetti("#b8f6ff", "#33c9e8", "#1681a8"), 16, 24),
]


def rasterise(name, svg, w, h):
    svg_path = os.path.join(BUILD, "svg", name + ".svg")
    png_path = os.path.join(BUILD, "png", name + ".png")
    with open(svg_path, "w", encoding="utf-8") as fh:
        fh.write(svg)
    subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), svg_path, "-o", png_path], check=True)
    im = Image.open(png_path).convert("RGBA")
    im.load()
    if im.size != (w, h):
        raise SystemExit(f"{name}: rasterised as {im.size}, wanted {(w, h)}")
    return im


def seamless_ground(strip):
    """Cuts the middle tile out of the 3-tile drawing and repeats it 3 times, so the
    strip repeats exactly every tile width."""
    tw = fw.GROUND_TILE
    tile = strip.crop((tw, 0, 2 * tw, strip.height))
    out = Image.new("RGBA", strip.size)
    for k in range(strip.width // tw):
        out.paste(tile, (k * tw, 0))
    return out


def make_opaque(im):
    bg = Image.new("RGBA", im.size, (0, 0, 0, 255))
    bg.alpha_composite(im)
    return bg


def pack(sizes, width):
    """Skyline bottom-left packing. sizes: {name: (w, h)}, padded by PAD on the right
    and bottom. Returns {name: (x, y)} and the used height."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    skyline = [(0, 0, width)]            # segments (x, y, w)
    placed = {}
    for n in order:
        w, h = sizes[n][0] + PAD, sizes[n][1] + PAD
        best = None
        for i in range(len(skyline)):
            x = skyline[i][0]
            if x + w > width:
                break
            # the height the rectangle would sit at over the segments it spans
            y, span, j = 0, 0, i
            while span < w:
                y = max(y, skyline[j][1])
                span += skyline[j][2]
                j += 1
            if best is None or (y + h, x) < (best[0] + best[2], best[1]):
                best = (y, x, h)
        if best is None:
            raise SystemExit(f"cannot pack {n}")
        y, x, _ = best
        placed[n] = (x, y)
        # update the skyline
        new = []
        for sx, sy, sw in skyline:
            a0, a1 = sx, sx + sw
            if a1 <= x or a0 >= x + w:
                new.append((sx, sy, sw))
                continue
            if a0 < x:
                new.append((a0, sy, x - a0))
            if a1 > x + w:
                new.append((x + w, sy, a1 - (x + w)))
        new.append((x, y + h, w))
        new.sort()
        merged = []
        for seg in new:
            if merged and merged[-1][1] == seg[1] and merged[-1][0] + merged[-1][2] == seg[0]:
                merged[-1] = (merged[-1][0], seg[1], merged[-1][2] + seg[2])
            else:
                merged.append(seg)
        skyline = merged
    height = max(y + sizes[n][1] for n, (x, y) in placed.items())
    return placed, height


def write_atlas(frames):
    sizes = {n: im.size for n, im in frames.items()}
    placed, height = pack(sizes, ATLAS_MAX)
    if height > ATLAS_MAX:
        raise SystemExit(f"atlas too tall: {height}")
    atlas = Image.new("RGBA", (ATLAS_MAX, height), (0, 0, 0, 0))
    for n, im in frames.items():
        atlas.paste(im, placed[n])
    os.makedirs(os.path.join(ASSETS, "img"), exist_ok=True)
    atlas.save(os.path.join(ASSETS, "img", "atlas.png"), optimize=True)
    lines = ['<?xml version="1.0" encoding="utf-8"?>', '<TextureAtlas imagePath="atlas.png">']
    for n, im in frames.items():
        x, y = placed[n]
        lines.append(f'\t<SubTexture name="{n}" x="{x}" y="{y}" width="{im.width}" height="{im.height}"/>')
    lines.append("</TextureAtlas>")
    with open(os.path.join(ASSETS, "img", "atlas.xml"), "w", encoding="utf-8") as fh:
        fh.write("\n".join(lines) + "\n")
    return atlas, placed


def checker(w, h, s=8):
    im = Image.new("RGBA", (w, h), (236, 236, 236, 255))
    dr = ImageDraw.Draw(im)
    for y in range(0, h, s):
        for x in range((y // s) % 2 * s, w, 2 * s):
            dr.rectangle([x, y, x + s - 1, y + s - 1], fill=(204, 204, 204, 255))
    return im


def write_preview(frames):
    """Contact sheet: every frame on a checkerboard with its name and size under it."""
    font = ImageFont.truetype(FONT_SRC, 18)
    sheet_w, margin, label_h = 2200, 16, 26
    cells = []
    for n, im in frames.items():
        scale = 0.5 if im.width >= 1024 else 1.0
        thumb = im if scale == 1.0 else im.resize((int(im.width * scale), int(im.height * scale)),
                                                   Image.LANCZOS)
        cells.append((n, im.size, thumb))
    # lay out in rows
    x = y = margin
    row_h = 0
    pos = []
    for n, size, th in cells:
        cw = max(th.width, int(font.getlength(f"{n} {size[0]}x{size[1]}")) + 4)
        if x + cw > sheet_w - margin:
            x, y = margin, y + row_h + label_h + margin
            row_h = 0
        pos.append((x, y))
        x += cw + margin
        row_h = max(row_h, th.height)
    total_h = y + row_h + label_h + margin
    sheet = Image.new("RGBA", (sheet_w, total_h), (58, 46, 40, 255))
    dr = ImageDraw.Draw(sheet)
    for (n, size, th), (px, py) in zip(cells, pos):
        sheet.paste(checker(th.width, th.height), (px, py))
        sheet.alpha_composite(th, (px, py))
        dr.text((px, py + th.height + 3), f"{n}  {size[0]}x{size[1]}", font=font, fill=(255, 240, 200, 255))
    sheet.convert("RGB").save(os.path.join(ART, "preview.png"), optimize=True)


def glow_text(img, xy, s, size, colour, glow=(60, 30, 10), anchor="mm", strength=3):
    """Text with a dark glow, as the game draws its labels (used by the mock screens)."""
    font = ImageFont.truetype(FONT_SRC, size)
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).text(xy, s, font=font, fill=255, anchor=anchor)
    halo = mask.filter(ImageFilter.MaxFilter(5)).filter(ImageFilter.GaussianBlur(3))
    halo = halo.point(lambda v: min(255, v * strength))
    img.paste(Image.new("RGBA", img.size, glow + (255,)), (0, 0), halo)
    ImageDraw.Draw(img).text(xy, s, font=font, fill=colour, anchor=anchor)


def put(canvas, im, cx, cy):
    canvas.alpha_composite(im, (int(round(cx - im.width / 2)), int(round(cy - im.height / 2))))


def write_mocks(frames):
    """Three mock screens built from the frames at their in-game places."""
    F = frames
    g = F["plane3"]

    def scene(bg):
        m = F[bg].copy()
        return m

    def ground(m, shift=0):
        m.alpha_composite(g.crop((shift, 0, shift + 1024, g.height)), (0, 768 - g.height))

    menu_w, menu_h = F["full_on_off0000"].size

    def menu(m):
        put(m, F["full_on_off0000"], menu_w, 768 - menu_h)
        put(m, F["sound_on_off0000"], 512, 768 - menu_h)
        put(m, F["close0000"], 1024 - menu_w, 768 - menu_h)

    pw, ph = F["button_small_play"].size
    by = 384 + 2 * ph - 60

    # 1) first start: logo, the big bird, start and scores buttons
    m = scene("plane1")
    ground(m)
    lh = F["logo"].height
    put(m, F["logo"], 512, 384 - 1.5 * lh - 50)
    put(m, F["rorar_big_anim0001"], 512, 384 - 50)
    put(m, F["button_small_play"], 512 - pw / 1.5, by)
    put(m, F["button_small_scores"], 512 + pw / 1.5, by)
    menu(m)
    m.convert("RGB").save(os.path.join(ART, "mock-title.png"))

    # 1b) mode choice: the hint between the two mode buttons
    m = scene("plane1")
    ground(m, 50)
    put(m, F["rorar_anim0000"], 180, 384)
    put(m, F["hint1"], 512, 384)
    for x, label in ((512 - 173, "Classic"), (512 + 173, "Advanced")):
        put(m, F["button_small"], x, 484)
        glow_text(m, (x, 484 - 4), label, 35, (255, 150, 0, 255))
    menu(m)
    m.convert("RGB").save(os.path.join(ART, "mock-modes.png"))

    # 2) playing
    m = scene("plane1")
    gap = 200
    for px, gy, hit in ((330, 420, False), (700, 330, True), (1070, 460, False)):
        put(m, F["pipe_down0001" if hit else "pipe_down0000"], px, gy + gap / 2 + 370)
        put(m, F["pipe_up0001" if hit else "pipe_up0000"], px, gy - gap / 2 - 370)
    ground(m, 200)
    put(m, F["rorar_anim0001"], 180, 360)
    put(m, F["flower"], 520, 330)
    hw, hh = F["hearth"].size
    put(m, F["hearth"], 1024 - hw, hh)
    glow_text(m, (512, 50), "12", 60, (255, 255, 255, 255), strength=4)
    m.convert("RGB").save(os.path.join(ART, "mock-play.png"))

    # 3) game over at dusk
    m = scene("plane2")
    put(m, F["pipe_down0000"], 700, 560 + 370)
    put(m, F["pipe_up0000"], 700, 360 - 370)
    ground(m, 90)
    put(m, F["rorar_cape0002"], 560, 610)
    put(m, F["button_big"], 512, 307)
    glow_text(m, (512, 120), "Game Over", 70, (255, 150, 0, 255))
    glow_text(m, (300, 200), "Trophy", 40, (255, 150, 0, 255))
    glow_text(m, (560, 215), "Score", 40, (255, 150, 0, 255))
    glow_text(m, (560, 270), "27", 60, (255, 255, 255, 255))
    glow_text(m, (700, 215), "Best", 40, (255, 150, 0, 255))
    glow_text(m, (700, 270), "41", 60, (255, 255, 255, 255))
    put(m, F["trophy_gold"], 512 - F["button_big"].width / 5, 307)
    put(m, F["button_small_play"], 512 - pw / 1.5, by)
    put(m, F["button_small_scores"], 512 + pw / 1.5, by)
    menu(m)
    m.convert("RGB").save(os.path.join(ART, "mock-gameover.png"))

    # 4) high scores: a title over two stacked score boxes, the name entry in the first
    m = scene("plane1")
    ground(m, 300)
    bh = F["button_big"].height
    top = (768 - 2 * bh - 100) / 2
    glow_text(m, (512, top + 50), "High Scores", 60, (255, 150, 0, 255))
    for k in range(2):
        put(m, F["button_big"], 512, top + 100 + bh / 2 + k * bh)
    y0 = top + 100
    glow_text(m, (512, y0 + 60), "New high score! Your name:", 40, (255, 255, 255, 255))
    put(m, F["back_text_input"], 470, y0 + 140)
    glow_text(m, (470, y0 + 140), "Player", 55, (255, 255, 255, 255), strength=2)
    put(m, F["button_small_play_oval"], 800 - 40, y0 + 140)
    put(m, F["trophy_silver"], 150 + 20, y0 + 150)
    y1 = top + 100 + bh
    for i, (name, score) in enumerate((("Ana", 57), ("Player", 41), ("Tom", 33))):
        glow_text(m, (340, y1 + 70 + i * 56), f"{i + 1}. {name}", 40, (255, 255, 255, 255), anchor="lm")
        glow_text(m, (690, y1 + 70 + i * 56), str(score), 40, (255, 150, 0, 255), anchor="rm")
    put(m, F["button_small_play_2"], 1024 - 120, 768 - 60)
    m.convert("RGB").save(os.path.join(ART, "mock-highscores.png"))


def font_licence():
    """The font's licence text (SIL OFL 1.1 with its copyright line), taken from the
    "License: OFL-1.1" paragraph of the Debian copyright file."""
    out, inside = [], False
    with open(FONT_LICENCE_SRC, encoding="utf-8") as fh:
        for raw in fh:
            line = raw.rstrip("\n")
            if line.startswith("License: OFL-1.1") and not inside:
                inside = True
                continue
            if inside:
                if not line.startswith(" "):
                    break
                body = line[1:]
                out.append("" if body == "." else body)
    if not out:
        raise SystemExit("font licence text not found in " + FONT_LICENCE_SRC)
    header = ["Carlito Bold (shipped as calibrib.ttf), from Debian's fonts-crosextra-carlito.", ""]
    return "\n".join(header + out).rstrip() + "\n"


def copy_static():
    fnt = os.path.join(ASSETS, "fnt")
    os.makedirs(fnt, exist_ok=True)
    shutil.copyfile(FONT_SRC, os.path.join(fnt, "calibrib.ttf"))
    with open(os.path.join(fnt, "Carlito-OFL.txt"), "w", encoding="utf-8") as fh:
        fh.write(font_licence())
    for src, dst in (("text/config.xml", "global/config.xml"),
                     ("text/text.xml", "localized/en-US/text/text.xml")):
        out = os.path.join(ASSETS, dst)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        shutil.copyfile(os.path.join(ART, src), out)


def main():
    for sub in ("svg", "png"):
        os.makedirs(os.path.join(BUILD, sub), exist_ok=True)
    table = frame_table()
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        images = list(pool.map(lambda t: rasterise(t[0], t[1], t[2], t[3]), table))
        particles = list(pool.map(lambda p: rasterise(p[0], p[1](), p[2], p[3]), PARTICLES))
    frames = {}
    for (name, _svg, _w, _h, opaque), im in zip(table, images):
        if name == "plane3":
            im = seamless_ground(im)
        if opaque:
            im = make_opaque(im)
        frames[name] = im
    atlas, placed = write_atlas(frames)
    pdir = os.path.join(ASSETS, "img", "particles")
    os.makedirs(pdir, exist_ok=True)
    for (name, *_), im in zip(PARTICLES, particles):
        im.save(os.path.join(pdir, name + ".png"), optimize=True)
    copy_static()
    write_preview(frames)
    write_mocks(frames)
    print(f"atlas {atlas.width}x{atlas.height}, {len(frames)} frames")


if __name__ == "__main__":
    main()
