#!/usr/bin/env python3
"""Writes the scenarios tests/scenarios/clinic_treatment_level{N}.json: each plays one of the clinic's
treatment levels to its end by input, the way a child does: press a tool, drag it onto the spot its
hint hand points at and keep it there. Timed treatments are checked by the delays the game
promises from the moment the tool touches (the bandage 6.1 s, the ice bag 4 s, tweezers 1.2 s,
x-ray 3.5 s, water sucker 2.5 s, oxygen 4 s); the mini-games are played by input (minigame_play.py).

    python3 tests/scenarios/make_treatment_scenarios.py [OUTPUT_DIR] [--screenshots]   (default: beside this file)
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import minigame_play  # noqa: E402
from make_clinic_scenarios import (HERE, MOUTH, NEXT_STEP, PALETTE, STEP_LIMIT, Timeline, log,  # noqa: E402
                                   particle, play, write_all)

FRAMES_PER_SECOND = 60
HINTS = "Canvas/Hints/"
PANELS = "Canvas/Panels/"
EFFECTS = "Canvas/Effects/"
SPARKLES = particle("TaskCompleteSparkles")
AD_LIMIT = 200  # frames: an ad after three steps covers the clinic for 2.5 s, 0.5 s after the step


def seconds(s):
    return round(s * FRAMES_PER_SECOND)


def sound(clip):
    return {"events": "sounds", "match": {"clip": clip}}


def is_active(obj, value=True):
    return {"object": obj, "value": "activeSelf", "equals": value}


class Treatment(Timeline):
    """A timeline that also waits for touches and for the mouth to open."""

    level = None  # the level played

    def mouth_open(self):
        self.wait_until({"object": MOUTH, "value": "scale.x", "equals": 1}, 120, "the mouth has opened")

    def step_opens(self, tool, hint, note=None):
        """The next step's hand shows at its target as the step opens."""
        self.wait_until(is_active(hint), NEXT_STEP + 30, note or "the next step opens, its hint showing")
        self.expect(tool, "GameManagerDragHandler.enabled", True)
        self.wait_until(is_active("Canvas/SimpleLoading", False), AD_LIMIT, "no ad covers the clinic")

    def touch(self, tool, target, touched, note):
        """Drags the tool onto its target and waits until the touch starts the treatment."""
        self.add({"do": "events", "note": "what came before, so that the wait sees this touch"})
        self.press(tool + "/GrabHandle", note)
        self.drag(target, 1)  # straight onto it, so the touch comes on a known frame
        self.wait_until(touched, 60, "the touch starts the treatment")

    def done_after(self, frames, note):
        """The step completes `frames` after the touch (within a frame or two)."""
        self.after(frames - 3)
        self.events({**SPARKLES, "count": 0})
        self.wait_until(SPARKLES, 6, note)
        self.release()

    def level_ends(self):
        self.after(NEXT_STEP + 2)
        self.events(log("LevelCompleted", 1), particle("ConfetiShower"), {"events": "sounds",
                                                                          "match": {"clip": "levelCompleteYes"}})


def picture(task):
    return f"{HINTS}{task}"


def hint(tool, task):
    return f"{HINTS}{tool}Hint{task}"


def tool(name):
    return PALETTE + name


def put_mask_on(t, side, resume_seconds):
    """The mask goes on the swelling; the mask tool glides back after `resume_seconds`, and the
    step stays open under the rubbing hand until the mask has been rubbed off."""
    mask = t.face + side + "_mask"
    mask_tool = tool("MaskSplash")
    t.active(mask_tool + "/IndicationForMask", True, "a hand points at the mask jar, wherever the page puts it")
    t.touch(mask_tool, mask, {"object": mask, "value": "Image.enabled", "equals": True},
            f"put a mask on the {side} swelling")
    t.active(mask_tool + "/IndicationForMask", False)
    t.active(f"{HINTS}{side.capitalize()}MaskIndicator", True, "a hand shows where to rub")
    t.after(seconds(resume_seconds) - 1)
    t.expect(mask_tool, "GameManagerDragHandler.ISDragPause", True, "the mask tool still waits")
    t.after(seconds(resume_seconds) + 1)
    t.expect(mask_tool, "GameManagerDragHandler.ISDragPause", False,
             f"{resume_seconds} s after the touch the mask tool glides back")
    t.release()
    t.after(seconds(resume_seconds) + 90)
    t.events({**SPARKLES, "count": 0, "note": "the step stays open while the mask is on"})
    t.add({"do": "press", "at": mask, "note": f"rub the {side} mask with a finger"}, 1)
    t.wait_until({**SPARKLES, "count": 1}, 120, "rubbed without a pause, the mask is used up after about 45 frames")
    t.active(mask, False)
    t.release()
    t.after(3)
    t.events({**SPARKLES, "count": 1, "note": "the mask step is reported once"})


def cool_swelling(t, side):
    t.touch(tool("IceBag"), t.face + side + "_swell", sound("iceBag"), f"cool the {side} swelling")
    on_cheek = hint("IceBag", 1 if side == "left" else 2)
    t.expect(on_cheek, "Image.sprite", "tool_icebag", "the ice bag lies on the cheek while the tool is hidden")
    t.expect(on_cheek, "Image.color.a", 1, "no longer pale")
    t.done_after(seconds(4), "the ice bag is done 4 s after the touch")
    t.active(t.face + side + "_swell", False, "the swelling is gone")


def level_face(t):
    t.wait(2)
    t.gm(totalTask=4, CurrentTask=0)
    t.active(MOUTH, False, "the level is on the face")
    t.active(hint("scissor", 0), True, "the first step shows its hint too")
    t.touch(tool("scissor"), t.face + "Bandage/bandageCollider", sound("Scissor"), "cut the bandage")
    t.after(seconds(4.5) - 3)
    t.expect(t.face + "Bandage", "Image.color.a", 1, "the cut strip hangs on")
    t.done_after(seconds(6.1), "the bandage step completes 6.1 s after the cut")
    t.expect(t.face + "Bandage", "activeSelf", False)
    t.step_opens(tool("MaskSplash"), hint("MaskSplash", 1))
    t.expect(tool("MaskSplash"), "localPosition.x", 0, "the mask jar stands in the middle of the first page")
    put_mask_on(t, "left", 0.5)
    t.step_opens(tool("IceBag"), hint("IceBag", 1))
    cool_swelling(t, "left")
    t.gm(CompletedTask=2, AdCounter_D=3)
    t.step_opens(tool("MaskSplash"), hint("MaskSplash", 2), "the mask again, once the ad has gone")
    t.expect(tool("MaskSplash"), "localPosition.x", -350, "on the second page the jar stands on the left")
    t.active(tool("IceBag"), True)
    put_mask_on(t, "right", 0.8)
    t.step_opens(tool("IceBag"), hint("IceBag", 2))
    cool_swelling(t, "right")
    t.step_opens(tool("tissue"), hint("tissue", 3))
    t.use_until_done(tool("tissue"), t.face + "sliva", "wipe the saliva")
    t.active(t.face + "WipedFace", True)
    t.gm(CompletedTask=4)
    t.level_ends()
    return ("Treatment level: the face. The bandage cut in 6.1 s, a mask on each swelling (the tool back after "
            "0.5 s on the left, 0.8 s on the right, the step done only once rubbed off), each swelling cooled, "
            "the saliva wiped.")


def fill_hole(t, n, task, tooth, panel, first_step=False):
    """Hole filling number `n` (from 0) of the visit: the filler's touch opens `panel` 2 s later."""
    if n or not first_step:
        t.step_opens(tool("holefiller"), hint("holefiller", task))
    else:
        t.mouth_open()
        t.active(hint("holefiller", task), True, "the first step shows its hint too")
    t.touch(tool("holefiller"), f"{MOUTH}/{tooth}/HoleToFill", sound("filler"), "fill the hole")
    t.after(seconds(2) - 3)
    t.expect(PANELS + panel + "/Popup", "scale.x", 0)
    t.after(seconds(2) + 6)
    t.active(PANELS + panel, True, f"2 s after the touch hole filling {n + 1} opens its mini-game")
    t.expect(PANELS + panel + "/Popup", "scale.x", 0.5, "growing in", tolerance=0.49)
    t.release()
    if panel == "MiniGameKillingGerms":
        minigame_play.cavity_filling(t)
    else:
        minigame_play.germ_shooting(t, GERMS_TO_KILL[t.level, n])
    t.gm(FillingMiniGameToShow=n + 1)
    t.active(f"{MOUTH}/{tooth}/HoleToFill", False, "the hole is gone")


# The germ shooting's target in each run, drawn from 8 to 12 with the scenarios' seed: by level and hole.
GERMS_TO_KILL = {(5, 0): 10, (5, 2): 8, (11, 0): 11}

# The holes of the hole-filling tasks, and the mini-game each opens in turn within one visit.
HOLES = [(7, "UpperTeeth/U0", "MiniGamePlane"), (8, "LowerTeeth/L5", "MiniGameKillingGerms"),
         (9, "UpperTeeth/U3", "MiniGamePlane")]


def level_fillings(t):
    t.wait(2)
    t.gm(totalTask=3, CurrentTask=7)
    for n, hole in enumerate(HOLES):
        fill_hole(t, n, *hole, first_step=n == 0)
        t.gm(CompletedTask=n + 1)
    t.level_ends()
    return ("Treatment level: three holes filled; the germ shooting opens first and third (the plane held and "
            "swept until the bar is full and one more germ is shot), the cavity filling second, played: four germs "
            "shot, then the hole filled in two drags.")


def find_the_smell(t, first, tasks_done, first_step):
    """The magnifier finds the smell and opens the inner mouth; a perfume is chosen and sprayed on the
    smell. The magnifier's step (number `first_step`) is done when the inner mouth closes, the task
    only once the perfume is sprayed."""
    if first:
        t.mouth_open()
        t.active(hint("magnify", 10), True)
    else:
        t.step_opens(tool("magnify"), hint("magnify", 10))
    t.touch(tool("magnify"), MOUTH + "/smell", sound("magnify"), "look at the bad smell through the magnifier")
    t.after(seconds(0.5) - 3)
    t.active(PANELS + "InnerMouthMiniGame", False)
    t.after(seconds(0.5) + 3)
    t.active(PANELS + "InnerMouthMiniGame", True, "half a second later the inner mouth opens")
    t.release()
    minigame_play.inner_mouth(t)
    t.gm(CompletedTask=tasks_done, CurruntTool=first_step)
    t.after(NEXT_STEP + 2)
    t.active(PANELS + "InnerMouthMiniGame", False)
    t.gm(CurruntTool=first_step + 1)
    t.wait_until(is_active("Canvas/SimpleLoading", False), AD_LIMIT, "no ad covers the clinic")
    choose_perfume(t, 1, tasks_done)
    t.after(NEXT_STEP + 2)
    t.gm(CurruntTool=first_step + 2)
    t.active(hint("Perfume", 10), True)
    t.expect(tool("Perfume"), "GameManagerDragHandler.enabled", True)
    t.use_until_done(tool("Perfume"), MOUTH + "/smell", "spray the chosen perfume on the smell")
    t.gm(CompletedTask=tasks_done + 1)


def level_smell(t):
    t.wait(2)
    find_the_smell(t, first=True, tasks_done=0, first_step=0)
    t.gm(CurrentTask=24)
    t.step_opens(tool("tissueInner"), hint("tissueInner", 24))
    t.use_until_done(tool("tissueInner"), MOUTH + "/water", "wipe the water")
    t.level_ends()
    return ("Treatment level: the smell found with the magnifier, the germs inside tapped away and the pimples rubbed "
            "off, a perfume chosen from the bottle's panel and sprayed on it, then the water wiped.")


def choose_perfume(t, choice, tasks_done):
    """The bottle's own hand shows: a tap on the bottle opens the perfumes, and the chosen one
    fills the bottle; the step is done when the panel has closed, the task only once sprayed."""
    panel = PANELS + "PerfumeSelectionMiniGame"
    t.active(tool("Perfume") + "/TapHint", True, "a hand points at the perfume bottle")
    t.expect(tool("Perfume"), "Button.enabled", True)
    t.add({"do": "tap", "at": tool("Perfume"), "note": "tap the perfume bottle"}, 2)
    t.active(panel, True, "the perfumes to choose from")
    t.active(tool("Perfume") + "/TapHint", False, "the hand goes with the tap: it would point under the panel")
    t.wait_until({"object": panel + "/Popup", "value": "scale.x", "equals": 1}, 70, "the panel grows in over 1 s")
    t.add({"do": "events"})
    t.add({"do": "tap", "at": f"{panel}/Popup/{choice}", "note": f"choose perfume {choice}"}, 2)
    t.expect(tool("Perfume"), "Image.sprite", f"tool_perfume_{choice}", "the bottle takes the chosen perfume")
    t.expect(tool("Perfume") + "/perfume_cap_0", "Image.sprite", f"perfume_cap_{choice}", "and its cap")
    t.wait_until(SPARKLES, 62, "the step is done when the panel has closed, 1 s later")
    t.active(panel, False)
    t.active(tool("Perfume") + "/TapHint", False)
    t.gm(CompletedTask=tasks_done, CurrentTask=10)


def level_cavities_and_grass(t):
    t.wait(2)
    t.mouth_open()
    for n, (task, tooth) in enumerate([(15, "UpperTeeth/U2"), (16, "LowerTeeth/L3")]):
        if n:
            t.step_opens(tool("sucker"), hint("sucker", task))
        t.use_until_done(tool("sucker"), f"{MOUTH}/{tooth}/cavity", "suck the cavity")
    for n in (1, 2, 3):
        t.step_opens(tool(f"tweezer_{n}"), hint(f"tweezer_{n}", 16 + n))
        t.touch(tool(f"tweezer_{n}"), f"{MOUTH}/Gaps/Gap{n}/grass", sound("tweezer"), "pick the grass")
        t.active(f"{MOUTH}/Gaps/Gap{n}/grass", False, "the grass is picked at once")
        t.done_after(seconds(1.2), "the tweezers are done 1.2 s after the touch")
    t.level_ends()
    return "Treatment level: two cavities sucked, then grass picked from three gaps, 1.2 s each."


def x_ray(t):
    """The x-ray finds the crack in 3.5 s and opens the tooth maker, which completes the step."""
    t.step_opens(tool("XRay"), hint("XRay", 23))
    t.touch(tool("XRay"), MOUTH + "/LowerTeeth/L2/crack", sound("Scaner"), "scan the teeth")
    t.after(seconds(3.5) - 3)
    t.active(PANELS + "MiniGameTeethAssembling", False)
    t.after(seconds(3.5) + 3)
    t.active(PANELS + "MiniGameTeethAssembling", True, "the crack has shown itself: the tooth maker opens")
    t.expect(MOUTH + "/LowerTeeth/L2/crack", "Image.color.a", 1)
    t.release()
    minigame_play.tooth_maker(t)


def level_grass_and_xray(t):
    t.wait(2)
    t.mouth_open()
    for n in (4, 5, 6):
        if n > 4:
            t.step_opens(tool(f"tweezer_{n}"), hint(f"tweezer_{n}", 16 + n))
        t.touch(tool(f"tweezer_{n}"), f"{MOUTH}/Gaps/Gap{n}/grass", sound("tweezer"), "pick the grass")
        t.done_after(seconds(1.2), "the tweezers are done 1.2 s after the touch")
    x_ray(t)
    t.level_ends()
    return ("Treatment level: grass from the other three gaps, then the x-ray finds the crack in 3.5 s and the new "
            "tooth is put together from its four pieces.")


def level_water_and_oxygen(t):
    t.wait(2)
    t.mouth_open()
    t.use_until_done(tool("tissueInner"), MOUTH + "/water", "wipe the water")
    t.step_opens(tool("SuckWater"), hint("SuckWater", 25))
    t.touch(tool("SuckWater"), MOUTH + "/MouthWater", is_active(EFFECTS + "waterSuckerobject"), "suck the water")
    t.done_after(seconds(2.5), "the water sucker is done 2.5 s after the touch")
    t.active(EFFECTS + "waterSuckerobject", False)
    t.step_opens(tool("Oxygen"), hint("Oxygen", 26))
    t.touch(tool("Oxygen"), MOUTH + "/OxygenCol", is_active(EFFECTS + "OxygenPipe"), "give oxygen")
    t.done_after(seconds(4), "the oxygen is done 4 s after the touch")
    t.active(EFFECTS + "OxygenPipe", False)
    t.level_ends()
    return "Treatment level: the water wiped, then sucked out in 2.5 s, then oxygen for 4 s."


def level_minigames(t):
    t.wait(2)
    t.add({"do": "events"})
    t.brush()
    t.wait_until(SPARKLES, STEP_LIMIT, "every dirt spot is brushed away")
    t.gm(TotalToothoff=22, CompletedTask=1)
    for n, hole in enumerate(HOLES[:2]):
        fill_hole(t, n, *hole)
    t.gm(CompletedTask=3)
    find_the_smell(t, first=False, tasks_done=3, first_step=4)
    x_ray(t)
    t.level_ends()
    return ("Treatment level with every mini-game: the toothpaste machine and brushing, the germ shooting and the "
            "cavity filling for two holes, the inner mouth behind the magnifier, the tooth maker behind the x-ray.")


# Scenario: (level, character, script).
LEVELS = {
    "clinic_treatment_level3": (3, 4, level_face),
    "clinic_treatment_level5": (5, 1, level_fillings),
    "clinic_treatment_level6": (6, 3, level_smell),
    "clinic_treatment_level7": (7, 4, level_cavities_and_grass),
    "clinic_treatment_level8": (8, 0, level_grass_and_xray),
    "clinic_treatment_level9": (9, 2, level_water_and_oxygen),
    "clinic_treatment_level11": (11, 3, level_minigames),
}


def build(name):
    return play(LEVELS, Treatment, name)


def cut(name, before_note, then, note):
    """For a picture of the README: level `name` played up to the step noted `before_note`, then `then`."""
    scenario = build(name)
    at = next(i for i, step in enumerate(scenario["steps"]) if step.get("note") == before_note)
    scenario["steps"] = scenario["steps"][:at] + then
    scenario["note"] = note
    return scenario


def canvas_point(x, y):
    """A world point from canvas units (the frame is 1920 canvas units, 10 world units tall)."""
    return [round(x * 10 / 1920, 4), round(y * 10 / 1920, 4)]


def hold(frames):
    return [{"do": "wait", "frames": frames}]


SCREENSHOTS = {
    "minigame-germ-shooting": lambda: cut("clinic_treatment_level5", "sweep it left and right", [
        {"do": "repeat", "steps": minigame_play.SWEEP, "limit": seconds(60),
         "until": {"object": minigame_play.PLANE_GAME, "value": "GermManager.KilledGerms", "equals": 4}},
        {"do": "move", "to": [0.3, -2.5]}, {"do": "wait", "frames": 4}],
        "The plane held and shooting, four germs popped"),
    "minigame-toothpaste": lambda: cut("clinic_treatment_level11", "run the machine", hold(20),
                                       "Three ingredients poured in, the machine's on button glowing"),
    "minigame-cavity-germs": lambda: cut("clinic_treatment_level5", "germ 1 shrinks, fades and pops", hold(1),
                                         "The germ blaster over the third germ in the cavity"),
    "minigame-cavity-filling": lambda: cut("clinic_treatment_level5", "a second of rubbing the filling into the hole",
                                           [], "The filling painted into the hole where the filler went"),
    "minigame-tooth-maker": lambda: cut("clinic_treatment_level8", "drag piece 2 onto its place",
                                        [{"do": "press", "at": minigame_play.piece(2)},
                                         {"do": "drag", "to": canvas_point(200, -60), "frames": 10}],
                                        "Three tooth pieces in place, the last one on its way"),
    "minigame-inner-mouth": lambda: cut("clinic_treatment_level6", "pimple 2 is rubbed away", hold(20),
                                        "The germs tapped away, the cotton bud rubbing the second pimple"),
}


def main():
    args = [a for a in sys.argv[1:] if a != "--screenshots"]
    write_all(LEVELS, build, pathlib.Path(args[0]) if args else HERE)
    if "--screenshots" in sys.argv:  # the scenarios the README's pictures of the mini-games are made from
        for name, make in SCREENSHOTS.items():
            file = HERE.parent.parent / "docs/screenshots" / f"{name}.json"
            file.write_text(json.dumps(make(), indent=1) + "\n")
            print(f"wrote {file}")


if __name__ == "__main__":
    main()
