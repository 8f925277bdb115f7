"""The cavity filling's panel, MiniGameKillingGerms, as make_clinic_scene.py puts it in.

A big tooth with a dark hole in which four germs wiggle. The germ blaster lies at the bottom
right: dragged over a germ it shrinks and fades it until it pops. When the last one is gone the
blaster flies off and the hole filler comes out; held and moved over the hole, it paints the
filling into a clear canvas over the hole, under the filler's nozzle and never past the hole's rim.
After about two and a half seconds of holding the filled tooth shows, the pop-up closes and the
clinic's step is done.
"""
from minigame_parts import box, burst, dragged_tool, hand_above, hinted, image, obj, panel, sized, wobble

NAME = "MiniGameKillingGerms"
TOOTH_AT = (0, 180)
HOLE_AT = (TOOTH_AT[0], TOOTH_AT[1] + 105)  # the hole in cavity_closeup, from the picture's middle
# Canvas units: the filling paints the ellipse that touches the canvas's edges, so this is the hole
# inside its brown rim (about 220 x 190 in cavity_closeup), over the dark middle (120 x 100).
CANVAS_SIZE = (190, 160)
PAINT_LAYER = 8
GERMS = [("germ_green", (-60, 55), 10), ("germ_purple", (60, 50), -12), ("germ_orange", (-55, -55), 14),
         ("germ_blue", (60, -50), -10)]
GERM_SIZE = 110
# Where the gun and the filler rest (and are put back when the game is over).
GUN_AT = (293, -728)
FILLER_AT = (450, -710)
# The filler's nozzle in tool_holefiller, from the picture's middle: the painted spot.
NOZZLE = (-99, -99)
# The blaster shoots what its flash touches, just past the muzzle in tool_gun, from the picture's
# middle; small enough to take the germs one at a time.
MUZZLE = (125, 5)
GUN_REACH = (60, 60)
FILLING_MATERIAL = {"name": "Filling", "width": 64, "height": 64, "color": [1, 0.97, 0.9, 1],
                    "pattern": "checker", "patternColor": [0.93, 0.9, 0.98, 1], "cell": 16}


def _germ(number, sprite, offset, degrees):
    """Germ `number` (from 1): every germ is named "germ", each in a holder of its own name."""
    at = (HOLE_AT[0] + offset[0], HOLE_AT[1] + offset[1])
    return obj(f"Germ{number}", at, children=[obj("germ", components=[
        sized(GERM_SIZE, GERM_SIZE), image(sprite, hits=False), box([80, 80], trigger=True),
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
        wobble(degrees, 0.6, play_at_once=False)])])


def _canvas():
    """The clear canvas over the hole that the filling is painted into."""
    return obj("FillingCanvas", HOLE_AT, [
        {"type": "MeshFilter", "sharedMesh": {"quad": list(CANVAS_SIZE)}},
        {"type": "MeshRenderer", "sharedMaterial": {"name": "CanvasWithAlpha", "properties": ["_MainTex"]}},
        {"type": "MeshCollider", "enabled": False},
        {"type": "PaintEngine", "paintLayerMask": 1 << PAINT_LAYER, "drawEnabled": False},
    ], layer=PAINT_LAYER)


def _gun(here):
    return dragged_tool("gun", "tool_gun", GUN_AT, box(GUN_REACH, trigger=True, offset=MUZZLE), children=[
        obj("Grip"),
        obj("Fire", components=[image("effect_gun_fire", hits=False)], active=False),
    ], hint_at=f"{here}/gun", resting_low=True)


def _filler(here):
    return obj("holefillerInner", FILLER_AT, [image("tool_holefiller"), {"type": "GameManagerDragHandler"},
                                              hinted(f"{here}/holefillerInner")],
               children=[obj("Nozzle", NOZZLE), hand_above()], active=False)


def panel_object(panels_path):
    here = f"{panels_path}/{NAME}/Popup"
    germs = [_germ(n + 1, *g) for n, g in enumerate(GERMS)]
    game = {"type": "MiniGame_TeethFilling", "teethFilling": f"{here}/FillingCanvas",
            "point": f"{here}/holefillerInner/Nozzle", "_Teeth": FILLING_MATERIAL, "gun": f"{here}/gun",
            "fillTeeth": f"{here}/FilledTooth", "Germs": [f"{here}/Germ{n + 1}/germ" for n in range(len(GERMS))],
            "HoleFiller": f"{here}/holefillerInner", "Particles": f"{here}/Burst"}
    body = [
        obj("Tooth", TOOTH_AT, [image("cavity_closeup", hits=False)]),
        _canvas(),
        obj("FilledTooth", TOOTH_AT, [image("tooth_filled_closeup", hits=False)], active=False),
        *germs,
        burst("particle_splat"),
        _gun(here),
        _filler(here),
    ]
    return panel(NAME, game, body, tray=True)
