"""The pieces the clinic's mini-game panels are built from (content/tools/minigame_*.py); `obj` and
`image` are the scene objects and pictures of every clinic generator.

Every panel has the same frame: child 0 dims the clinic and catches every touch meant for it,
child 1 is the pop-up body that grows in, with a card behind the game's pictures. Positions are
canvas units of the pop-up body, which stands in the middle of the screen, so (0, -700) is near
the bottom of the screen once the body has grown in.
"""

DIM = [0, 0, 0, 0.6]
# The mini-game panels' physics layer: colliders meet only colliders on their own layer, so the
# pieces of a pop-up never touch the clinic's tools and targets under it.
PANEL_LAYER = 5
CARD_AT = (0, 100)  # the 900 x 1100 card, a little above the middle
# Every scene keeps the bottom of the screen free for the banner ad: 50 density-independent pixels of
# 2.5 canvas units each, the whole width. A child must see every tool above it.
SCREEN_BOTTOM = -960
BANNER_STRIP = 125
PALETTE_HALF_HEIGHT = 170  # of the palette's picture
# The clinic's tool tray; a pop-up whose tools rest low lays a tray of its own over it.
PALETTE_AT = (0, SCREEN_BOTTOM + BANNER_STRIP + PALETTE_HALF_HEIGHT + 15)
TOOL_BODY = {"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 0, "constraints": "FreezeRotation"}


def image(sprite, hits=True, color=None, enabled=True):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": hits}
    if color is not None:
        c["color"] = color
    if not enabled:
        c["enabled"] = False
    return c


def sized(width, height):
    """A picture drawn at this size instead of its own."""
    return {"type": "RectTransform", "sizeDelta": [width, height]}


def box(size, trigger=False, offset=None, enabled=True):
    c = {"type": "BoxCollider2D", "size": list(size), "isTrigger": trigger}
    if offset is not None:
        c["offset"] = list(offset)
    if not enabled:
        c["enabled"] = False
    return c


def obj(name, position=(0, 0), components=(), children=(), active=True, tag=None, rotation=None, scale=None,
        layer=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    o["transform"] = {"position": list(position)}
    if rotation is not None:
        o["transform"]["rotation"] = rotation
    if scale is not None:
        o["transform"]["scale"] = scale
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def wobble(degrees, seconds, play_at_once=True, loops=-1, ease="InOutSine"):
    """Turns to and fro: a germ's idle wiggle, a tool's while its step is open, a bottle tipped to pour, a
    machine shaking."""
    return {"type": "TweenAnimation", "animationType": "LocalRotate", "endValueFloat": degrees, "duration": seconds,
            "ease": ease, "loops": loops, "loopType": "Yoyo", "autoPlay": play_at_once}


def pulse(scale=1.15, seconds=0.5):
    """Grows and shrinks for ever: a hint hand, a glowing button."""
    return {"type": "TweenAnimation", "animationType": "Scale", "endValue": [scale, scale, 1], "duration": seconds,
            "ease": "InOutSine", "loops": -1, "loopType": "Yoyo"}


def particles(sprite, seconds=1.0, loop=False, spread=None):
    c = {"type": "ParticleSystem", "sprite": sprite, "duration": seconds}
    if loop:
        c["loop"] = True
    if spread is not None:
        c["spread"] = spread
    return c


# The hint hand's fingertip stands this far from the middle of its picture: a hint whose fingertip
# touches a target stands this much below and to the right of it.
FINGERTIP = (-15, 85)


def pointing_at(target):
    return (target[0] - FINGERTIP[0], target[1] - FINGERTIP[1])


def call(target, component, operation):
    """A binding: a button's click, a held control's press or release, a shown panel's call."""
    return {"target": target, "component": component, "operation": operation}


def burst(sprite):
    return obj("Burst", components=[{"type": "ParticleSystem", "sprite": sprite, "duration": 1.0}])


HAND_AT = (15, -100)  # a hint hand's middle from the middle of what it points at: the fingertip just under it
# A hand turned to point down, its middle above what it points at: for a piece resting low on the pop-up,
# whose hand would otherwise hang into the banner's strip at the bottom of the screen.
HAND_ABOVE_AT = (-HAND_AT[0], -HAND_AT[1])


def hint_hand(at=HAND_AT, turned=False):
    """A hand bobbing under what to press next (turned: over it, pointing down), until `hand_off` hides it."""
    x, y = at
    bob = {"type": "TweenAnimation", "animationType": "LocalMove", "endValue": [x, y - 40, 0], "duration": 0.5,
           "ease": "InOutSine", "loops": -1, "loopType": "Yoyo"}
    return obj("Hand", at, [image("hint_hand", hits=False), bob, {"type": "ActiveSwitch"}],
               rotation=180 if turned else None)


def hand_above():
    return hint_hand(HAND_ABOVE_AT, turned=True)


def hand_off(path):
    """The call that hides the hint hand of the object at `path`."""
    return {"target": f"{path}/Hand", "component": "ActiveSwitch", "operation": "SwitchOff"}


def hinted(path):
    """For a piece with a hint hand: the first press on it hides the hand."""
    return {"type": "HoldTrigger", "onPress": [hand_off(path)]}


def dragged_tool(name, sprite, position, collider, children=(), active=True, tag=None, scale=None, sprite_size=None,
                 hint_at=None, resting_low=False):
    """A piece the player drags: it follows the finger and glides back when let go early. With
    `hint_at` (the piece's own path) a hand points at it until it is first pressed: from above for a
    piece `resting_low` on the pop-up."""
    components = [sized(*sprite_size)] if sprite_size else []
    components += [image(sprite), {"type": "GameManagerDragHandler"}, collider, dict(TOOL_BODY)]
    if hint_at:
        components.append(hinted(hint_at))
        children = [*children, hand_above() if resting_low else hint_hand()]
    return obj(name, position, components, children=children, active=active, tag=tag, scale=scale)


def when_shown(delay, calls):
    """Calls made `delay` seconds after the panel is shown: its parts come alive once it has opened."""
    return {"type": "ShownTrigger", "delay": delay, "onShown": list(calls)}


def on_layer(o, layer):
    """`o` and everything under it on `layer`, but for objects that have a layer of their own."""
    o.setdefault("layer", layer)
    for child in o.get("children", []):
        on_layer(child, layer)
    return o


def panel(name, component, body, body_components=(), panel_components=(), tray=False):
    """A mini-game panel on the panels' layer: the dimming, and the pop-up body holding the card
    and `body`. With `tray`, for tools that rest low on the pop-up, a tray of the pop-up's own covers
    the clinic's, so the dimmed clinic tools never show under them."""
    card = obj("Card", CARD_AT, [image("panel_popup", hits=False)])
    own_tray = [obj("Tray", PALETTE_AT, [image("palette_bg", hits=False)])] if tray else []
    return on_layer(obj(name, active=False, components=[component, *panel_components], children=[
        obj("Dim", components=[image("panel_dim", color=DIM)], scale=[10.8, 19.2]),
        obj("Popup", components=list(body_components), scale=0, children=[card, *own_tray, *body]),
    ]), PANEL_LAYER)
