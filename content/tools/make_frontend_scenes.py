#!/usr/bin/env python3
"""Writes the front end's scenes: Splash, MainScene, Selection and ToolAssambly (content/scenes/), and
puts them before the clinic in the build list.

The tool puzzle has one layout per clinic level, in the clinic's order, made from the tools that the
level's steps drag, as the clinic scene sets them up: so run it after make_clinic_scene.py, whenever
the clinic's levels change.    python3 content/tools/make_frontend_scenes.py

Laid out in canvas units (1080 x 1920, y up, origin in the middle), in the clinic's style.
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from make_clinic_scene import box, image, obj, particles, path, sound_manager  # noqa: E402
from minigame_parts import BANNER_STRIP, PALETTE_HALF_HEIGHT, SCREEN_BOTTOM, TOOL_BODY  # noqa: E402
import ad_objects  # noqa: E402

SCENES = pathlib.Path(__file__).resolve().parent.parent / "scenes"
CANVAS = "Canvas"
FRONT_END = ["Splash", "MainScene", "Selection", "ToolAssambly"]
PATIENTS = 5


def camera():
    return obj("Main Camera", (0, 0, -10), [{"type": "Camera", "orthographicSize": 5}], tag="MainCamera")


def call(target, component, operation, argument=None):
    c = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


def button(name, position, sprite, calls, scale=None, active=True, extra=()):
    return obj(name, position, [image(sprite), {"type": "Button", "onClick": list(calls)}, *extra], scale=scale,
               active=active)


def pulse(to=1.12, seconds=0.6, auto=True):
    """A gentle breathing that says "press me"."""
    return {"type": "TweenAnimation", "animationType": "Scale", "endValue": [to, to, 1], "duration": seconds,
            "ease": "InOutSine", "loops": -1, "loopType": "Yoyo", "autoPlay": auto}


def hint_hand(name, position, active=True, tapping=True):
    components = [image("hint_hand", hits=False)]
    if tapping:
        x, y = position
        components.append({"type": "TweenAnimation", "animationType": "LocalMove", "endValue": [x, y - 40, 0],
                           "duration": 0.5, "ease": "InOutSine", "loops": -1, "loopType": "Yoyo"})
    return obj(name, position, components, active=active)


def loading_overlay(scene_to_load=""):
    dots = obj("Dots", (0, -300), [{"type": "LoadingDots", "dotsDelayTime": 0.3}],
               children=[obj(f"Dot{i}", (-100 + 100 * i, 0), [image("loading_dot", hits=False)]) for i in range(3)])
    return obj("LoadingObject", active=False, components=[image("bg_loading"),
                                                         {"type": "Loading", "sceneToLoad": scene_to_load}],
               children=[obj("Logo", (0, 150), [image("logo_tooth", hits=False), pulse(1.06, 0.8)]), dots])


def home_button(component, operation="HomeBtn", position=(420, 840), scale=None):
    return button("HomeButton", position, "button_home", [call(component, component, operation)], scale=scale)


# The waiting room's medium-rectangle ad (300 x 250 density-independent pixels of 2.5 canvas units)
# hangs from the top of the screen, in the middle, over the game: every button stays clear of it.
MREC_HALF_WIDTH, MREC_BOTTOM = 375, 960 - 625


# The number pad's rows inside the gate's popup (900 x 1100): 1 to 9 in three rows, 0 below. The popup
# stands low enough for its close button to stay below the waiting room's medium rectangle, and above
# the banner's strip.
KEYS_TOP, KEY_ROW = 110, 175
GATE_AT = (0, MREC_BOTTOM - 45 - 550)


def parental_gate():
    """The grown-ups' question before a link opens: a times table on a number pad."""
    gate = path(CANVAS, "ParentalGate")
    keys = []
    for d in range(10):
        at = (-250 + 250 * ((d - 1) % 3), KEYS_TOP - KEY_ROW * ((d - 1) // 3)) if d else (0, KEYS_TOP - 3 * KEY_ROW)
        key = button(f"Key{d}", at, "choice_frame", [call(gate, "ParentalGate", "Digit", d)], scale=0.7)
        key["children"] = [obj("Label", components=[{"type": "Text", "text": str(d), "fontSize": 90,
                                                     "raycastTarget": False}])]
        keys.append(key)
    panel = obj("Panel", active=False, children=[
        obj("Dim", components=[image("panel_dim", color=[0, 0, 0, 0.7])], scale=[10.8, 19.2]),
        obj("Popup", GATE_AT, [image("panel_popup")], children=[
            obj("Question", (40, 370), [{"type": "RectTransform", "sizeDelta": [720, 200]},
                                       {"type": "Text", "text": "", "fontSize": 64}]),
            obj("Typed", (0, 235), [{"type": "RectTransform", "sizeDelta": [400, 120]},
                                    {"type": "Text", "text": "", "fontSize": 80}]),
            obj("Keys", children=keys),
            button("Close", (380, 480), "button_close", [call(gate, "ParentalGate", "Close")], scale=0.7),
        ]),
    ])
    return obj("ParentalGate", components=[{
        "type": "ParentalGate", "panel": path(gate, "Panel"),
        "question": path(gate, "Panel", "Popup", "Question"), "typed": path(gate, "Panel", "Popup", "Typed")}],
        children=[panel])


def scene(*canvas_children, managers=()):
    canvas = obj(CANVAS, components=[{"type": "Canvas"}], children=list(canvas_children))
    return {"objects": [camera(), sound_manager(), canvas, *managers]}


# --- The splash --------------------------------------------------------------------------------


def splash():
    return scene(
        obj("Background", components=[image("bg_splash", hits=False)]),
        obj("Logo", (0, 150), [image("logo_tooth", hits=False), pulse(1.06, 0.8)]),
        obj("Dots", (0, -500), [{"type": "LoadingDots", "dotsDelayTime": 0.3}],
            children=[obj(f"Dot{i}", (-100 + 100 * i, 0), [image("loading_dot", hits=False)]) for i in range(3)]),
        obj("NextScene", active=False, components=[{"type": "Loading", "sceneToLoad": "MainScene"}]),
        managers=[obj("Splash", components=[{"type": "MySplashScene", "loading": path(CANVAS, "NextScene"),
                                              "TimeToLoadNext": 3}]),
                  ad_objects.ads_manager()])


# --- The main menu -----------------------------------------------------------------------------

GERMS = [("germ_green", (-330, -20)), ("germ_purple", (330, 80)), ("germ_orange", (-300, -560)),
         ("germ_blue", (320, -500))]


def germ(index, sprite, position):
    squash = {"type": "TweenAnimation", "animationType": "Scale", "endValue": [0, 0, 1], "duration": 0.3,
              "ease": "InBack", "autoPlay": False}
    me = path(CANVAS, "Germs", f"Germ{index}")
    return obj(f"Germ{index}", position, [image(sprite), {"type": "Button", "onClick": [
        call("Menu", "MainScene", "GermTap"), call(me, "TweenAnimation", "Play")]}, squash], active=False)


def main_menu():
    overlay = path(CANVAS, "LoadingObject")
    return scene(
        obj("Background", components=[image("bg_menu", hits=False)]),
        obj("Logo", (0, 520), [image("logo_tooth", hits=False)], scale=0.8),
        obj("WaterSuck", (0, 60), children=[
            obj("Water", components=[image("effect_water_sucking", hits=False)]),
            obj("Swirl", components=[image("effect_suction_swirl", hits=False)]),
        ]),
        obj("Germs", children=[germ(i, sprite, at) for i, (sprite, at) in enumerate(GERMS)]),
        button("PlayButton", (0, -260), "button_play",
               [call("Menu", "MainScene", "PlayGame"), call(overlay, "Loading", "Activate")], scale=1.6,
               extra=[pulse()]),
        hint_hand("HandTutorial", (110, -400)),
        button("SoundButton", (-420, 840), "button_sound", [call("Menu", "SoundSwitch", "SoundPlayAndStop")]),
        obj("SoundOffMark", (-420, 840), [image("button_sound_off_mark", hits=False)], active=False),
        button("PrivacyButton", (-420, SCREEN_BOTTOM + BANNER_STRIP + 95), "button_privacy", [call("Menu", "MainScene", "PrivacyPolicy")],
               scale=0.7),
        privacy_settings_button((-250, SCREEN_BOTTOM + BANNER_STRIP + 95)),
        consent_loading(),
        parental_gate(),
        loading_overlay("Selection"),
        managers=[obj("Menu", components=[
            {"type": "MainScene", "germ": [path(CANVAS, "Germs", f"Germ{i}") for i in range(len(GERMS))],
             "waterSuck": path(CANVAS, "WaterSuck")},
            {"type": "SoundSwitch", "soundIcon": [path(CANVAS, "SoundButton"), path(CANVAS, "SoundOffMark")]},
            {"type": "ConsentPreferences", "LoadingPanel": path(CANVAS, "ConsentLoading"),
             "SettingsBtn": path(CANVAS, "PrivacySettingsButton")},
            ad_objects.app_open_switch()])])


def privacy_settings_button(position):
    """Where a grown-up changes the consent answer: shown once consent was given, and behind the
    grown-ups' question, since it opens the consent form again."""
    me = path(CANVAS, "PrivacySettingsButton")
    return button("PrivacySettingsButton", position, "button_privacy_settings", [call(me, "GrownUpsButton", "Ask")],
                  scale=0.7, extra=[{"type": "GrownUpsButton",
                                     "onAnswered": [call("Menu", "ConsentPreferences", "OpenSettings")]}])


def consent_loading():
    """Over the menu while the consent form is fetched again; the game behind it takes no presses."""
    dots = obj("Dots", components=[{"type": "LoadingDots", "dotsDelayTime": 0.3}],
               children=[obj(f"Dot{i}", (-100 + 100 * i, 0), [image("loading_dot", hits=False)]) for i in range(3)])
    return obj("ConsentLoading", active=False, components=[{"type": "RectTransform", "sizeDelta": [1080, 1920]},
                                                          {"type": "Image", "color": [0, 0, 0, 0.6]}],
               children=[dots])


# --- The character selection -------------------------------------------------------------------

SELECTION = "SelectionController"
# The waiting room: patients come in at the door and the player seats them on the chairs; a seated
# patient is tapped to be treated. The desk is left out: its patient is the same seated form that a
# chair takes, so a patient would show at the desk and at the door at once. The seated forms wait,
# hidden, where the desk point is, so the arrival at the desk that the controller plays at the start
# moves nobody in sight (and seating a patient ends its walk there).
DESK, OUT, IN = (0, 0), (900, 0), (-900, 0)
DOOR = (300, -480)
CHAIRS = [(-300, 40), (0, 40), (300, 40), (-300, -480), (0, -480)]
# The buttons of the waiting room stand on both sides of the medium rectangle, when it shows.
SIDE_X = MREC_HALF_WIDTH + 85
SEATED_SCALE = 0.27  # a seated patient's size, and so the chairs' scale: on a chair it has scale 1
STANDING_SCALE = 0.26


BADGE_AT = (330, 640)  # the play badge on a seated patient, in the seated form's units
HAND_SHOWS_AFTER = 0.8  # seconds after a patient sits: the stars first, then the hand


def seated_hand(n):
    """A hand tapping the play badge of seated patient n: sized as on screen, though the seated form is
    small, and hidden until the patient sits."""
    x, y = BADGE_AT[0] + 15 / SEATED_SCALE, BADGE_AT[1] - 100 / SEATED_SCALE
    tap = {"type": "TweenAnimation", "animationType": "LocalMove", "endValue": [x, y - 40 / SEATED_SCALE, 0],
           "duration": 0.5, "ease": "InOutSine", "loops": -1, "loopType": "Yoyo"}
    return obj("Hand", (x, y), [image("hint_hand", hits=False), tap, {"type": "ActiveSwitch"}],
               scale=1 / SEATED_SCALE, active=False)


def seated_hand_path(n):
    return path(CANVAS, "Patients", f"Patient{n + 1}", "Hand")


def hand_on_latest(n):
    """Once patient n has sat down, the hand taps its badge alone: the patients seated before lose theirs."""
    others = [call(seated_hand_path(k), "ActiveSwitch", "SwitchOff") for k in range(PATIENTS) if k != n]
    return {"type": "ShownTrigger", "delay": HAND_SHOWS_AFTER,
            "onShown": [*others, call(seated_hand_path(n), "ActiveSwitch", "SwitchOn")]}


def seated_patient(n):
    """Patient n (from 0) in its seated form, shown once seated on a chair, where a hand shows it is to be
    tapped; tapped, it is chosen."""
    leave = {"type": "TweenAnimation", "animationType": "Fade", "endValueFloat": 0, "duration": 0.5,
             "ease": "InBack", "autoPlay": False}
    badge = obj("PlayBadge", BADGE_AT, [image("button_play", hits=False), pulse()], scale=2)
    return obj(f"Patient{n + 1}", components=[image(f"patient_{n + 1}_sitting"),
                                              {"type": "Button", "onClick": choose(n)}, leave, hand_on_latest(n)],
               children=[badge, seated_hand(n)], scale=SEATED_SCALE, active=False)


def standing_patient(n):
    """Patient n (from 0) standing at the door, to be dragged onto a chair."""
    return obj(f"Patient{n + 1}Standing", DOOR, [
        image(f"patient_{n + 1}_standing"),
        {"type": "SelectionDragHandler", "Scale": [STANDING_SCALE * 1.15, STANDING_SCALE * 1.15, 1]},
        box([600, 1400], trigger=True), dict(TOOL_BODY)], scale=STANDING_SCALE, active=False)


def chair(k, position):
    seat = obj("Seat", (0, -300), [image("chair", hits=False)], scale=0.75 / SEATED_SCALE)
    return obj(f"Chair{k + 1}", position, [box([980, 1150], trigger=True)], tag="Chair", scale=SEATED_SCALE,
               children=[seat])


def drag_hint():
    """A hand that slides from the door to the nearest chair, until the first patient sits."""
    offset = (70, -150)
    start = (DOOR[0] + offset[0], DOOR[1] + offset[1])
    end = (CHAIRS[-1][0] + offset[0], CHAIRS[-1][1] + offset[1])
    slide = {"type": "TweenAnimation", "animationType": "LocalMove", "endValue": [end[0], end[1], 0],
             "duration": 1.2, "ease": "InOutSine", "loops": -1, "loopType": "Restart"}
    return obj("HandTutorial", start, [image("hint_hand", hits=False), slide], active=False)


def choose(n):
    return [call(SELECTION, SELECTION, "PlayBtn", n), call(SELECTION, SELECTION, "StartFade"),
            call(seated_hand_path(n), "ActiveSwitch", "SwitchOff"), call(SELECTION, SELECTION, "StartNextScene")]


def selection():
    corner = [("PrivacyButton", "button_privacy", "PrivacyPolicy"), ("RateButton", "button_rate", "RateUs"),
              ("MoreAppsButton", "button_more_apps", "MoreApp")]
    return scene(
        obj("Background", components=[image("bg_selection", hits=False)]),
        obj("Points", children=[obj("DeskPos", DESK), obj("OutPos", OUT), obj("InPos", IN)]),
        obj("Patients", children=[seated_patient(n) for n in range(PATIENTS)]),
        obj("WaitingRoom", children=[chair(k, at) for k, at in enumerate(CHAIRS)]),
        obj("Door", children=[standing_patient(n) for n in range(PATIENTS)]),
        # The desk's play buttons have no desk in the waiting room: nothing to see or press.
        obj("DeskPlayButtons", children=[obj(f"Play{n}", active=False) for n in range(PATIENTS)]),
        drag_hint(),
        # The ad objects: every third arrival shows the arriving patient's one.
        obj("Ads", children=[obj(f"AdPatient{n + 1}", active=False, components=[ad_objects.medium_rectangle()])
                             for n in range(PATIENTS)]),
        obj("StarsParticles", components=[particles("particle_star")]),
        home_button(SELECTION, position=(SIDE_X, 840), scale=0.75),
        obj("Corner", children=[button(name, (-SIDE_X, 840 - 170 * i), sprite, [call(SELECTION, SELECTION, op)],
                                       scale=0.7) for i, (name, sprite, op) in enumerate(corner)]),
        button("SoundButton", (-SIDE_X, 330), "button_sound", [call(SELECTION, SELECTION, "SoundPlayAndStop")],
               scale=0.7),
        obj("SoundOffMark", (-SIDE_X, 330), [image("button_sound_off_mark", hits=False)], active=False, scale=0.7),
        parental_gate(),
        loading_overlay(),
        managers=[obj(SELECTION, components=[{
            "type": SELECTION,
            "SittingCharacters": [path(CANVAS, "Patients", f"Patient{n + 1}") for n in range(PATIENTS)],
            "StandingCharacters": [path(CANVAS, "Door", f"Patient{n + 1}Standing") for n in range(PATIENTS)],
            "AdsObj": [path(CANVAS, "Ads", f"AdPatient{n + 1}") for n in range(PATIENTS)],
            "refPlayBtns": [path(CANVAS, "DeskPlayButtons", f"Play{n}") for n in range(PATIENTS)],
            "DeskPos": path(CANVAS, "Points", "DeskPos"), "OutPos": path(CANVAS, "Points", "OutPos"),
            "InPos": path(CANVAS, "Points", "InPos"),
            "HandTutorial": path(CANVAS, "HandTutorial"), "LoadingObject": path(CANVAS, "LoadingObject"),
            "starsParticles": path(CANVAS, "StarsParticles"),
            "soundIcon": [path(CANVAS, "SoundButton"), path(CANVAS, "SoundOffMark")]},
            # The first patient comes in at the door half a second after the room opens, then the hint.
            {"type": "ShownTrigger", "delay": 0.5, "onShown": [
                call(SELECTION, SELECTION, "OnNextPatient", 0), call(SELECTION, SELECTION, "onHandTutorial")]}])])


# --- The tool puzzle ---------------------------------------------------------------------------

PUZZLE = "ToolAssamblyManager"
OUTLINE_COLUMNS = [-320, 0, 320]
OUTLINE_TOP, OUTLINE_ROW = 420, 330
# The palette rises by 400 to show each group, to stand just clear of the banner's strip at the
# bottom; it waits out of sight below the screen and under the strip.
PALETTE_RISE = 400
PALETTE_REST_Y = SCREEN_BOTTOM + BANNER_STRIP + PALETTE_HALF_HEIGHT + 25 - PALETTE_RISE
# The first piece of a group stands in the middle of the risen palette. From the start a hand points at
# it from below, so the child sees what to take; once a piece is dragged the game moves the hand onto its
# outline.
HAND_AT_FIRST_PIECE = (15, PALETTE_REST_Y + PALETTE_RISE - 80)  # clear of the banner's strip
# A piece is placed the moment its collider touches its outline's, and the placed tool appears where the
# piece is then. Small colliders keep that moment for when the piece is over the outline's middle.
PIECE_COLLIDER, OUTLINE_COLLIDER = 80, 60


def find(objects, object_path):
    parts = object_path.split("/")
    for o in objects:
        if o["name"] == parts[0]:
            return o if len(parts) == 1 else find(o.get("children", []), "/".join(parts[1:]))
    raise SystemExit(f"ClinicScene.json has no object '{object_path}'")


def clinic_levels():
    """For each clinic level, in order, the tools its steps drag: (piece name, picture), each once."""
    clinic = json.loads((SCENES / "ClinicScene.json").read_text())
    manager = next(c for o in clinic["objects"] for c in o.get("components", []) if c["type"] == "GameManager")
    tasks = {t["SelectTask"]: t for t in manager["AllTask"]}
    levels = []
    for level in manager["Levels"]:
        pieces = {}
        for task in level["TaskToPerform"]:
            for step in tasks[task]["RelatedTools"]:
                if not step["IsDragable"]:
                    continue
                tool = find(clinic["objects"], step["ToolObject"])
                picture = next(c["sprite"] for c in tool["components"] if c["type"] == "Image")
                pieces.setdefault(tool["name"].split("_")[0], picture)
        levels.append(list(pieces.items()))
    return levels


def outline_at(k, count):
    """Outlines in rows of three, each row centred."""
    row, column = divmod(k, 3)
    in_row = min(3, count - 3 * row)
    return (OUTLINE_COLUMNS[column] + (3 - in_row) * 160, OUTLINE_TOP - OUTLINE_ROW * row)


def outline(name, picture, position):
    return obj(name, position, [image(picture, color=[0.23, 0.17, 0.31, 0.3], hits=False),
                                  box([OUTLINE_COLLIDER] * 2, True)],
               tag="Tool", children=[obj("Placed", components=[image(picture, hits=False)], active=False)])


def piece(level, k, name, picture):
    indicator = path(CANVAS, "Levels", f"Level{level}", "Board", name)
    handle = obj("GrabHandle", components=[{"type": "GrabTool", "Scale": [1.15, 1.15, 1], "OldScale": [1, 1, 1],
                                            "Indicator": indicator}, box([260, 260], trigger=True)])
    return obj(name, components=[image(picture), {"type": "PuzzleSceneDragHandler"},
                                 box([PIECE_COLLIDER] * 2, enabled=False),
                                 dict(TOOL_BODY)], children=[handle], active=False)


def puzzle_level(level, pieces):
    board = obj("Board", children=[outline(name, picture, outline_at(k, len(pieces))) for k, (name, picture) in enumerate(pieces)])
    palette = obj("Palette", (0, PALETTE_REST_Y), [image("palette_bg", hits=False)],
                  children=[piece(level, k, name, picture) for k, (name, picture) in enumerate(pieces)])
    return obj(f"Level{level}", active=False, children=[board, palette])


def tool_puzzle():
    levels = clinic_levels()
    return scene(
        obj("Background", components=[image("bg_puzzle", hits=False)]),
        obj("Levels", children=[puzzle_level(i, pieces) for i, pieces in enumerate(levels)]),
        obj("StarsParticles", components=[particles("particle_star")]),
        hint_hand("HandAnimation", HAND_AT_FIRST_PIECE, tapping=False),
        home_button(PUZZLE),
        button("SkipButton", (420, 660), "button_skip", [call(PUZZLE, PUZZLE, "SkipGame")], active=False),
        loading_overlay(),
        managers=[obj(PUZZLE, components=[{
            "type": PUZZLE, "Levels": [path(CANVAS, "Levels", f"Level{i}") for i in range(len(levels))],
            "StarsParticles": path(CANVAS, "StarsParticles"), "LoadingObject": path(CANVAS, "LoadingObject"),
            "HandAnimation": path(CANVAS, "HandAnimation"), "skipbtn": path(CANVAS, "SkipButton")}])])


def build_list():
    current = json.loads((SCENES / "build.json").read_text())["scenes"]
    rest = [s for s in current if s not in FRONT_END and s != "ClinicScene"]
    return {"scenes": FRONT_END + ["ClinicScene"] + rest}


def write(name, content):
    (SCENES / f"{name}.json").write_text(json.dumps(content, indent=1) + "\n")
    print(f"wrote {SCENES / name}.json")


if __name__ == "__main__":
    write("Splash", splash())
    write("MainScene", main_menu())
    write("Selection", selection())
    write("ToolAssambly", tool_puzzle())
    write("build", build_list())
