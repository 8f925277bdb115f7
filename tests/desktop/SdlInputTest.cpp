/*
 * Feeds hand-made SDL events to an SdlInput and checks the engine events that come out of its
 * poll. Mouse events arrive in window points and finger events as fractions of the window, while
 * the results are in drawable pixels counted from the bottom left. The input object lives for a
 * whole test, so fingers put down in one feed are still down in the next, and several tests build
 * on that.
 */
#include "apps/desktop/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::InputEvent;
using engine::TouchPhase;
using Kind = engine::InputEvent::Kind;

// The default mouse id 0 stands for a real mouse; passing SDL_TOUCH_MOUSEID marks an event that
// SDL made up from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives finger positions as fractions from 0 to 1 with y growing downwards, so 1, 1 is the
// bottom right corner.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event FocusLost() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return event;
}

// A window of 100 x 200 points on a screen of two pixels per point.
class SdlInputTest : public testing::Test {
protected:
    void SetUp() override { input_.SetSizes(100, 200, 200, 400); }

    // Everything is handled before the single poll, so the result holds the events of this call in
    // the order they were fed, provided earlier events were polled already.
    std::vector<InputEvent> Feed(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& e : events) input_.Handle(e);
        std::vector<InputEvent> out;
        input_.Poll(out);
        return out;
    }
    std::vector<int> Fingers(const std::vector<SDL_Event>& events) {
        std::vector<int> ids;
        for (const InputEvent& e : Feed(events)) ids.push_back(e.fingerId);
        return ids;
    }

    SdlInput input_;
};

TEST_F(SdlInputTest, TheMouseIsThePrimaryPointerInDrawablePixelsFromTheBottom) {
    const auto events = Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), MouseMotion(50, 100),
                              MouseButton(SDL_MOUSEBUTTONUP, 100, 200)});
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::PointerDown);
    // The point (10, 20) doubles to (20, 40), and y is turned over against the height of 400: 400
    // - 40 = 360.
    EXPECT_EQ(events[0].position, engine::Vec2(20, 360));
    EXPECT_EQ(events[1].kind, Kind::PointerMove);
    EXPECT_EQ(events[1].position, engine::Vec2(100, 200));
    EXPECT_EQ(events[2].kind, Kind::PointerUp);
    EXPECT_EQ(events[2].position, engine::Vec2(200, 0));
    EXPECT_TRUE(Feed({}).empty()) << "a poll takes the events";
}

// A touch already arrives as a finger event, so passing on the mouse copy as well would report it
// twice.
TEST_F(SdlInputTest, OtherButtonsAndMouseEventsMadeFromTouchesAreLeftOut) {
    EXPECT_TRUE(Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT),
                      MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                      MouseMotion(1, 1, SDL_TOUCH_MOUSEID)})
                    .empty());
}

TEST_F(SdlInputTest, TouchesGetTheirPhasesAndPositionsOnTheDrawable) {
    const auto events = Feed({Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f), Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f),
                              Finger(SDL_FINGERUP, 77, 1, 1)});
    ASSERT_EQ(events.size(), 3u);
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended};
    // A quarter of 200 is 50, and a quarter down from the top of 400 leaves 300; the window size
    // plays no part here.
    const engine::Vec2 positions[] = {{50, 300}, {100, 200}, {200, 0}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i].kind, Kind::Touch);
        EXPECT_EQ(events[i].fingerId, 0);
        EXPECT_EQ(events[i].phase, phases[i]);
        EXPECT_EQ(events[i].position, positions[i]);
    }
}

TEST_F(SdlInputTest, FingersTakeTheLowestFreeIdAndGiveItBackWhenLifted) {
    EXPECT_EQ(Fingers({Finger(SDL_FINGERDOWN, 900, 0, 0), Finger(SDL_FINGERDOWN, 5, 0, 0), Finger(SDL_FINGERDOWN, 31, 0, 0)}),
              (std::vector<int>{0, 1, 2}));
    // Finger 5 had id 1 and reports it once more as it lifts. Finger 31 keeps id 2 although a
    // lower one is free, and the new finger 6 takes the freed 1.
    EXPECT_EQ(Fingers({Finger(SDL_FINGERUP, 5, 0, 0), Finger(SDL_FINGERMOTION, 31, 0, 0), Finger(SDL_FINGERDOWN, 6, 0, 0)}),
              (std::vector<int>{1, 2, 1}));
    EXPECT_TRUE(Feed({Finger(SDL_FINGERUP, 5, 0, 0), Finger(SDL_FINGERMOTION, 1234, 0, 0)}).empty())
        << "fingers that are not down";
}

TEST_F(SdlInputTest, ATwentyFirstFingerIsIgnoredUntilItLifts) {
    std::vector<SDL_Event> twenty;
    // Fingers beyond this limit get no id, so their moves and lifts must vanish along with their
    // press.
    for (SDL_FingerID f = 0; f < engine::Input::maxTouches; ++f) twenty.push_back(Finger(SDL_FINGERDOWN, 100 + f, 0, 0));
    EXPECT_EQ(Feed(twenty).size(), 20u);
    EXPECT_TRUE(Feed({Finger(SDL_FINGERDOWN, 1, 0, 0), Finger(SDL_FINGERMOTION, 1, 0, 0), Finger(SDL_FINGERUP, 1, 0, 0)})
                    .empty());
}

TEST_F(SdlInputTest, LosingFocusCancelsTheFingersWhereTheyWere) {
    // The result is dropped; this call only leaves two fingers down, the second one moved away
    // from where it began.
    Feed({Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 4, 0, 0), Finger(SDL_FINGERMOTION, 4, 0.25f, 0.75f)});
    const auto events = Feed({FocusLost()});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(events[0].position, engine::Vec2(100, 200));
    EXPECT_EQ(events[1].fingerId, 1);
    // The cancel carries the last known position, not the first: 0.25 * 200 = 50 and 400 - 0.75 *
    // 400 = 100.
    EXPECT_EQ(events[1].position, engine::Vec2(50, 100));
    EXPECT_EQ(Fingers({Finger(SDL_FINGERDOWN, 9, 0, 0)}), (std::vector<int>{0})) << "ids are free again";
}

}  // namespace
