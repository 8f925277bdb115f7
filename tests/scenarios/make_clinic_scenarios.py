#!/usr/bin/env python3
"""Writes the clinic scenarios tests/scenarios/clinic_level{0,1,2}.json.

Each plays one level of content/scenes/ClinicScene.json by input: press a tool's grab handle, drag
the tool onto its target and keep it there until the target is worn away. Checks that depend on
when a step completed are placed at frames counted from that moment; the moments themselves
(STEP_DONE below) are frames of the real play, since a target wears away after a number of
physics steps. After a change to wearing or to the scene, `--measure` plays the scenarios and
prints the frames at which the steps complete now, to put into STEP_DONE.

    python3 tests/scenarios/make_clinic_scenarios.py [--measure path/to/dentist]
"""
import json
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
GM = "GameManager"
PALETTE = "Canvas/toolParent/"
MOUTH = "Canvas/OpenMouth"
PARTICLES = "Canvas/Particles/"
FACE = "Canvas/Characters/Patient{}/Face/"
UNIT_SUCKER = "Canvas/DentalUnit/sucker"
NEXT_STEP = 30  # frames: the next step opens 0.5 s after one completes
AD_SHOWN, AD_HIDDEN = 30, 150  # frames: shown 0.5 s after the counting step, for 2.5 s

# The frame at which tool step N of the level (from 0) completes, for the steps that checks are
# timed by: when the task-complete sparkles play.
STEP_DONE = {
    "clinic_level0": {2: 624, 3: 1004},
    "clinic_level1": {0: 211, 1: 451, 2: 691, 3: 931},
    "clinic_level2": {2: 635, 3: 875, 4: 1115},
}


class Timeline:
    """Scenario steps with the frame count kept, so that checks land on given frames."""

    def __init__(self, done, patient):
        self.steps, self.frame, self.down, self.done = [], 0, False, done
        self.face = FACE.format(patient)

    def add(self, step, frames=0):
        self.steps.append(step)
        self.frame += frames

    def wait(self, frames, note=None):
        self.add({"do": "wait", "frames": frames, **({"note": note} if note else {})}, frames)

    def until(self, frame):
        if frame < self.frame:
            raise SystemExit(f"frame {frame} is already past ({self.frame}): measure again")
        if frame > self.frame:
            self.wait(frame - self.frame)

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

    def use_until_done(self, tool, target, step, note):
        """Use the tool until tool step `step` completes, then let go."""
        self.use(tool, target, note)
        self.until(self.done[step] + 2)
        self.release()
        self.events(particle("TaskCompleteSparkles", self.done[step]))

    def wipe_saliva(self):
        self.use(PALETTE + "tissue", self.face + "sliva", "wipe the saliva with the tissue")
        self.wait(90)
        self.release()

    def brush(self):
        self.press(PALETTE + "Brush/GrabHandle", "brush the dirt spots, row by row")
        for spot, frames in (("Dirt1", 15), ("Dirt12", 120), ("Dirt13", 15), ("Dirt22", 120)):
            self.drag(f"{MOUTH}/DirtSpots/{spot}", frames)
        self.release()

    def ad_shows_after(self, done):
        self.until(done + AD_SHOWN - 6)
        self.active("Canvas/SimpleLoading", False)
        self.until(done + AD_SHOWN + 6)
        self.active("Canvas/SimpleLoading", True, "0.5 s after the counting step the ad object shows")

    def ad_hides_after(self, done):
        self.until(done + AD_SHOWN + AD_HIDDEN - 6)
        self.active("Canvas/SimpleLoading", True)
        self.until(done + AD_SHOWN + AD_HIDDEN + 6)
        self.active("Canvas/SimpleLoading", False, "and hides 2.5 s later, the counters back at 0")
        self.gm(AdCounter_D=0, AdCounter_S=0)


def particle(system, frame, note=None):
    return {"events": "particles", "match": {"system": PARTICLES + system, "frame": frame},
            **({"note": note} if note else {})}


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
    t.events(particle("TaskCompleteSparkles", 66),
             particle("StarsParticle", 66 + NEXT_STEP, "the next step opens 0.5 s later"))
    t.active(t.face + "sliva", False)
    t.active(t.face + "WipedFace", True)
    t.active(MOUTH, True, "the brushing is inside the mouth")
    t.gm(CurruntTool=1, CompletedTask=1, CurrentTask=4, AdCounter_D=1, AdCounter_S=0)

    t.brush()
    t.gm(TotalToothoff=22, CompletedTask=2, CurrentTask=11, AdCounter_D=2)
    t.active(MOUTH + "/DirtSpots", False)
    t.wait(NEXT_STEP)
    t.gm(CurruntTool=2)

    sucked = t.done[2]
    t.use_until_done(PALETTE + "sucker", MOUTH + "/UpperTeeth/U1/cavity", 2, "suck the cavity away")
    t.gm(AdCounter_D=3, CurruntTool=2)
    t.ad_shows_after(sucked)
    t.gm(CurruntTool=3, CurrentToolsIteration=1, iteratebaleToolNumber=3)
    t.shown("tissueInner", 0)
    t.hidden("tissue", "Brush", "sucker")
    t.ad_hides_after(sucked)

    done = t.done[3]
    t.use_until_done(PALETTE + "tissueInner", MOUTH + "/water", 3, "wipe the water inside the mouth")
    t.gm(CompletedTask=4, CurrentTask=24, CurruntTool=3)
    t.until(done + NEXT_STEP - 1)
    t.events(log("LevelCompleted", 0))
    t.wait(1)
    t.events(log("LevelCompleted", 1), particle("ConfetiShower", done + NEXT_STEP),
             {"events": "sounds", "match": {"clip": "levelCompleteYes"}})
    t.gm(CurruntTool=4)
    t.until(done + NEXT_STEP + 60)
    t.expect(MOUTH, "scale.x", 0.3, "the mouth has closed", tolerance=0.01)
    t.until(done + NEXT_STEP + 299)
    t.active("Canvas/LoadingObject", False)
    t.wait(2)
    t.active("Canvas/LoadingObject", True, "home 5 s after the level is complete")
    t.expect("Canvas/LoadingObject", "Loading.sceneToLoad", "Selection")
    t.wait(170)
    t.events(log("Selection", 0))
    t.wait(20)
    t.events(log("Scene 'Selection' is not in the build list", 1))
    return ("Level 0 played by input: four palette tools with a page turn, the open mouth from the first task "
            "inside it, the ad object after three steps with different tools, the level's end and, until the "
            "character selection exists, the request for the 'Selection' scene 3 s after Home.")


def level1(t):
    t.wait(2)
    t.gm(CurrentTask=11, totalTask=5, totalToolsIteration=2)
    t.active(MOUTH, True, "the first task is inside the mouth")
    t.shown("sucker", 0)
    t.hidden("tissueInner")
    for i, cavity in enumerate(["UpperTeeth/U1", "UpperTeeth/U4", "LowerTeeth/L1", "LowerTeeth/L4"]):
        t.use_until_done(PALETTE + "sucker", f"{MOUTH}/{cavity}/cavity", i,
                         f"suck cavity {i + 1}: a fresh press on the handle re-arms the sucker")
        t.gm(CompletedTask=i + 1, AdCounter_S=min(i + 1, 3), AdCounter_D=0 if i < 3 else 1)
        if i == 3:
            break
        t.until(t.done[i] + NEXT_STEP + 2)
        t.gm(CurruntTool=i + 1)
        if i < 2:
            t.shown("sucker", 0)
        else:
            t.gm(CurrentToolsIteration=1)
            t.shown("sucker", -200)
            t.shown("tissueInner", 200)
    t.ad_shows_after(t.done[3])
    t.gm(CurruntTool=4, CurrentToolsIteration=1, iteratebaleToolNumber=4)
    t.ad_hides_after(t.done[3])
    t.use(PALETTE + "tissueInner", MOUTH + "/water", "wipe the water")
    t.wait(240)
    t.release()
    t.gm(CompletedTask=5, CurrentTask=24)
    t.wait(40)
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
    t.active(UNIT_SUCKER, True, "the dental unit's sucker hangs beside the chair, off the palette")
    t.expect(UNIT_SUCKER, "GameManagerDragHandler.enabled", False)
    t.wipe_saliva()
    t.active(t.face + "sliva", False, "the chosen patient's own saliva was wiped")
    t.wait(10)
    t.gm(CurruntTool=1, iteratebaleToolNumber=1, CurrentToolsIteration=0)
    t.brush()
    t.wait(NEXT_STEP)
    t.gm(CurruntTool=2, iteratebaleToolNumber=2, CurrentToolsIteration=0)
    t.use_until_done(PALETTE + "sucker", MOUTH + "/UpperTeeth/U1/cavity", 2, "suck cavity 1")
    t.until(t.done[2] + NEXT_STEP + 2)
    t.gm(CurruntTool=3, iteratebaleToolNumber=3, CurrentToolsIteration=1)
    t.shown("sucker", 0)
    t.hidden("tissue", "Brush")
    t.use_until_done(PALETTE + "sucker", MOUTH + "/UpperTeeth/U4/cavity", 3, "suck cavity 2")
    t.until(t.done[3] + NEXT_STEP + 2)
    t.gm(CurruntTool=4, iteratebaleToolNumber=3, CurrentToolsIteration=2, AdCounter_D=2, AdCounter_S=2)
    t.hidden("sucker")
    t.expect(UNIT_SUCKER, "GameManagerDragHandler.enabled", True,
             "a step off the palette, opened while the count stands on 3, turns to the empty page 2")
    t.use_until_done(UNIT_SUCKER, MOUTH + "/LowerTeeth/L3/cavity", 4, "suck the last cavity")
    t.wait(40)
    t.events(log("LevelCompleted", 1))
    t.gm(AdCounter_D=2, AdCounter_S=2, CompletedTask=5)
    t.active("Canvas/SimpleLoading", False, "no ad: never three different tools in a row, nor a change after three same")
    return ("Level 2 played by input, for the third patient: a second page of one tool, then the dental unit's "
            "own sucker, a step off the palette that turns the palette to an empty page; the counters never reach "
            "an ad.")


# Scenario: (level, character, script).
LEVELS = {"clinic_level0": (0, 0, level0), "clinic_level1": (1, 0, level1), "clinic_level2": (2, 2, level2)}


def build(name, done):
    level, character, script = LEVELS[name]
    t = Timeline(done, character + 1)
    note = script(t)
    return {"note": note, "scene": "ClinicScene", "character": character, "level": level, "steps": t.steps}


def completions(dentist, scenario):
    """Frames of the task-complete sparkles, in order, when the scenario is played."""
    with tempfile.NamedTemporaryFile("w", suffix=".json") as file, tempfile.TemporaryDirectory() as data:
        json.dump(scenario, file)
        file.flush()
        out = subprocess.run([dentist, "scenario", file.name, "--data-dir", data, "--seed", "1"],
                             capture_output=True, text=True).stdout
    frames = []
    for line in out.splitlines():
        step = json.loads(line)
        if step.get("do") == "events":
            frames += [p["frame"] for p in step["events"]["particles"] if p["system"].endswith("TaskCompleteSparkles")]
    return sorted(set(frames))


def measure(dentist):
    """Finds each timed completion in turn: later ones depend on when the earlier ones let go."""
    for name, done in STEP_DONE.items():
        for step in done:
            for _ in range(10):
                try:
                    frames = completions(dentist, build(name, done))
                except SystemExit:
                    frames = []
                if len(frames) <= step or frames[step] == done[step]:
                    break
                done[step] = frames[step]
        print(name, done)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--measure":
        measure(sys.argv[2])
        return
    for name, done in STEP_DONE.items():
        (HERE / f"{name}.json").write_text(json.dumps(build(name, done), indent=1) + "\n")
        print(f"wrote {HERE / name}.json")


if __name__ == "__main__":
    main()
