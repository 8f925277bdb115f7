#!/usr/bin/env python3
"""Writes the scenarios of the clinic's face masks and choice panels, tests/scenarios/panels_*.json.

Each plays a level of content/scenes/ClinicScene.json by input, waiting for what the game does
(a step completing, a mask rubbed off) rather than for frames measured from one run, and times
what follows from there.   python3 tests/scenarios/make_panel_scenarios.py [--screenshots]
"""
import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
from make_clinic_scenarios import Timeline  # noqa: E402
import minigame_play  # noqa: E402
GM = "GameManager"
PALETTE = "Canvas/toolParent/"
SPARKLES = "Canvas/Particles/TaskCompleteSparkles"


def step_done(t, note, limit=900):
    t.wait_until({"events": "particles", "match": {"system": SPARKLES}}, limit, note)
    t.events()


def level_ends(t):
    """Half a second after the last step the level ends: confetti, the log line and the fanfare."""
    t.wait_until({"events": "particles", "match": {"system": "Canvas/Particles/ConfetiShower"}}, 32,
                 "the level ends 0.5 s after its last step")
    t.events()
    level_ended(t)


def level_ended(t, note=None):
    """The level's end among the events just taken: confetti, the log line and the fanfare."""
    t.add({"do": "expect", "events": "particles", "match": {"system": "Canvas/Particles/ConfetiShower"}, "count": 1,
           **({"note": note} if note else {})})
    t.add({"do": "expect", "events": "log", "contains": "LevelCompleted", "count": 1})
    t.add({"do": "expect", "events": "sounds", "match": {"clip": "levelCompleteYes"}})


def drag_tool(t, tool, target, note, short_of=None):
    """Drags the tool onto the target; with `short_of`, to that point first (off the target)
    and then onto it in one frame, so that the touch happens in a known frame."""
    t.events()
    t.press(PALETTE + tool + "/GrabHandle", note)
    t.drag(short_of or target, 20)
    if short_of:
        t.drag(target, 1)


# Canvas points just below each mask, where the mask tool does not touch it yet.
SHORT_OF = {"left": [-195, -300], "right": [195, -300]}


def masks():
    """The face level of the second patient: the bandage, then the left swelling's mask rubbed off
    and its ice bag."""
    face = "Canvas/Characters/Patient2/Face/"
    mask_tool = PALETTE + "MaskSplash"
    t = Timeline(2)
    t.wait(2)
    drag_tool(t, "scissor", face + "Bandage/bandageCollider", "cut the bandage")
    step_done(t, "the bandage step completes 6.1 s after the cut")
    t.release()
    t.wait(30, "the next step opens 0.5 s later: the mask")
    for side, resume_frames in (("left", 30),):
        mask = face + side + "_mask"
        t.press(mask_tool + "/GrabHandle", "the mask jar dragged a little and let go, short of the swelling")
        t.drag(SHORT_OF[side], 20)
        t.release()
        t.wait(60)
        t.press(mask, "a finger rubbing the bare cheek finds no mask to use up")
        t.wait(90)
        t.release()
        t.expect(mask, "activeSelf", True)
        t.expect(GM, "GameManager.CurruntTool", 1, "the mask step stays open")
        drag_tool(t, "MaskSplash", mask, f"put the mask on the {side} swelling", short_of=SHORT_OF[side])
        t.wait_until({"object": mask, "value": "Image.enabled", "equals": True}, 60, "the mask is on")
        t.wait(resume_frames - 1)
        t.expect(mask_tool, "GameManagerDragHandler.ISDragPause", True, "the mask tool still waits")
        t.wait(1)
        t.expect(mask_tool, "GameManagerDragHandler.ISDragPause", False,
                 f"{resume_frames / 60:.1f} s after the touch the mask tool glides back")
        t.release()
        t.wait(90, "the step stays open while the mask is on")
        t.expect(GM, "GameManager.CurruntTool", 1 if side == "left" else 3)
        t.events()
        t.expect(GM, "GameManager.CompletedTask", 1 if side == "left" else 2)
        t.press(mask, f"rub the {side} mask with a finger")
        t.wait_until({"object": mask, "value": "activeSelf", "equals": False}, 120,
                     "rubbed without a pause, the mask is used up after about 45 frames")
        t.release()
        t.events()
        t.add({"do": "expect", "events": "particles", "match": {"system": SPARKLES}, "count": 1,
               "note": "the mask step is reported once"})
        t.wait(30, "then the ice bag")
        drag_tool(t, "IceBag", face + side + "_swell", f"cool the {side} swelling")
        step_done(t, "the ice bag step completes 4 s after the touch")
        t.release()
        t.wait(30)
    t.expect(GM, "GameManager.CompletedTask", 2)
    return {"note": "The mask goes on the left swelling, resumes the tool 0.5 s later and completes its step "
                    "only once rubbed off", "scene": "ClinicScene", "character": 1,
            "level": 3, "steps": t.steps}


def mask_rubbed():
    """For the README's picture: the masks scenario up to a tenth of a second into the rubbing."""
    scenario = masks()
    rub = next(i for i, step in enumerate(scenario["steps"]) if step.get("note", "").startswith("rub the"))
    scenario["steps"] = scenario["steps"][:rub + 1] + [{"do": "wait", "frames": 6}]
    scenario["note"] = "The left mask a tenth of a second into the rubbing"
    scenario["scene"] = "ClinicScene"
    return scenario


MOUTH = "Canvas/OpenMouth/"
PANEL = "Canvas/Panels/TeethSelectionPanel"


def brush(t):
    t.brush()
    step_done(t, "the 22nd spot brushed away")
    t.wait(30, "the next step opens 0.5 s later: the upper black tooth")


def black_teeth():
    """The toothpaste and the brushing, then both black teeth knocked out and replaced: the upper one by a locked choice,
    which stays locked (no video can be shown), then by a free one; the lower by the first."""
    t = Timeline(3)
    t.wait(2)
    brush(t)
    for row, tooth, choice, new in (("UpperTeeth", "UpperBlackTeeth", 2, "UpperNewTooth"),
                                    ("LowerTeeth", "LowerBlackTeeth", 0, "LowerNewTooth")):
        black = f"{MOUTH}{row}/{tooth}"
        t.add({"do": "tap", "at": black, "note": "the first tap shakes the tooth"})
        t.wait(10)
        t.expect(black, "Rigidbody2D.gravityScale", 0, "it wobbles but stays")
        t.add({"do": "tap", "at": black, "note": "the second tap knocks it out"})
        t.expect(black, "Rigidbody2D.gravityScale", 2, "it falls")
        t.wait(47)
        t.expect(PANEL, "activeSelf", False)
        t.wait_until({"object": PANEL, "value": "activeSelf", "equals": True}, 2,
                     "the teeth panel opens 0.8 s after the second tap (within a frame of the clock's rounding)")
        t.wait(60, "the panel grows in over 1 s")
        if row == "UpperTeeth":
            locked = f"{PANEL}/Popup/3"
            t.add({"do": "tap", "at": locked, "note": "a locked tooth offers a video"})
            t.wait(30)
            t.expect(locked + "/Lock", "activeSelf", True, "no video is shown yet: it stays locked")
            t.expect(PANEL, "activeSelf", True)
        t.add({"do": "tap", "at": f"{PANEL}/Popup/{choice}", "note": f"choose tooth {choice}"})
        t.expect(f"{MOUTH}{row}/{new}", "Image.sprite", f"tooth_new_{choice}", "the new tooth shows at once")
        t.expect(f"{MOUTH}{row}/{new}", "activeSelf", True)
        t.events()
        step_done(t, "the step and the task complete when the panel has closed, 1 s later", limit=62)
        t.expect(PANEL, "activeSelf", False)
        if row == "UpperTeeth":
            t.wait(30)
    t.expect(GM, "GameManager.CompletedTask", 3)
    level_ends(t)
    return {"note": "The black teeth: shaken, knocked out, replaced from the teeth panel; a locked choice stays "
                    "locked while no video can be shown; the level ends", "scene": "ClinicScene", "character": 2, "level": 4,
            "steps": t.steps}


BRACES_PANEL = "Canvas/Panels/BracesPopUp"
STARS = "Canvas/Particles/StarsParticle"


def braces():
    """Braces on both rows: the braces tool touching a row opens the braces panel; a choice closes
    it at once, completes the step and the task, and a second later the new braces sparkle."""
    t = Timeline(1)
    t.wait_until({"object": "Canvas/OpenMouth", "value": "scale.x", "equals": 1}, 120, "the mouth has opened")
    for row, choice in (("UpperTeeth", 1), ("LowerTeeth", 0)):
        drag_tool(t, "braces", f"Canvas/OpenMouth/{row}/Brace", f"put the braces tool on the {row}")
        t.wait_until({"object": BRACES_PANEL, "value": "activeSelf", "equals": True}, 60, "the braces panel opens")
        t.wait(60, "it grows in over 1 s")
        t.add({"do": "release", "note": "the tool stays where it touched while the player chooses"}, 1)
        t.expect(PALETTE + "braces", "GameManagerDragHandler.ISDragPause", True)
        t.events()
        t.add({"do": "tap", "at": f"{BRACES_PANEL}/Popup/{choice}", "note": f"choose braces {choice}"})
        t.expect(BRACES_PANEL, "activeSelf", False, "the panel closes at once")
        t.expect(f"Canvas/OpenMouth/{row}/Braces", "Image.sprite", f"braces_{choice}")
        t.events()
        t.add({"do": "expect", "events": "particles", "match": {"system": SPARKLES}, "count": 1,
               "note": "the step completes at the choice"})
        t.wait(58)
        t.events()
        t.add({"do": "expect", "events": "particles", "match": {"system": STARS},
               "count": 0 if row == "LowerTeeth" else 1, "note": "only the next step's own sparkle so far"})
        if row == "LowerTeeth":
            level_ended(t, "the last braces end the level half a second after the choice")
        t.wait(1)
        t.events()
        t.add({"do": "expect", "events": "particles", "match": {"system": STARS}, "count": 1,
               "note": "the braces sparkle 1 s after the choice"})
        t.expect(f"Canvas/OpenMouth/{row}/Braces", "Image.color.a", 1, "faded in")
    t.expect(GM, "GameManager.CompletedTask", 2)
    return {"note": "Braces on both rows, chosen from the braces panel, to the level's end", "scene": "ClinicScene", "level": 10,
            "steps": t.steps}


def teeth_panel():
    """For the README's picture: the teeth panel open after the upper black tooth fell out."""
    scenario = black_teeth()
    grown = next(i for i, step in enumerate(scenario["steps"]) if step.get("note") == "the panel grows in over 1 s")
    scenario["steps"] = scenario["steps"][:grown + 1]
    scenario["note"] = "The teeth panel, open"
    return scenario


SCENARIOS = {HERE / "panels_masks.json": masks, HERE / "panels_black_teeth.json": black_teeth,
             HERE / "panels_braces.json": braces}
# Written only when asked (--screenshots): the scenarios the README's pictures are made from.
SCREENSHOTS = {HERE.parent.parent / "docs/screenshots/clinic-mask-rubbed.json": mask_rubbed,
               HERE.parent.parent / "docs/screenshots/clinic-teeth-panel.json": teeth_panel}

if __name__ == "__main__":
    for file, make in {**SCENARIOS, **(SCREENSHOTS if "--screenshots" in sys.argv else {})}.items():
        file.write_text(json.dumps(make(), indent=1) + "\n")
        print(f"wrote {file}")
