/*
 * Keeps finished paint strokes on a stack, and takes them back or puts them on again by repainting
 * the engine's canvas bytes. A finished step enters through AddStep, which also writes a snapshot
 * of the canvas at regular step counts. An undo drops the newest step, goes back to a snapshot or
 * to the set-up picture, and sends the steps after it through Replay; a redo sends just one.
 * Replay works with the live engine's own settings, so both paths save them in a UStep first and
 * put them back afterwards. Snapshot names are running numbers, which ties totalSnaps to the top
 * of undoSnapshots.
 */
#include "game/paint/PaintUndoManager.h"

#include <algorithm>
#include <system_error>

#include "engine/base/Application.h"
#include "engine/base/FileText.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessReset.h"
#include "engine/core/GameObject.h"
#include "game/paint/BitmapBrushesTools.h"
#include "game/paint/PaintEngine.h"
#include "game/paint/SnapshotWriter.h"
#include "game/paint/VectorBrushesTools.h"

namespace Painting {
namespace {

using Tools::BitmapBrushesTools;
using Tools::VectorBrushesTools;

// Every manager writes into the same folder, so one writer serves them all: emptying the folder
// waits for every write into it.
SnapshotWriter& Writer() {
    static SnapshotWriter writer;
    return writer;
}
// A new game starts with no snapshot still being written.
const engine::ProcessReset reset([] { Writer().Collect(true); });

// Read reports a failure with a true value, so that case returns false here and leaves `bytes`
// untouched.
bool ReadAll(const std::filesystem::path& path, std::vector<uint8_t>& bytes) {
    std::string text;
    if (engine::FileText::Read(path, text)) return false;
    bytes.assign(text.begin(), text.end());
    return true;
}

}  // namespace

std::filesystem::path PaintUndoManager::SnapshotFolder() {
    return engine::Application::persistentDataPath() / "paint_cache";
}

std::filesystem::path PaintUndoManager::SnapshotPath(const std::string& name) const {
    return SnapshotFolder() / (name + ".bytes");
}

void PaintUndoManager::Awake() {
    steps = {};
    redoSteps = {};
    undoSnapshots = {};
    if (!paintEngine) {
        // Undo is switched on here just for an engine found on the same object; one that was
        // already assigned keeps its own undoEnabled and undoController.
        if (auto* found = GetComponent<PaintEngine>()) {
            paintEngine = found;
            found->undoEnabled = true;
            found->undoController = this;
        } else {
            engine::Log::Error("PAINT: PaintUndoManger Cant find paint engine!");
        }
    }
    // A manager that arrives after the canvas started undoes back to the picture it finds.
    if (paintEngine && paintEngine->undoPixels.size() != paintEngine->pixels.size())
        paintEngine->undoPixels = paintEngine->pixels;
    EmptySnapshotFolder();
}

PaintUndoManager::~PaintUndoManager() { Writer().Collect(true); }

void PaintUndoManager::OnDestroy() { WaitForSnapshots(); }

void PaintUndoManager::WaitForSnapshots() { CollectWrites(true); }

void PaintUndoManager::CollectWrites(bool wait) {
    for (const SnapshotWriter::Done& done : Writer().Collect(wait)) {
        if (done.written) continue;
        engine::Log::Error("PAINT: cannot write undo snapshot " + done.file.string() + "; keeping it in memory");
        // A failed write comes back with its bytes, which are kept under the file's stem:
        // "12.bytes" is stored as "12", the name LoadSnapshot looks up.
        unwrittenSnapshots_[done.file.stem().string()] = *done.bytes;
    }
}

void PaintUndoManager::EmptySnapshotFolder() {
    // Waiting comes first for two reasons: a write still running could put a file back after the
    // sweep, and collecting failed writes adds to unwrittenSnapshots_, which is emptied next.
    WaitForSnapshots();
    unwrittenSnapshots_.clear();
    std::error_code error;
    std::filesystem::path folder = SnapshotFolder();
    if (std::filesystem::exists(folder, error)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (entry.is_regular_file()) std::filesystem::remove(entry.path(), error);
    } else {
        std::filesystem::create_directories(folder, error);
    }
    if (error) engine::Log::Error("PAINT: cannot prepare the undo snapshot folder " + folder.string() + ": " + error.message());
}

void PaintUndoManager::AddStep(const std::shared_ptr<UStep>& step) {
    if (!step) {
        engine::Log::Error("PAINT: ERROR IN ADDING NEW STEP!");
        return;
    }
    // At the limit the new step is refused and the older ones stay. The comparison is signed, so a
    // stackDepth of zero or less refuses every step.
    if (static_cast<int64_t>(steps.size()) >= stackDepth) {
        stackFull = true;
        engine::Log::Warning("PAINT: StackFull");
        return;
    }
    steps.push(step);
    // Tested after the push, so the count includes the new step: at a frequency of 10, snapshots
    // fall on steps 10, 20 and 30. The first test turns snapshots off for zero or less and keeps
    // the modulo from dividing by zero.
    if (snapshotFrequency > 0 && steps.size() % snapshotFrequency == 0) MakeSnapshot();
}

void PaintUndoManager::MakeSnapshot() {
    if (!paintEngine) return;
    // The number goes up before it becomes the name, so the top of undoSnapshots matches
    // totalSnaps; ClearSnapshot relies on that when it picks the file to remove.
    ++totalSnaps;
    std::string name = std::to_string(totalSnaps);
    CollectWrites(false);
    Writer().Write(SnapshotPath(name), paintEngine->pixels);
    undoSnapshots.push(name);
}

// Looks for the newest snapshot in bytes kept after a failed write, then in bytes the writer still
// holds, then on disk. They are gathered in a local buffer and replace the canvas only when the
// size matches, so a false return leaves the canvas as it was.
bool PaintUndoManager::LoadSnapshot() {
    if (!paintEngine || undoSnapshots.empty()) return false;
    const std::string& name = undoSnapshots.top();
    std::vector<uint8_t> bytes;
    if (auto kept = unwrittenSnapshots_.find(name); kept != unwrittenSnapshots_.end()) {
        bytes = kept->second;
    } else if (auto writing = Writer().Pending(SnapshotPath(name))) {
        bytes = *writing;
    } else if (!ReadAll(SnapshotPath(name), bytes)) {
        bytes.clear();
    }
    if (bytes.size() != paintEngine->pixels.size()) {
        engine::Log::Error("PAINT: undo snapshot " + SnapshotPath(name).string() +
                           " is missing or does not fit the canvas; repainting from the start");
        return false;
    }
    paintEngine->pixels = std::move(bytes);
    return true;
}

// The caller must make sure the stack is not empty, since popping an empty std::stack is
// undefined. The name is built before totalSnaps is lowered.
void PaintUndoManager::ClearSnapshot() {
    undoSnapshots.pop();
    std::string name = std::to_string(totalSnaps);
    WaitForSnapshots();  // its file is removed only once written
    std::error_code error;
    std::filesystem::remove(SnapshotPath(name), error);
    unwrittenSnapshots_.erase(name);
    --totalSnaps;
}

// Numbering starts again at 1 after this, so old files and kept bytes go as well, or they could be
// found under a reused name.
void PaintUndoManager::ClearSnapshots() {
    snapCounter = 0;
    numberOfStepsSinceLastSnapshot = 0;
    totalSnaps = 0;
    undoSnapshots = {};
    EmptySnapshotFolder();
}

void PaintUndoManager::ClearSteps() {
    steps = {};
    redoSteps = {};
    stackFull = false;
    ClearSnapshots();
}

void PaintUndoManager::UndoLastStep() {
    if (doingWork || steps.empty() || !paintEngine) return;
    doingWork = true;
    std::shared_ptr<UStep> undone = steps.top();
    steps.pop();
    auto n = static_cast<int32_t>(steps.size());
    int32_t frequency = std::max(snapshotFrequency, 1);
    // Here n is the number of steps left. At a frequency of 10, undoing step 20 gives n = 19: n +
    // 1 divides evenly and 2 snapshots are more than 19 / 10 = 1, so snapshot 2 is dropped.
    // Undoing step 25 gives n = 24 and keeps both.
    if ((n + 1) % frequency != 0 && totalSnaps >= 1) {
        engine::Log::Info("sdfsdfsdfsdfdsfd");
    } else {
        engine::Log::Info("asdsadsa");
        // The newest snapshot holds the undone step: it goes.
        if (!undoSnapshots.empty() && totalSnaps > n / frequency) ClearSnapshot();
    }
    if (totalSnaps >= 1 && LoadSnapshot()) {
        // The steps painted after the loaded snapshot: with 19 left and snapshot 1 loaded, 19 - 1
        // * 10 = 9 are repainted.
        numberOfStepsSinceLastSnapshot = n - totalSnaps * frequency;
    } else {
        // Without a usable snapshot the canvas goes back to the set-up picture, and all n
        // remaining steps are repainted.
        paintEngine->CopyUndoPixels(paintEngine->pixels);
        numberOfStepsSinceLastSnapshot = n;
    }
    if ((n + 1) % frequency == 0 || totalSnaps == 0)
        engine::Log::Info("NUM OF SNAPS " + std::to_string(numberOfStepsSinceLastSnapshot));
    UndoRedrawSteps();
    doingWork = false;
    redoSteps.push(undone);
}

// Repaints the newest numberOfStepsSinceLastSnapshot steps over the pixels the caller has just
// restored. They come off the stack newest first and are replayed in reverse, because later
// strokes paint over earlier ones. Each is pushed back once painted, so `steps` ends in its old
// order.
void PaintUndoManager::UndoRedrawSteps() {
    PaintEngine& e = *paintEngine;
    UStep saved;
    saved.SetStepPropertiesFromEngine(e);
    std::vector<std::shared_ptr<UStep>> pending;  // newest first
    for (int32_t i = 0; i < numberOfStepsSinceLastSnapshot && !steps.empty(); ++i) {
        engine::Log::Info("Add to tmp stack!");
        pending.push_back(steps.top());
        steps.pop();
    }
    engine::Log::Info("UNDO WITH SC");
    engine::Log::Info("TMP COUNT " + std::to_string(pending.size()));
    for (auto step = pending.rbegin(); step != pending.rend(); ++step) {
        (*step)->SetPropertiesFromStep(e);
        Replay(**step);
        steps.push(*step);
    }
    // The restored pixels can differ from the shown ones in any row, so the whole canvas is
    // uploaded.
    e.UploadPixels(e.pixels);
    RestoreSettings(saved);
}

void PaintUndoManager::RedoLastStep() {
    if (doingWork || redoSteps.empty() || !paintEngine) return;
    doingWork = true;
    std::shared_ptr<UStep> step = redoSteps.top();
    redoSteps.pop();
    PaintEngine& e = *paintEngine;
    UStep saved;
    saved.SetStepPropertiesFromEngine(e);
    engine::Log::Info("Redo STEP EXEC");
    step->SetPropertiesFromStep(e);
    if (step->type == 0 && step->brushMode == BrushProperties::Default) engine::Log::Info("DEF-R MODE");
    Replay(*step);
    e.UploadPixels(e.pixels);
    steps.push(step);
    RestoreSettings(saved);
    // A redo can reach a multiple of the frequency whose snapshot an undo removed: going from 19
    // back to 20 steps writes snapshot 2 again.
    if (snapshotFrequency > 0 && steps.size() % snapshotFrequency == 0) MakeSnapshot();
    doingWork = false;
}

void PaintUndoManager::RestoreSettings(const UStep& saved) {
    saved.SetPropertiesFromStep(*paintEngine);
    ReadImagesOf(saved);
}

// ReadCurrentCustomBrush is given no texture, unlike the pattern call, so the step's properties
// must already be set in the engine when this runs.
void PaintUndoManager::ReadImagesOf(const UStep& step) {
    // The byte buffers hold whatever brush and pattern were read last: another step's, or the
    // live brush's.
    PaintEngine& e = *paintEngine;
    if (step.brushTexture) {
        e.ReadCurrentCustomBrush();
        // Set after the read, so the size recorded in the step wins over whatever the read left
        // there.
        e.customBrushWidth = step.brushWidth;
        e.customBrushHeight = step.brushHeight;
    }
    if (step.patternTexture) e.ReadCurrentCustomPattern(step.patternTexture);
}

void PaintUndoManager::Replay(const UStep& step) {
    PaintEngine& e = *paintEngine;
    const auto& at = step.drawCoordinates;
    // The casts cut toward zero: a position of 12.9 paints at pixel 12.
    auto pixel = [](engine::Vec2 p) { return std::pair<int, int>{int(p.x), int(p.y)}; };
    // Every step draws with its own brush and pattern images: a bitmap brush stamps its shape,
    // pattern stamps and pattern lines their tile, a line's edge its edge image.
    ReadImagesOf(step);
    switch (step.type) {
        case 0:
            if (step.brushMode == BrushProperties::Clear) return;
            // Pattern stamps stand alone, with no line drawn between neighbouring positions.
            if (step.brushMode == BrushProperties::Pattern) {
                for (auto p : at) BitmapBrushesTools::DrawCustomBrush2(pixel(p).first, pixel(p).second, e);
                return;
            }
            // Three positions give three stamps and two joining lines. Testing i + 1 against the
            // size also avoids size() - 1, which would wrap round for an empty list.
            for (size_t i = 0; i < at.size(); ++i) {
                BitmapBrushesTools::DrawCustomBrush2(pixel(at[i]).first, pixel(at[i]).second, e);
                if (i + 1 < at.size()) BitmapBrushesTools::DrawLineWithBrush(at[i], at[i + 1], e);
            }
            return;
        case 1: {
            bool pattern = step.brushMode == BrushProperties::Pattern;
            if (!pattern && step.brushMode != BrushProperties::Default) return;
            bool rectangle = step.vectorBrushType == VectorBrush::Rectangular;
            for (auto p : at) {
                auto [x, y] = pixel(p);
                if (pattern)
                    rectangle ? VectorBrushesTools::DrawPatternRectangle(x, y, e) : VectorBrushesTools::DrawPatternCircle(x, y, e);
                else
                    rectangle ? VectorBrushesTools::DrawRectangle(x, y, e) : VectorBrushesTools::DrawCircle(x, y, e);
            }
            return;
        }
        case 2:
            // Fills run in recorded order, since each one works on the pixels the one before it
            // left.
            for (auto p : at) e.DrawFill(pixel(p).first, pixel(p).second, e.useSmartFloodFill);
            return;
        case 3:
            for (size_t i = 0; i < at.size(); ++i) {
                BitmapBrushesTools::DrawCustomBrush2(pixel(at[i]).first, pixel(at[i]).second, e);
                if (i + 1 < at.size()) BitmapBrushesTools::DrawStampLineWithBrush(at[i], at[i + 1], e);
            }
            return;
        case 4:
            // The choice follows the engine's flag at the time of the replay.
            if (e.multitouchEnabled)
                DrawMultiTouchLine(step);
            else
                DrawSingleTouchLine(step);
            return;
        default: return;
    }
}

void PaintUndoManager::DrawSingleTouchLine(const UStep& tmp) { ReplayLine(tmp.drawCoordinates); }

void PaintUndoManager::DrawMultiTouchLine(const UStep& tmp) {
    engine::Log::Info("DRAW MULTI TOUCH LINE UNDO MANAGER!");
    if (!tmp.touchCoordinates) return DrawSingleTouchLine(tmp);
    for (const TouchCoordinates& finger : *tmp.touchCoordinates) {
        std::vector<engine::Vec2> positions;
        // The indices point into the one position list that all fingers of the step share. If 0, 2
        // and 4 belong to one finger and 1 and 3 to another, each gets its own line and none is
        // drawn across from finger to finger. Indices outside the list are skipped.
        for (int32_t index : finger.coordinatesIndex)
            if (index >= 0 && static_cast<size_t>(index) < tmp.drawCoordinates.size())
                positions.push_back(tmp.drawCoordinates[index]);
        ReplayLine(positions);
    }
}

// A line stroke again: a dot where it starts, a segment to each next position (joined from the
// one before), a dot where it ends.
void PaintUndoManager::ReplayLine(const std::vector<engine::Vec2>& positions) {
    if (positions.empty() || !paintEngine) return;
    PaintEngine& e = *paintEngine;
    e.DrawLineDot(positions.front());
    // For positions p0 to p3 the segments run p0-p1, p1-p2 and p2-p3, joined at p0, p0 and p1: the
    // first has no earlier position, so its own start is used. A single position gives no segment,
    // just both dots on the same spot.
    for (size_t i = 1; i < positions.size(); ++i)
        e.DrawLineSegment(positions[i], positions[i - 1], positions[i >= 2 ? i - 2 : i - 1]);
    e.DrawLineDot(positions.back());
}

}  // namespace Painting
