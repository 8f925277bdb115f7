#pragma once
#include <cstdint>
#include <vector>

namespace Painting {

// Which recorded positions of a multi-touch line step belong to one finger.
class TouchCoordinates {
public:
    int32_t fingerId = 0;
    std::vector<int32_t> coordinatesIndex;  // indices into the step's drawCoordinates, in order
};

}  // namespace Painting
