#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "game/paint/BrushProperties.h"
#include "game/paint/DrawMode.h"
#include "game/paint/TouchCoordinates.h"
#include "game/paint/VectorBrush.h"

namespace Painting {

class PaintEngine;

// One recorded stroke: the brush settings at its start and the canvas positions it sampled.
// `type`: 0 bitmap brush, 1 vector or pattern stamp, 2 fill, 3 spaced stamps, 4 line.
class UStep {
public:
    int32_t type = 0;
    BrushProperties brushMode = BrushProperties::Default;
    DrawMode drawMode = DrawMode::CustomBrush;
    int32_t brushSize = 0;
    std::shared_ptr<engine::Texture2D> brushTexture;
    std::shared_ptr<engine::Texture2D> patternTexture;
    bool useAdditiveColors = false;
    bool canDrawOnBlack = false;
    engine::Color paintColor;
    bool useLockArea = false;
    bool useCustomBrushAlpha = false;
    // Part of a step's record for tools that keep steps; painting and undo do not read them.
    int32_t vectorBrushIndex = 0;
    bool isFloodFill = false;
    bool connectBrushStrokes = false;
    bool useMaskLayerOnly = false;
    bool useTreshold = false;
    bool treshold = false;  // not read either, like the two above
    bool useMaskImage = false;
    float brushAlphaStrength = 0;
    std::vector<engine::Vec2> drawCoordinates;
    VectorBrush vectorBrushType = VectorBrush::Circle;
    int32_t brushWidth = 0;
    int32_t brushHeight = 0;
    bool isLine = false;
    int32_t lineEgdeSize = 0;
    bool isPatternLine = false;
    std::optional<std::vector<TouchCoordinates>> touchCoordinates;

    void SetStepPropertiesFromEngine(const PaintEngine& paintEngine);
    void SetPropertiesFromStep(PaintEngine& paintEngine) const;
    // Records that the newest position belongs to finger `fId`.
    void AddTouchCoordinate(int32_t fId);
};

}  // namespace Painting
