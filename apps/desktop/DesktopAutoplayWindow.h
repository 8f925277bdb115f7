#pragma once
#include <cstdint>
#include <memory>

#include "apps/AutoplayWindow.h"
#include "apps/desktop/DesktopWindow.h"

// The autoplay shown in the game's window at normal speed: each frame is drawn and held until its
// 1/60 s have passed, so people can watch the game play itself. The window's own mouse and touches
// are not passed on: the autoplay alone plays.
class DesktopAutoplayWindow : public AutoplayWindow {
public:
    // Nothing, after one line saying why, when there is no display.
    static std::unique_ptr<DesktopAutoplayWindow> Open();

    void Attach() override;
    bool Present() override;

private:
    explicit DesktopAutoplayWindow(std::unique_ptr<DesktopWindow> window) : window_(std::move(window)) {}

    std::unique_ptr<DesktopWindow> window_;
    std::uint64_t nextFrame_ = 0;  // performance counter ticks
};
