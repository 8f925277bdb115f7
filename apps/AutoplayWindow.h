#pragma once

// Where the autoplay shows the game when it plays in a window: at normal speed, for people to
// watch. Headless, there is none and the game runs as fast as the machine allows.
class AutoplayWindow {
public:
    virtual ~AutoplayWindow() = default;

    // For an engine just made, before its game starts: plugs in the window's sound and size.
    virtual void Attach() = 0;
    // After each frame: draws it and waits until its 1/60 s have passed. False once the
    // window was closed (or Escape pressed).
    virtual bool Present() = 0;
};
