"""The germ shooting panel of the clinic (the first and third hole filling of a visit).

Germs fall one at a time down a sky over pink gums; the child holds the little plane at the
bottom and slides it left and right: while held it shoots. Two hits pop a germ and fill the bar
at the top a little; a germ that reaches the gums lets the next one go. When the bar is full the
next pop ends the run: the plane flies off and the popup closes.

Positions are canvas units of the pop-up body, which stands in the middle of the screen once it
has grown in, so the plane's line at world y = -2.5 is y = -480 here, and its reach of
x = -1.12 to 1.12 world units is -215 to 215.
"""
from minigame_parts import box, call, hand_off, hint_hand, image, obj, panel, particles, wobble

NAME = "MiniGamePlane"
GERM_COLOURS = ["green", "purple", "orange", "blue"]
# Where each germ of the pool starts its fall: all within the plane's reach, no two in a row alike.
GERM_X = [-180, 60, -60, 180, 0, -120, 120, -200, 200, 30]
GERM_TOP = 430
GERM_SCALE = 0.8
PLANE_AT = (0, -480)
NOSE = (0, 115)
BULLETS = 6  # the plane uses all but the last; two or three are in flight at most


def germ(n):
    """Germ n of the pool: it falls from its home at the top when its turn comes."""
    return obj(f"Germ{n}", (GERM_X[n], GERM_TOP), [
        image(f"germ_{GERM_COLOURS[n % len(GERM_COLOURS)]}", hits=False),
        box([180, 180], trigger=True),
        {"type": "Germ"},
        wobble(10 if n % 2 else -10, 0.4),
    ], active=False, tag="Germ", scale=GERM_SCALE)


def bullet(n, popup):
    """Bullet n of the pool: it sounds its shot each time it leaves the muzzle."""
    plane = f"{popup}/Plane"
    return obj(f"Bullet{n}", components=[
        image("bullet", hits=False),
        box([40, 80], trigger=True),
        {"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 0, "constraints": "FreezeRotation"},
        {"type": "AudioSource", "clip": "shot", "playOnAwake": True, "volume": 0.6},
        {"type": "Bullet", "FirePos": f"{plane}/Nose", "Hit": f"{popup}/HitSound",
         "MuzleFlash": f"{plane}/Nose/MuzzleFlash", "Laser": f"{plane}/Nose/Laser", "Explosion": f"{popup}/Explosion"},
    ], active=False, tag="Bullet")


def plane(popup):
    """The child's plane, its fire control held down: held, it shoots; dragged, it slides along its line."""
    me = f"{popup}/Plane"
    fire = [call(me, "PlainDrag", "StartFire"), hand_off(me)]
    return obj("Plane", PLANE_AT, [
        image("plane"),
        {"type": "PlainDrag", "fireDelay": 0.25, "Bullets": [f"{popup}/Bullets/Bullet{n}" for n in range(BULLETS)]},
        {"type": "HoldTrigger", "onPress": fire, "onRelease": [call(me, "PlainDrag", "StopFire")]},
    ], children=[
        obj("Nose", NOSE, children=[
            obj("MuzzleFlash", components=[particles("effect_muzzle_flash", 0.15)]),
            obj("Laser", (0, 150), [particles("effect_laser", 0.15)]),
        ]),
        hint_hand(),
    ], tag="Plane")


def panel_object(panels_path):
    """The panel: child 0 dims the clinic, child 1 is the pop-up body that the hole filler grows in."""
    here = f"{panels_path}/{NAME}"
    popup = f"{here}/Popup"
    manager = {"type": "GermManager", "DragablePlane": f"{popup}/Plane", "SimplePlane": f"{popup}/SimplePlane",
               "Filling": f"{popup}/Bar/Filling", "germsArray": [f"{popup}/Germs/Germ{n}" for n in range(len(GERM_X))],
               "RB": f"{popup}/StartCollider"}
    return panel(NAME, manager, [
        obj("Sky", components=[image("bg_germ_shooting")]),
        obj("Bar", (0, 570), [image("progress_bar_bg", hits=False)], children=[
            obj("Filling", components=[{**image("progress_bar_fill", hits=False), "fillAmount": 0}]),
        ]),
        obj("Germs", children=[germ(n) for n in range(len(GERM_X))]),
        # On the gums: a germ that gets this far lets the next one fall.
        obj("StartCollider", (0, -600), [
            box([900, 60], trigger=True),
            {"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 0, "constraints": "FreezeAll",
             "simulated": False},
        ]),
        # Above the sky: a bullet that missed comes back to the pool.
        obj("EndCollider", (0, 780), [box([900, 200], trigger=True)]),
        obj("Bullets", children=[bullet(n, popup) for n in range(BULLETS)]),
        plane(popup),
        obj("SimplePlane", PLANE_AT, [image("plane", hits=False)], active=False),
        obj("Explosion", components=[particles("particle_splat", 0.5)]),
        obj("HitSound", components=[{"type": "AudioSource", "clip": "Hit", "volume": 0.7}]),
    ])
