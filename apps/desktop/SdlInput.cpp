/*
 * Turns SDL mouse, finger and focus events into engine input events. Handle converts each position
 * at once with the sizes last given to SetSizes, so those must be current before events arrive.
 * The results wait in a queue until Poll takes them. Fingers hold a slot from touch down to lift
 * or cancel, and the slot's index is the id the engine sees.
 */
#include "apps/desktop/SdlInput.h"

#include <SDL.h>

#include <algorithm>

void SdlInput::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // At least 1, as FromWindowPoint divides by the window's size and a window can report zero.
    windowWidth_ = std::max(windowWidth, 1);
    windowHeight_ = std::max(windowHeight, 1);
    drawableWidth_ = std::max(drawableWidth, 1);
    drawableHeight_ = std::max(drawableHeight, 1);
}

engine::Vec2 SdlInput::FromWindowPoint(float x, float y) const {
    const float scaleX = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
    const float scaleY = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
    // With a 400x800 window on 800x1600 pixels, the point (100, 200) becomes (200, 1200).
    return {x * scaleX, static_cast<float>(drawableHeight_) - y * scaleY};
}

engine::Vec2 SdlInput::FromTouchPoint(float x, float y) const {
    // SDL gives finger positions as fractions of the window, so its size in points is not needed:
    // (0.25, 0.25) on 800x1600 pixels is (200, 1200).
    return {x * static_cast<float>(drawableWidth_), static_cast<float>(drawableHeight_) * (1 - y)};
}

void SdlInput::Handle(const SDL_Event& event) {
    using Kind = engine::InputEvent::Kind;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events SDL makes up from touches are dropped, or one finger would count as
            // both pointer and touch.
            if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) return;
            queued_.push_back({event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
                               FromWindowPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            queued_.push_back(
                {Kind::PointerMove, FromWindowPoint(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(event); return;
        case SDL_WINDOWEVENT:
            // A finger that slides off a window that loses focus never reports its end.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelTouches();
            return;
        default: return;
    }
}

std::optional<int> SdlInput::SlotOf(SdlFingerId finger) const {
    for (size_t slot = 0; slot < fingers_.size(); ++slot)
        if (fingers_[slot] == finger) return static_cast<int>(slot);
    return std::nullopt;
}

void SdlInput::HandleFinger(const SDL_Event& event) {
    const engine::Vec2 position = FromTouchPoint(event.tfinger.x, event.tfinger.y);
    std::optional<int> slot = SlotOf(event.tfinger.fingerId);
    // A repeated down for a finger that already has a slot falls through and is queued as a move.
    if (event.type == SDL_FINGERDOWN && !slot) {
        // The first empty slot is the lowest: with 0, 1 and 2 held and 1 lifted, the next finger
        // gets 1.
        auto free = std::find(fingers_.begin(), fingers_.end(), std::nullopt);
        if (free == fingers_.end()) return;
        *free = event.tfinger.fingerId;
        QueueTouch(static_cast<int>(free - fingers_.begin()), engine::TouchPhase::Began, position);
        return;
    }
    if (!slot) return;  // a finger we ignored or already ended
    if (event.type == SDL_FINGERUP) {
        // The slot is free at once, so a new finger may reuse it before the next Poll; queue order
        // keeps the end ahead of that beginning.
        fingers_[static_cast<size_t>(*slot)].reset();
        QueueTouch(*slot, engine::TouchPhase::Ended, position);
    } else {
        QueueTouch(*slot, engine::TouchPhase::Moved, position);
    }
}

void SdlInput::CancelTouches() {
    for (size_t slot = 0; slot < fingers_.size(); ++slot)
        if (fingers_[slot]) {
            fingers_[slot].reset();
            QueueTouch(static_cast<int>(slot), engine::TouchPhase::Canceled, fingerPositions_[slot]);
        }
}

void SdlInput::QueueTouch(int slot, engine::TouchPhase phase, engine::Vec2 position) {
    // Kept for CancelTouches, which has no event to take a position from.
    fingerPositions_[static_cast<size_t>(slot)] = position;
    queued_.push_back({engine::InputEvent::Kind::Touch, position, slot, phase});
}

void SdlInput::Poll(std::vector<engine::InputEvent>& events) {
    // Appended in arrival order, after whatever the caller's list already holds.
    events.insert(events.end(), queued_.begin(), queued_.end());
    queued_.clear();
}
