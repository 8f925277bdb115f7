#include "game/paint/DrawMode.h"

#include <string>

namespace Painting {

const char* DrawModeName(DrawMode mode) {
    switch (mode) {
        case DrawMode::Default: return "Default";
        case DrawMode::CustomBrush: return "CustomBrush";
        case DrawMode::FloodFill: return "FloodFill";
        case DrawMode::Pattern: return "Pattern";
        case DrawMode::Stamp: return "Stamp";
    }
    // Not one of the names: the number, kept per value so the text outlives the call.
    static thread_local std::string number;
    number = std::to_string(static_cast<int32_t>(mode));
    return number.c_str();
}

}  // namespace Painting
