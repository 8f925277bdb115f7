#!/usr/bin/env python3
"""Writes the clinic scenarios tests/scenarios/clinic_level{0,1,2}.json.

Each plays one level of content/scenes/ClinicScene.json by input: press a tool's grab handle, drag
the tool onto its target and keep it there until the step is done. How long a target takes to wear
away is the game's business: the scenario waits until the task-complete sparkles play (within a
limit) and times the checks that follow from that moment, by the delays the game promises (the
next step opens 0.5 s after one completes, the ad object shows 0.5 s after the counting step...).

    python3 tests/scenarios/make_clinic_scenarios.py [OUTPUT_DIR] [--screenshots]   (default: beside this file)
"""
import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import minigame_play  # noqa: E402
GM = "GameManager"
PALETTE = "Canvas/toolParent/"
MOUTH = "Canvas/OpenMouth"
PARTICLES = "Canvas/Particles/"
FACE = "Canvas/Characters/Patient{}/Face/"
NEXT_STEP = 30  # frames: the next step opens 0.5 s after one completes
AD_SHOWN, AD_HIDDEN = 30, 150  # frames: shown 0.5 s after the counting step, for 2.5 s
STEP_LIMIT = 600  # frames: a tool held on its target finishes its step within 10 s


class Timeline:
    """Scenario steps with the frames counted since the last moment waited for (a step's
    completion), so that checks land on given frames after it."""

    def __init__(self, patient):
        self.steps, self.frame, self.down = [], 0, False
        self.face = FACE.format(patient)

    def add(self, step, frames=0):
        self.steps.append(step)
        self.frame += frames

    def wait(self, frames, note=None):
        self.add({"do": "wait", "frames": frames, **({"note": note} if note else {})}, frames)

    def wait_until(self, condition, limit, note=None):
        """Waits until the condition holds; the frames are counted from that moment on."""
        self.add({"do": "wait", "until": condition, "limit": limit, **({"note": note} if note else {})})
        self.frame = 0

    def after(self, frames):
        """Waits until `frames` frames have passed since the last moment waited for."""
        if frames < self.frame:
            raise SystemExit(f"frame {frames} after the step is already past ({self.frame})")
        if frames > self.frame:
            self.wait(frames - self.frame)

    def press(self, at, note):
        self.add({"do": "press", "at": at, "note": note}, 1)
        self.down = True

    def drag(self, to, frames):
        self.add({"do": "drag", "to": to, "frames": frames}, frames + (0 if self.down else 1))
        self.down = True

    def release(self):
        self.add({"do": "release"}, 1)
        self.down = False

    def expect(self, obj, value, equals, note=None, tolerance=None):
        step = {"do": "expect", "object": obj, "value": value, "equals": equals}
        if tolerance is not None:
            step["tolerance"] = tolerance
        if note:
            step["note"] = note
        self.add(step)

    def gm(self, **values):
        for field, value in values.items():
            self.expect(GM, "GameManager." + field, value)

    def active(self, obj, value, note=None):
        self.expect(obj, "activeSelf", value, note)

    def shown(self, tool, x, note=None):
        self.active(PALETTE + tool, True)
        self.expect(PALETTE + tool, "localPosition.x", x, note)

    def hidden(self, *tools):
        for tool in tools:
            self.active(PALETTE + tool, False)

    def events(self, *expects):
        self.add({"do": "events"})
        for e in expects:
            self.add({"do": "expect", **e})

    def use(self, tool, target, note):
        """Press the tool's grab handle and drag the tool onto its target, where it stays."""
        self.press(tool + "/GrabHandle", note)
        self.drag(target, 20)

    def use_until_done(self, tool, target, note):
        """Use the tool until its step completes, then let go; frames count from the completion."""
        self.add({"do": "events", "note": "what came before, so that the wait sees this step's sparkles"})
        self.use(tool, target, note)
        self.wait_until(particle("TaskCompleteSparkles"), STEP_LIMIT, "until the step is done")
        self.after(2)
        self.release()
        self.add({"do": "events"})

    def next_step_opens(self, note):
        """The stars that open the next step, NEXT_STEP frames after the completion."""
        self.after(NEXT_STEP - 1)
        self.events(particle("StarsParticle", count=0))
        self.after(NEXT_STEP)
        self.events(particle("StarsParticle", note=note))

    def wipe_saliva(self):
        self.use_until_done(PALETTE + "tissue", self.face + "sliva", "wipe the saliva with the tissue")

    def brush(self):
        """The toothpaste made in its machine, then the brushing step, 0.5 s later."""
        minigame_play.paste_making(self)
        self.after(NEXT_STEP + 2)
        self.wait_until({"object": MOUTH, "value": "scale.x", "equals": 1}, 120,
                        "the mouth has opened, the dirt spots in their places")
        self.add({"do": "events", "note": "what came before, so that a wait sees the brushing's own sparkles"})
        self.press(PALETTE + "Brush/GrabHandle", "brush the dirt spots, row by row")
        for spot, frames in (("Dirt1", 15), ("Dirt12", 120), ("Dirt13", 15), ("Dirt22", 120)):
            self.drag(f"{MOUTH}/DirtSpots/{spot}", frames)
        self.release()

    def ad_shows(self):
        self.after(AD_SHOWN - 6)
        self.active("Canvas/SimpleLoading", False)
        self.after(AD_SHOWN + 6)
        self.active("Canvas/SimpleLoading", True, "0.5 s after the counting step the ad object shows")

    def ad_hides(self):
        self.after(AD_SHOWN + AD_HIDDEN - 6)
        self.active("Canvas/SimpleLoading", True)
        self.after(AD_SHOWN + AD_HIDDEN + 6)
        self.active("Canvas/SimpleLoading", False, "and hides 2.5 s later, the counters back at 0")
        self.gm(AdCounter_D=0, AdCounter_S=0)


def particle(system, count=None, note=None):
    return {"events": "particles", "match": {"system": PARTICLES + system},
            **({"count": count} if count is not None else {}), **({"note": note} if note else {})}


def log(text, count):
    return {"events": "log", "contains": text, "count": count}


def level0(t):
    t.wait(2)
    t.gm(CurruntTool=0, CompletedTask=0, CurrentTask=3, totalTask=4, totalToolsIteration=2, CurrentToolsIteration=0)
    t.active(MOUTH, False, "the level starts on the face")
    t.shown("Brush", -350, "the page is laid out in the palette's child order, not in step order")
    t.shown("tissue", 0)
    t.shown("sucker", 350)
    t.hidden("tissueInner")
    t.expect(PALETTE + "tissue", "GameManagerDragHandler.enabled", True)
    t.expect(PALETTE + "Brush", "GameManagerDragHandler.enabled", False)

    t.wipe_saliva()
    t.next_step_opens("the next step opens 0.5 s later")
    t.active(t.face + "sliva", False)
    t.active(t.face + "WipedFace", True)
    t.active(MOUTH, True, "the brushing is inside the mouth")
    t.gm(CurruntTool=1, CompletedTask=1, CurrentTask=4, AdCounter_D=1, AdCounter_S=0)

    t.brush()
    t.gm(TotalToothoff=22, CompletedTask=2, CurrentTask=11, AdCounter_D=2, AdCounter_S=1)
    t.active(MOUTH + "/DirtSpots", False)
    t.wait(NEXT_STEP)
    t.gm(CurruntTool=3)

    t.use_until_done(PALETTE + "sucker", MOUTH + "/UpperTeeth/U1/cavity", "suck the cavity away")
    t.gm(AdCounter_D=3, CurruntTool=3)
    t.ad_shows()
    t.gm(CurruntTool=4, CurrentToolsIteration=1, iteratebaleToolNumber=3)
    t.shown("tissueInner", 0)
    t.hidden("tissue", "Brush", "sucker")
    t.ad_hides()

    t.use_until_done(PALETTE + "tissueInner", MOUTH + "/water", "wipe the water inside the mouth")
    t.gm(CompletedTask=4, CurrentTask=24, CurruntTool=4)
    t.after(NEXT_STEP - 1)
    t.events(log("LevelCompleted", 0))
    t.after(NEXT_STEP)
    t.events(log("LevelCompleted", 1), particle("ConfetiShower", count=1),
             {"events": "sounds", "match": {"clip": "levelCompleteYes"}})
    t.gm(CurruntTool=5)
    t.after(NEXT_STEP + 60)
    t.expect(MOUTH, "scale.x", 0, "the mouth has closed, back to nothing", tolerance=0.01)
    t.after(NEXT_STEP + 299)
    t.active("Canvas/LoadingObject", False)
    t.wait(2)
    t.active("Canvas/LoadingObject", True, "home 5 s after the level is complete")
    t.expect("Canvas/LoadingObject", "Loading.sceneToLoad", "Selection")
    t.wait(170)
    t.events({"events": "scenes", "count": 0})
    t.wait(20)
    t.events({"events": "scenes", "match": "Selection", "count": 1})
    return ("Level 0 played by input: four palette tools with a page turn, the open mouth from the first task "
            "inside it, the toothpaste made in its machine before brushing, the ad object after three steps with "
            "different tools, the level's end and the character selection 3 s after Home.")


def level1(t):
    t.wait(2)
    t.gm(CurrentTask=11, totalTask=5, totalToolsIteration=2)
    t.active(MOUTH, True, "the first task is inside the mouth")
    t.shown("sucker", 0)
    t.hidden("tissueInner")
    for i, cavity in enumerate(["UpperTeeth/U1", "UpperTeeth/U4", "LowerTeeth/L1", "LowerTeeth/L4"]):
        t.use_until_done(PALETTE + "sucker", f"{MOUTH}/{cavity}/cavity",
                         f"suck cavity {i + 1}: a fresh press on the handle re-arms the sucker")
        t.gm(CompletedTask=i + 1, AdCounter_S=min(i + 1, 3), AdCounter_D=0 if i < 3 else 1)
        if i == 3:
            break
        t.after(NEXT_STEP + 2)
        t.gm(CurruntTool=i + 1)
        if i < 2:
            t.shown("sucker", 0)
        else:
            t.gm(CurrentToolsIteration=1)
            t.shown("sucker", -200)
            t.shown("tissueInner", 200)
    t.ad_shows()
    t.gm(CurruntTool=4, CurrentToolsIteration=1, iteratebaleToolNumber=4)
    t.ad_hides()
    t.use_until_done(PALETTE + "tissueInner", MOUTH + "/water", "wipe the water")
    t.gm(CompletedTask=5, CurrentTask=24)
    t.after(NEXT_STEP)
    t.events(log("LevelCompleted", 1))
    return ("Level 1 played by input: the sucker four times, re-armed by a fresh press on its handle each time, "
            "a page of one tool and then of two, and the ad object after three steps with the same tool followed "
            "by a different one.")


def level2(t):
    t.wait(2)
    t.gm(totalTask=5, totalToolsIteration=2)
    t.shown("Brush", -350)
    t.shown("tissue", 0)
    t.shown("sucker", 350)
    t.active("Canvas/Characters/Patient3", True, "the third patient was chosen")
    t.active("Canvas/Characters/Patient1", False)
    t.wipe_saliva()
    t.active(t.face + "sliva", False, "the chosen patient's own saliva was wiped")
    t.after(NEXT_STEP + 2)
    t.gm(CurruntTool=1, iteratebaleToolNumber=0, CurrentToolsIteration=0)
    t.shown("Brush", -350, "the toothpaste step taps the brush: its page stays, though the tap is not listed")
    t.brush()
    t.wait(NEXT_STEP)
    t.gm(CurruntTool=3, iteratebaleToolNumber=2, CurrentToolsIteration=0)
    t.use_until_done(PALETTE + "sucker", MOUTH + "/UpperTeeth/U1/cavity", "suck cavity 1")
    t.after(NEXT_STEP + 2)
    t.gm(CurruntTool=4, iteratebaleToolNumber=3, CurrentToolsIteration=1)
    t.shown("sucker", 0)
    t.hidden("tissue", "Brush")
    t.use_until_done(PALETTE + "sucker", MOUTH + "/UpperTeeth/U4/cavity", "suck cavity 2")
    t.after(NEXT_STEP + 2)
    t.gm(CurruntTool=5, iteratebaleToolNumber=4, CurrentToolsIteration=1, AdCounter_D=2, AdCounter_S=3)
    t.shown("sucker", 0, "the page stays: the sucker serves its third cavity from it")
    t.use_until_done(PALETTE + "sucker", MOUTH + "/LowerTeeth/L3/cavity", "suck the last cavity")
    t.after(NEXT_STEP)
    t.events(log("LevelCompleted", 1))
    t.gm(AdCounter_D=2, AdCounter_S=3, CompletedTask=5)
    t.active("Canvas/SimpleLoading", False, "no ad: never three different tools in a row, nor a change after three same")
    return ("Level 2 played by input, for the third patient: a second page of one tool that serves two "
            "cavities in a row; the counters never reach an ad.")


# Scenario: (level, character, script).
LEVELS = {"clinic_level0": (0, 0, level0), "clinic_level1": (1, 0, level1), "clinic_level2": (2, 2, level2)}


def play(levels, timeline, name):
    """Scenario `name` of `levels`: its script played on a fresh timeline of the given kind."""
    level, character, script = levels[name]
    t = timeline(character + 1)
    t.level = level
    note = script(t)
    return {"note": note, "scene": "ClinicScene", "character": character, "level": level, "steps": t.steps}


def write_all(levels, build, out):
    for name in levels:
        (out / f"{name}.json").write_text(json.dumps(build(name), indent=1) + "\n")
        print(f"wrote {out / name}.json")


def build(name):
    return play(LEVELS, Timeline, name)


def brushing_picture():
    """For the README's picture: level 0 up to the brushing, the brush held over the upper row."""
    scenario = build("clinic_level0")
    at = next(i for i, step in enumerate(scenario["steps"]) if step.get("note") == "brush the dirt spots, row by row")
    scenario["steps"] = scenario["steps"][:at + 1] + [
        {"do": "drag", "to": f"{MOUTH}/DirtSpots/Dirt{n}", "frames": 12} for n in range(1, 9)]
    scenario["note"] = "Level 0: the brush held over the upper row of teeth, the dirt fading under it"
    return scenario


def main():
    args = [a for a in sys.argv[1:] if a != "--screenshots"]
    write_all(LEVELS, build, pathlib.Path(args[0]) if args else HERE)
    if "--screenshots" in sys.argv:  # the scenario the README's picture of brushing is made from
        file = HERE.parent.parent / "docs/screenshots/clinic-dragging.json"
        file.write_text(json.dumps(brushing_picture(), indent=1) + "\n")
        print(f"wrote {file}")


if __name__ == "__main__":
    main()
