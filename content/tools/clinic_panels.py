"""The clinic's choice panels and the patients' faces, as make_clinic_scene.py puts them in.

The choice panels: the replacement teeth, the perfumes and the braces, each a pop-up body of
four picture buttons named by their choice number, the last of them locked behind a rewarded
video. The black teeth fall out at the second tap; the perfume bottle opens its panel when
tapped. Each patient wears their own face pictures (content/tools/make_patient_faces.py), their
masks are rubbed off and their pupils follow the tool.
"""
from make_patient_faces import face_art
from minigame_parts import image as _image, obj as _obj

GM = "GameManager"
CHOICES = 4
LOCKED = {CHOICES - 1}  # which choices start locked

# Panel name: (its component, the component's button list, the choice operation, choice pictures).
SELECTION_PANELS = {
    "TeethSelectionPanel": ("Minigame_teetheSelection", "teethBtns", "teethSelection", "tooth_new_{}"),
    "PerfumeSelectionMiniGame": ("Minigame_PerfumeSelection", "Buttons", "PerfumeSelection", "tool_perfume_{}"),
    "BracesPopUp": ("BracesSelection", "Buttons", "Braces_Selection", "braces_{}"),
}
# How each kind of choice picture fits its 240 x 240 frame.
PICTURE_SCALE = {"tooth_new_{}": 0.9, "tool_perfume_{}": 0.62, "braces_{}": 0.28}
# The 2 x 2 grid of choices on the 900 x 1100 pop-up body.
CHOICE_AT = [(-190, 170), (190, 170), (-190, -210), (190, -210)]


def _call(operation, argument=None):
    c = {"target": GM, "component": GM, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


# --- The choice panels -------------------------------------------------------------------------

def choice_button(panel_path, number, operation, picture):
    """Choice `number`: its frame catches the tap; child 0 is its lock badge, child 1 the picture."""
    me = f"{panel_path}/Popup/{number}"
    return _obj(str(number), CHOICE_AT[number], [_image("choice_frame"), {"type": "Button", "onClick": [
        _call(operation, me)]}], children=[
        _obj("Lock", (85, 85), [_image("lock_badge", hits=False)], active=number in LOCKED, scale=0.7),
        _obj("Picture", components=[_image(picture.format(number), hits=False)], scale=PICTURE_SCALE[picture]),
    ])


def selection_panel(panels_path, name):
    """A choice panel: child 0 dims the clinic, child 1 is the body that scales in."""
    component, buttons, operation, picture = SELECTION_PANELS[name]
    here = f"{panels_path}/{name}"
    choices = [choice_button(here, n, operation, picture) for n in range(CHOICES)]
    panel = {"type": component, buttons: [f"{here}/Popup/{n}" for n in range(CHOICES)]}
    return _obj(name, active=False, components=[panel], children=[
        _obj("Dim", components=[_image("panel_dim", color=[0, 0, 0, 0.6])], scale=[10.8, 19.2]),
        _obj("Popup", components=[_image("panel_popup", hits=False)], scale=0, children=choices),
    ])


def rewarded_video():
    """The trigger a locked choice asks for its video."""
    return _obj("RewardedVideoAdCaller", components=[{"type": "RewardedVideoAdCaller"}])


# --- The black teeth and the perfume bottle ----------------------------------------------------

def _children(o):
    return o.get("children", [])


def _find(o, name):
    for child in _children(o):
        if child["name"] == name:
            return child
        found = _find(child, name)
        if found:
            return found
    return None


def dress_open_mouth(mouth, mouth_path):
    """The black teeth fall out when tapped twice (their bodies stay still while the mouth opens)."""
    mouth["components"].append({"type": "OpenMouthSetting"})
    for row, tooth in (("UpperTeeth", "UpperBlackTeeth"), ("LowerTeeth", "LowerBlackTeeth")):
        black = _find(mouth, tooth)
        black["components"] = [c for c in black["components"] if c["type"] != "Button"] + [
            {"type": "Button", "onClick": [_call("onClickBlackteethButton", f"{mouth_path}/{row}/{tooth}")]},
            {"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 0},
        ]
    return mouth


def dress_palette(palette, palette_path, paste_panel):
    """Tapping the perfume bottle, while its choosing step is open, opens the perfume panel; tapping
    the brush before brushing opens the toothpaste machine `paste_panel`. Either way the tool's hand
    goes, so that it does not point at the tool under the panel."""
    bottle = _find(palette, "Perfume")
    bottle["components"].append({"type": "Button", "enabled": False, "onClick": [
        _call("PerfumeSelection"),
        {"target": f"{palette_path}/Perfume/TapHint", "component": "ActiveSwitch", "operation": "SwitchOff"},
    ]})
    brush = _find(palette, "Brush")
    brush["components"].append({"type": "Button", "enabled": False, "onClick": [
        _call("playBtnSound"),
        {"target": paste_panel, "component": "ActiveSwitch", "operation": "SwitchOn"},
        {"target": f"{palette_path}/Brush/TapHint", "component": "ActiveSwitch", "operation": "SwitchOff"},
    ]})
    return palette


# --- The patients ------------------------------------------------------------------------------

FACE_PICTURES = {"sliva": "saliva", "left_swell": "swelling_left", "right_swell": "swelling_right",
                 "Bandage": "bandage", "BandageStrip": "bandage_strip", "left_mask": "mask_left",
                 "right_mask": "mask_right", "WipedFace": "wiped"}


def _dress_face_picture(o, number):
    if o["name"] in FACE_PICTURES:
        for c in o["components"]:
            if c["type"] == "Image":
                c["sprite"] = face_art(number, FACE_PICTURES[o["name"]])
    if o["name"] in ("left_mask", "right_mask"):
        o["components"].append({"type": "Mask", "LeftMask": o["name"] == "left_mask"})
    for child in _children(o):
        _dress_face_picture(child, number)


def dress_patient(patient, number):
    """Patient `number` in their own face pictures, with rubbable masks and pupils that look."""
    for eye in ("EyeLeft", "EyeRight"):
        _find(patient, eye)["components"].append({"type": "Eye"})
    patient["components"].append({"type": "CheckColor", "isColor": True})
    _dress_face_picture(_children(patient)[-1], number)
    return patient
