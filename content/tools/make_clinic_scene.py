#!/usr/bin/env python3
"""Writes content/scenes/ClinicScene.json: the clinic as the level designer sets it up.

The clinic is laid out in canvas units (1080 x 1920, y up, origin in the middle). Run it after
changing the clinic's layout, levels or task table:  python3 content/tools/make_clinic_scene.py
"""
import json
import pathlib

import clinic_panels
import minigame_cavity_filling
import minigame_germ_shooting
import minigame_inner_mouth
import minigame_paste_making
import minigame_tooth_maker
from minigame_parts import PALETTE_AT, TOOL_BODY, box, image, obj, particles, pointing_at, sized, wobble

SCENE = pathlib.Path(__file__).resolve().parent.parent / "scenes" / "ClinicScene.json"
CANVAS = "Canvas"

# --- Component helpers -------------------------------------------------------------------------


def path(*parts):
    return "/".join(parts)


# --- The patients ------------------------------------------------------------------------------

BODY_W, BODY_H = 900, 1300


def on_body(left, top, width, height):
    """Centre, in the body picture's local units, of an overlay given by its top-left corner."""
    return (left + width / 2 - BODY_W / 2, BODY_H / 2 - (top + height / 2))


# Where the bandage is cut, from the middle of the bandage.
BANDAGE_CUT = (0, -380)


def face_overlay_group():
    """The seven face pictures, in the order the clinic takes them by index."""
    return obj("Face", children=[
        obj("sliva", on_body(480, 640, 300, 340), [image("face_saliva"), box([260, 300], trigger=True)]),
        obj("left_swell", on_body(135, 510, 240, 240), [image("face_swelling_left"), box([200, 200])]),
        obj("right_swell", on_body(525, 510, 240, 240), [image("face_swelling_right"), box([200, 200])]),
        obj("Bandage", on_body(40, 50, 820, 900), [image("face_bandage")], children=[
            obj("BandageStrip", (0, 450 - 20 - 110), [
                image("face_bandage_strip"),
                {"type": "Animator", "enabled": False},
                {"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 1, "constraints": "FreezeAll"},
            ]),
            obj("bandageCollider", BANDAGE_CUT, [box([240, 160])]),  # the cross on the knot under the chin
        ]),
        obj("left_mask", on_body(127, 505, 256, 256), [image("face_mask_left", enabled=False), box([220, 220])]),
        obj("right_mask", on_body(517, 505, 256, 256), [image("face_mask_right", enabled=False), box([220, 220])]),
        obj("WipedFace", on_body(280, 570, 340, 300), [image("face_wiped")]),
    ])


def patient(number):
    return obj(f"Patient{number}", active=False, components=[image(f"patient_{number}_body")], children=[
        obj("EyeLeft", on_body(330 - 40, 450 - 40, 80, 80), [image("eye_pupil", hits=False)]),
        obj("EyeRight", on_body(570 - 40, 450 - 40, 80, 80), [image("eye_pupil", hits=False)]),
        face_overlay_group(),  # always the last child
    ])


FACE = path(CANVAS, "Characters", "Patient1", "Face")

# --- The open mouth ----------------------------------------------------------------------------

MOUTH = path(CANVAS, "OpenMouth")
CAVITY_TEETH = ["U1", "U4", "L1", "L4", "U2", "L3"]
HOLE_TEETH = ["U0", "L5", "U3"]
TOOTH_X = [-375, -225, -75, 75, 225, 375]
UPPER_Y, LOWER_Y = 105, -115

# 22 dirt spots spread over the twelve teeth: (row, tooth, offset x, offset y).
DIRT = [(row, tooth, dx, dy) for row in ("U", "L") for tooth in range(6) for dx, dy in ((-25, 20), (25, -25))][:22]


def tooth(name, x, upper, extra=()):
    return obj(name, (x, UPPER_Y if upper else LOWER_Y), [image("tooth_healthy", hits=False)],
               children=list(extra), rotation=180 if upper else None)


def target(name, sprite, size, trigger, position=(0, 0), alpha=1.0, collider_on=True):
    return obj(name, position, [image(sprite, color=[1, 1, 1, alpha]), box(size, trigger=trigger, enabled=collider_on)])


def open_mouth():
    holes = {("U", 0): 7, ("L", 5): 8, ("U", 3): 9}
    cavities = {("U", 1): 11, ("U", 4): 12, ("L", 1): 13, ("L", 4): 14, ("U", 2): 15, ("L", 3): 16}
    teeth = {"U": [], "L": []}
    for row, upper in (("U", True), ("L", False)):
        for i, x in enumerate(TOOTH_X):
            extra = []
            if (row, i) in cavities:
                extra.append(target("cavity", "cavity_spot", [80, 80], True, collider_on=False))
            if (row, i) in holes:
                extra.append(target("HoleToFill", "tooth_hole", [90, 90], False, collider_on=False))
                extra.append(obj("Filling", components=[image("tooth_filling", hits=False)]))
            if (row, i) == ("L", 2):
                extra.append(target("crack", "tooth_crack", [100, 130], False, alpha=0.0))
            teeth[row].append(tooth(f"{row}{i}", x, upper, extra))
    upper_row = obj("UpperTeeth", children=teeth["U"] + [
        obj("UpperBlackTeeth", (TOOTH_X[5], UPPER_Y), [image("tooth_black"), {"type": "Button"}], rotation=180),
        obj("UpperNewTooth", (TOOTH_X[5], UPPER_Y), [image("tooth_healthy", hits=False)], rotation=180),
        target("Brace", "brace_target", [700, 100], False, (0, UPPER_Y), collider_on=False),
        obj("Braces", (0, UPPER_Y), [image("braces_0", color=[1, 1, 1, 0], hits=False)]),
    ])
    lower_row = obj("LowerTeeth", children=teeth["L"] + [
        obj("LowerBlackTeeth", (TOOTH_X[0], LOWER_Y), [image("tooth_black"), {"type": "Button"}]),
        obj("LowerNewTooth", (TOOTH_X[0], LOWER_Y), [image("tooth_healthy", hits=False)]),
        target("Brace", "brace_target", [700, 100], False, (0, LOWER_Y), collider_on=False),
        obj("Braces", (0, LOWER_Y), [image("braces_1", color=[1, 1, 1, 0], hits=False)]),
    ])
    gaps = obj("Gaps", children=[
        obj(f"Gap{n + 1}", ((TOOTH_X[n] + TOOTH_X[n + 1]) / 2 if n < 5 else -150, UPPER_Y if n % 2 == 0 else LOWER_Y),
            children=[target("grass", "grass", [90, 130], False, collider_on=False)])
        for n in range(6)
    ])
    dirt = obj("DirtSpots", children=[
        obj(f"Dirt{k + 1}", (TOOTH_X[t] + dx, (UPPER_Y if row == "U" else LOWER_Y) + dy),
            [image("dirt_spot"), box([80, 70], trigger=True)], tag="dirt")
        for k, (row, t, dx, dy) in enumerate(DIRT)
    ])
    opening = {"type": "TweenAnimation", "animationType": "Scale", "endValue": [1, 1, 1], "duration": 0.5,
               "ease": "OutBack"}
    return obj("OpenMouth", MOUTH_AT, [image("mouth_open", hits=False), opening], active=False, scale=0, children=[
        upper_row, lower_row, gaps, dirt,
        target("water", "mouth_saliva_inside", [300, 150], True, (0, -10)),
        obj("MouthWater", (0, -40), [image("mouth_water"), box([600, 200]), {"type": "Animator", "enabled": False}]),
        target("smell", "smell_cloud", [300, 240], True, (0, 20)),
        target("OxygenCol", "oxygen_target", [260, 260], False, (0, 0)),
    ])


def mouth(*parts):
    return path(MOUTH, *parts)


# --- Where each task's target stands on the canvas, with the mouth open -------------------------

CHARACTERS_AT = (0, 180)
MOUTH_AT = (0, 260)


def on_face(left, top, width, height):
    x, y = on_body(left, top, width, height)
    return (CHARACTERS_AT[0] + x, CHARACTERS_AT[1] + y)


def in_mouth(x, y):
    return (MOUTH_AT[0] + x, MOUTH_AT[1] + y)


def tooth_at(name):
    return in_mouth(TOOTH_X[int(name[1])], UPPER_Y if name[0] == "U" else LOWER_Y)


def gap_at(n):
    """Gap n (from 1) between the teeth, where its grass grows."""
    i = n - 1
    return in_mouth((TOOTH_X[i] + TOOTH_X[i + 1]) / 2 if i < 5 else -150, UPPER_Y if i % 2 == 0 else LOWER_Y)


def target_table():
    # Where each task's hand points. The brush's points at a dirty tooth: the middle of the mouth is
    # where the water of a later step may already lie.
    bandage = on_face(40, 50, 820, 900)
    at = {0: (bandage[0] + BANDAGE_CUT[0], bandage[1] + BANDAGE_CUT[1]), 1: on_face(135, 510, 240, 240), 2: on_face(525, 510, 240, 240),
          3: on_face(480, 640, 300, 340), 4: tooth_at("U2"), 5: tooth_at("U5"), 6: tooth_at("L0"),
          10: in_mouth(0, 20), 23: tooth_at("L2"), 24: in_mouth(0, -10), 25: in_mouth(0, -40), 26: in_mouth(0, 0),
          27: in_mouth(0, UPPER_Y), 28: in_mouth(0, LOWER_Y)}
    at.update({7 + i: tooth_at(t) for i, t in enumerate(HOLE_TEETH)})
    at.update({11 + i: tooth_at(t) for i, t in enumerate(CAVITY_TEETH)})
    at.update({17 + i: gap_at(i + 1) for i in range(6)})
    return at


# --- The tool palette --------------------------------------------------------------------------

PALETTE = path(CANVAS, "toolParent")
BOX_TOOLS = {"MaskSplash", "tissue", "tissueInner"}

# Palette tools in child order: (name, picture, child 1 to 4 pictures by index). A page lays its
# tools out in this order, not in step order: the brush stands left of the tissue.
PALETTE_TOOLS = [
    ("scissor", "tool_scissor", {}),
    ("MaskSplash", "tool_mask_item", {1: "mask_jar"}),
    ("IceBag", "tool_icebag", {}),
    ("Brush", "tool_brush", {1: "brush_paste", 2: "effect_brush_foam"}),
    ("tissue", "tool_tissue", {1: "tool_tissue_box"}),
    ("holefiller", "tool_holefiller", {4: "effect_filler_glow"}),
    ("magnify", "tool_magnify", {}),
    ("Perfume", "tool_perfume_0", {1: "perfume_cap_0", 2: "effect_perfume_spray"}),
    ("sucker", "tool_sucker", {2: "effect_suction_swirl", 3: "effect_suction_bubbles"}),
] + [(f"tweezer_{n}", "tool_tweezer", {1: "effect_tweezer_pick"}) for n in range(1, 7)] + [
    ("XRay", "tool_xray", {}),
    ("tissueInner", "tool_tissue", {1: "tool_tissue_box"}),
    ("SuckWater", "tool_suckwater", {1: "tool_suckwater_nozzle"}),
    ("Oxygen", "tool_oxygen", {}),
    ("braces", "tool_braces", {}),
]

# Children that show only while the tool works, or once it is ready (the brush's toothpaste); the
# rest of its children show at rest.
WORKING_CHILDREN = {("Brush", 1), ("Brush", 2), ("Perfume", 2), ("sucker", 2), ("sucker", 3), ("holefiller", 4),
                    ("tweezer", 1)}


def tool_child(tool_name, index, sprite):
    working = (tool_name.split("_")[0], index) in WORKING_CHILDREN
    if sprite == "mask_jar":  # the jar: closed (child 0) and open (child 1)
        return obj("Jar", (0, 0), children=[
            obj("Closed", components=[image("tool_mask_jar_closed", hits=False)]),
            obj("Open", components=[image("tool_mask_jar_open", hits=False)], active=False),
        ])
    child = obj(sprite, components=[image(sprite, hits=False)], active=not working)
    if tool_name.startswith("tweezer_"):
        child["components"].append({"type": "Animator"})
    return child


def palette_tool(name, sprite, children, position=(0, 0), active=False):
    # The handle covers the whole 300 x 300 picture, so the tool answers wherever it is pressed.
    handle = obj("GrabHandle", (0, 0), [{"type": "GrabObject_Tool"}, box([300, 300], trigger=True)])
    kids = [handle]
    for index in range(1, 5):
        if index in children:
            kids.append(tool_child(name, index, children[index]))
        elif any(i > index for i in children):
            kids.append(obj(f"Unused{index}", active=False))  # keeps the later children at their index
    kids += TOOL_HINTS.get(name, [])
    return obj(name, position, [
        image(sprite),
        {"type": "GameManagerDragHandler", "enabled": False},
        wobble(8, 0.8, play_at_once=False),  # the idle motion while the tool's step is open
        box([200, 200], enabled=False),
        dict(TOOL_BODY),
    ], children=kids, active=active, tag="GameplayTool")


def palette():
    return obj("toolParent", PALETTE_AT, [image("palette_bg", hits=False)],
               children=[palette_tool(name, sprite, kids) for name, sprite, kids in PALETTE_TOOLS])


def tool_path(name):
    return path(PALETTE, name)


# --- Hints, panels, particles, overlays --------------------------------------------------------

def hint(name, position, components=()):
    return obj(name, position, [image("hint_hand", hits=False), *components], active=False)


def ice_bag_hint(task):
    """The ice bag's hint: a pale ice bag breathing on the swelling, where it is to go. While it cools,
    the game makes it opaque and grows it, in place of the tool, with the frost (child 0) over it."""
    breathing = {"type": "TweenAnimation", "animationType": "Scale", "endValue": [1.08, 1.08, 1], "duration": 0.6,
                 "ease": "InOutSine", "loops": -1, "loopType": "Yoyo"}
    return obj(hint_name("IceBag", task), TARGET_AT[task],
               [sized(260, 260), image("tool_icebag", hits=False, color=[1, 1, 1, 0.5]), breathing],
               children=[obj("Frost", components=[image("effect_frost", hits=False)], active=False)], active=False)


def scissor_hint(task):
    """The scissors' hint: pale scissors snipping at the bandage's knot, where they are to go. They snip
    on there while the cut takes its time and the tool is hidden; the animator hears of the cut."""
    snipping = wobble(18, 0.25)
    return obj(hint_name("scissor", task), TARGET_AT[task],
               [sized(320, 320), image("tool_scissor", hits=False, color=[1, 1, 1, 0.75]), snipping,
                {"type": "Animator"}], active=False)


def step_hint(tool, task):
    """The hint of one tool step: a hand pointing at the step's own target; the scissors and the ice bag
    show themselves where they go, as they stand in for the hidden tool while they work."""
    if tool == "IceBag":
        return ice_bag_hint(task)
    if tool == "scissor":
        return scissor_hint(task)
    return hint(hint_name(tool, task), pointing_at(TARGET_AT[task]))


TARGET_AT = target_table()


def hints():
    return obj("Hints", children=[step_hint(tool, task) for tool, task in HINTED_STEPS] + [
        hint("LeftMaskIndicator", pointing_at(TARGET_AT[1])),
        hint("RightMaskIndicator", pointing_at(TARGET_AT[2])),
    ])


def hint_name(tool, task):
    return f"{tool}Hint{task}"


# Hands that point at a palette tool itself ride on the tool, after its numbered children: the
# palette lays a page's tools out by how many it shows, so the tool's place changes from page to
# page (the mask jar stands in the middle for the first swelling and on the left for the second).
TOOL_HINTS = {
    "MaskSplash": [hint("IndicationForMask", pointing_at((0, 0)))],
    "Perfume": [hint("TapHint", pointing_at((0, 0)), components=[{"type": "ActiveSwitch"}])],
    "Brush": [hint("TapHint", pointing_at((0, 0)), components=[{"type": "ActiveSwitch"}])],
}


def hint_path(tool, task):
    return path(CANVAS, "Hints", hint_name(tool, task))


PANELS = ["TeethSelectionPanel", "PerfumeSelectionMiniGame", "BracesPopUp", "MiniGameKillingGerms", "MiniGamePlane",
          "MiniGameTeethAssembling", "InnerMouthMiniGame"]


def panel(name):
    return obj(name, active=False, children=[
        obj("Dim", components=[image("panel_dim", color=[0, 0, 0, 0.6])], scale=[10.8, 19.2]),
        obj("Popup", components=[image("panel_popup")], scale=0),
    ])


# --- Stand-ins for the mini-game panels --------------------------------------------------------

# The mini-games, each from a module of its own.
MINIGAMES = {module.NAME: module for module in (minigame_germ_shooting, minigame_cavity_filling, minigame_tooth_maker,
                                                minigame_inner_mouth)}


def panels():
    def one(name):
        if name in MINIGAMES:
            return MINIGAMES[name].panel_object(path(CANVAS, "Panels"))
        if name in clinic_panels.SELECTION_PANELS:
            return clinic_panels.selection_panel(path(CANVAS, "Panels"), name)
        return panel(name)
    # The toothpaste machine, which the clinic's panels do not list: the brush's tap shows it.
    paste = minigame_paste_making.panel_object(path(CANVAS, "Panels"))
    return obj("Panels", children=[one(name) for name in PANELS] + [paste])


def effects():
    return obj("Effects", children=[
        obj("waterSuckerobject", (0, 100), [image("effect_water_sucking", hits=False)], active=False),
        obj("OxygenPipe", (0, 150), [image("effect_oxygen_pipe", hits=False)], active=False),
        obj("Pimples", (0, 100), active=False),
    ])


PARTICLES = path(CANVAS, "Particles")


def particle_effects():
    return obj("Particles", children=[
        obj("StarsParticle", components=[particles("particle_star")]),
        obj("TaskCompleteSparkles", components=[particles("particle_sparkle")]),
        obj("TaskCompleteHearts", components=[particles("particle_heart")]),
        # The level's end: confetti flies out over the whole clinic from above the patient's head.
        obj("ConfetiShower", (0, 500), [particles("particle_confetti", 3.0, spread=4.5)]),
    ])


def loading_overlay():
    return obj("LoadingObject", active=False, components=[image("bg_loading"), {"type": "Loading"}], children=[
        obj("Logo", (0, 150), [image("logo_tooth", hits=False)]),
        obj("Dots", (0, -300), children=[obj(f"Dot{i}", (-100 + 100 * i, 0), [image("loading_dot", hits=False)])
                                         for i in range(3)]),
    ])


def home_button():
    click = {"target": "GameManager", "component": "GameManager", "operation": "Home"}
    sound = {"target": "GameManager", "component": "GameManager", "operation": "playBtnSound"}
    return obj("HomeButton", (420, 840), [image("button_home"), {"type": "Button", "onClick": [sound, click]}])


# --- Sounds ------------------------------------------------------------------------------------

ONE_SHOTS = ["otherbtn", "playbtn", "simplebtn", "itemPick", "levelComplete", "toolUnlock", "iceBag", "filler",
             "magnify", "tweezer", "oxygen", "suckWater", "paint", "wear", "tap", "tapTeeth", "doorClose", "doorOpen",
             "power", "juicer", "Scissor", "TaskCompleted", "Scaner"]
# Continuous sources and whether each loops. The perfume restarts at every contact step and nothing stops
# it on release, so it must not loop.
CONTINUOUS = {"brush": True, "tissue": True, "perfume": False, "polished": True, "filling": True, "pimple": True,
              "Drill": True, "levelCompleteYes": False}


def sound_manager():
    manager = {"type": "SoundManager"}
    manager.update({clip: clip for clip in ONE_SHOTS})
    manager["monsterKill"] = [f"monsterKill{i}" for i in range(8)]
    manager["particle"] = [f"particle{i}" for i in range(16)]
    manager.update({source: path("SoundManager", source) for source in CONTINUOUS})
    return obj("SoundManager", components=[{"type": "AudioSource"}, manager], children=[
        obj(source, components=[{"type": "AudioSource", "clip": source, "loop": loops}])
        for source, loops in CONTINUOUS.items()
    ])


# --- The task table and the levels -------------------------------------------------------------

TASKS = ["BandageCutting", "SwellingLeft", "SwellingRight", "OuterSlive", "ToothBrushCleaning", "ReplacingUpper",
         "ReplacingLowerTeeth", "TeethFilling1", "TeethFilling2", "TeethFilling3", "MouthSmell", "ToothCleaning1",
         "ToothCleaning2", "ToothCleaning3", "ToothCleaning4", "ToothCleaning5", "ToothCleaning6", "PickGrass1",
         "PickGrass2", "PickGrass3", "PickGrass4", "PickGrass5", "PickGrass6", "XRayMachine", "SlivaInside",
         "Sucssion", "Oxygen", "Braces1", "Braces2"]


def drag_step(tool_object, listed=True):
    return {"ToolObject": tool_object, "IsDragable": True, "IistableTool": listed}


def tap_step(tool_object, listed=False):
    return {"ToolObject": tool_object, "IsDragable": False, "IistableTool": listed}


def taps_palette_tool(step):
    return not step["IsDragable"] and step["ToolObject"].startswith(PALETTE + "/")


def tool_name(step):
    return step["ToolObject"].split("/")[-1]


def palette_step(name):
    return drag_step(tool_path(name))


def row_of(tooth_name):
    return "UpperTeeth" if tooth_name.startswith("U") else "LowerTeeth"


def task_table():
    """Entry k describes task k: its pictures and its tool steps, in order."""
    face_tasks = [
        (path(FACE, "Bandage"), None, [palette_step("scissor")]),
        (path(FACE, "left_swell"), None, [palette_step("MaskSplash"), palette_step("IceBag")]),
        (path(FACE, "right_swell"), None, [palette_step("MaskSplash"), palette_step("IceBag")]),
        (path(FACE, "sliva"), path(FACE, "WipedFace"), [palette_step("tissue")]),
    ]
    mouth_tasks = [
        # The dirt: the brush tapped to make its toothpaste in the machine, then brushing. The tap
        # is not listed: the brush keeps its one place in the palette, on the page of its brushing.
        (mouth("DirtSpots"), None, [tap_step(tool_path("Brush")), palette_step("Brush")]),
        (mouth("UpperTeeth", "UpperBlackTeeth"), mouth("UpperTeeth", "UpperNewTooth"),
         [tap_step(mouth("UpperTeeth", "UpperBlackTeeth"))]),
        (mouth("LowerTeeth", "LowerBlackTeeth"), mouth("LowerTeeth", "LowerNewTooth"),
         [tap_step(mouth("LowerTeeth", "LowerBlackTeeth"))]),
    ]
    mouth_tasks += [(mouth(row_of(t), t, "HoleToFill"), mouth(row_of(t), t, "Filling"), [palette_step("holefiller")])
                    for t in HOLE_TEETH]
    # The smell: found with the magnifier, then the perfume bottle tapped to choose a perfume, then sprayed.
    mouth_tasks.append((mouth("smell"), None, [palette_step("magnify"), tap_step(tool_path("Perfume"), listed=True),
                                               palette_step("Perfume")]))
    mouth_tasks += [(mouth(row_of(t), t, "cavity"), None, [palette_step("sucker")]) for t in CAVITY_TEETH]
    mouth_tasks += [(mouth("Gaps", f"Gap{n}", "grass"), None, [palette_step(f"tweezer_{n}")]) for n in range(1, 7)]
    mouth_tasks += [
        (mouth("LowerTeeth", "L2", "crack"), None, [palette_step("XRay")]),
        (mouth("water"), None, [palette_step("tissueInner")]),
        (mouth("MouthWater"), None, [palette_step("SuckWater")]),
        (mouth("OxygenCol"), None, [palette_step("Oxygen")]),
        (mouth("UpperTeeth", "Brace"), mouth("UpperTeeth", "Braces"), [palette_step("braces")]),
        (mouth("LowerTeeth", "Brace"), mouth("LowerTeeth", "Braces"), [palette_step("braces")]),
    ]
    rows = face_tasks + mouth_tasks
    assert len(rows) == len(TASKS)
    for k, (_, _, steps) in enumerate(rows):
        for step in steps:
            step["ToolHint"] = path(step["ToolObject"], "TapHint") if taps_palette_tool(step) else \
                hint_path(tool_name(step), k)
    return [{"SelectTask": TASKS[k], "DefectedImage": defected, "ClearedImage": cleared, "RelatedTools": steps}
            for k, (defected, cleared, steps) in enumerate(rows)]


# Every tool step has its own hint at its target; a tapped palette tool's hand is its own.
HINTED_STEPS = [(tool_name(step), k) for k, task in enumerate(task_table()) for step in task["RelatedTools"]
                if not taps_palette_tool(step)]


# Levels that together give every kind of task its turn.
TREATMENT_LEVELS = [
    # The face: the bandage, both swellings (a mask, then the ice bag, each) and the saliva.
    ["BandageCutting", "SwellingLeft", "SwellingRight", "OuterSlive"],
    # Brushing, then both black teeth replaced.
    ["ToothBrushCleaning", "ReplacingUpper", "ReplacingLowerTeeth"],
    # Three holes filled, each through its mini-game.
    ["TeethFilling1", "TeethFilling2", "TeethFilling3"],
    # The bad smell found with the magnifier and covered with perfume, then the water wiped.
    ["MouthSmell", "SlivaInside"],
    # Two cavities sucked, then grass picked from three gaps.
    ["ToothCleaning5", "ToothCleaning6", "PickGrass1", "PickGrass2", "PickGrass3"],
    # Grass from the other three gaps, then the x-ray.
    ["PickGrass4", "PickGrass5", "PickGrass6", "XRayMachine"],
    # The water wiped and sucked out, then oxygen.
    ["SlivaInside", "Sucssion", "Oxygen"],
    # Braces on both rows.
    ["Braces1", "Braces2"],
    # Every mini-game: brushing, two holes (the germ shooting, then the cavity filling), the inner
    # mouth behind the magnifier, the tooth maker behind the x-ray.
    ["ToothBrushCleaning", "TeethFilling1", "TeethFilling2", "MouthSmell", "XRayMachine"],
]


LEVELS = [
    # Four palette tools: the palette turns to its second page for the inner tissue.
    ["OuterSlive", "ToothBrushCleaning", "ToothCleaning1", "SlivaInside"],
    # The same sucker four times, then the inner tissue: pages of one and then two tools.
    ["ToothCleaning1", "ToothCleaning2", "ToothCleaning3", "ToothCleaning4", "SlivaInside"],
    # Two pages of the palette for five steps: three tools, then the sucker alone.
    ["OuterSlive", "ToothBrushCleaning", "ToothCleaning1", "ToothCleaning2", "ToothCleaning6"],
] + TREATMENT_LEVELS


def game_manager():
    c = {"type": "GameManager", "RwardedObj": None}
    c.update({
        "ToothList": [f"tooth_new_{i}" for i in range(4)],
        "perfumeList": [f"tool_perfume_{i}" for i in range(4)],
        "perfumeCapList": [f"perfume_cap_{i}" for i in range(4)],
        "BracesList": [f"braces_{i}" for i in range(4)],
    })
    c.update({
        "OpenMouth": MOUTH,
        "IndicationForMask": path(PALETTE, "MaskSplash", "IndicationForMask"),
        "LeftMask": path(FACE, "left_mask"),
        "LeftMaskIndicator": path(CANVAS, "Hints", "LeftMaskIndicator"),
        "RightMask": path(FACE, "right_mask"),
        "RightMaskIndicator": path(CANVAS, "Hints", "RightMaskIndicator"),
    })
    c.update({name: path(CANVAS, "Panels", name) for name in PANELS})
    c.update({name: path(CANVAS, "Effects", name) for name in ["waterSuckerobject", "OxygenPipe", "Pimples"]})
    c.update({
        "StarsParticle": path(PARTICLES, "StarsParticle"),
        "TaskCompleteParticles": [path(PARTICLES, "TaskCompleteSparkles"), path(PARTICLES, "TaskCompleteHearts")],
        "ConfetiShower": path(PARTICLES, "ConfetiShower"),
        "Characters": [path(CANVAS, "Characters", f"Patient{n}") for n in range(1, 6)],
        "LoadingObject": path(CANVAS, "LoadingObject"),
        "SimpleLoading": path(CANVAS, "SimpleLoading"),
        "toolParent": PALETTE,
        "Levels": [{"TaskToPerform": tasks} for tasks in LEVELS],
        "AllTask": task_table(),
    })
    return obj("GameManager", components=[c])


def scene():
    canvas = obj(CANVAS, components=[{"type": "Canvas"}], children=[
        obj("Background", components=[image("bg_clinic", hits=False)]),
        obj("DentistChair", (0, 120), [image("dentist_chair", hits=False)]),
        obj("Characters", (0, 180), children=[clinic_panels.dress_patient(patient(n), n) for n in range(1, 6)]),
        clinic_panels.dress_open_mouth(open_mouth(), MOUTH),
        clinic_panels.dress_palette(palette(), PALETTE, minigame_paste_making.PANEL_PATH),
        hints(),
        effects(),
        particle_effects(),
        home_button(),
        panels(),
        clinic_panels.rewarded_video(),
        obj("SimpleLoading", active=False, components=[image("panel_dim", color=[0, 0, 0, 0.5]),
                                                      {"type": "AdCaller"}], scale=[10.8, 19.2]),
        loading_overlay(),
    ])
    camera = obj("Main Camera", (0, 0, -10), [{"type": "Camera", "orthographicSize": 5}], tag="MainCamera")
    return {"objects": [camera, sound_manager(), canvas, game_manager()]}


if __name__ == "__main__":
    SCENE.write_text(json.dumps(scene(), indent=1) + "\n")
    print(f"wrote {SCENE}")
