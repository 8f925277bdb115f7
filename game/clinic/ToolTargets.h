#pragma once
#include <optional>
#include <string>

// What each dragged clinic tool has to touch to do its step: an object of a name (or, for the
// brush, of a tag), and whether that is the step's own task picture, whose collider the clinic
// switches on as the step opens. A tool that wears its target away fades the target's image.
class ToolTargets {
public:
    struct Target {
        const char* name;
        bool isTag = false;         // the brush's dirt spots are known by their tag
        bool onTaskPicture = false;  // the task's own picture, named so, with a box collider
        bool fades = false;          // the target's UI image fades while touched
    };

    // The target of the tool object named `toolName`; nothing for a tool that touches none in
    // the clinic (a tapped one, a mini-game piece) or one found among several (the masks and swellings
    // of each patient's face).
    static std::optional<Target> Of(const std::string& toolName);
};
