"""The toothpaste machine panel of the clinic, opened by tapping the brush before brushing.

A recipe card (one of the first three, drawn at random) shows three ingredients. The child drags
each of them from the shelf onto the machine, where it pours in and the paste in the bowl grows;
the other three ingredients glide back wherever they are dropped. Then the on button glows:
pressed, the machine runs for 4 s, and the empty tube, dragged to the nozzle, comes out full. The
popup closes and the brush has its toothpaste.

Positions are canvas units of the pop-up body, which stands in the middle of the screen.
"""
from minigame_parts import (HAND_AT, TOOL_BODY, box, call, hand_off, hint_hand, image, obj, panel, particles, pulse,
                            sized, when_shown, wobble)

NAME = "PasteMakingMiniGame"
PANEL_PATH = f"Canvas/Panels/{NAME}"
INGREDIENTS = ["mint", "strawberry", "lemon", "milk", "honey", "blueberry"]
# The recipe cards, one ingredient for each of the machine's three places, top to bottom for left
# to right: each ingredient always goes to the same place. The last card is never drawn.
SLOTS = [("mint", "milk"), ("strawberry", "honey"), ("lemon", "blueberry")]
CARDS = [("mint", "strawberry", "lemon"), ("milk", "honey", "lemon"), ("mint", "honey", "blueberry"),
         ("milk", "strawberry", "blueberry")]
assert all(card[i] in SLOTS[i] for card in CARDS for i in range(3))
MACHINE_AT, MACHINE_SCALE = (110, 230), 0.75
# The machine's three ingredient places, in the machine picture's own units.
PLACES_ON_MACHINE = [(-140, -170), (0, -170), (140, -170)]
CARD_AT = (-300, 420)
CARD_SIZE = (240, 330)
PICTURES_ON_CARD = [(0, 52), (0, -26), (0, -105)]
BUTTON_AT = (-270, 110)
NOZZLE_AT = (110, -115)
FILLED_AT = (110, -330)
TUBE_AT = (-300, -250)
SHELF_Y = -520


def shelf_at(ingredient):
    return (-375 + 150 * INGREDIENTS.index(ingredient), SHELF_Y)


def on_machine(local):
    return (MACHINE_AT[0] + local[0] * MACHINE_SCALE, MACHINE_AT[1] + local[1] * MACHINE_SCALE)


def relative(point, origin):
    return (point[0] - origin[0], point[1] - origin[1])


def grip(size):
    """A piece's grab handle (child 0): held, the piece grows a little and its collider is on, so it
    touches the machine only while the child carries it."""
    return obj("Grip", components=[box(size, trigger=True), {"type": "GrabObject_Gameplay", "Scale": [1.1, 1.1, 1]}])


def place(ingredient, at):
    """Where `ingredient` goes on the machine: it shows there once poured in."""
    return obj(ingredient, at, [box([110, 110], trigger=True)], children=[
        obj("Poured", components=[image(f"ingredient_{ingredient}", hits=False)], active=False, scale=0.45),
    ])


def card(n):
    """Recipe card n: its three ingredients, their places on the machine, and a hand at the first."""
    ingredients = CARDS[n]
    pictures = [obj(f"Picture{i}", PICTURES_ON_CARD[i], [image(f"ingredient_{ingredient}", hits=False)], scale=0.4)
                for i, ingredient in enumerate(ingredients)]
    places = obj("Places", children=[place(ingredient, relative(on_machine(PLACES_ON_MACHINE[i]), CARD_AT))
                                     for i, ingredient in enumerate(ingredients)])
    first = shelf_at(ingredients[0])
    hand = hint_hand(relative((first[0] + HAND_AT[0], first[1] + HAND_AT[1]), CARD_AT))
    return obj(f"Formula{n}", CARD_AT, [image("formula_card", hits=False), sized(*CARD_SIZE)],
               children=[*pictures, places, hand], active=False)


def ingredient_tool(ingredient):
    """An ingredient on the shelf; dropped on its place it tips over and pours for 2 s."""
    tipping = wobble(40, 0.9, loops=2, play_at_once=False)
    return obj(ingredient, shelf_at(ingredient), [
        image(f"ingredient_{ingredient}"), sized(140, 140), {"type": "GameManagerDragHandler"},
        box([130, 130], trigger=True), dict(TOOL_BODY), tipping,
    ], children=[
        grip([140, 140]),
        obj("Pour", (-70, -40), [particles("particle_drop", 0.4, loop=True)]),
    ], tag="Ingredient")


def machine(popup):
    stirring = wobble(5, 0.6)
    running = wobble(4, 0.1, loops=40, play_at_once=False, ease="Linear")
    return obj("Machine", MACHINE_AT, [image("machine_body", hits=False)], scale=MACHINE_SCALE, children=[
        obj("Mixture", (0, 10), [image("paste_mixture", hits=False), sized(180, 100), stirring]),
        obj("Lid", (0, 250), [image("machine_lid", hits=False), running]),
    ])


def on_button(panel_path):
    press = call(panel_path, "MiniGame_PasteMaking", "onPressMachineButton")
    glow = obj("Glow", components=[image("button_glow", hits=False), pulse(1.2, 0.4)], active=False)
    return obj("OnButton", BUTTON_AT, [image("button_machine_on"), {"type": "Button", "enabled": False,
                                                                     "onClick": [press]}],
               children=[glow], scale=0.8)


def nozzle():
    flow = [obj(f"Flow{i}", (0, -170 - 20 * i), [image("paste_flow", hits=False)], active=False) for i in (0, 1)]
    return obj("fillingNozel", NOZZLE_AT, [image("machine_nozzle", hits=False), box([140, 180]),
                                          {"type": "Rigidbody2D", "bodyType": "Static"}],
               children=[flow[0], obj("Tip", (0, -100)), flow[1]], scale=MACHINE_SCALE)


def tube(popup):
    """The empty tube: it can be dragged once the machine has mixed, and is filled at the nozzle."""
    return obj("emptyTube", TUBE_AT, [
        image("tool_tube_empty"), sized(220, 220), {"type": "GameManagerDragHandler", "enabled": False},
        box([160, 200]), dict(TOOL_BODY),
        {"type": "HoldTrigger", "onPress": [hand_off(f"{popup}/emptyTube")]},
    ], children=[grip([200, 220]), {**hint_hand(), "active": False}])


def panel_object(panels_path):
    """The panel: child 0 dims the clinic, child 1 is the pop-up body that opens."""
    here = f"{panels_path}/{NAME}"
    popup = f"{here}/Popup"
    game = {"type": "MiniGame_PasteMaking",
            "Formulas": [f"{popup}/Formula{n}" for n in range(len(CARDS))],
            "RigiBodiesObjects": [f"{popup}/Shelf/{i}" for i in INGREDIENTS] + [f"{popup}/emptyTube"],
            "IndicationHand": f"{popup}/Formula0/Hand",
            "MiniGamePanel": here, "PopUp": popup, "OnButton": f"{popup}/OnButton",
            "JuiceLid": f"{popup}/Machine/Lid", "PasteMixtureImg": f"{popup}/Machine/Mixture",
            "EmptyPaste": f"{popup}/emptyTube", "FilledPaste": f"{popup}/FilledPaste", "Nozel": f"{popup}/fillingNozel",
            "particles": f"{popup}/Sparkles"}
    alive = when_shown(1, [call(here, "MiniGame_PasteMaking", "EnableRbSimulation")])
    opening = {"type": "TweenAnimation", "animationType": "Scale", "endValue": [1, 1, 1], "duration": 1,
               "ease": "OutBack"}
    return panel(NAME, game, [
        obj("Kitchen", components=[image("bg_toothpaste")]),
        machine(popup),
        nozzle(),
        obj("FilledPaste", FILLED_AT, [image("tube_filled", hits=False), sized(220, 220)], active=False),
        *[card(n) for n in range(len(CARDS))],
        on_button(here),
        tube(popup),
        obj("Shelf", children=[ingredient_tool(i) for i in INGREDIENTS]),
        obj("Sparkles", components=[particles("particle_star")]),
    ], body_components=[opening], panel_components=[{"type": "ActiveSwitch"}, alive])
