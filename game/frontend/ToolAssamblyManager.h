#pragma once

// The tool assembly puzzle. For now only the level it hands over to the clinic.
class ToolAssamblyManager {
public:
    // The level to play: an index into the clinic's levels. Lives for the whole process.
    static inline int LevelNumber = 0;
};
