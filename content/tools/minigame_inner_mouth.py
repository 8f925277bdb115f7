"""The inner mouth's panel, InnerMouthMiniGame, as make_clinic_scene.py puts it in.

A close view inside the mouth: four germs wiggle on the teeth and three sore pimples sit on the
lower gum. A tap pops a germ (a sparkle stays where it was). After the fourth germ a soothing
liquid spreads over the gum, the pimples show their inner state, and the cotton bud comes out at
the bottom right; rubbed over a pimple it fades it away. When the last pimple is gone the pop-up
closes and the clinic's magnifying step is done.
"""
from minigame_parts import box, burst, dragged_tool, hand_off, hint_hand, image, obj, panel, sized, wobble

NAME = "InnerMouthMiniGame"
MOUTH_AT = (0, 130)
MOUTH_SCALE = 0.9
GERMS = [("germ_green", (-270, 330), 12), ("germ_orange", (-40, 270), -10), ("germ_purple", (200, 330), 14),
         ("germ_blue", (60, 0), -12)]
GERM_SIZE = 170
PIMPLES = [(-250, -250), (0, -300), (250, -250)]
PIMPLE_SIZE = 130
LIQUID_AT = (0, -280)
REMOVER_AT = (300, -720)
REMOVER_TIP = (-58, 69)  # the cotton bud's pink tip in tool_pimple_remover, from the picture's middle


def _germ(number, sprite, at, degrees, game_path):
    """A germ is its own button: a tap pops it, then the wound may open. A hand points at the first."""
    me = f"{game_path}/Popup/Germ{number}"
    game = {"target": game_path, "component": "MiniGame_GermsKilling"}
    taps = [{**game, "operation": "KillGerm", "argument": me}, {**game, "operation": "EnableWoundLiquid"}]
    gone = obj("Gone", components=[image("particle_sparkle", hits=False)], active=False, scale=1.6)
    hinted = number == 1
    return obj(f"Germ{number}", at, [sized(GERM_SIZE, GERM_SIZE), image(sprite),
                                     {"type": "Button", "onClick": taps + ([hand_off(me)] if hinted else [])},
                                     wobble(degrees, 0.7)],
               children=[gone, hint_hand()] if hinted else [gone])


def _pimple(number, at):
    """Pimple `number` (from 1): every pimple is named "pimple", each in a holder of its own name."""
    return obj(f"Pimple{number}", at, children=[obj("pimple", components=[
        sized(PIMPLE_SIZE, PIMPLE_SIZE), image("pimple", hits=False), box([100, 100], trigger=True)], children=[
        obj("Inner", components=[sized(PIMPLE_SIZE, PIMPLE_SIZE), image("pimple_inner", hits=False)], active=False),
    ])])


def _liquid(here):
    """The liquid over the gum, with the cotton bud that comes out with it."""
    remover_at = (REMOVER_AT[0] - LIQUID_AT[0], REMOVER_AT[1] - LIQUID_AT[1])
    remover = dragged_tool("pimpleRemover", "tool_pimple_remover", remover_at,
                           box([90, 90], trigger=True, offset=REMOVER_TIP), hint_at=f"{here}/WoundLiquid/pimpleRemover",
                           resting_low=True)
    return obj("WoundLiquid", LIQUID_AT, [sized(760, 300), image("wound_liquid", hits=False, color=[1, 1, 1, 0.75])],
               children=[remover], active=False)


def panel_object(panels_path):
    here = f"{panels_path}/{NAME}/Popup"
    game = {"type": "MiniGame_GermsKilling", "PopUp": here,
            "Pimples": [f"{here}/Pimple{n + 1}/pimple" for n in range(len(PIMPLES))],
            "Rigidbodies": [f"{here}/WoundLiquid/pimpleRemover"], "WoundLiquid": f"{here}/WoundLiquid",
            "Particles": f"{here}/Burst"}
    body = [
        obj("Mouth", MOUTH_AT, [image("mouth_inside_closeup", hits=False)], scale=MOUTH_SCALE),
        *[_pimple(n + 1, at) for n, at in enumerate(PIMPLES)],
        _liquid(here),
        *[_germ(n + 1, *g, f"{panels_path}/{NAME}") for n, g in enumerate(GERMS)],
        burst("particle_star"),
    ]
    return panel(NAME, game, body, tray=True)
