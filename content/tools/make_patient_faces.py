#!/usr/bin/env python3
"""Writes the five patients' own face pictures, content/art/patient_N_face_*.svg.

Every patient wears the same kinds of trouble (saliva, two swellings, a bandage with its knot,
two cooling masks, a wiped chin), fitted to the one head all patients share, but each in their
own colours and patterns: a striped blue bandage and cucumber masks for the first boy, pink
hearts and strawberry masks for the girl with pigtails, and so on. Run it after changing a
patient's look:  python3 content/tools/make_patient_faces.py
"""
import math
import pathlib

ART = pathlib.Path(__file__).resolve().parent.parent / "art"
INK = "#3b2b4f"

# Per patient: skin, bandage cloth and its pattern colour and kind, the mask's cream, its
# pieces and their kind, the sparkle colour and kind, and how long the saliva drips.
PATIENTS = {
    1: dict(skin="#ffd8b4", cloth="#e8f4ff", trim="#4fb3ff", pattern="stripes", cream="#9be37a", bits="#e9ffd9",
            mask="cucumber", sparkle="#fff7a8", shine="star", drip=1.0),
    2: dict(skin="#f2c28f", cloth="#ffe3f0", trim="#ff4f9a", pattern="hearts", cream="#ff9ec4", bits="#fff3a6",
            mask="strawberry", sparkle="#ffc2de", shine="heart", drip=0.8),
    3: dict(skin="#b97b4c", cloth="#e4fbd9", trim="#4fae35", pattern="dots", cream="#7fe0c8", bits="#3fa86f",
            mask="leaves", sparkle="#c8ffe9", shine="star", drip=1.15),
    4: dict(skin="#ffe2cc", cloth="#fff6cf", trim="#ffae42", pattern="stars", cream="#ffd35c", bits="#fff0b0",
            mask="honeycomb", sparkle="#ffe07a", shine="star", drip=0.9),
    5: dict(skin="#8d5b3c", cloth="#f1e8ff", trim="#8a5fe0", pattern="zigzag", cream="#c7a6ff", bits="#fff",
            mask="flowers", sparkle="#e3d4ff", shine="heart", drip=1.05),
}


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n'
            f'<g stroke="{INK}" stroke-width="12" stroke-linejoin="round" stroke-linecap="round">\n'
            f'{body}\n</g>\n</svg>\n')


def shine(cx, cy, rx, ry, angle):
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#fff" opacity="0.45" stroke="none" '
            f'transform="rotate({angle} {cx} {cy})"/>')


def star(cx, cy, r, fill, width=6):
    points = []
    for k in range(10):
        radius = r if k % 2 == 0 else r * 0.45
        a = math.pi / 2 + k * math.pi / 5
        points.append(f"{cx + radius * math.cos(a):.1f},{cy - radius * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(points)}" fill="{fill}" stroke-width="{width}"/>'


def heart(cx, cy, r, fill, width=6):
    d = (f"M{cx},{cy + r} C{cx - 1.6 * r},{cy} {cx - r},{cy - 1.1 * r} {cx},{cy - 0.35 * r} "
         f"C{cx + r},{cy - 1.1 * r} {cx + 1.6 * r},{cy} {cx},{cy + r} Z")
    return f'<path d="{d}" fill="{fill}" stroke-width="{width}"/>'


def twinkle(cx, cy, r, fill):
    q = r * 0.28
    return (f'<path d="M{cx},{cy - r} Q{cx + q},{cy - q} {cx + r},{cy} Q{cx + q},{cy + q} {cx},{cy + r} '
            f'Q{cx - q},{cy + q} {cx - r},{cy} Q{cx - q},{cy - q} {cx},{cy - r} Z" fill="{fill}" stroke-width="6"/>')


# --- The bandage round the jaw (820 x 900) and its knot (420 x 220) ---------------------------

def ring_points(count, start=200, end=340):
    """Points along the middle of the bandage ring, from `start` to `end` degrees (0 = right,
    counter-clockwise), the part of the ring that lies round the cheeks and the chin."""
    cx, cy, rx, ry = 410, 455, 325, 390
    for k in range(count):
        a = math.radians(start + (end - start) * k / (count - 1))
        yield cx + rx * math.cos(a), cy - ry * math.sin(a), math.degrees(a)


def pattern(kind, trim, points):
    out = []
    for x, y, a in points:
        if kind == "stripes":
            dx, dy = 42 * math.cos(math.radians(a)), -42 * math.sin(math.radians(a))
            out.append(f'<path d="M{x - dx:.1f},{y - dy:.1f} L{x + dx:.1f},{y + dy:.1f}" fill="none" '
                       f'stroke="{trim}" stroke-width="16"/>')
        elif kind == "hearts":
            out.append(heart(round(x), round(y), 20, trim))
        elif kind == "dots":
            out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="15" fill="{trim}" stroke-width="6"/>')
        elif kind == "stars":
            out.append(star(round(x), round(y), 24, trim))
        elif kind == "zigzag":
            t = math.radians(a + 90)
            ux, uy = 14 * math.cos(t), -14 * math.sin(t)
            nx, ny = 20 * math.cos(math.radians(a)), -20 * math.sin(math.radians(a))
            zig = " ".join(f"{x + ux * k + nx * (1 if k % 2 else -1):.1f},{y + uy * k + ny * (1 if k % 2 else -1):.1f}"
                           for k in range(-2, 3))
            out.append(f'<polyline points="{zig}" fill="none" stroke="{trim}" stroke-width="9"/>')
    return "".join(out)


def bandage(p):
    ring = ("M410,20 C640,20 780,230 780,470 C780,720 620,890 410,890 C200,890 40,720 40,470 C40,230 180,20 410,20 Z "
            "M410,110 C230,110 130,280 130,470 C130,670 250,800 410,800 C570,800 690,670 690,470 C690,280 590,110 "
            "410,110 Z")
    plaster = (f'<rect x="340" y="790" width="140" height="80" rx="14" fill="{p["trim"]}" stroke-width="9"/>'
               f'<path d="M395,810 L425,850 M425,810 L395,850" fill="none" stroke="#fff" stroke-width="9"/>')
    return svg(820, 900, f'<path fill-rule="evenodd" d="{ring}" fill="{p["cloth"]}"/>'
                         f'{pattern(p["pattern"], p["trim"], ring_points(9))}{plaster}')


def bandage_knot(p):
    cloth, trim = p["cloth"], p["trim"]
    loops = (f'<path d="M160,210 C150,150 170,110 210,100 C250,110 270,150 260,210 Z" fill="{cloth}"/>'
             f'<path d="M210,100 C150,30 40,20 20,70 C10,120 110,140 200,110 Z" fill="{cloth}"/>'
             f'<path d="M210,100 C270,30 380,20 400,70 C410,120 310,140 220,110 Z" fill="{cloth}"/>')
    marks = pattern(p["pattern"], trim, [(95, 75, 0), (325, 75, 0), (210, 175, 90)])
    return svg(420, 220, f'{loops}{marks}<circle cx="210" cy="105" r="32" fill="{trim}"/>')


# --- Swellings (240 x 240) ---------------------------------------------------------------------

def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def swelling(p, mirrored):
    sore = mix(p["skin"], "#ff3b3b", 0.55)
    body = (f'<path d="M40,170 C20,80 110,20 180,40 C260,60 290,150 250,220 C215,280 120,290 70,250 '
            f'C50,235 45,205 40,170 Z" fill="{sore}" opacity=".9"/>'
            f'<path d="M90,150 C110,110 160,100 200,120" fill="none" stroke="#fff" stroke-width="14" opacity=".6"/>'
            f'<path d="M240,50 L262,28 M258,88 L285,80 M212,34 L218,14" fill="none" stroke="#e03b32" '
            f'stroke-width="9"/>{shine(120, 90, 40, 18, -30)}')
    flip = "translate(240,0) scale(-0.8,0.8)" if mirrored else "scale(0.8)"
    return svg(240, 240, f'<g transform="{flip}">{body}</g>')


# --- Cooling masks (256 x 256) -----------------------------------------------------------------

def mask_pieces(kind, bits):
    spots = [(120, 130, 24), (205, 185, 20), (145, 232, 15), (225, 100, 13), (80, 200, 12)]
    out = []
    for x, y, r in spots:
        if kind == "cucumber":
            out.append(f'<circle cx="{x}" cy="{y}" r="{r + 6}" fill="#4fae35" stroke-width="6"/>'
                       f'<circle cx="{x}" cy="{y}" r="{r}" fill="{bits}" stroke="none"/>'
                       f'<circle cx="{x - r / 3:.0f}" cy="{y}" r="3" fill="#8fcf6a" stroke="none"/>'
                       f'<circle cx="{x + r / 3:.0f}" cy="{y}" r="3" fill="#8fcf6a" stroke="none"/>')
        elif kind == "strawberry":
            out.append(f'<ellipse cx="{x}" cy="{y}" rx="{r * 0.35:.0f}" ry="{r * 0.5:.0f}" fill="{bits}" '
                       f'stroke-width="5"/>')
        elif kind == "leaves":
            out.append(f'<path d="M{x - r},{y} Q{x},{y - r} {x + r},{y} Q{x},{y + r} {x - r},{y} Z" fill="{bits}" '
                       f'stroke-width="6"/><path d="M{x - r},{y} L{x + r},{y}" stroke-width="4" fill="none"/>')
        elif kind == "honeycomb":
            corners = " ".join(f"{x + r * math.cos(math.radians(60 * k)):.1f},{y + r * math.sin(math.radians(60 * k)):.1f}"
                               for k in range(6))
            out.append(f'<polygon points="{corners}" fill="{bits}" stroke-width="6"/>')
        elif kind == "flowers":
            petals = "".join(f'<circle cx="{x + r * 0.6 * math.cos(math.radians(72 * k)):.1f}" '
                             f'cy="{y + r * 0.6 * math.sin(math.radians(72 * k)):.1f}" r="{r * 0.45:.1f}" '
                             f'fill="{bits}" stroke-width="4"/>' for k in range(5))
            out.append(f'{petals}<circle cx="{x}" cy="{y}" r="{r * 0.35:.1f}" fill="#ffd23f" stroke-width="4"/>')
    return "".join(out)


def face_mask(p, mirrored):
    body = (f'<path d="M60,80 C100,20 210,10 260,60 C310,110 310,200 270,250 C230,300 140,310 90,270 '
            f'C40,240 20,190 30,150 C35,120 45,100 60,80 Z" fill="{p["cream"]}"/>'
            f'{mask_pieces(p["mask"], p["bits"])}{shine(100, 80, 40, 16, -30)}')
    flip = "translate(256,0) scale(-0.8,0.8)" if mirrored else "scale(0.8)"
    return svg(256, 256, f'<g transform="{flip}">{body}</g>')


# --- Saliva (300 x 340) and the wiped chin (340 x 300) ----------------------------------------

def saliva(p):
    bottom = round(280 * p["drip"])
    d = (f"M30,60 C30,25 200,20 235,50 C255,70 245,95 228,110 C222,170 238,{bottom - 40} 228,{bottom} "
         f"C222,{bottom + 36} 166,{bottom + 36} 166,{bottom - 4} C166,{bottom - 50} 182,160 172,118 "
         f"C120,112 30,100 30,60 Z")
    return svg(300, 340, f'<path d="{d}" fill="#bfe9ff"/>{shine(100, 52, 40, 14, -10)}'
                         f'<ellipse cx="200" cy="{bottom - 60}" rx="8" ry="30" fill="#fff" opacity="0.45" stroke="none"/>')


def wiped(p):
    places = [(90, 110, 45), (240, 90, 32), (200, 210, 40), (80, 220, 22)]
    shapes = {"star": lambda x, y, r: star(x, y, r, p["sparkle"]),
              "heart": lambda x, y, r: heart(x, y, r * 0.8, p["sparkle"])}
    pieces = [shapes[p["shine"]](x, y, r) if k % 2 == 0 else twinkle(x, y, r, p["sparkle"])
              for k, (x, y, r) in enumerate(places)]
    return svg(340, 300, "".join(pieces))


PICTURES = {
    "saliva": saliva,
    "swelling_left": lambda p: swelling(p, False),
    "swelling_right": lambda p: swelling(p, True),
    "bandage": bandage,
    "bandage_strip": bandage_knot,
    "mask_left": lambda p: face_mask(p, False),
    "mask_right": lambda p: face_mask(p, True),
    "wiped": wiped,
}


def face_art(number, picture):
    """The art name of patient `number`'s own picture (a key of PICTURES)."""
    return f"patient_{number}_face_{picture}"


if __name__ == "__main__":
    for number, look in PATIENTS.items():
        for picture, draw in PICTURES.items():
            (ART / f"{face_art(number, picture)}.svg").write_text(draw(look))
    print(f"wrote {len(PATIENTS) * len(PICTURES)} pictures into {ART}")
