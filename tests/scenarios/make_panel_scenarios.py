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


class Play:
    def __init__(self):
        self.steps = []

    def add(self, **step):
        self.steps.append(step)

    def wait(self, frames, note=None):
        self.add(do="wait", frames=frames, **({"note": note} if note else {}))

    def until(self, limit, note, **condition):
        self.add(do="wait", until=condition, limit=limit, note=note)

    def expect(self, obj, value, equals, note=None):
        self.add(do="expect", object=obj, value=value, equals=equals, **({"note": note} if note else {}))

    def step_done(self, note, limit=900):
        self.until(limit, note, events="particles", match={"system": SPARKLES})
        self.add(do="events")

    def level_ends(self):
        """Half a second after the last step the level ends: confetti, the log line and the fanfare."""
        self.until(32, "the level ends 0.5 s after its last step", events="particles",
                   match={"system": "Canvas/Particles/ConfetiShower"})
        self.add(do="events")
        self.level_ended()

    def level_ended(self, note=None):
        """The level's end among the events just taken: confetti, the log line and the fanfare."""
        self.add(do="expect", events="particles", match={"system": "Canvas/Particles/ConfetiShower"}, count=1,
                 **({"note": note} if note else {}))
        self.add(do="expect", events="log", contains="LevelCompleted", count=1)
        self.add(do="expect", events="sounds", match={"clip": "levelCompleteYes"})

    def drag_tool(self, tool, target, note, short_of=None):
        """Drags the tool onto the target; with `short_of`, to that point first (off the target)
        and then onto it in one frame, so that the touch happens in a known frame."""
        self.add(do="events")
        self.add(do="press", at=PALETTE + tool + "/GrabHandle", note=note)
        self.add(do="drag", to=short_of or target, frames=20)
        if short_of:
            self.add(do="drag", to=target, frames=1)


# Canvas points just below each mask, where the mask tool does not touch it yet.
SHORT_OF = {"left": [-195, -300], "right": [195, -300]}


def masks():
    """The face level of the second patient: the bandage, then the left swelling's mask rubbed off
    and its ice bag."""
    face = "Canvas/Characters/Patient2/Face/"
    mask_tool = PALETTE + "MaskSplash"
    p = Play()
    p.wait(2)
    p.drag_tool("scissor", face + "Bandage/bandageCollider", "cut the bandage")
    p.step_done("the bandage step completes 6.1 s after the cut")
    p.add(do="release")
    p.wait(30, "the next step opens 0.5 s later: the mask")
    for side, resume_frames in (("left", 30),):
        mask = face + side + "_mask"
        p.drag_tool("MaskSplash", mask, f"put the mask on the {side} swelling", short_of=SHORT_OF[side])
        p.until(60, "the mask is on", object=mask, value="Image.enabled", equals=True)
        p.wait(resume_frames - 1)
        p.expect(mask_tool, "GameManagerDragHandler.ISDragPause", True, "the mask tool still waits")
        p.wait(1)
        p.expect(mask_tool, "GameManagerDragHandler.ISDragPause", False,
                 f"{resume_frames / 60:.1f} s after the touch the mask tool glides back")
        p.add(do="release")
        p.wait(90, "the step stays open while the mask is on")
        p.expect(GM, "GameManager.CurruntTool", 1 if side == "left" else 3)
        p.add(do="events")
        p.expect(GM, "GameManager.CompletedTask", 1 if side == "left" else 2)
        p.add(do="press", at=mask, note=f"rub the {side} mask with a finger")
        p.until(120, "rubbed without a pause, the mask is used up after about 45 frames",
                object=mask, value="activeSelf", equals=False)
        p.add(do="release")
        p.add(do="events")
        p.add(do="expect", events="particles", match={"system": SPARKLES}, count=1,
              note="the mask step is reported once")
        p.wait(30, "then the ice bag")
        p.drag_tool("IceBag", face + side + "_swell", f"cool the {side} swelling")
        p.step_done("the ice bag step completes 4 s after the touch")
        p.add(do="release")
        p.wait(30)
    p.expect(GM, "GameManager.CompletedTask", 2)
    return {"note": "The mask goes on the left swelling, resumes the tool 0.5 s later and completes its step "
                    "only once rubbed off", "scene": "ClinicScene", "character": 1,
            "level": 3, "steps": p.steps}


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


def brush(p):
    paste = Timeline(1)
    minigame_play.paste_making(paste)
    p.steps += paste.steps
    p.wait(32, "the brushing step opens 0.5 s after the toothpaste is made")
    p.until(120, "the mouth has opened, the dirt spots in their places", object="Canvas/OpenMouth", value="scale.x",
            equals=1)
    p.add(do="events")
    p.add(do="press", at=PALETTE + "Brush/GrabHandle", note="brush the dirt spots, row by row")
    for spot, frames in (("Dirt1", 15), ("Dirt12", 120), ("Dirt13", 15), ("Dirt22", 120)):
        p.add(do="drag", to=f"{MOUTH}DirtSpots/{spot}", frames=frames)
    p.step_done("the 22nd spot brushed away")
    p.add(do="release")
    p.wait(30, "the next step opens 0.5 s later: the upper black tooth")


def black_teeth():
    """The toothpaste and the brushing, then both black teeth knocked out and replaced: the upper one by a locked choice,
    which stays locked (no video can be shown), then by a free one; the lower by the first."""
    p = Play()
    p.wait(2)
    brush(p)
    for row, tooth, choice, new in (("UpperTeeth", "UpperBlackTeeth", 2, "UpperNewTooth"),
                                    ("LowerTeeth", "LowerBlackTeeth", 0, "LowerNewTooth")):
        black = f"{MOUTH}{row}/{tooth}"
        p.add(do="tap", at=black, note="the first tap shakes the tooth")
        p.wait(10)
        p.expect(black, "Rigidbody2D.gravityScale", 0, "it wobbles but stays")
        p.add(do="tap", at=black, note="the second tap knocks it out")
        p.expect(black, "Rigidbody2D.gravityScale", 2, "it falls")
        p.wait(47)
        p.expect(PANEL, "activeSelf", False)
        p.until(2, "the teeth panel opens 0.8 s after the second tap (within a frame of the clock's rounding)",
                object=PANEL, value="activeSelf", equals=True)
        p.wait(60, "the panel grows in over 1 s")
        if row == "UpperTeeth":
            locked = f"{PANEL}/Popup/3"
            p.add(do="tap", at=locked, note="a locked tooth offers a video")
            p.wait(30)
            p.expect(locked + "/Lock", "activeSelf", True, "no video is shown yet: it stays locked")
            p.expect(PANEL, "activeSelf", True)
        p.add(do="tap", at=f"{PANEL}/Popup/{choice}", note=f"choose tooth {choice}")
        p.expect(f"{MOUTH}{row}/{new}", "Image.sprite", f"tooth_new_{choice}", "the new tooth shows at once")
        p.expect(f"{MOUTH}{row}/{new}", "activeSelf", True)
        p.add(do="events")
        p.step_done("the step and the task complete when the panel has closed, 1 s later", limit=62)
        p.expect(PANEL, "activeSelf", False)
        if row == "UpperTeeth":
            p.wait(30)
    p.expect(GM, "GameManager.CompletedTask", 3)
    p.level_ends()
    return {"note": "The black teeth: shaken, knocked out, replaced from the teeth panel; a locked choice stays "
                    "locked while no video can be shown; the level ends", "scene": "ClinicScene", "character": 2, "level": 4,
            "steps": p.steps}


BRACES_PANEL = "Canvas/Panels/BracesPopUp"
STARS = "Canvas/Particles/StarsParticle"


def braces():
    """Braces on both rows: the braces tool touching a row opens the braces panel; a choice closes
    it at once, completes the step and the task, and a second later the new braces sparkle."""
    p = Play()
    p.until(120, "the mouth has opened", object="Canvas/OpenMouth", value="scale.x", equals=1)
    for row, choice in (("UpperTeeth", 1), ("LowerTeeth", 0)):
        p.drag_tool("braces", f"Canvas/OpenMouth/{row}/Brace", f"put the braces tool on the {row}")
        p.until(60, "the braces panel opens", object=BRACES_PANEL, value="activeSelf", equals=True)
        p.wait(60, "it grows in over 1 s")
        p.add(do="release", note="the tool stays where it touched while the player chooses")
        p.expect(PALETTE + "braces", "GameManagerDragHandler.ISDragPause", True)
        p.add(do="events")
        p.add(do="tap", at=f"{BRACES_PANEL}/Popup/{choice}", note=f"choose braces {choice}")
        p.expect(BRACES_PANEL, "activeSelf", False, "the panel closes at once")
        p.expect(f"Canvas/OpenMouth/{row}/Braces", "Image.sprite", f"braces_{choice}")
        p.add(do="events")
        p.add(do="expect", events="particles", match={"system": SPARKLES}, count=1,
              note="the step completes at the choice")
        p.wait(58)
        p.add(do="events")
        p.add(do="expect", events="particles", match={"system": STARS}, count=0 if row == "LowerTeeth" else 1,
              note="only the next step's own sparkle so far")
        if row == "LowerTeeth":
            p.level_ended("the last braces end the level half a second after the choice")
        p.wait(1)
        p.add(do="events")
        p.add(do="expect", events="particles", match={"system": STARS}, count=1,
              note="the braces sparkle 1 s after the choice")
        p.expect(f"Canvas/OpenMouth/{row}/Braces", "Image.color.a", 1, "faded in")
    p.expect(GM, "GameManager.CompletedTask", 2)
    return {"note": "Braces on both rows, chosen from the braces panel, to the level's end", "scene": "ClinicScene", "level": 10,
            "steps": p.steps}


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
