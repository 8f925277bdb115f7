#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stack>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "game/paint/UStep.h"

namespace Painting {

class PaintEngine;

// Undo and redo of painting. Finished strokes are kept on a stack; every `snapshotFrequency`
// steps the canvas is written to a snapshot file in "paint_cache" under the data folder, so an
// undo restores the newest snapshot that does not yet hold the undone stroke (or the canvas as it
// was set up) and repaints fewer than `snapshotFrequency` strokes on top of it.
//
// Snapshot n always holds the first n * snapshotFrequency steps. Snapshot files are written off
// the game thread (one writer for the one snapshot folder); until one is on disk its bytes serve
// from memory. A snapshot that cannot be
// written is kept in memory instead; one that cannot be read back (missing, cut short, another
// canvas size) is reported, and the undo repaints every step from the set-up canvas.
class PaintUndoManager : public engine::Component {
public:
    engine::Ref<PaintEngine> paintEngine;
    bool doingWork = false;
    std::stack<std::shared_ptr<UStep>> steps;
    std::stack<std::shared_ptr<UStep>> redoSteps;
    int32_t stackDepth = 2147483647;
    bool stackFull = false;
    std::stack<std::string> undoSnapshots;
    int32_t snapshotFrequency = 10;
    int32_t totalSnaps = 0;
    int32_t snapCounter = 0;
    int32_t numberOfStepsSinceLastSnapshot = 0;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.optional("paintEngine", &PaintUndoManager::paintEngine)
            .field("stackDepth", &PaintUndoManager::stackDepth)
            .field("stackFull", &PaintUndoManager::stackFull)
            .field("snapshotFrequency", &PaintUndoManager::snapshotFrequency)
            .field("totalSnaps", &PaintUndoManager::totalSnaps)
            .field("numberOfStepsSinceLastSnapshot", &PaintUndoManager::numberOfStepsSinceLastSnapshot);
        t.operation("UndoLastStep", &PaintUndoManager::UndoLastStep)
            .operation("RedoLastStep", &PaintUndoManager::RedoLastStep)
            .operation("ClearSteps", &PaintUndoManager::ClearSteps);
    }

    // A scene torn down whole (the game quitting) calls no OnDestroy: its canvas's files are
    // still finished before the manager goes.
    ~PaintUndoManager() override;
    void Awake() override;
    void OnDestroy() override;

    void AddStep(const std::shared_ptr<UStep>& step);
    void ClearSteps();
    void ClearSnapshots();
    void UndoLastStep();
    void RedoLastStep();
    void DrawMultiTouchLine(const UStep& tmp);
    void DrawSingleTouchLine(const UStep& tmp);

    static std::filesystem::path SnapshotFolder();
    // Waits until every snapshot file is written, reporting those that cannot be.
    void WaitForSnapshots();

private:
    void MakeSnapshot();
    bool LoadSnapshot();
    void ClearSnapshot();
    void UndoRedrawSteps();
    void Replay(const UStep& step);
    void ReplayLine(const std::vector<engine::Vec2>& positions);
    void RestoreSettings(const UStep& saved);
    // Reads the brush and pattern images a step was painted with into the engine's byte buffers.
    void ReadImagesOf(const UStep& step);
    std::filesystem::path SnapshotPath(const std::string& name) const;
    void EmptySnapshotFolder();
    // Takes note of the snapshot writes that are over (all of them when `wait`).
    void CollectWrites(bool wait);

    // Snapshots that could not be written, by name.
    std::map<std::string, std::vector<uint8_t>> unwrittenSnapshots_;
};

}  // namespace Painting
