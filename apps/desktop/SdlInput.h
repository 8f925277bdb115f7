#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/ui/Input.h"
#include "engine/ui/InputBackend.h"

union SDL_Event;

// The window's mouse and touch events as engine input. The mouse is the primary pointer; each
// finger on a touch screen gets the lowest free finger id from 0 to 19 for as long as it touches
// (more fingers at once are ignored). Positions become screen pixels of the drawable area,
// origin bottom-left, so they work on high-DPI screens too.
class SdlInput : public engine::InputBackend {
public:
    // The window's size in points (what SDL reports mouse positions in) and in drawable pixels.
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    void Handle(const SDL_Event& event);
    void Poll(std::vector<engine::InputEvent>& events) override;

private:
    using SdlFingerId = std::int64_t;

    engine::Vec2 FromWindowPoint(float x, float y) const;
    engine::Vec2 FromTouchPoint(float x, float y) const;
    void HandleFinger(const SDL_Event& event);
    std::optional<int> SlotOf(SdlFingerId finger) const;
    void CancelTouches();
    void QueueTouch(int slot, engine::TouchPhase phase, engine::Vec2 position);

    int windowWidth_ = 1, windowHeight_ = 1;
    int drawableWidth_ = 1, drawableHeight_ = 1;
    std::array<std::optional<SdlFingerId>, engine::Input::maxTouches> fingers_;
    std::array<engine::Vec2, engine::Input::maxTouches> fingerPositions_;
    std::vector<engine::InputEvent> queued_;
};
