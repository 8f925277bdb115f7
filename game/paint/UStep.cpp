/*
 * Carries brush settings between the paint engine and a recorded stroke, and notes which finger
 * made each sampled position. The two copying methods mirror each other field by field, so a
 * setting added to one belongs in the other too. The step's type, its positions and its touch
 * lists are not part of that exchange.
 */
#include "game/paint/UStep.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "game/paint/PaintEngine.h"

namespace Painting {

void UStep::SetStepPropertiesFromEngine(const PaintEngine& e) {
    brushMode = e.brushMode;
    drawMode = e.drawMode;
    brushSize = e.brushSize;
    brushTexture = e.customBrush;
    patternTexture = e.pattenTexture;
    useAdditiveColors = e.useAdditiveColors;
    canDrawOnBlack = e.canDrawOnBlack;
    // The engine keeps channels as bytes and the step as floats from 0 to 1: a byte of 51 becomes
    // 0.2.
    paintColor = {e.paintColor.r / 255.0f, e.paintColor.g / 255.0f, e.paintColor.b / 255.0f, e.paintColor.a / 255.0f};
    useLockArea = e.useLockArea;
    useCustomBrushAlpha = e.useCustomBrushAlpha;
    connectBrushStrokes = e.connectBrushStokes;
    useMaskLayerOnly = e.useMaskLayerOnly;
    useTreshold = e.useThreshold;
    useMaskImage = e.useMaskImage;
    brushAlphaStrength = e.brushAlphaStrength;
    vectorBrushType = e.vectorBrushType;
    brushWidth = e.customBrushWidth;
    brushHeight = e.customBrushHeight;
    isLine = e.isLinePaint;
    lineEgdeSize = e.lineEdgeSize;
    isPatternLine = e.isPatternLine;
}

// Overwrites the engine's current settings without saving them. The pattern bytes and pattern
// width that the pattern stamps read are not set here.
void UStep::SetPropertiesFromStep(PaintEngine& e) const {
    e.brushMode = brushMode;
    e.drawMode = drawMode;
    e.brushSize = brushSize;
    e.customBrush = brushTexture;
    e.pattenTexture = patternTexture;
    e.useAdditiveColors = useAdditiveColors;
    e.canDrawOnBlack = canDrawOnBlack;
    e.paintColor = PaintEngine::ToColor32Nearest(paintColor);
    e.useLockArea = useLockArea;
    e.useCustomBrushAlpha = useCustomBrushAlpha;
    e.connectBrushStokes = connectBrushStrokes;
    e.useMaskLayerOnly = useMaskLayerOnly;
    e.useThreshold = useTreshold;
    e.useMaskImage = useMaskImage;
    e.brushAlphaStrength = brushAlphaStrength;
    e.vectorBrushType = vectorBrushType;
    e.customBrushWidth = brushWidth;
    e.customBrushHeight = brushHeight;
    e.isLinePaint = isLine;
    e.lineEdgeSize = lineEgdeSize;
    e.isPatternLine = isPatternLine;
}

void UStep::AddTouchCoordinate(int32_t fId) {
    engine::Log::Info("ADD TOUCH COORDINATE");
    if (!touchCoordinates) touchCoordinates.emplace();
    // The position must already be in drawCoordinates: with five positions the index is 4, and
    // with none it would be -1. A second call without a new position records the same index again.
    auto newest = static_cast<int32_t>(drawCoordinates.size()) - 1;
    auto found = std::find_if(touchCoordinates->begin(), touchCoordinates->end(),
                              [fId](const TouchCoordinates& t) { return t.fingerId == fId; });
    if (found != touchCoordinates->end()) {
        engine::Log::Info("ADD TOUCH COORDINATE EXISTING");
        found->coordinatesIndex.push_back(newest);
        return;
    }
    engine::Log::Info(touchCoordinates->empty() ? "ADD TOUCH COORDINATE FIRST TIME" : "ADD TOUCH NEW");
    touchCoordinates->push_back({fId, {newest}});
}

}  // namespace Painting
