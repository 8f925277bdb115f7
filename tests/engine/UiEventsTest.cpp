/*
 * Feeds a headless pointer to a small canvas and compares what the handlers hear, in order.
 * Listener and ClickOnly write "object:event" into the list behind Heard(); Take() hands that list
 * over and empties it, so an expectation covers just what happened since the last Take(). Press,
 * MoveTo and Release run one frame each, in which the event system hands out the events. Canvas
 * (0, 0) is screen (540, 960), hence begin@560 for a drag that starts at canvas x = 20.
 * PointerOnCollider adds a child with a 2D collider, to show how one press reaches both a graphic
 * and a collider.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/PointerEventData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/UIEventSystem.h"
#include "tests/engine/UiScene.h"

namespace {

using engine::GameObject;
using engine::PointerEventData;
using engine::Vec2;
using Events = std::vector<std::string>;

// One log for all listeners. The static outlives a single test, so SetUp has to empty it.
Events& Heard() {
    static Events events;
    return events;
}

// Notes every UI and pointer-on-collider event as "object:event".
class Listener : public engine::Component {
public:
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin@" + std::to_string(int(e.position.x))); }
    void OnDrag(PointerEventData& e) override { Note("drag+" + std::to_string(int(e.delta.x))); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void OnMouseDown() override { Note("mouse-down"); }
    void OnMouseDrag() override { Note("mouse-drag"); }
    void OnMouseUp() override { Note("mouse-up"); }

private:
    void Note(const std::string& what) { Heard().push_back(name() + ":" + what); }
};

// Hears only clicks; everything else goes on to its parent.
class ClickOnly : public engine::Component {
public:
    void OnPointerClick(PointerEventData&) override { Heard().push_back(name() + ":click"); }
};

class UiEvents : public ui_testing::UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        Heard().clear();
    }
    Events Take() { return std::exchange(Heard(), {}); }

    // Presses at x = 0, then moves right in the given steps (canvas units = pixels), then releases.
    Events Drag(std::initializer_list<float> steps) {
        Press({0, 0});
        float x = 0;
        // x keeps the running sum, so steps are relative: {20, 20} visits 20 and 40 and notes
        // drag+20 twice.
        for (float step : steps) MoveTo({x += step, 0});
        Release({x, 0});
        return Take();
    }
};

TEST_F(UiEvents, ADragBeginsPastTheThresholdMovesWithThePointerAndEndsAtTheRelease) {
    MakeImage("Tool", {0, 0}).gameObject().AddComponent<Listener>();
    Press({0, 0});
    EXPECT_EQ(Take(), (Events{"Tool:down"}));
    MoveTo({6, 0});
    EXPECT_EQ(Take(), Events{}) << "6 pixels is no drag yet";
    // A step of 6 pixels like the one before, yet now the drag starts: the threshold is measured
    // from the press, 12 in all, not from the last frame. 540 + 12 gives begin@552.
    MoveTo({12, 0});
    EXPECT_EQ(Take(), (Events{"Tool:begin@552", "Tool:drag+6"})) << "the begin frame moves too";
    Frames(1);
    EXPECT_EQ(Take(), Events{}) << "no drag while the pointer rests";
    MoveTo({400, 0});
    EXPECT_EQ(Take(), (Events{"Tool:drag+388"})) << "the drag follows beyond the graphic";
    Release({400, 0});
    EXPECT_EQ(Take(), (Events{"Tool:up", "Tool:end"})) << "no click after a drag";
}

TEST_F(UiEvents, AReleaseWithoutADragOverThePressedGraphicIsAClick) {
    MakeImage("Tool", {0, 0}).gameObject().AddComponent<Listener>();
    Tap({0, 0});
    EXPECT_EQ(Take(), (Events{"Tool:down", "Tool:up", "Tool:click"}));

    // Made later at the same place, the button lies over the tool, which is its sibling and so
    // hears nothing either.
    GameObject& button = MakeImage("Button", {0, 0}).gameObject();
    button.AddComponent<ClickOnly>();
    Press({0, 0});
    MoveTo({50, 0});
    Release({50, 0});
    EXPECT_EQ(Take(), (Events{"Button:click"})) << "nothing takes the drag, so moving within the button still clicks";
    Press({0, 0});
    // The button is 200 wide and ends at x = 100: 50 is still on it, 150 is not.
    MoveTo({150, 0});
    Release({150, 0});
    EXPECT_EQ(Take(), Events{}) << "released off the pressed graphic";
}

TEST_F(UiEvents, OnlyTheTopmostGraphicThatCatchesHitsIsPressed) {
    MakeImage("Back", {0, 0}).gameObject().AddComponent<Listener>();
    // Front spans x -50..150 and Back -100..100, so a press at 0 lies on both. Beside starts at
    // 500, out of the pointer's way.
    engine::Image& front = MakeImage("Front", {50, 0});
    front.gameObject().AddComponent<Listener>();
    MakeImage("Beside", {600, 0}).gameObject().AddComponent<Listener>();

    EXPECT_EQ(Drag({20, 20}), (Events{"Front:down", "Front:begin@560", "Front:drag+20", "Front:drag+20", "Front:up",
                                      "Front:end"}))
        << "the later sibling is on top";

    // Front is ruled out in one way at a time and restored before the next, so each check has a
    // single cause. Whoever hears the down was pressed.
    front.raycastTarget = false;
    EXPECT_EQ(Drag({20}).front(), "Back:down") << "a graphic that catches no hits lets the press through";
    front.raycastTarget = true;
    front.SetEnabled(false);
    EXPECT_EQ(Drag({20}).front(), "Back:down") << "a disabled graphic is not pressed";
    front.SetEnabled(true);
    front.gameObject().SetActive(false);
    EXPECT_EQ(Drag({20}).front(), "Back:down") << "nor one on an inactive object";
    front.gameObject().SetActive(true);
    front.gameObject().SetSiblingIndex(0);
    EXPECT_EQ(Drag({20}).front(), "Back:down") << "moved first among its siblings, it lies below";
}

TEST_F(UiEvents, AChildDrawsOverItsParentAndHandsOnWhatItDoesNotHandle) {
    engine::Image& tool = MakeImage("Tool", {0, 0});
    tool.gameObject().AddComponent<Listener>();
    MakeImage("Cap", {0, 0}, {100, 100}, &tool.gameObject()).gameObject().AddComponent<ClickOnly>();
    EXPECT_EQ(Drag({20}), (Events{"Tool:down", "Tool:begin@560", "Tool:drag+20", "Tool:up", "Tool:end"}))
        << "the cap handles no drag: the tool under it is dragged";
    // Down, up and click look for a handler separately, from the pressed graphic upwards: the cap
    // has none for the first two, so the tool gets them, while the click stops at the cap.
    Tap({0, 0});
    EXPECT_EQ(Take(), (Events{"Tool:down", "Tool:up", "Cap:click"})) << "the cap handles its click itself";
}

TEST_F(UiEvents, ADisabledHandlerGetsNothingAndPassesThePressToItsParent) {
    engine::Image& panel = MakeImage("Panel", {0, 0}, {600, 600});
    panel.gameObject().AddComponent<Listener>();
    engine::Image& tool = MakeImage("Tool", {0, 0}, {200, 200}, &panel.gameObject());
    auto& handler = tool.gameObject().AddComponent<Listener>();
    handler.SetEnabled(false);
    EXPECT_EQ(Drag({20}), (Events{"Panel:down", "Panel:begin@560", "Panel:drag+20", "Panel:up", "Panel:end"}));
}

TEST_F(UiEvents, SwitchingTheHandlerOffMidDragStopsItsEvents) {
    auto& handler = MakeImage("Tool", {0, 0}).gameObject().AddComponent<Listener>();
    Press({0, 0});
    MoveTo({20, 0});
    EXPECT_EQ(Take(), (Events{"Tool:down", "Tool:begin@560", "Tool:drag+20"}));
    // The up is missing below as well, not just the drag and its end: a disabled component hears
    // none of them.
    handler.SetEnabled(false);
    MoveTo({40, 0});
    Release({40, 0});
    EXPECT_EQ(Take(), Events{}) << "no drag and no drag end while disabled";
    handler.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Drag({20}).size(), 5u) << "the next press works again";
}

// Switches its own object off when pressed, as a one-shot tap target does.
class VanishOnPress : public engine::Component {
public:
    void OnPointerDown(PointerEventData&) override { gameObject().SetActive(false); }
};

TEST_F(UiEvents, AnObjectSwitchedOffByItsPressHandsNoLaterEventToItsParent) {
    engine::Image& panel = MakeImage("Panel", {0, 0}, {600, 600});
    panel.gameObject().AddComponent<Listener>();
    // The germ handles only the down. Drag and click would otherwise climb to the panel, as they
    // do from an active child without a handler for them.
    MakeImage("Germ", {0, 0}, {200, 200}, &panel.gameObject()).gameObject().AddComponent<VanishOnPress>();
    EXPECT_EQ(Drag({20}), Events{}) << "no drag begin for the panel, no click";
}

TEST_F(UiEvents, ThePressIsForgottenWhenTheSceneChanges) {
    MakeImage("Tool", {0, 0}).gameObject().AddComponent<Listener>();
    Press({0, 0});
    Take();
    // Called directly, with no scene loaded: the tool is still there and listening, so the silence
    // comes from the forgotten press alone.
    engine().GetSystem<engine::UIEventSystem>()->SceneChanged();
    MoveTo({30, 0});
    Release({30, 0});
    EXPECT_EQ(Take(), Events{});
}

TEST_F(UiEvents, PressesOnTheBarsBesideTheFrameReachNothing) {
    // A 1080 x 1920 frame fitted to a height of 1080 is 1080 * 1080 / 1920 = 607.5 wide; centred
    // in 1920, it leaves about 656 on either side.
    engine::Screen::SetSize(1920, 1080);  // the frame spans x 656..1264
    MakeImage("Wide", {0, 0}, {4000, 4000}).gameObject().AddComponent<Listener>();
    // Fed in raw screen pixels, since Press() adds (540, 960), which is not the centre of this
    // screen.
    feed().PointerDown({100, 540});
    Frames(1);
    feed().PointerUp({100, 540});
    Frames(1);
    EXPECT_EQ(Take(), Events{});
    feed().PointerDown({960, 540});
    Frames(1);
    EXPECT_EQ(Take(), (Events{"Wide:down"}));
}

TEST_F(UiEvents, AGraphicFollowsItsObjectsTurnAndScale) {
    engine::Image& bar = MakeImage("Bar", {0, 0}, {400, 40});
    bar.gameObject().AddComponent<Listener>();
    // Turned by 90 degrees, the 400 x 40 bar spans x -20..20 and y -200..200: (0, 150) is on it
    // and (150, 0) is off, the reverse of before.
    bar.transform().SetLocalRotation(90);
    Tap({0, 150});
    EXPECT_EQ(Take().size(), 3u) << "turned upright, it covers (0, 150)";
    Tap({150, 0});
    EXPECT_EQ(Take(), Events{});
    bar.transform().SetLocalScale({0, 0, 1});
    Tap({0, 0});
    EXPECT_EQ(Take(), Events{}) << "scaled to nothing, it covers nothing";
}

// The clinic's tool: its image takes the UI drag, its grab handle (child 0) has the 2D collider.
class PointerOnCollider : public UiEvents {
protected:
    void SetUp() override {
        UiEvents::SetUp();
        engine::Image& image = MakeImage("Tool", {0, 0}, {300, 300});
        image.gameObject().AddComponent<Listener>();
        // The handle has a collider but no image, so it hears only the mouse events; the tool has
        // an image but no collider and hears only the pointer events. Both carry a Listener.
        GameObject& handle = Make("Handle", &image.gameObject());
        handle.AddComponent<engine::BoxCollider2D>().size = {100, 100};
        handleListener = &handle.AddComponent<Listener>();
    }
    Listener* handleListener = nullptr;
};

TEST_F(PointerOnCollider, OnePressReachesTheGraphicAndTheColliderUnderIt) {
    Press({0, 0});
    // The order is part of the check: on the press the collider hears first, on the move and the
    // release the graphic does.
    EXPECT_EQ(Take(), (Events{"Handle:mouse-down", "Tool:down"}));
    MoveTo({30, 0});
    EXPECT_EQ(Take(), (Events{"Tool:begin@570", "Tool:drag+30", "Handle:mouse-drag"}));
    Frames(2);
    EXPECT_EQ(Take(), (Events{"Handle:mouse-drag", "Handle:mouse-drag"})) << "held each frame, moving or not";
    Release({30, 0});
    EXPECT_EQ(Take(), (Events{"Tool:up", "Tool:end", "Handle:mouse-up"}));
}

TEST_F(PointerOnCollider, APressBesideTheColliderOrOnADisabledOneReachesOnlyTheGraphic) {
    // x = 120 is beyond the collider's edge at 50 but within the image's at 150.
    Tap({120, 0});
    EXPECT_EQ(Take(), (Events{"Tool:down", "Tool:up", "Tool:click"}));
    handleListener->SetEnabled(false);
    Tap({0, 0});
    EXPECT_EQ(Take(), (Events{"Tool:down", "Tool:up", "Tool:click"})) << "a disabled component hears nothing";
    handleListener->SetEnabled(true);
    handleListener->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
    Tap({0, 0});
    EXPECT_EQ(Take(), (Events{"Tool:down", "Tool:up", "Tool:click"})) << "a disabled collider is not pressed";
}

TEST_F(PointerOnCollider, TheReleaseGoesToThePressedColliderWhereverThePointerIs) {
    Press({0, 0});
    Take();
    MoveTo({2000, 0});
    Release({2000, 0});
    // Only the last entry is compared, as the mouse-up comes after the graphic's events. x = 2000
    // is far outside the collider.
    const Events heard = Take();
    EXPECT_EQ(heard.back(), "Handle:mouse-up");
}

// A pop-up on a layer of its own over the tool: its dimming covers the grab handle, and its piece
// has a collider on the pop-up's layer.
TEST_F(PointerOnCollider, APopUpsDimmingKeepsThePointerFromTheCollidersItCovers) {
    constexpr int kPopUpLayer = 5;
    GameObject& popup = Make("Popup", &canvas());
    popup.SetLayer(kPopUpLayer);
    // Covers the whole canvas and, made after the tool, lies over it. Neither the dim nor its
    // parents have a listener, so a press on it is caught and noted nowhere.
    MakeImage("Dim", {0, 0}, {1080, 1920}, &popup).gameObject().SetLayer(kPopUpLayer);
    // Made after the dim, so it lies over it. It spans x 250..350, clear of the tool's edge at
    // 150.
    GameObject& piece = MakeImage("Piece", {300, 0}, {100, 100}, &popup).gameObject();
    piece.SetLayer(kPopUpLayer);
    piece.AddComponent<engine::BoxCollider2D>().size = {100, 100};
    piece.AddComponent<Listener>();

    Press({0, 0});
    MoveTo({30, 0});
    Frames(2);
    Release({30, 0});
    EXPECT_EQ(Take(), Events{}) << "nothing under the dimming hears the press, its drag or its release";
    Tap({300, 0});
    EXPECT_EQ(Take(), (Events{"Piece:mouse-down", "Piece:down", "Piece:up", "Piece:click", "Piece:mouse-up"}))
        << "the pop-up's own piece answers";
    popup.SetActive(false);
    Tap({0, 0});
    EXPECT_EQ(Take(), (Events{"Handle:mouse-down", "Tool:down", "Tool:up", "Tool:click", "Handle:mouse-up"}))
        << "the pop-up closed, the tool answers again";
}

}  // namespace

namespace {

engine::UIEventSystem& EventSystem() { return *engine::Engine::Current().GetSystem<engine::UIEventSystem>(); }

TEST_F(PointerOnCollider, SwitchedOffNeitherGraphicsNorCollidersHearAnythingAndAPressUnderWayIsDropped) {
    Press({0, 0});
    Take();
    // Tool and handle are both pressed at this moment; neither gets an up for it later.
    EventSystem().SetEnabled(false);
    MoveTo({30, 0});
    Release({30, 0});
    Tap({0, 0});
    EXPECT_EQ(Take(), Events{}) << "neither the drag of the press under way nor a new tap";
    // True because the tap's release was fed for the frame just run: the switch stops the handing
    // out of events, not the input.
    EXPECT_TRUE(engine::Input::GetMouseButtonUp(0)) << "the pointer itself is still read";
    EventSystem().SetEnabled(true);
    Tap({0, 0});
    EXPECT_EQ(Take(), (Events{"Handle:mouse-down", "Tool:down", "Tool:up", "Tool:click", "Handle:mouse-up"}));
}

}  // namespace
