"""The ad layer's objects in the game's scenes, for the scene generators to place.

The splash carries the ads manager's object, which lives through every scene load from then on: the
manager with its two networks and settings fetcher, the privacy-policy popup that starts the ad
layer once a grown-up has accepted it, and the no-internet popup that looks at the network on every
scene change. Laid out in canvas units (1080 x 1920, y up, origin in the middle).
"""

import json
import pathlib

from make_clinic_scene import image, obj, path

ADS = "AdsManager"
# The one privacy-policy page of the game: the splash's policy popup opens the page the menus open.
LINKS = pathlib.Path(__file__).resolve().parent.parent / "settings" / "links.json"
PRIVACY_POLICY = json.loads(LINKS.read_text())["privacyPolicy"]
# The AdMob banner anchors: top, bottom.
TOP, BOTTOM = 0, 1
INK = [0.15, 0.15, 0.15, 1]
WHITE = [1, 1, 1, 1]


def _text(name, text, size, position=(0, 0), font=44, color=INK):
    return obj(name, position, [{"type": "RectTransform", "sizeDelta": list(size)},
                                {"type": "Text", "text": text, "fontSize": font, "color": color,
                                 "raycastTarget": False}])


def _button(name, position, size, color, label, target, component, operation):
    return obj(name, position, [{"type": "RectTransform", "sizeDelta": list(size)},
                                {"type": "Image", "color": color},
                                {"type": "Button", "onClick": [{"target": target, "component": component,
                                                                "operation": operation}]}],
               children=[_text("Label", label, (size[0] - 20, size[1] - 10), font=52, color=WHITE)])


def _popup(name, children, active=False):
    """A box over the whole game; the dimmed game behind it catches every press."""
    return obj(name, active=active, components=[{"type": "RectTransform", "sizeDelta": [1080, 1920]},
                                                {"type": "Image", "color": [0, 0, 0, 0.6]}],
               children=[obj("Box", components=[{"type": "RectTransform", "sizeDelta": [960, 1100]},
                                                image("panel_popup")], children=children)])


def _policy_panel():
    return _popup("PolicyPanel", [
        _text("Text", "Hello grown-ups! Before your child plays, please read our privacy policy and accept it.",
              (860, 420), (0, 250)),
        _button("Policy", (0, -120), (620, 130), [0.25, 0.5, 0.8, 1], "Privacy policy", ADS, "SplashPopup",
                "VisitWebsite"),
        _button("Accept", (0, -330), (620, 150), [0.18, 0.62, 0.35, 1], "Accept", ADS, "SplashPopup", "Accept"),
    ])


def _no_internet_panel():
    return _popup("NoInternet", [
        obj("Picture", (0, 260), [image("no_internet", hits=False)]),
        _text("Text", "No internet! Please connect to Wi-Fi and try again.", (860, 200), (0, -60)),
        _button("Retry", (0, -330), (620, 150), [0.18, 0.62, 0.35, 1], "Try again", ADS, "NoInternetPopup", "Retry"),
    ])


def ads_manager():
    """The splash's ads manager object, kept through scene loads. Family mode: this game is for
    children, so consent is asked as for a child and no app-open ads are shown. Test mode: the
    networks serve Google's and AppLovin's test ads only."""
    return obj(ADS, components=[
        {"type": "AdsManager", "IsForFamily": True, "TestAds": True, "Admob": ADS, "Applovin": ADS,
         "RemoteSettings": ADS, "MaxSDKKey": "desktop-test-key", "MaxBanner": "max-test-banner",
         "MaxInterstitial": "max-test-interstitial", "MaxRewarded": "max-test-rewarded",
         "BannerPos": BOTTOM, "MrecPos": TOP, "PrivacyPolicy": PRIVACY_POLICY},
        {"type": "AdNetworkAdmob"},
        {"type": "AdNetworkAppLovin", "Admob": ADS},
        {"type": "FetchAdsRemoteSettings"},
        {"type": "Canvas"},
        {"type": "SplashPopup", "PolicyPanel": path(ADS, "PolicyPanel"), "LoadingPanel": path(ADS, "LoadingPanel"),
         "LoadingBar": path(ADS, "LoadingBar")},
        {"type": "NoInternetPopup", "Popup": path(ADS, "NoInternet"), "PauseTimeScale": True,
         "MuteAudioListner": True},
    ], children=[
        obj("LoadingPanel", active=False),
        obj("LoadingBar", (0, -700), [image("progress_bar_bg", hits=False)], active=False),
        _policy_panel(),
        _no_internet_panel(),
    ])


def medium_rectangle():
    """On an object that carries the medium rectangle while it is active."""
    return {"type": "BigBannerHandler"}


def app_open_switch():
    """On an object of a scene in which an app-open ad may show as soon as one has loaded: the menu,
    where a later launch's first app-open ad arrives (the networks start during the splash), never on
    the first launch after installation, and never in family mode, which loads none. One scene only:
    a second would show the ad loaded after the first one closes at once again."""
    return {"type": "AppOpenAdapter"}
