#!/usr/bin/env python3
"""Writes the sprite sheets' vector sources: content/pictures/<Texture>.svg.

Every atlas (resources/**/*.atlas.json) and loose sprite (resources/**/*.sprite.json) names a
texture and a rect on it (x, y from the picture's top left, in pixels). This script gathers
the sprites of each texture, draws each one in its rect from a small set of families (medals,
coins, bullets, weapons, buttons, badges, ...) chosen by the sprite's name, and writes one SVG
per texture at the size the rects need. The content build rasterises them to
resources/Textures/<Texture>.png. Two sprites may share a rect only when they are the same
picture (listed in SAME); any other overlap is an error.

Run from the repository root after changing sprite names or rects:
    python3 tools/pictures/make_pictures.py [--check]
--check writes nothing and fails when a written file would change.
"""
import colorsys
import json
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
OUT = os.path.join(CONTENT, "pictures")
FONT = "DejaVu Sans"

# Pairs of names drawn as one picture on one rect.
SAME = {
    "WeaponLevelC": "WeaponC_ui", "WeaponLevelB": "WeaponB_ui", "WeaponLevelA": "WeaponA_ui",
    "WeaponLevelS": "WeaponS_ui", "WeaponLevelSS": "WeaponSs_ui", "WeaponLevelSSS": "WeaponSSS_ui",
    "WeaponDiagram": "Weapon",
    "ResultGreat": "BattleGreat_ui", "ResultWonderful": "BattleWonderful_ui", "ResultPerfect": "BattlePerfrct_ui",
}

# Weapons by id: (name, kind, grade); kind 0 rifle, 2 shotgun, 20000 bow.
WEAPONS = {}

GRADE_COLOURS = ["#9aa3ad", "#4caf50", "#2f8fe8", "#a05ad8", "#f08a1c", "#e53935"]


def strip_comments(text):
    return "\n".join(l for l in text.splitlines() if not l.strip().startswith("//"))


def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.loads(strip_comments(f.read()))


def load_weapons():
    for row in load_json(os.path.join(CONTENT, "tables", "Weapon.json")):
        WEAPONS[row["id"]] = (row["name"], row["weaponType"], row["grade"])


def gather():
    """texture -> list of (name, x, y, w, h, border)"""
    sheets = {}
    res = os.path.join(CONTENT, "resources")
    for dirpath, _, files in os.walk(res):
        for f in sorted(files):
            p = os.path.join(dirpath, f)
            if f.endswith(".atlas.json"):
                a = load_json(p)
                for s in a.get("sprites", []):
                    sheets.setdefault(a["texture"], []).append((s["name"], *s["rect"], s.get("border")))
            elif f.endswith(".sprite.json"):
                s = load_json(p)
                sheets.setdefault(s["texture"], []).append((f[: -len(".sprite.json")], *s["rect"], s.get("border")))
    return sheets


# --- shapes -----------------------------------------------------------------------------

class Art:
    """SVG pieces for one sprite cell of size w x h; coordinates inside the cell."""

    def __init__(self, uid, w, h):
        self.uid, self.w, self.h = uid, w, h
        self.defs, self.body = [], []

    def gid(self, what):
        return f"{self.uid}-{what}"

    def radial(self, what, stops):
        g = self.gid(what)
        s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
        self.defs.append(f'<radialGradient id="{g}" cx="0.35" cy="0.3" r="0.8">{s}</radialGradient>')
        return f"url(#{g})"

    def linear(self, what, stops, vertical=True):
        g = self.gid(what)
        s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
        xy = 'x1="0" y1="0" x2="0" y2="1"' if vertical else 'x1="0" y1="0" x2="1" y2="0"'
        self.defs.append(f'<linearGradient id="{g}" {xy}>{s}</linearGradient>')
        return f"url(#{g})"

    def add(self, s):
        self.body.append(s)

    def text(self, x, y, size, label, fill="#ffffff", stroke="#000000", sw=None, weight="bold", anchor="middle"):
        sw = size * 0.12 if sw is None else sw
        # y is the text's middle: the baseline sits about 0.36 em below it.
        self.add(f'<text x="{x:.1f}" y="{y + size * 0.36:.1f}" font-family="{FONT}" font-size="{size:.1f}" font-weight="{weight}" '
                 f'text-anchor="{anchor}" fill="{fill}" stroke="{stroke}" '
                 f'stroke-width="{sw:.2f}" paint-order="stroke">{label}</text>')


def shade(hex_colour, k):
    """Lighter (k > 0) or darker (k < 0) version of #rrggbb."""
    r, g, b = (int(hex_colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    l = max(0.0, min(1.0, l + k))
    r, g, b = colorsys.hls_to_rgb(h, l, s)
    return "#%02x%02x%02x" % (round(r * 255), round(g * 255), round(b * 255))


def grey(hex_colour):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    v = round(0.3 * r + 0.59 * g + 0.11 * b)
    v = round(60 + v * 0.45)
    return "#%02x%02x%02x" % (v, v, v)


METALS = {
    "copper": ("#f0a878", "#b8693a", "#6e3513"),
    "silver": ("#ffffff", "#b9c2cc", "#5d6670"),
    "gold": ("#fff3a0", "#f2b81c", "#9a6400"),
}


def medal(a, metal, label=None):
    w, h = a.w, a.h
    s = min(w, h)
    cx, cy, r = w / 2, h * 0.56, s * 0.34
    lo, mid, dark = METALS[metal]
    # ribbon
    a.add(f'<path d="M{cx - r * 0.9:.1f},{h * 0.04:.1f} L{cx - r * 0.1:.1f},{h * 0.04:.1f} L{cx + r * 0.35:.1f},{cy - r * 0.6:.1f} '
          f'L{cx - r * 0.2:.1f},{cy - r * 0.5:.1f} Z" fill="#d32f2f" stroke="#7f1414" stroke-width="{s * 0.02:.1f}"/>')
    a.add(f'<path d="M{cx + r * 0.9:.1f},{h * 0.04:.1f} L{cx + r * 0.1:.1f},{h * 0.04:.1f} L{cx - r * 0.35:.1f},{cy - r * 0.6:.1f} '
          f'L{cx + r * 0.2:.1f},{cy - r * 0.5:.1f} Z" fill="#1e63c4" stroke="#0d2f63" stroke-width="{s * 0.02:.1f}"/>')
    fill = a.radial("medal", [(0, lo), (0.55, mid), (1, dark)])
    a.add(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{fill}" stroke="{dark}" stroke-width="{s * 0.035:.1f}"/>')
    a.add(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r * 0.72:.1f}" fill="none" stroke="{lo}" stroke-width="{s * 0.025:.1f}"/>')
    a.add(f'<path d="{star_path(cx, cy, r * 0.5, r * 0.22)}" fill="{dark}" opacity="0.85"/>')


def star_path(cx, cy, ro, ri, n=5, rot=-90.0):
    import math
    pts = []
    for i in range(n * 2):
        rr = ro if i % 2 == 0 else ri
        ang = math.radians(rot + i * 180.0 / n)
        pts.append(f"{cx + rr * math.cos(ang):.1f},{cy + rr * math.sin(ang):.1f}")
    return "M" + " L".join(pts) + " Z"


def crown(a, colours=("#fff3a0", "#f2b81c", "#9a6400"), gem="#e53935"):
    w, h = a.w, a.h
    s = min(w, h)
    x0, x1 = w / 2 - s * 0.42, w / 2 + s * 0.42
    yb, yt = h / 2 + s * 0.26, h / 2 - s * 0.3
    xm = w / 2
    fill = a.linear("crown", [(0, colours[0]), (0.5, colours[1]), (1, colours[2])])
    d = (f"M{x0:.1f},{yb:.1f} L{x0:.1f},{yt + s * 0.1:.1f} L{x0 + s * 0.2:.1f},{h / 2:.1f} L{xm:.1f},{yt:.1f} "
         f"L{x1 - s * 0.2:.1f},{h / 2:.1f} L{x1:.1f},{yt + s * 0.1:.1f} L{x1:.1f},{yb:.1f} Z")
    a.add(f'<path d="{d}" fill="{fill}" stroke="{colours[2]}" stroke-width="{s * 0.04:.1f}" stroke-linejoin="round"/>')
    a.add(f'<rect x="{x0:.1f}" y="{yb - s * 0.1:.1f}" width="{x1 - x0:.1f}" height="{s * 0.1:.1f}" fill="{colours[2]}" opacity="0.6"/>')
    for px in (x0, xm, x1):
        py = yt + s * 0.1 if px != xm else yt
        a.add(f'<circle cx="{px:.1f}" cy="{py:.1f}" r="{s * 0.06:.1f}" fill="{colours[0]}" stroke="{colours[2]}" stroke-width="{s * 0.02:.1f}"/>')
    a.add(f'<circle cx="{xm:.1f}" cy="{h / 2 + s * 0.08:.1f}" r="{s * 0.07:.1f}" fill="{gem}" stroke="#ffffff" stroke-width="{s * 0.015:.1f}"/>')


def coin(a, cx=None, cy=None, r=None, label=None):
    s = min(a.w, a.h)
    cx = a.w / 2 if cx is None else cx
    cy = a.h / 2 if cy is None else cy
    r = s * 0.4 if r is None else r
    fill = a.radial(f"coin{len(a.defs)}", [(0, "#fff6b0"), (0.6, "#f5c21b"), (1, "#b07800")])
    a.add(f'<circle cx="{cx:.1f}" cy="{cy + r * 0.08:.1f}" r="{r:.1f}" fill="#8a5a00"/>')
    a.add(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{fill}" stroke="#9a6400" stroke-width="{r * 0.08:.1f}"/>')
    a.add(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r * 0.72:.1f}" fill="none" stroke="#c98f00" stroke-width="{r * 0.07:.1f}"/>')
    if label:
        a.text(cx, cy, r * 0.7, label, fill="#ffffff", stroke="#9a6400")
    else:
        a.add(f'<path d="{star_path(cx, cy, r * 0.45, r * 0.2)}" fill="#c98f00"/>')


def bullet(a, cx, top, bottom, width, spent=False):
    """A rifle cartridge standing up: copper tip, brass case, rim (greyed when spent)."""
    length = bottom - top
    tip = top + length * 0.32
    x0, x1 = cx - width / 2, cx + width / 2
    if spent:
        brass = a.linear(f"brass{len(a.defs)}", [(0, "#3c3c3c"), (0.35, "#8a8a8a"), (1, "#333333")], vertical=False)
        copper = brass
    else:
        brass = a.linear(f"brass{len(a.defs)}", [(0, "#8a6410"), (0.35, "#ffe08a"), (0.6, "#d6a630"), (1, "#7a5208")], vertical=False)
        copper = a.linear(f"copper{len(a.defs)}", [(0, "#7a3a14"), (0.35, "#f2a070"), (1, "#6e2f0e")], vertical=False)
    a.add(f'<path d="M{x0:.1f},{tip:.1f} Q{x0:.1f},{top + length * 0.08:.1f} {cx:.1f},{top:.1f} Q{x1:.1f},{top + length * 0.08:.1f} {x1:.1f},{tip:.1f} Z" '
          f'fill="{copper}" stroke="#4a1f06" stroke-width="{width * 0.06:.1f}"/>')
    a.add(f'<rect x="{x0:.1f}" y="{tip:.1f}" width="{width:.1f}" height="{bottom - tip - width * 0.12:.1f}" fill="{brass}" '
          f'stroke="#5a3c05" stroke-width="{width * 0.06:.1f}"/>')
    a.add(f'<rect x="{x0 - width * 0.06:.1f}" y="{bottom - width * 0.16:.1f}" width="{width * 1.12:.1f}" height="{width * 0.16:.1f}" '
          f'fill="#b08420" stroke="#5a3c05" stroke-width="{width * 0.05:.1f}"/>')


def shell(a, cx, top, bottom, width):
    """A shotgun shell standing up: red hull, brass head."""
    length = bottom - top
    x0 = cx - width / 2
    hull = a.linear(f"hull{len(a.defs)}", [(0, "#7a0d0d"), (0.35, "#ff6b5b"), (1, "#6a0808")], vertical=False)
    brass = a.linear(f"head{len(a.defs)}", [(0, "#8a6410"), (0.35, "#ffe08a"), (1, "#7a5208")], vertical=False)
    a.add(f'<rect x="{x0:.1f}" y="{top:.1f}" width="{width:.1f}" height="{length * 0.72:.1f}" rx="{width * 0.12:.1f}" fill="{hull}" '
          f'stroke="#3f0505" stroke-width="{width * 0.05:.1f}"/>')
    for i in range(3):
        y = top + length * (0.12 + i * 0.08)
        a.add(f'<line x1="{x0 + width * 0.1:.1f}" y1="{y:.1f}" x2="{x0 + width * 0.9:.1f}" y2="{y:.1f}" stroke="#3f0505" stroke-width="{width * 0.04:.1f}"/>')
    a.add(f'<rect x="{x0 - width * 0.04:.1f}" y="{top + length * 0.72:.1f}" width="{width * 1.08:.1f}" height="{length * 0.28:.1f}" '
          f'fill="{brass}" stroke="#5a3c05" stroke-width="{width * 0.05:.1f}"/>')


def rifle(a, x, y, length, colour, scope=True):
    """A rifle side view, muzzle to the right, stock to the left; (x, y) its left middle."""
    L = length
    body = a.linear(f"rifle{len(a.defs)}", [(0, shade(colour, 0.2)), (1, shade(colour, -0.2))])
    dark = shade(colour, -0.35)
    wood = "#8d5524"
    sw = L * 0.012
    # stock
    a.add(f'<path d="M{x:.1f},{y - L * 0.02:.1f} L{x + L * 0.28:.1f},{y - L * 0.045:.1f} L{x + L * 0.28:.1f},{y + L * 0.05:.1f} '
          f'L{x + L * 0.06:.1f},{y + L * 0.11:.1f} L{x:.1f},{y + L * 0.11:.1f} Z" fill="{wood}" stroke="#3e2210" stroke-width="{sw:.1f}"/>')
    # receiver and barrel
    a.add(f'<rect x="{x + L * 0.27:.1f}" y="{y - L * 0.055:.1f}" width="{L * 0.3:.1f}" height="{L * 0.1:.1f}" rx="{L * 0.015:.1f}" '
          f'fill="{body}" stroke="{dark}" stroke-width="{sw:.1f}"/>')
    a.add(f'<rect x="{x + L * 0.56:.1f}" y="{y - L * 0.035:.1f}" width="{L * 0.44:.1f}" height="{L * 0.035:.1f}" fill="{dark}"/>')
    # grip and magazine
    a.add(f'<path d="M{x + L * 0.33:.1f},{y + L * 0.045:.1f} L{x + L * 0.39:.1f},{y + L * 0.045:.1f} L{x + L * 0.36:.1f},{y + L * 0.15:.1f} '
          f'L{x + L * 0.3:.1f},{y + L * 0.15:.1f} Z" fill="{dark}"/>')
    a.add(f'<rect x="{x + L * 0.44:.1f}" y="{y + L * 0.04:.1f}" width="{L * 0.06:.1f}" height="{L * 0.11:.1f}" fill="{dark}" '
          f'transform="rotate(8 {x + L * 0.47:.1f} {y + L * 0.04:.1f})"/>')
    if scope:
        a.add(f'<rect x="{x + L * 0.33:.1f}" y="{y - L * 0.12:.1f}" width="{L * 0.24:.1f}" height="{L * 0.05:.1f}" rx="{L * 0.02:.1f}" '
              f'fill="#263238" stroke="#000000" stroke-width="{sw:.1f}"/>')
        a.add(f'<circle cx="{x + L * 0.57:.1f}" cy="{y - L * 0.095:.1f}" r="{L * 0.022:.1f}" fill="#4fc3f7"/>')


def shotgun(a, x, y, length, colour):
    L = length
    body = a.linear(f"sg{len(a.defs)}", [(0, shade(colour, 0.2)), (1, shade(colour, -0.2))])
    dark = shade(colour, -0.35)
    wood = "#a0522d"
    sw = L * 0.012
    a.add(f'<path d="M{x:.1f},{y:.1f} L{x + L * 0.3:.1f},{y - L * 0.04:.1f} L{x + L * 0.3:.1f},{y + L * 0.05:.1f} '
          f'L{x + L * 0.05:.1f},{y + L * 0.13:.1f} L{x:.1f},{y + L * 0.12:.1f} Z" fill="{wood}" stroke="#3e2210" stroke-width="{sw:.1f}"/>')
    a.add(f'<rect x="{x + L * 0.29:.1f}" y="{y - L * 0.06:.1f}" width="{L * 0.2:.1f}" height="{L * 0.11:.1f}" rx="{L * 0.02:.1f}" '
          f'fill="{body}" stroke="{dark}" stroke-width="{sw:.1f}"/>')
    # two wide barrels and the pump
    a.add(f'<rect x="{x + L * 0.48:.1f}" y="{y - L * 0.055:.1f}" width="{L * 0.52:.1f}" height="{L * 0.045:.1f}" fill="{dark}"/>')
    a.add(f'<rect x="{x + L * 0.48:.1f}" y="{y - L * 0.005:.1f}" width="{L * 0.48:.1f}" height="{L * 0.04:.1f}" fill="{shade(colour, -0.25)}"/>')
    a.add(f'<rect x="{x + L * 0.58:.1f}" y="{y - L * 0.015:.1f}" width="{L * 0.16:.1f}" height="{L * 0.07:.1f}" rx="{L * 0.015:.1f}" fill="{wood}" stroke="#3e2210" stroke-width="{sw:.1f}"/>')
    a.add(f'<path d="M{x + L * 0.33:.1f},{y + L * 0.05:.1f} L{x + L * 0.39:.1f},{y + L * 0.05:.1f} L{x + L * 0.35:.1f},{y + L * 0.15:.1f} '
          f'L{x + L * 0.29:.1f},{y + L * 0.15:.1f} Z" fill="{dark}"/>')


def bow(a, x, y, length, colour):
    L = length
    cx = x + L * 0.45
    a.add(f'<path d="M{cx:.1f},{y - L * 0.4:.1f} Q{cx + L * 0.35:.1f},{y:.1f} {cx:.1f},{y + L * 0.4:.1f}" fill="none" stroke="{colour}" stroke-width="{L * 0.05:.1f}" stroke-linecap="round"/>')
    a.add(f'<line x1="{cx:.1f}" y1="{y - L * 0.4:.1f}" x2="{cx:.1f}" y2="{y + L * 0.4:.1f}" stroke="#eeeeee" stroke-width="{L * 0.012:.1f}"/>')
    a.add(f'<line x1="{x:.1f}" y1="{y:.1f}" x2="{x + L:.1f}" y2="{y:.1f}" stroke="#6d4c41" stroke-width="{L * 0.02:.1f}"/>')
    a.add(f'<path d="M{x + L:.1f},{y:.1f} l{-L * 0.08:.1f},{-L * 0.04:.1f} l0,{L * 0.08:.1f} Z" fill="#b0bec5"/>')


def weapon_icon(a, weapon_id, gray=False, pad=0.08, frame=True):
    name, kind, grade = WEAPONS.get(weapon_id, ("?", 0, 0))
    colour = GRADE_COLOURS[min(grade, 5)]
    if gray:
        colour = "#7d7d7d"
    w, h = a.w, a.h
    if frame:
        bg = a.linear("bg", [(0, shade(colour, 0.25) if not gray else "#9e9e9e"), (1, shade(colour, -0.15) if not gray else "#616161")])
        a.add(f'<rect x="{w * 0.04:.1f}" y="{h * 0.04:.1f}" width="{w * 0.92:.1f}" height="{h * 0.92:.1f}" rx="{min(w, h) * 0.14:.1f}" '
              f'fill="{bg}" stroke="{shade(colour, -0.35)}" stroke-width="{min(w, h) * 0.04:.1f}"/>')
    L = w * (1 - 2 * pad)
    metal = "#37474f" if not gray else "#5a5a5a"
    first = len(a.body)
    # weapons of one kind differ by their ids: scope, length
    if kind == 2:
        shotgun(a, w * pad, h * 0.5, L, metal)
    elif kind == 20000:
        bow(a, w * pad, h * 0.5, L, "#8d6e63")
        return
    else:
        rifle(a, w * pad, h * 0.52, L * (0.92 + 0.08 * ((weapon_id * 7) % 3) / 2), metal, scope=weapon_id % 4 != 3)
    # Side views are long and thin: drawn half as tall again so that a small cell still reads.
    drawn = a.body[first:]
    del a.body[first:]
    cy = h * 0.5
    a.add(f'<g transform="translate(0 {cy:.1f}) scale(1 1.6) translate(0 {-cy:.1f})">' + "".join(drawn) + "</g>")


def button(a, colour, label=None):
    w, h = a.w, a.h
    r = min(w, h) * 0.22
    fill = a.linear("btn", [(0, shade(colour, 0.18)), (0.5, colour), (1, shade(colour, -0.18))])
    a.add(f'<rect x="2" y="4" width="{w - 4}" height="{h - 6}" rx="{r:.1f}" fill="{shade(colour, -0.35)}"/>')
    a.add(f'<rect x="2" y="2" width="{w - 4}" height="{h - 8}" rx="{r:.1f}" fill="{fill}" stroke="#ffffff" stroke-opacity="0.7" stroke-width="3"/>')
    a.add(f'<rect x="{r * 0.6:.1f}" y="7" width="{w - r * 1.2:.1f}" height="{h * 0.2:.1f}" rx="{h * 0.1:.1f}" fill="#ffffff" opacity="0.25"/>')
    if label:
        a.text(w / 2, h / 2, h * 0.4, label)


def badge_text(a, label, colour, burst=True):
    w, h = a.w, a.h
    s = min(w, h)
    if burst:
        a.add(f'<path d="{star_path(w / 2, h / 2, s * 0.48, s * 0.36, n=12)}" fill="{colour}" stroke="{shade(colour, -0.3)}" stroke-width="{s * 0.03:.1f}"/>')
    else:
        a.add(f'<rect x="{w * 0.04:.1f}" y="{h * 0.08:.1f}" width="{w * 0.92:.1f}" height="{h * 0.84:.1f}" rx="{h * 0.3:.1f}" '
              f'fill="{colour}" stroke="#ffffff" stroke-width="{s * 0.06:.1f}"/>')
    size = min(h * 0.42, w * 1.15 / max(len(label), 1))
    a.text(w / 2, h / 2, size, label, fill="#ffffff", stroke=shade(colour, -0.4))


def heart(a, fill, stroke):
    w, h = a.w, a.h
    s = min(w, h)
    cx, cy = w / 2, h / 2
    d = (f"M{cx:.1f},{cy + s * 0.36:.1f} C{cx - s * 0.55:.1f},{cy:.1f} {cx - s * 0.35:.1f},{cy - s * 0.42:.1f} {cx:.1f},{cy - s * 0.16:.1f} "
         f"C{cx + s * 0.35:.1f},{cy - s * 0.42:.1f} {cx + s * 0.55:.1f},{cy:.1f} {cx:.1f},{cy + s * 0.36:.1f} Z")
    a.add(f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{s * 0.05:.1f}"/>')


def arrow(a, colour, direction="right"):
    w, h = a.w, a.h
    s = min(w, h)
    pts = [(-0.38, -0.12), (0.05, -0.12), (0.05, -0.32), (0.4, 0.0), (0.05, 0.32), (0.05, 0.12), (-0.38, 0.12)]
    rot = {"right": 0, "down": 90, "left": 180, "up": 270}[direction]
    d = "M" + " L".join(f"{w / 2 + x * s:.1f},{h / 2 + y * s:.1f}" for x, y in pts) + " Z"
    a.add(f'<path d="{d}" fill="{colour}" stroke="{shade(colour, -0.35)}" stroke-width="{s * 0.04:.1f}" stroke-linejoin="round" '
          f'transform="rotate({rot} {w / 2:.1f} {h / 2:.1f})"/>')


def clock(a, colour="#42a5f5"):
    w, h = a.w, a.h
    s = min(w, h)
    cx, cy, r = w / 2, h / 2, s * 0.38
    a.add(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="#ffffff" stroke="{colour}" stroke-width="{s * 0.08:.1f}"/>')
    a.add(f'<line x1="{cx:.1f}" y1="{cy:.1f}" x2="{cx:.1f}" y2="{cy - r * 0.65:.1f}" stroke="#263238" stroke-width="{s * 0.05:.1f}" stroke-linecap="round"/>')
    a.add(f'<line x1="{cx:.1f}" y1="{cy:.1f}" x2="{cx + r * 0.45:.1f}" y2="{cy + r * 0.2:.1f}" stroke="#263238" stroke-width="{s * 0.05:.1f}" stroke-linecap="round"/>')
    a.add(f'<rect x="{cx - s * 0.06:.1f}" y="{cy - r - s * 0.14:.1f}" width="{s * 0.12:.1f}" height="{s * 0.08:.1f}" fill="{colour}"/>')


def crosshair(a, colour, dot_only=False):
    w, h = a.w, a.h
    s = min(w, h)
    cx, cy = w / 2, h / 2
    if not dot_only:
        a.add(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{s * 0.33:.1f}" fill="none" stroke="{colour}" stroke-width="{s * 0.06:.1f}"/>')
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            a.add(f'<line x1="{cx + dx * s * 0.18:.1f}" y1="{cy + dy * s * 0.18:.1f}" x2="{cx + dx * s * 0.46:.1f}" y2="{cy + dy * s * 0.46:.1f}" '
                  f'stroke="{colour}" stroke-width="{s * 0.06:.1f}" stroke-linecap="round"/>')
    a.add(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{s * 0.07:.1f}" fill="{colour}"/>')


def target(a):
    w, h = a.w, a.h
    s = min(w, h)
    for i, c in enumerate(("#ffffff", "#e53935", "#ffffff", "#e53935")):
        a.add(f'<circle cx="{w / 2:.1f}" cy="{h / 2:.1f}" r="{s * (0.42 - i * 0.1):.1f}" fill="{c}" stroke="#7f1414" stroke-width="{s * 0.015:.1f}"/>')


def disc(a, colour, symbol=None):
    """A round icon plate."""
    w, h = a.w, a.h
    s = min(w, h)
    fill = a.radial("disc", [(0, shade(colour, 0.25)), (1, shade(colour, -0.2))])
    a.add(f'<circle cx="{w / 2:.1f}" cy="{h / 2:.1f}" r="{s * 0.45:.1f}" fill="{fill}" stroke="#ffffff" stroke-width="{s * 0.05:.1f}"/>')


def gift(a, colour="#e53935", ribbon="#ffd54f"):
    w, h = a.w, a.h
    s = min(w, h)
    x0, y0, bw, bh = w / 2 - s * 0.36, h / 2 - s * 0.12, s * 0.72, s * 0.48
    a.add(f'<rect x="{x0:.1f}" y="{y0:.1f}" width="{bw:.1f}" height="{bh:.1f}" rx="{s * 0.04:.1f}" fill="{colour}" stroke="{shade(colour, -0.3)}" stroke-width="{s * 0.03:.1f}"/>')
    a.add(f'<rect x="{x0 - s * 0.04:.1f}" y="{y0 - s * 0.12:.1f}" width="{bw + s * 0.08:.1f}" height="{s * 0.14:.1f}" rx="{s * 0.03:.1f}" fill="{shade(colour, 0.1)}" stroke="{shade(colour, -0.3)}" stroke-width="{s * 0.03:.1f}"/>')
    a.add(f'<rect x="{w / 2 - s * 0.06:.1f}" y="{y0 - s * 0.12:.1f}" width="{s * 0.12:.1f}" height="{bh + s * 0.12:.1f}" fill="{ribbon}"/>')
    a.add(f'<path d="M{w / 2:.1f},{y0 - s * 0.12:.1f} C{w / 2 - s * 0.3:.1f},{y0 - s * 0.4:.1f} {w / 2 - s * 0.3:.1f},{y0 - s * 0.05:.1f} {w / 2:.1f},{y0 - s * 0.12:.1f} '
          f'C{w / 2 + s * 0.3:.1f},{y0 - s * 0.4:.1f} {w / 2 + s * 0.3:.1f},{y0 - s * 0.05:.1f} {w / 2:.1f},{y0 - s * 0.12:.1f} Z" fill="{ribbon}" stroke="{shade(ribbon, -0.3)}" stroke-width="{s * 0.02:.1f}"/>')


def grade_badge(a, letters, colour, gray=False):
    w, h = a.w, a.h
    s = min(w, h)
    if gray:
        colour = grey(colour)
    fill = a.linear("shield", [(0, shade(colour, 0.2)), (1, shade(colour, -0.2))])
    d = (f"M{w / 2:.1f},{h * 0.06:.1f} L{w * 0.88:.1f},{h * 0.2:.1f} L{w * 0.84:.1f},{h * 0.62:.1f} "
         f"Q{w * 0.75:.1f},{h * 0.84:.1f} {w / 2:.1f},{h * 0.95:.1f} Q{w * 0.25:.1f},{h * 0.84:.1f} {w * 0.16:.1f},{h * 0.62:.1f} L{w * 0.12:.1f},{h * 0.2:.1f} Z")
    a.add(f'<path d="{d}" fill="{fill}" stroke="#ffffff" stroke-width="{s * 0.05:.1f}" stroke-linejoin="round"/>')
    a.text(w / 2, h * 0.5, s * (0.5 if len(letters) == 1 else 0.36 if len(letters) == 2 else 0.27), letters, stroke=shade(colour, -0.4))


def ribbon(a, colour, label=None):
    w, h = a.w, a.h
    fill = a.linear("ribbon", [(0, shade(colour, 0.15)), (1, shade(colour, -0.15))])
    tail = h * 0.5
    a.add(f'<path d="M0,{h * 0.25:.1f} L{tail:.1f},{h * 0.25:.1f} L{tail:.1f},{h * 0.95:.1f} L0,{h * 0.95:.1f} L{tail * 0.4:.1f},{h * 0.6:.1f} Z" fill="{shade(colour, -0.3)}"/>')
    a.add(f'<path d="M{w:.1f},{h * 0.25:.1f} L{w - tail:.1f},{h * 0.25:.1f} L{w - tail:.1f},{h * 0.95:.1f} L{w:.1f},{h * 0.95:.1f} L{w - tail * 0.4:.1f},{h * 0.6:.1f} Z" fill="{shade(colour, -0.3)}"/>')
    a.add(f'<rect x="{tail * 0.6:.1f}" y="{h * 0.08:.1f}" width="{w - tail * 1.2:.1f}" height="{h * 0.72:.1f}" rx="{h * 0.08:.1f}" fill="{fill}" stroke="#ffffff" stroke-opacity="0.6" stroke-width="{h * 0.04:.1f}"/>')
    if label:
        a.text(w / 2, h * 0.44, h * 0.38, label, stroke=shade(colour, -0.45))


def half_ribbon(a, colour):
    """The left half of a title ribbon: its tail on the left, the band running out at the right
    edge; the statement shows it twice, the right copy mirrored, as one ribbon."""
    w, h = a.w, a.h
    fill = a.linear("ribbon", [(0, shade(colour, 0.15)), (1, shade(colour, -0.15))])
    tail = h * 0.5
    a.add(f'<path d="M0,{h * 0.25:.1f} L{tail:.1f},{h * 0.25:.1f} L{tail:.1f},{h * 0.95:.1f} L0,{h * 0.95:.1f} L{tail * 0.4:.1f},{h * 0.6:.1f} Z" fill="{shade(colour, -0.3)}"/>')
    sw = h * 0.04
    x0, y0, y1 = tail * 0.6, h * 0.08, h * 0.8
    a.add(f'<path d="M{w:.1f},{y0:.1f} L{x0 + h * 0.08:.1f},{y0:.1f} Q{x0:.1f},{y0:.1f} {x0:.1f},{y0 + h * 0.08:.1f} '
          f'L{x0:.1f},{y1 - h * 0.08:.1f} Q{x0:.1f},{y1:.1f} {x0 + h * 0.08:.1f},{y1:.1f} L{w:.1f},{y1:.1f} Z" fill="{fill}"/>')
    a.add(f'<path d="M{w:.1f},{y0:.1f} L{x0 + h * 0.08:.1f},{y0:.1f} Q{x0:.1f},{y0:.1f} {x0:.1f},{y0 + h * 0.08:.1f} '
          f'L{x0:.1f},{y1 - h * 0.08:.1f} Q{x0:.1f},{y1:.1f} {x0 + h * 0.08:.1f},{y1:.1f} L{w:.1f},{y1:.1f}" fill="none" '
          f'stroke="#ffffff" stroke-opacity="0.6" stroke-width="{sw:.1f}"/>')


def part_icon(a, part, gray=False):
    w, h = a.w, a.h
    s = min(w, h)
    base = "#546e7a" if not gray else "#6d6d6d"
    plate = "#ffb74d" if not gray else "#9e9e9e"
    a.add(f'<rect x="{w * 0.06:.1f}" y="{h * 0.06:.1f}" width="{w * 0.88:.1f}" height="{h * 0.88:.1f}" rx="{s * 0.16:.1f}" fill="{plate}" stroke="#ffffff" stroke-width="{s * 0.05:.1f}"/>')
    if part == "scope":
        a.add(f'<rect x="{w * 0.18:.1f}" y="{h * 0.4:.1f}" width="{w * 0.64:.1f}" height="{h * 0.2:.1f}" rx="{h * 0.08:.1f}" fill="{base}"/>')
        a.add(f'<circle cx="{w * 0.78:.1f}" cy="{h * 0.5:.1f}" r="{s * 0.14:.1f}" fill="#4fc3f7" stroke="{base}" stroke-width="{s * 0.05:.1f}"/>')
        a.add(f'<rect x="{w * 0.36:.1f}" y="{h * 0.6:.1f}" width="{w * 0.08:.1f}" height="{h * 0.12:.1f}" fill="{base}"/><rect x="{w * 0.56:.1f}" y="{h * 0.6:.1f}" width="{w * 0.08:.1f}" height="{h * 0.12:.1f}" fill="{base}"/>')
    elif part == "muzzle":
        a.add(f'<rect x="{w * 0.15:.1f}" y="{h * 0.44:.1f}" width="{w * 0.4:.1f}" height="{h * 0.12:.1f}" fill="{base}"/>')
        a.add(f'<rect x="{w * 0.52:.1f}" y="{h * 0.34:.1f}" width="{w * 0.32:.1f}" height="{h * 0.32:.1f}" rx="{s * 0.04:.1f}" fill="{base}"/>')
        for i in range(3):
            a.add(f'<rect x="{w * (0.57 + i * 0.09):.1f}" y="{h * 0.38:.1f}" width="{w * 0.04:.1f}" height="{h * 0.24:.1f}" fill="{plate}"/>')
    elif part == "stock":
        a.add(f'<path d="M{w * 0.85:.1f},{h * 0.38:.1f} L{w * 0.4:.1f},{h * 0.4:.1f} L{w * 0.15:.1f},{h * 0.3:.1f} L{w * 0.15:.1f},{h * 0.72:.1f} L{w * 0.4:.1f},{h * 0.6:.1f} L{w * 0.85:.1f},{h * 0.56:.1f} Z" fill="#8d5524" stroke="{base}" stroke-width="{s * 0.04:.1f}"/>')
    elif part == "magazine":
        a.add(f'<path d="M{w * 0.38:.1f},{h * 0.2:.1f} L{w * 0.6:.1f},{h * 0.2:.1f} L{w * 0.66:.1f},{h * 0.8:.1f} L{w * 0.44:.1f},{h * 0.8:.1f} Z" fill="{base}"/>')
    elif part == "grip":
        a.add(f'<path d="M{w * 0.3:.1f},{h * 0.25:.1f} L{w * 0.7:.1f},{h * 0.25:.1f} L{w * 0.6:.1f},{h * 0.8:.1f} L{w * 0.4:.1f},{h * 0.8:.1f} Z" fill="{base}"/>')
    else:  # barrel
        a.add(f'<rect x="{w * 0.12:.1f}" y="{h * 0.44:.1f}" width="{w * 0.76:.1f}" height="{h * 0.12:.1f}" fill="{base}"/>')
        a.add(f'<rect x="{w * 0.12:.1f}" y="{h * 0.38:.1f}" width="{w * 0.14:.1f}" height="{h * 0.24:.1f}" fill="{base}"/>')


def level_node(a, state, timed):
    w, h = a.w, a.h
    s = min(w, h)
    colour = {"Pass": "#43a047", "curr": "#fb8c00", "later": "#78909c"}[state]
    fill = a.radial("node", [(0, shade(colour, 0.25)), (1, shade(colour, -0.15))])
    a.add(f'<circle cx="{w / 2:.1f}" cy="{h / 2:.1f}" r="{s * 0.42:.1f}" fill="{fill}" stroke="#ffffff" stroke-width="{s * 0.06:.1f}"/>')
    if state == "Pass":
        a.add(f'<path d="M{w * 0.3:.1f},{h * 0.52:.1f} L{w * 0.45:.1f},{h * 0.66:.1f} L{w * 0.72:.1f},{h * 0.36:.1f}" fill="none" stroke="#ffffff" stroke-width="{s * 0.09:.1f}" stroke-linecap="round" stroke-linejoin="round"/>')
    elif state == "curr":
        a.add(f'<path d="{star_path(w / 2, h / 2, s * 0.26, s * 0.11)}" fill="#ffffff"/>')
    else:
        a.add(f'<rect x="{w * 0.36:.1f}" y="{h * 0.46:.1f}" width="{w * 0.28:.1f}" height="{h * 0.22:.1f}" rx="{s * 0.03:.1f}" fill="#ffffff"/>')
        a.add(f'<path d="M{w * 0.41:.1f},{h * 0.46:.1f} V{h * 0.4:.1f} A{s * 0.09:.1f},{s * 0.09:.1f} 0 0 1 {w * 0.59:.1f},{h * 0.4:.1f} V{h * 0.46:.1f}" fill="none" stroke="#ffffff" stroke-width="{s * 0.05:.1f}"/>')
    if timed:
        a.add(f'<circle cx="{w * 0.8:.1f}" cy="{h * 0.2:.1f}" r="{s * 0.15:.1f}" fill="#ffffff" stroke="#1e88e5" stroke-width="{s * 0.04:.1f}"/>')
        a.add(f'<path d="M{w * 0.8:.1f},{h * 0.12:.1f} V{h * 0.2:.1f} H{w * 0.87:.1f}" fill="none" stroke="#1e88e5" stroke-width="{s * 0.03:.1f}"/>')


def map_page(a, seed):
    w, h = a.w, a.h
    top, bottom = ("#4db6ac", "#1b5e20") if seed == 0 else ("#81d4fa", "#283593")
    a.add(f'<rect width="{w}" height="{h}" fill="{a.linear("sky", [(0, top), (1, bottom)])}"/>')
    import random
    rnd = random.Random(seed + 7)
    for _ in range(40):
        x, y, r = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(20, 70)
        a.add(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.0f}" fill="#ffffff" opacity="0.06"/>')
    d = f"M{w * 0.5:.0f},{h:.0f}"
    for i in range(1, 8):
        d += f" Q{w * (0.15 if i % 2 else 0.85):.0f},{h * (1 - (i - 0.5) / 7):.0f} {w * 0.5:.0f},{h * (1 - i / 7):.0f}"
    a.add(f'<path d="{d}" fill="none" stroke="#fff8e1" stroke-opacity="0.55" stroke-width="26" stroke-linecap="round"/>')
    a.add(f'<path d="{d}" fill="none" stroke="#8d6e63" stroke-opacity="0.6" stroke-width="6" stroke-dasharray="18 14"/>')


def pin(a):
    w, h = a.w, a.h
    s = min(w, h)
    d = (f"M{w / 2:.1f},{h * 0.95:.1f} C{w * 0.2:.1f},{h * 0.55:.1f} {w * 0.1:.1f},{h * 0.4:.1f} {w * 0.1:.1f},{h * 0.32:.1f} "
         f"A{w * 0.4:.1f},{w * 0.4:.1f} 0 1 1 {w * 0.9:.1f},{h * 0.32:.1f} C{w * 0.9:.1f},{h * 0.4:.1f} {w * 0.8:.1f},{h * 0.55:.1f} {w / 2:.1f},{h * 0.95:.1f} Z")
    a.add(f'<path d="{d}" fill="#e53935" stroke="#ffffff" stroke-width="{s * 0.06:.1f}"/>')
    a.add(f'<circle cx="{w / 2:.1f}" cy="{h * 0.32:.1f}" r="{w * 0.16:.1f}" fill="#ffffff"/>')


def bar(a, colour):
    w, h = a.w, a.h
    fill = a.linear("bar", [(0, shade(colour, 0.2)), (1, shade(colour, -0.15))])
    a.add(f'<rect x="1" y="{h * 0.2:.1f}" width="{w - 2}" height="{h * 0.6:.1f}" rx="{h * 0.3:.1f}" fill="{fill}" stroke="#ffffff" stroke-width="2"/>')


def diamond(a, colour):
    w, h = a.w, a.h
    s = min(w, h)
    a.add(f'<path d="M{w / 2:.1f},{h / 2 - s * 0.4:.1f} L{w / 2 + s * 0.3:.1f},{h / 2:.1f} L{w / 2:.1f},{h / 2 + s * 0.4:.1f} L{w / 2 - s * 0.3:.1f},{h / 2:.1f} Z" '
          f'fill="{colour}" stroke="#ffffff" stroke-width="{s * 0.05:.1f}"/>')


def play_icon(a, colour="#43a047"):
    w, h = a.w, a.h
    s = min(w, h)
    a.add(f'<rect x="{w * 0.12:.1f}" y="{h * 0.24:.1f}" width="{w * 0.76:.1f}" height="{h * 0.52:.1f}" rx="{s * 0.1:.1f}" fill="{colour}" stroke="#ffffff" stroke-width="{s * 0.05:.1f}"/>')
    a.add(f'<path d="M{w * 0.42:.1f},{h * 0.36:.1f} L{w * 0.64:.1f},{h * 0.5:.1f} L{w * 0.42:.1f},{h * 0.64:.1f} Z" fill="#ffffff"/>')


def gear(a, colour="#ffffff"):
    import math
    w, h = a.w, a.h
    s = min(w, h)
    cx, cy = w / 2, h / 2
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        ang = math.radians(i * 360.0 / (teeth * 4))
        r = s * (0.4 if (i % 4) in (0, 1) else 0.3)
        pts.append(f"{cx + r * math.cos(ang):.1f},{cy + r * math.sin(ang):.1f}")
    a.add(f'<path d="M{" L".join(pts)} Z" fill="{colour}" stroke="#263238" stroke-width="{s * 0.03:.1f}" stroke-linejoin="round"/>')
    a.add(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{s * 0.13:.1f}" fill="#37474f"/>')


def plate(a, colour="#37474f"):
    w, h = a.w, a.h
    s = min(w, h)
    fill = a.linear("plate", [(0, shade(colour, 0.12)), (1, shade(colour, -0.12))])
    a.add(f'<rect x="{w * 0.05:.1f}" y="{h * 0.05:.1f}" width="{w * 0.9:.1f}" height="{h * 0.9:.1f}" rx="{s * 0.2:.1f}" fill="{fill}" stroke="#ffffff" stroke-width="{s * 0.05:.1f}"/>')


def plain_button(a):
    """White, for tinting by the image colour: rounded, a light top and a darker lip below."""
    w, h = a.w, a.h
    r = 30
    fill = a.linear("pb", [(0, "#ffffff"), (0.55, "#f0f0f0"), (1, "#c8c8c8")])
    a.add(f'<rect x="2" y="6" width="{w - 4}" height="{h - 8}" rx="{r}" fill="#8c8c8c"/>')
    a.add(f'<rect x="2" y="2" width="{w - 4}" height="{h - 10}" rx="{r}" fill="{fill}" stroke="#ffffff" stroke-width="3"/>')
    a.add(f'<rect x="18" y="9" width="{w - 36}" height="{h * 0.18:.1f}" rx="{h * 0.09:.1f}" fill="#ffffff" opacity="0.6"/>')


def plain_panel(a):
    w, h = a.w, a.h
    a.add(f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="34" fill="#ffffff" stroke="#d0d0d0" stroke-width="5"/>')


def plain_bar(a):
    w, h = a.w, a.h
    a.add(f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="{(h - 2) / 2:.1f}" fill="#ffffff" stroke="#bdbdbd" stroke-width="2"/>')


def glow(a):
    w, h = a.w, a.h
    g = a.gid("glow")
    a.defs.append(f'<radialGradient id="{g}" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff8d0" stop-opacity="0.9"/>'
                  f'<stop offset="0.5" stop-color="#ffd54f" stop-opacity="0.35"/><stop offset="1" stop-color="#ffd54f" stop-opacity="0"/></radialGradient>')
    a.add(f'<rect width="{w}" height="{h}" fill="url(#{g})"/>')


def note(a):
    w, h = a.w, a.h
    s = min(w, h)
    a.add(f'<ellipse cx="{w * 0.36:.1f}" cy="{h * 0.7:.1f}" rx="{s * 0.12:.1f}" ry="{s * 0.09:.1f}" fill="#ffffff"/>')
    a.add(f'<ellipse cx="{w * 0.68:.1f}" cy="{h * 0.62:.1f}" rx="{s * 0.12:.1f}" ry="{s * 0.09:.1f}" fill="#ffffff"/>')
    a.add(f'<path d="M{w * 0.46:.1f},{h * 0.7:.1f} V{h * 0.26:.1f} L{w * 0.78:.1f},{h * 0.18:.1f} V{h * 0.62:.1f}" fill="none" stroke="#ffffff" stroke-width="{s * 0.06:.1f}"/>')


def speaker(a):
    w, h = a.w, a.h
    s = min(w, h)
    a.add(f'<path d="M{w * 0.2:.1f},{h * 0.4:.1f} H{w * 0.35:.1f} L{w * 0.55:.1f},{h * 0.22:.1f} V{h * 0.78:.1f} L{w * 0.35:.1f},{h * 0.6:.1f} H{w * 0.2:.1f} Z" fill="#ffffff"/>')
    for r in (0.14, 0.26):
        a.add(f'<path d="M{w * 0.62:.1f},{h * (0.5 - r):.1f} A{s * r:.1f},{s * r:.1f} 0 0 1 {w * 0.62:.1f},{h * (0.5 + r):.1f}" fill="none" stroke="#ffffff" stroke-width="{s * 0.05:.1f}" stroke-linecap="round"/>')


# --- the sprites by name ----------------------------------------------------------------

def draw(name, a):
    w, h = a.w, a.h
    n = name
    if n == "IconSettings":
        plate(a, "#1e88e5")
        return gear(a)
    if n == "IconPause":
        plate(a, "#37474f")
        a.add(f'<rect x="{w * 0.33:.1f}" y="{h * 0.28:.1f}" width="{w * 0.12:.1f}" height="{h * 0.44:.1f}" rx="4" fill="#ffffff"/>')
        a.add(f'<rect x="{w * 0.55:.1f}" y="{h * 0.28:.1f}" width="{w * 0.12:.1f}" height="{h * 0.44:.1f}" rx="4" fill="#ffffff"/>')
        return
    if n == "IconClose":
        plate(a, "#e53935")
        a.add(f'<path d="M{w * 0.32:.1f},{h * 0.32:.1f} L{w * 0.68:.1f},{h * 0.68:.1f} M{w * 0.68:.1f},{h * 0.32:.1f} L{w * 0.32:.1f},{h * 0.68:.1f}" stroke="#ffffff" stroke-width="{w * 0.1:.1f}" stroke-linecap="round"/>')
        return
    if n == "IconHome":
        plate(a, "#43a047")
        a.add(f'<path d="M{w * 0.5:.1f},{h * 0.24:.1f} L{w * 0.78:.1f},{h * 0.5:.1f} H{w * 0.68:.1f} V{h * 0.76:.1f} H{w * 0.32:.1f} V{h * 0.5:.1f} H{w * 0.22:.1f} Z" fill="#ffffff"/>')
        return
    if n == "IconMusic":
        plate(a, "#8e24aa")
        return note(a)
    if n == "IconSound":
        plate(a, "#00897b")
        return speaker(a)
    if n == "Coin":
        return coin(a)
    if n == "Crown":
        return crown(a)
    if n == "IconSwitch":
        plate(a, "#455a64")
        rifle(a, w * 0.12, h * 0.4, w * 0.76, "#263238", scope=False)
        a.add(f'<path d="M{w * 0.3:.1f},{h * 0.72:.1f} H{w * 0.7:.1f} l{-w * 0.08:.1f},{-h * 0.06:.1f} M{w * 0.7:.1f},{h * 0.72:.1f} l{-w * 0.08:.1f},{h * 0.06:.1f}" fill="none" stroke="#ffffff" stroke-width="{w * 0.04:.1f}" stroke-linecap="round"/>')
        return
    if n == "MedalDim":
        fill = "#5f6b76"
        a.add(f'<circle cx="{w / 2:.1f}" cy="{h * 0.56:.1f}" r="{min(w, h) * 0.34:.1f}" fill="{fill}" stroke="#9aa5af" stroke-width="{min(w, h) * 0.035:.1f}" opacity="0.8"/>')
        a.add(f'<path d="{star_path(w / 2, h * 0.56, min(w, h) * 0.17, min(w, h) * 0.075)}" fill="#9aa5af"/>')
        return
    if n == "Glow":
        return glow(a)
    if n in ("ArrowLeft", "ArrowRight"):
        return arrow(a, "#ffca28", "left" if n == "ArrowLeft" else "right")
    if n == "ButtonPlain":
        return plain_button(a)
    if n == "PanelPlain":
        return plain_panel(a)
    if n == "BarPlain":
        return plain_bar(a)
    m = re.fullmatch(r"Medal(Copper|Silver|Gold)", n)
    if m:
        return medal(a, m.group(1).lower())
    if n in ("RifltCrown", "ShotGunCrown"):
        crown(a)
        if n == "RifltCrown":
            rifle(a, w * 0.2, h * 0.86, w * 0.6, "#37474f", scope=False)
        else:
            shotgun(a, w * 0.2, h * 0.86, w * 0.6, "#37474f")
        return
    if n in ("BattleBullet", "MagazineBullet", "RewardBullet"):
        if n == "RewardBullet":
            disc(a, "#ff8f00")
            for i, dx in enumerate((-0.18, 0.0, 0.18)):
                bullet(a, w / 2 + dx * w, h * 0.2, h * 0.8, w * 0.13)
            return
        return bullet(a, w / 2, h * 0.08, h * 0.92, min(w, h) * 0.26)
    if n == "CommonBulletIcon02_ui":  # a spent round: the same cartridge, greyed
        return bullet(a, w / 2, h * 0.08, h * 0.92, min(w, h) * 0.26, spent=True)
    if n == "BattleBulletShotGun":
        return shell(a, w / 2, h * 0.08, h * 0.92, min(w, h) * 0.34)
    if n == "MagazineArrow":
        return arrow(a, "#ffca28", "up")
    if n == "EnterArrow":
        return arrow(a, "#ffca28", "right")
    if n == "HeartRed":
        return heart(a, "#e53935", "#ffffff")
    if n == "HeartGray":
        return heart(a, "#616161", "#bdbdbd")
    m = re.fullmatch(r"TimeBar(Blue|Yellow|Red)", n)
    if m:
        return bar(a, {"Blue": "#1e88e5", "Yellow": "#fdd835", "Red": "#e53935"}[m.group(1)])
    if n == "WaveMarker":
        return diamond(a, "#ffca28")
    if n == "Diamond":
        return diamond(a, "#4fc3f7")
    praise = {"BattleGreat_ui": ("GREAT", "#43a047"), "BattleWonderful_ui": ("WONDERFUL", "#1e88e5"),
              "BattlePerfrct_ui": ("PERFECT", "#fb8c00")}
    praise.update({"ResultGreat": praise["BattleGreat_ui"], "ResultWonderful": praise["BattleWonderful_ui"],
                   "ResultPerfect": praise["BattlePerfrct_ui"]})
    if n in praise:
        return badge_text(a, *praise[n])
    m = re.fullmatch(r"BuffX?(\d)", n)
    if m and (n.startswith("BuffX") or a.w > a.h):
        return badge_text(a, "x" + m.group(1), "#fb8c00" if m.group(1) != "4" else "#e53935", burst=False)
    m = re.fullmatch(r"Weapon(C|B|A|S|Ss|SSS)_ui", n)
    if m:
        order = ["C", "B", "A", "S", "Ss", "SSS"]
        i = order.index(m.group(1))
        return grade_badge(a, m.group(1).upper(), GRADE_COLOURS[i])
    if n in ("ButtonBlue", "ButtonOrange"):
        return button(a, "#1e88e5" if n == "ButtonBlue" else "#fb8c00")
    if n == "Gift":
        return gift(a)
    if n == "Weapon":
        disc(a, "#455a64")
        return rifle(a, w * 0.1, h * 0.5, w * 0.8, "#263238")
    if n == "CommonBtnIcon":
        return play_icon(a)
    if n == "BattleLconAnew":
        return badge_text(a, "NEW", "#e53935", burst=True)
    if re.fullmatch(r"\d+", n):  # weapon icons by weapon id
        return weapon_icon(a, int(n))
    if n == "Shotgun":
        return weapon_icon(a, 2)
    if n == "Riflt":
        return weapon_icon(a, 1)
    if n == "CommonLcon03":
        return coin(a)
    if n == "CommonBattleTitle_ui":
        return half_ribbon(a, "#f9a825")
    if n == "CommonBattleTitleGray_ui":
        return half_ribbon(a, "#757575")
    m = re.fullmatch(r"WeaponIcon0(\d)(Gray)?", n)
    if m:
        parts = {1: "scope", 2: "stock", 3: "muzzle", 4: "magazine", 5: "grip", 6: "barrel"}
        return part_icon(a, parts[int(m.group(1))], gray=bool(m.group(2)))
    m = re.fullmatch(r"(scope|muzzle|stock)(_gray)?", n)
    if m:
        return part_icon(a, m.group(1), gray=bool(m.group(2)))
    if n == "RewardTime":
        disc(a, "#1e88e5")
        return clock(a, "#0d47a1")
    if n == "RewardAttackRange":
        disc(a, "#8e24aa")
        return target(a)
    if n in ("Buff1", "Buff1New"):
        disc(a, "#43a047" if n == "Buff1" else "#fb8c00")
        return coin(a, label="x2")
    if n in ("Buff2", "Buff2New"):
        disc(a, "#1e88e5" if n == "Buff2" else "#e53935")
        return coin(a, label="x3")
    if n == "CrosshairCircle":
        return crosshair(a, "#ffffff")
    if n == "CrosshairPoint":
        return crosshair(a, "#ff5252", dot_only=True)
    m = re.fullmatch(r"btn_(Pass|curr|later)(_time)?", n)
    if m:
        return level_node(a, m.group(1), bool(m.group(2)))
    m = re.fullmatch(r"MapPageBg(\d)", n)
    if m:
        return map_page(a, int(m.group(1)))
    m = re.fullmatch(r"Weapon(Common|Sprayer|Time)(Black)?", n)
    if m:
        black = bool(m.group(2))
        colour = {"Common": "#1e88e5", "Sprayer": "#e53935", "Time": "#43a047"}[m.group(1)]
        disc(a, "#424242" if black else colour)
        if m.group(1) == "Time":
            return clock(a, "#212121" if black else "#1b5e20")
        if m.group(1) == "Sprayer":
            return shotgun(a, w * 0.1, h * 0.5, w * 0.8, "#212121" if black else "#263238")
        return rifle(a, w * 0.1, h * 0.5, w * 0.8, "#212121" if black else "#263238")
    if n == "CurLevelSign":
        return pin(a)
    if n == "HorizontalStripeRed":
        return ribbon(a, "#d32f2f")
    if n == "LvTipEn":
        return badge_text(a, "LEVEL", "#6a1b9a", burst=False)
    if n in ("Sprayer", "Gatlin", "CommonWeapon"):
        disc(a, {"Sprayer": "#e53935", "Gatlin": "#8e24aa", "CommonWeapon": "#1e88e5"}[n])
        if n == "Sprayer":
            return shotgun(a, w * 0.1, h * 0.5, w * 0.8, "#263238")
        return rifle(a, w * 0.1, h * 0.5, w * 0.8, "#263238", scope=n == "CommonWeapon")
    m = re.fullmatch(r"GiftWeapon(\d+)", n)
    if m:
        bg = a.linear("giftbg", [(0, "#ffb74d"), (1, "#e65100")])
        a.add(f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{h * 0.16:.1f}" fill="{bg}" stroke="#ffffff" stroke-width="4"/>')
        wid = int(m.group(1))
        name_, kind, _ = WEAPONS.get(wid, ("?", 0, 0))
        (shotgun if kind == 2 else rifle)(a, w * 0.06, h * 0.5, w * 0.62, "#263238")
        sub = Art(a.uid + "g", h * 0.8, h * 0.8)
        gift(sub)
        a.defs += sub.defs
        a.add(f'<g transform="translate({w - h * 0.85:.1f},{h * 0.1:.1f})">' + "".join(sub.body) + "</g>")
        return
    m = re.fullmatch(r"(Diagram|DrawIcon)(\d+)(New)?", n)
    if m:
        num = int(m.group(2))
        if num in (100, 200):  # coin multipliers of the roller
            disc(a, "#fb8c00" if num == 100 else "#e53935")
            return coin(a, label="x2" if num == 100 else "x3")
        if num >= 300:  # the stage prizes
            colour = ["#e53935", "#1e88e5", "#8e24aa"][num - 300]
            return gift(a, colour)
        return weapon_icon(a, num, pad=0.06)
    return None


def render_sheet(texture, sprites):
    width = max(int(x + w) for _, x, y, w, h, _ in sprites)
    height = max(int(y + h) for _, x, y, w, h, _ in sprites)
    cells = {}
    errors = []
    for name, x, y, w, h, border in sprites:
        key = (x, y, w, h)
        if key in cells:
            other = cells[key]
            if SAME.get(name) == other or SAME.get(other) == name:
                continue
            errors.append(f"{texture}: \"{name}\" and \"{other}\" share the rect {list(key)}")
            continue
        for (ox, oy, ow, oh), other in cells.items():
            if x < ox + ow and ox < x + w and y < oy + oh and oy < y + h:
                errors.append(f"{texture}: \"{name}\" {[x, y, w, h]} overlaps \"{other}\" {[ox, oy, ow, oh]}")
        cells[key] = name
    parts = []
    defs = []
    for (x, y, w, h), name in sorted(cells.items(), key=lambda kv: (kv[0][1], kv[0][0])):
        a = Art(re.sub(r"[^A-Za-z0-9]", "_", f"{texture}-{name}"), w, h)
        if draw(name, a) is None and not a.body:
            errors.append(f"{texture}: no picture for the sprite \"{name}\"")
            continue
        defs += a.defs
        # Each cell clipped to its rect, so nothing bleeds into a neighbour.
        cid = a.uid + "-clip"
        defs.append(f'<clipPath id="{cid}"><rect width="{w}" height="{h}"/></clipPath>')
        parts.append(f'<g id="{a.uid}" transform="translate({x},{y})" clip-path="url(#{cid})">\n  ' + "\n  ".join(a.body) + "\n</g>")
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">\n'
           f"<!-- Written by tools/pictures/make_pictures.py: the sprite sheet \"{texture}\". -->\n"
           "<defs>\n" + "\n".join(defs) + "\n</defs>\n" + "\n".join(parts) + "\n</svg>\n")
    return svg, errors


def main():
    check = "--check" in sys.argv[1:]
    load_weapons()
    sheets = gather()
    errors = []
    outputs = {}
    for texture in sorted(sheets):
        svg, errs = render_sheet(texture, sheets[texture])
        errors += errs
        outputs[texture + ".svg"] = svg
    if errors:
        for e in errors:
            print("make_pictures: " + e, file=sys.stderr)
        return 1
    os.makedirs(OUT, exist_ok=True)
    stale = []
    for name, svg in outputs.items():
        path = os.path.join(OUT, name)
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old != svg:
            stale.append(name)
            if not check:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(svg)
    for name in sorted(os.listdir(OUT)):
        if name.endswith(".svg") and name not in outputs:
            stale.append(name)
            if not check:
                os.remove(os.path.join(OUT, name))
    if check and stale:
        print("make_pictures: out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    print(f"make_pictures: {len(outputs)} sheets" + (f", {len(stale)} written" if stale and not check else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
