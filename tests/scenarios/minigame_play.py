"""How a child plays the clinic's mini-games, as steps of a treatment scenario (make_treatment_scenarios.py).

Each function starts when the mini-game's panel has been opened by its clinic step and ends when
the step is done and the clinic goes on. The checks follow the game's own arithmetic: the filling
takes 51 waits of 0.05 s of holding in all, over any number of drags; a piece on the wrong outline
stays loose; the germ bar reads 7/N after seven kills of N, and the kill after a full bar ends the
run; the mixture grows by 0.3 with each of the three ingredients; the clinic step completes a fixed time
after each game's last move.
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent.parent / "content" / "tools"))
import minigame_paste_making as paste  # noqa: E402

PANELS = "Canvas/Panels/"
PALETTE = "Canvas/toolParent/"
SPARKLES = {"events": "particles", "match": {"system": "Canvas/Particles/TaskCompleteSparkles"}}
FRAMES_PER_SECOND = 60


def seconds(s):
    return round(s * FRAMES_PER_SECOND)


def is_active(obj, value=True):
    return {"object": obj, "value": "activeSelf", "equals": value}


def grown_in(t, popup, note):
    t.wait_until({"object": popup, "value": "scale.x", "equals": 1}, 150, note)


def step_done_after(t, frames, note):
    """The clinic step completes `frames` after the moment last waited for (within a frame or two)."""
    t.after(frames - 3)
    t.events({**SPARKLES, "count": 0})
    t.wait_until(SPARKLES, 6, note)


# --- The cavity filling ------------------------------------------------------------------------

FILLING = PANELS + "MiniGameKillingGerms"
FILLING_POPUP = FILLING + "/Popup"
GUN = FILLING_POPUP + "/gun"
FILLER = FILLING_POPUP + "/holefillerInner"
FILLED = FILLING_POPUP + "/FilledTooth"
CANVAS = FILLING_POPUP + "/FillingCanvas"
GERMS = [f"{FILLING_POPUP}/Germ{n}/germ" for n in range(1, 5)]
HOLE = (0, 285)  # the hole's middle in the pop-up, whose middle is the world's origin
NOZZLE = (-99, -99)  # the filler's tip from its middle
UNITS_PER_WORLD = 192  # canvas units: the frame is 1920 of them and 10 world units tall
# Where the filler's tip goes over the hole, a child's to and fro in three rows, close enough for the
# filling circles to join.
RUBBING = [(-70, 30), (70, 30), (70, 0), (-70, 0), (-70, -30), (70, -30)]
# Shot from the bottom right, where the blaster lies, so that it never passes over another germ.
SHOOTING_ORDER = [4, 3, 1, 2]
GERM_AT = {1: (-60, 55), 2: (60, 50), 3: (-55, -55), 4: (60, -50)}  # from the hole's middle
# The blaster's flash from its middle, with the blaster turned 20 degrees clockwise as it fires.
FLASH = (119, -38)


def world(x, y):
    """A world point from canvas units of the pop-up."""
    return [round(x / UNITS_PER_WORLD, 4), round(y / UNITS_PER_WORLD, 4)]


def blaster_flash_on(dx, dy):
    """Where the blaster's middle goes for its flash to be (dx, dy) from the hole's middle."""
    return world(HOLE[0] + dx - FLASH[0], HOLE[1] + dy - FLASH[1])


def shoot_the_germs(t):
    grown_in(t, FILLING_POPUP, "the cavity filling has grown in")
    t.wait(2)
    t.expect(GERMS[0], "Rigidbody2D.simulated", True, "once it is open the germs come alive")
    t.active(GUN + "/Hand", True, "a hand points at the blaster")
    t.press(GUN, "press the germ blaster")
    t.active(GUN + "/Hand", False, "and goes once it is pressed")
    for k, n in enumerate(SHOOTING_ORDER):
        germ = GERMS[n - 1]
        t.drag(blaster_flash_on(*GERM_AT[n]), 15)
        t.wait_until(is_active(germ, False), 150, f"germ {n} shrinks, fades and pops")
        if k == len(GERMS) - 2:
            t.wait(seconds(1.6))
            t.active(FILLER, False, "with a germ left the filler stays in its place")
    t.expect(FILLING, "MiniGame_TeethFilling.NumberOfGermsKilled", len(GERMS))
    t.expect(GUN, "GameManagerDragHandler.DragObjectiveCompleted", True)
    t.after(seconds(1.5) - 3)
    t.active(FILLER, False)
    t.after(seconds(1.5) + 3)
    t.active(FILLER, True, "1.5 s after the last germ the hole filler comes out")
    t.active(FILLER + "/Hand", True, "a hand points at it")
    t.release()
    t.wait(seconds(1.1))
    t.active(GUN, False, "let go, the blaster has flown off")


def tip_over_hole(dx, dy):
    """The world point where the filler's middle is when its tip is (dx, dy) from the hole's middle."""
    return world(HOLE[0] + dx - NOZZLE[0], HOLE[1] + dy - NOZZLE[1])


def fill_the_hole(t):
    t.press(FILLER, "press the hole filler")
    t.active(FILLER + "/Hand", False)
    t.drag(tip_over_hole(*RUBBING[0]), 20)
    for spot in RUBBING[1:]:
        t.drag(tip_over_hole(*spot), 8)
    t.add({"do": "wait", "frames": 1, "note": "a second of rubbing the filling into the hole"}, 1)
    t.add({"do": "events"})
    t.add({"do": "expect", "events": "sounds", "match": {"clip": "filling", "source": "SoundManager/filling"}})
    t.release()
    t.active(FILLED, False, "a second is not enough")
    t.expect(FILLING, "MiniGame_TeethFilling.myProgress", 0.58, "about 20 of the 51 waits are done", tolerance=0.03)
    t.expect("SoundManager/filling", "AudioSource.isPlaying", False, "the filling sound stops when let go")
    t.wait_until({"object": FILLER, "value": "GameManagerDragHandler.DisableDrag", "equals": False}, 60,
                 "the filler has glided back")
    t.press(FILLER, "hold the filler again")
    t.drag(CANVAS, 20)
    t.after(1 + seconds(1.4))
    t.active(FILLED, False, "the second drag goes on where the first one stopped")
    t.wait_until(is_active(FILLED), seconds(0.25), "about 1.55 s into the second drag the hole is filled")
    t.active(CANVAS, False, "the filled tooth replaces the painted canvas")
    t.after(seconds(0.5) + 2)
    t.expect(FILLING, "MiniGame_TeethFilling.IsToothFillingCompleted", True)
    t.release()
    step_done_after(t, seconds(0.5 + 0.6 + 1), "the pop-up closes and the step is done 2.1 s after the filling")
    t.active(FILLING, False)
    t.expect(GUN, "localPosition", [293, -728, 0], "the blaster is back in its place for another visit")
    t.active(GUN, True)
    t.expect(GERMS[0], "Image.color.a", 1, "and the germs are back at full colour")
    t.active(FILLED, False)


def cavity_filling(t):
    shoot_the_germs(t)
    fill_the_hole(t)


# --- The tooth maker ---------------------------------------------------------------------------

MAKER = PANELS + "MiniGameTeethAssembling"
MAKER_POPUP = MAKER + "/Popup"
TRAY_ORDER = [3, 1, 4, 2]


def piece(n):
    return f"{MAKER_POPUP}/Piece{n}"


def place(n):
    return f"{MAKER_POPUP}/Grid/Place{n}"


def tooth_maker(t):
    grown_in(t, MAKER_POPUP, "the tooth maker has grown in")
    t.wait_until({"object": piece(1), "value": "Rigidbody2D.simulated", "equals": True}, 30,
                 "once it is open the pieces come alive")
    t.active(piece(TRAY_ORDER[0]) + "/Hand", True, "a hand points at the first piece of the tray")
    t.press(piece(2), "try piece 2 on the place of piece 3")
    t.drag(place(3), 20)
    t.wait(20)
    t.active(piece(2), True, "it does not fit there: it stays loose")
    t.expect(place(3), "Image.enabled", False)
    t.release()
    t.wait(40)
    t.expect(piece(2), "localPosition.x", 300, "and glides back to the tray")
    t.active(piece(TRAY_ORDER[0]) + "/Hand", True, "the hand still points at the first piece")
    for k, n in enumerate(TRAY_ORDER):
        last = k == len(TRAY_ORDER) - 1
        t.add({"do": "events"})
        t.press(piece(n), f"drag piece {n} onto its place")
        if k == 0:
            t.active(piece(n) + "/Hand", False, "pressed, the first piece lets its hand go")
        t.drag(place(n), 1 if last else 20)  # the last one straight on, so that it snaps on a known frame
        t.wait_until({"object": place(n), "value": "Image.enabled", "equals": True}, 10, f"piece {n} snaps in")
        t.active(piece(n), False)
        t.events({"events": "particles", "match": {"system": MAKER_POPUP + "/Burst"}})
        t.release()
        if not last:
            t.expect(MAKER, "MiniGame_TeethMaker.ToothPieceCount", k + 1)
    t.wait(seconds(0.5))
    t.expect(place(TRAY_ORDER[-1]), "localRotation", 0, "the last place has turned straight", tolerance=0.01)
    t.after(seconds(1) - 3)
    t.expect(MAKER_POPUP, "scale.x", 1, "the finished tooth shows for a second", tolerance=0.001)
    t.after(seconds(2) + 3)
    t.expect(MAKER_POPUP, "scale.x", 0, "then the pop-up and the grid close in a second", tolerance=0.01)
    t.expect(MAKER_POPUP + "/Grid", "scale.x", 0, tolerance=0.01)
    step_done_after(t, seconds(1 + 1.5), "the x-ray step is done 2.5 s after the last piece")
    t.active(MAKER, False)


# --- The inner mouth ---------------------------------------------------------------------------

MOUTH_GAME = PANELS + "InnerMouthMiniGame"
MOUTH_POPUP = MOUTH_GAME + "/Popup"
LIQUID = MOUTH_POPUP + "/WoundLiquid"
REMOVER = LIQUID + "/pimpleRemover"
PIMPLES = [f"{MOUTH_POPUP}/Pimple{n}/pimple" for n in range(1, 4)]


def inner_mouth(t):
    grown_in(t, MOUTH_POPUP, "the inside of the mouth has grown in")
    t.active(f"{MOUTH_POPUP}/Germ1/Hand", True, "a hand points at the first germ")
    for n in range(1, 5):
        t.add({"do": "tap", "at": f"{MOUTH_POPUP}/Germ{n}", "note": f"tap germ {n}"}, 2)
        t.active(f"{MOUTH_POPUP}/Germ1/Hand", False)
        t.active(f"{MOUTH_POPUP}/Germ{n}/Gone", True, "a sparkle where it was")
        if n == 3:
            t.active(LIQUID, False, "three germs are not enough for the liquid")
    t.active(LIQUID, True, "the fourth germ brings the soothing liquid and the cotton bud")
    t.active(PIMPLES[0] + "/Inner", True, "and the pimples show their inner state")
    t.active(REMOVER + "/Hand", True, "a hand points at the cotton bud")
    t.press(REMOVER, "press the cotton bud")
    t.active(REMOVER + "/Hand", False)
    for n, pimple in enumerate(PIMPLES):
        t.drag(pimple, 15)
        t.wait_until(is_active(pimple, False), 150, f"pimple {n + 1} is rubbed away")
    t.active(LIQUID, False, "the last pimple takes the liquid with it at once")
    t.after(seconds(0.5) - 2)
    t.expect(MOUTH_POPUP, "scale.x", 1)
    t.after(seconds(0.5) + 12)
    t.expect(MOUTH_POPUP, "scale.x", 0.5, "0.5 s later the pop-up closes", tolerance=0.49)
    step_done_after(t, seconds(0.5 + 1), "the magnifying step is done 1.5 s after the last pimple")
    t.release()


# --- The germ shooting -------------------------------------------------------------------------

PLANE_GAME = PANELS + "MiniGamePlane"
PLANE_POPUP = PLANE_GAME + "/Popup"
PLANE = PLANE_POPUP + "/Plane"
# The plane swept along its line and back, one move a frame, so that a repeat sees the run end on
# the frame it ends.
LINE = [round(-1.0 + 0.1 * i, 1) for i in range(21)]
SWEEP = [{"do": "move", "to": [x, -2.5]} for x in LINE + LINE[::-1]]


def sweep_until(t, condition, note=None):
    t.add({"do": "repeat", "steps": SWEEP, "until": condition, "limit": seconds(120), **({"note": note} if note else {})})


def germ_shooting(t, total):
    """The plane held down and swept left and right until the run ends. With `total` germs to kill,
    the bar shows 7/total after seven kills; the kill after a full bar ends the run, and 3 s later
    (0.5 s wait, 1.5 s flight, 1 s closing) the step is done."""
    grown_in(t, PLANE_POPUP, "the sky has grown in")
    t.expect(PLANE_GAME, "GermManager.TotalGerms", total, "the run's target, drawn from 8 to 12")
    t.expect(PLANE_POPUP + "/StartCollider", "Rigidbody2D.simulated", True, "the first germ falls")
    t.press(PLANE, "hold the plane down: it fires")
    t.active(PLANE + "/Hand", False, "its hand goes")
    sweep_until(t, {"object": PLANE_GAME, "value": "GermManager.KilledGerms", "equals": 7}, "sweep it left and right")
    t.expect(PLANE_POPUP + "/Bar/Filling", "Image.fillAmount", 7 / total, "the bar after seven kills")
    sweep_until(t, {"object": PLANE_GAME, "value": "GermManager.IsGameCompleted", "equals": True})
    t.frame = 0
    t.expect(PLANE_GAME, "GermManager.KilledGerms", total, "the bar was full: this kill ended the run uncounted")
    t.expect(PLANE_POPUP + "/Bar/Filling", "Image.fillAmount", 1)
    t.active(PLANE, False, "the plane hands over to the one that flies off")
    t.active(PLANE_POPUP + "/SimplePlane", True)
    t.release()
    t.expect(PLANE, "PlainDrag.AllowFire", False, "hidden while held, its fire control let go")
    step_done_after(t, seconds(3), "the step is done 3 s after the last kill")
    t.active(PLANE_GAME, False)


# --- The toothpaste machine --------------------------------------------------------------------

PASTE = paste.PANEL_PATH + "/Popup/"
POUR = 150  # frames: an ingredient pours for 2 s, then glides home


def paste_making(t):
    """The brush tapped opens the toothpaste machine. Each ingredient is taken to its place on the
    machine: the three of the card drawn pour in, the others glide home. The machine runs for 4 s,
    the tube is filled at the nozzle, and 3.5 s later the brush has its paste."""
    t.wait_until({"object": PALETTE + "Brush", "value": "Button.enabled", "equals": True}, 60,
                 "the brush is the step's tool: a tap opens the toothpaste machine")
    t.active(PALETTE + "Brush/TapHint", True, "a hand points at the brush")
    t.add({"do": "tap", "at": PALETTE + "Brush", "note": "tap the brush"}, 2)
    t.active(PALETTE + "Brush/TapHint", False)
    t.wait_until({"object": PASTE + "Shelf/mint", "value": "Rigidbody2D.simulated", "equals": True}, 120,
                 "the popup is open: its parts are alive")
    for ingredient in paste.INGREDIENTS:
        slot = next(i for i, choices in enumerate(paste.SLOTS) if ingredient in choices)
        t.press(PASTE + "Shelf/" + ingredient, f"take the {ingredient} to its place on the machine")
        t.drag(world(*paste.on_machine(paste.PLACES_ON_MACHINE[slot])), 15)
        t.wait(5)
        t.release()
        t.wait(POUR)
    t.expect(paste.PANEL_PATH, "MiniGame_PasteMaking.ingredientsValue", 3,
             "only the card's three poured in: the others glided home")
    t.expect(PASTE + "Machine/Mixture", "scale.x", 1.9, "the mixture grew by 0.3 with each")
    t.expect(PASTE + "OnButton", "Button.enabled", True)
    t.active(PASTE + "OnButton/Glow", True, "the on button glows")
    t.add({"do": "events"})
    t.add({"do": "tap", "at": PASTE + "OnButton", "note": "run the machine"}, 2)
    t.wait_until(is_active(PASTE + "OnButton/Glow", False), 1, "the glow goes out as the machine starts")
    t.events({"events": "sounds", "match": {"clip": "juicer"}})
    t.after(seconds(4) - 3)
    t.expect(PASTE + "emptyTube", "GameManagerDragHandler.enabled", False, "still mixing")
    t.after(seconds(4) + 3)
    t.expect(PASTE + "emptyTube", "GameManagerDragHandler.enabled", True, "4 s later the tube can be taken")
    t.active(PASTE + "emptyTube/Hand", True, "a hand at the tube")
    t.press(PASTE + "emptyTube", "take the tube to the nozzle: below it first, then onto it in one frame")
    t.drag(world(paste.NOZZLE_AT[0], paste.NOZZLE_AT[1] - 250), 20)
    t.drag(PASTE + "fillingNozel", 1)
    t.wait_until(is_active(PASTE + "emptyTube", False), 3, "the tube reaches the nozzle")
    t.release()
    t.active(PASTE + "fillingNozel/Flow0", True, "the paste flows")
    t.after(seconds(1.5) + 2)
    t.active(PASTE + "FilledPaste", True, "1.5 s later the tube is full")
    step_done_after(t, seconds(3.5), "the popup closes 2 s after: the step is done")
    t.active(paste.PANEL_PATH, False)
    t.active(PALETTE + "Brush/brush_paste", True, "the brush has its toothpaste")
