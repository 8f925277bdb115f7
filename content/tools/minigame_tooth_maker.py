"""The tooth maker's panel, MiniGameTeethAssembling, as make_clinic_scene.py puts it in.

The x-ray has found a cracked tooth: a grid of dashed outlines shows where the four pieces of a
new tooth go, and the pieces lie shuffled below it. A piece dragged onto its own outline snaps in
(the outline shows the piece, turns straight and sparkles); onto another one it stays loose and
glides back when let go. When the four are in, the grid and the pop-up close and the clinic's
x-ray step is done.
"""
from minigame_parts import box, burst, dragged_tool, image, obj, panel, when_shown

NAME = "MiniGameTeethAssembling"
GRID_AT = (0, 300)
GRID_SCALE = 0.85
# Each piece's place in tooth_maker_grid (600 x 700), from the grid's middle, its size, and the
# tilt its outline starts at (it turns straight when the piece snaps in).
PLACES = {1: ((-120, 160), (260, 340), 14), 2: ((120, 160), (260, 340), -12), 3: ((-105, -165), (230, 350), 10),
          4: ((105, -165), (230, 350), -14)}
# The loose pieces, shuffled along the bottom of the card.
TRAY = [(3, (-300, -300)), (1, (-100, -300)), (4, (100, -300)), (2, (300, -300))]
PIECE_SCALE = 0.6
TAG = "parts"
GUM_AT = (0, -300)  # over the tips of the roots, from the grid's middle
POPUP_SECONDS = 1
GRID_SECONDS = 0.6


def _outline(number):
    at, size, tilt = PLACES[number]
    return obj(f"Place{number}", at, [image(f"tooth_piece_{number}", hits=False, enabled=False),
                                      box([size[0] * 0.8, size[1] * 0.8])], tag=TAG, rotation=tilt)


def _gum():
    """The gum the new tooth grows from, over the tips of its roots."""
    return obj("BloodLine", GUM_AT, [image("blood_line", hits=False), {"type": "MiniGame_BloodLine"}])


def _piece(number, at, here, hint):
    size = PLACES[number][1]
    return dragged_tool(f"Piece{number}", f"tooth_piece_{number}", at, box([size[0] * 0.9, size[1] * 0.9]), tag=TAG,
                        scale=PIECE_SCALE, hint_at=f"{here}/Piece{number}" if hint else None)


def _grows_in(to, seconds, delay=0):
    """The opening of the pop-up or the grid, which closes by playing it backwards."""
    return {"type": "TweenAnimation", "animationType": "Scale", "endValue": [to, to, 1], "duration": seconds,
            "delay": delay, "ease": "OutBack"}


def panel_object(panels_path):
    here = f"{panels_path}/{NAME}/Popup"
    game = {"type": "MiniGame_TeethMaker", "Rb": [f"{here}/Piece{n}" for n, _ in TRAY], "Particles": f"{here}/Burst",
            "PopUp": here, "Grid": f"{here}/Grid"}
    grid = obj("Grid", GRID_AT, [image("tooth_maker_grid", hits=False), _grows_in(GRID_SCALE, GRID_SECONDS, 0.4)],
               children=[*[_outline(n) for n in sorted(PLACES)], _gum()], scale=0)
    # A hand points at the first piece of the tray.
    body = [grid, *[_piece(n, at, here, k == 0) for k, (n, at) in enumerate(TRAY)], burst("particle_sparkle")]
    come_alive = {"target": f"{panels_path}/{NAME}", "component": "MiniGame_TeethMaker", "operation": "EnableSimulation"}
    return panel(NAME, game, body, body_components=[_grows_in(1, POPUP_SECONDS)],
                 panel_components=[when_shown(POPUP_SECONDS, [come_alive])])
