/*
 * Tests undo and redo on a small canvas by comparing whole pixel buffers with pictures saved as
 * the strokes were painted. A stroke is painted, described in a UStep and handed to the manager,
 * which writes a numbered snapshot file at every tenth step. Undo is expected to start from the
 * newest snapshot that still applies and repaint only the steps after it. The snapshot folder is
 * shared by all managers and filled in the background, so tests wait for the writes before they
 * look at or touch the files. Log texts show which path an undo took.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Texture2D.h"
#include "game/paint/PaintUndoManager.h"
#include "game/paint/VectorBrushesTools.h"
#include "tests/paint/CanvasFixture.h"

namespace paint_tests {
namespace {

using Painting::PaintUndoManager;
using Painting::UStep;

std::shared_ptr<engine::Texture2D> Filled(int w, int h, engine::Color c) {
    auto texture = std::make_shared<engine::Texture2D>(w, h);
    texture->SetPixels(std::vector<engine::Color>(size_t(w) * h, c));
    return texture;
}

// A 64 x 64 white canvas with an undo manager. Each stroke is one additive circle stamp, so a
// stroke painted twice shows.
class Undo : public CanvasFixture {
protected:
    // The base fixture has to be set up first, because paint() is used right after it. The manager
    // is attached before the drawing texture is set, so the white canvas is the picture that
    // undoing everything must return to.
    void SetUp() override {
        CanvasFixture::SetUp();
        paint().undoEnabled = true;
        undo_ = &paint().gameObject().AddComponent<PaintUndoManager>();
        paint().SetDrawingTexture(Filled(64, 64, {1, 1, 1, 1}));
        paint().drawMode = Painting::DrawMode::Default;
        paint().brushMode = Painting::BrushProperties::Default;
        paint().useAdditiveColors = true;
        paint().brushSize = 6;
        paint().paintColor = {0, 0, 255, 255};
    }
    PaintUndoManager& undo() { return *undo_; }

    // Stroke i paints at a place of its own, overlapping its neighbours.
    void Stroke(int i) {
        // Ten strokes to a row, 5 pixels apart. Stroke 25 lands at (8 + 5 * 5, 8 + 2 * 5) = (33,
        // 18), and stroke 24 at (28, 18).
        engine::Vec2 at{float(8 + (i % 10) * 5), float(8 + (i / 10) * 5)};
        // The circle is painted before the step is added, so a snapshot taken while adding step 10
        // already contains stroke 10. It also means the canvas changes even when AddStep refuses
        // the step.
        Painting::Tools::VectorBrushesTools::DrawCircle(int(at.x), int(at.y), paint());
        auto step = std::make_shared<UStep>();
        step->type = 1;
        // Copies the brush settings at this moment, so it must run before a test changes the
        // engine's brush.
        step->SetStepPropertiesFromEngine(paint());
        step->drawCoordinates = {at};
        undo().AddStep(step);
    }
    // Paints strokes 1..count and returns the canvas after each (picture[k] = after k strokes).
    std::vector<std::vector<uint8_t>> Strokes(int count) {
        // Element 0 is the canvas before the first stroke, so the result has count + 1 entries.
        std::vector<std::vector<uint8_t>> pictures{paint().pixels};
        for (int i = 1; i <= count; ++i) {
            Stroke(i);
            pictures.push_back(paint().pixels);
        }
        return pictures;
    }
    // The files are written off the game thread: what is on disk once the writes are over.
    bool SnapshotExists(int n) {
        undo().WaitForSnapshots();
        return std::filesystem::exists(PaintUndoManager::SnapshotFolder() / (std::to_string(n) + ".bytes"));
    }

private:
    // Not owned: the fixture never deletes it.
    PaintUndoManager* undo_ = nullptr;
};

// Snapshots fall at strokes 10 and 20. The third would need stroke 30.
TEST_F(Undo, TwentyFiveStrokesWriteTwoSnapshots) {
    Strokes(25);
    EXPECT_TRUE(SnapshotExists(1));
    EXPECT_TRUE(SnapshotExists(2));
    EXPECT_FALSE(SnapshotExists(3));
    EXPECT_EQ(undo().totalSnaps, 2);
}

TEST_F(Undo, UndoingStroke25LoadsSnapshot2AndRepaintsOnlyTheStrokesAfterIt) {
    auto pictures = Strokes(25);
    undo().UndoLastStep();
    EXPECT_TRUE(engine::Log::Contains("sdfsdfsdfsdfdsfd"));
    EXPECT_TRUE(engine::Log::Contains("TMP COUNT 4"));  // strokes 21 to 24; 20 is in the snapshot
    EXPECT_EQ(paint().pixels, pictures[24]);
    // The texture is compared as well as the pixel buffer, since an undo that restored only the
    // buffer would leave the old picture in the texture.
    EXPECT_EQ(paint().tex->GetRawTextureData().size(), pictures[24].size());
    EXPECT_TRUE(std::equal(pictures[24].begin(), pictures[24].end(), paint().tex->GetRawTextureData().begin()));
    EXPECT_EQ(undo().steps.size(), 24u);
    EXPECT_EQ(undo().redoSteps.size(), 1u);
}

// Snapshot 2 contains stroke 20 itself, so it is no use once that stroke is undone. The undo falls
// back to snapshot 1 and repaints 9 strokes, 11 to 19.
TEST_F(Undo, UndoingStroke20DropsSnapshot2AndRepaintsStrokes11To19) {
    auto pictures = Strokes(20);
    undo().UndoLastStep();
    EXPECT_TRUE(engine::Log::Contains("asdsadsa"));
    EXPECT_TRUE(engine::Log::Contains("NUM OF SNAPS 9"));
    EXPECT_FALSE(SnapshotExists(2));
    EXPECT_EQ(undo().totalSnaps, 1);
    EXPECT_EQ(paint().pixels, pictures[19]);
}

// Starting at 23 makes the undos cross both snapshot boundaries, at strokes 20 and 10.
TEST_F(Undo, EveryUndoDownToTheStartGivesTheEarlierPicture) {
    auto pictures = Strokes(23);
    for (int k = 22; k >= 0; --k) {
        undo().UndoLastStep();
        ASSERT_EQ(paint().pixels, pictures[k]) << "after undoing to " << k << " strokes";
    }
    undo().UndoLastStep();  // nothing left: no change
    EXPECT_EQ(paint().pixels, pictures[0]);
}

TEST_F(Undo, RedoRepaintsTheStepTakenBackEvenAfterANewStroke) {
    auto pictures = Strokes(3);
    undo().UndoLastStep();
    EXPECT_EQ(paint().pixels, pictures[2]);
    undo().RedoLastStep();
    EXPECT_EQ(paint().pixels, pictures[3]);
    undo().UndoLastStep();
    // A new stroke does not empty the redo list. Two steps remain after the undo, this one makes
    // three, and the redo adds the fourth.
    Stroke(7);
    undo().RedoLastStep();
    EXPECT_TRUE(engine::Log::Contains("Redo STEP EXEC"));
    EXPECT_EQ(undo().steps.size(), 4u);
    EXPECT_TRUE(undo().redoSteps.empty());
}

TEST_F(Undo, RedoKeepsSnapshotsInStepWithTheSteps) {
    auto pictures = Strokes(10);
    undo().UndoLastStep();
    EXPECT_EQ(undo().totalSnaps, 0);
    undo().RedoLastStep();
    EXPECT_EQ(undo().totalSnaps, 1);
    // Numbering restarts at 1, so these paint over the places of the first three strokes but are
    // steps 11 to 13 in the manager. Three undos must therefore end exactly on snapshot 1.
    Strokes(3);
    undo().UndoLastStep();
    undo().UndoLastStep();
    undo().UndoLastStep();
    EXPECT_EQ(paint().pixels, pictures[10]);
}

TEST_F(Undo, FullStackRefusesTheStepAndSaysSo) {
    undo().stackDepth = 2;
    Strokes(2);
    // The third step is over the depth of 2: it is refused and the two older steps stay, rather
    // than the oldest being pushed out.
    Stroke(3);
    EXPECT_TRUE(undo().stackFull);
    EXPECT_TRUE(engine::Log::Contains("PAINT: StackFull"));
    EXPECT_EQ(undo().steps.size(), 2u);
    undo().ClearSteps();
    EXPECT_FALSE(undo().stackFull);
    EXPECT_TRUE(undo().steps.empty());
}

TEST_F(Undo, NullStepIsReported) {
    undo().AddStep(nullptr);
    EXPECT_TRUE(engine::Log::Contains("PAINT: ERROR IN ADDING NEW STEP!"));
    EXPECT_TRUE(undo().steps.empty());
}

TEST_F(Undo, LostSnapshotFileIsReportedAndTheUndoRepaintsFromTheStart) {
    auto pictures = Strokes(14);
    // Without the wait, a write still under way could put the file back after it is removed.
    undo().WaitForSnapshots();
    std::filesystem::remove(PaintUndoManager::SnapshotFolder() / "1.bytes");
    undo().UndoLastStep();
    EXPECT_TRUE(engine::Log::Contains("is missing or does not fit the canvas"));
    EXPECT_EQ(paint().pixels, pictures[13]);
}

TEST_F(Undo, SnapshotThatCannotBeWrittenIsKeptInMemory) {
    // The folder has to go first, because a file cannot be opened under the name of an existing
    // directory.
    std::filesystem::remove_all(PaintUndoManager::SnapshotFolder());
    {
        std::ofstream blocker(PaintUndoManager::SnapshotFolder());  // a file where the folder should be
    }
    auto pictures = Strokes(12);
    undo().WaitForSnapshots();
    EXPECT_TRUE(engine::Log::Contains("cannot write undo snapshot"));
    undo().UndoLastStep();
    // This second undo leaves 10 steps, the exact content of snapshot 1, which by now can come
    // only from memory.
    undo().UndoLastStep();
    EXPECT_EQ(paint().pixels, pictures[10]);
    // Removes the blocking file so that later tests can create the folder again.
    std::filesystem::remove(PaintUndoManager::SnapshotFolder());
}

// A stroke painted with one brush, then a brush with other images: undoing the second stroke
// repaints the first with its own images, whatever the byte buffers hold by then.
struct ReplayImagesCase {
    // Becomes the test's suffix, so it must be unique and made of letters, digits or underscores.
    const char* name;
    int type;
    void (*useFirst)(Painting::PaintEngine&);
    // Runs on the engine as useFirst left it, so it sets only what differs; the bitmap case relies
    // on the drawMode set there.
    void (*useSecond)(Painting::PaintEngine&);
};

// The opaque pixel is at index side * side / 2: for side 4 that is index 8, the first pixel of row
// 2. The side must be at least 1.
std::shared_ptr<engine::Texture2D> OnePixelOnly(int side) {
    std::vector<engine::Color> colors(size_t(side) * side, engine::Color{1, 1, 1, 0});
    colors[colors.size() / 2] = {1, 1, 1, 1};
    auto texture = std::make_shared<engine::Texture2D>(side, side);
    texture->SetPixels(colors);
    return texture;
}

class ReplayImages : public Undo, public testing::WithParamInterface<ReplayImagesCase> {
protected:
    // A recorded stroke across (10, 10) ... (30, 10), painted by redoing it.
    void RecordedStroke() {
        auto step = std::make_shared<UStep>();
        step->type = GetParam().type;
        step->SetStepPropertiesFromEngine(paint());
        step->drawCoordinates = {{10, 10}, {30, 10}};
        // Nothing has been painted yet. The undo moves the step to the redo list, and the redo
        // then paints it through the manager's own replay code.
        undo().AddStep(step);
        undo().UndoLastStep();
        undo().RedoLastStep();
    }
};

TEST_P(ReplayImages, UndoRepaintsEachStepWithItsOwnBrushAndPattern) {
    GetParam().useFirst(paint());
    RecordedStroke();
    const std::vector<uint8_t> first = paint().pixels;
    // Guards against an empty pass: if the first stroke painted nothing, the final comparison
    // would only match two blank canvases.
    ASSERT_EQ(At(10, 10), kBlue);
    GetParam().useSecond(paint());
    RecordedStroke();
    undo().UndoLastStep();
    EXPECT_EQ(paint().pixels, first);
}

INSTANTIATE_TEST_SUITE_P(
    Brushes, ReplayImages,
    testing::Values(
        ReplayImagesCase{"PatternBitmapBrush", 0,
                         [](Painting::PaintEngine& e) {
                             e.drawMode = Painting::DrawMode::CustomBrush;
                             e.SetBitmapBrush(Filled(4, 4, {1, 1, 1, 1}), Painting::BrushProperties::Pattern, false,
                                              true, {0, 0, 1, 1}, false, false, Filled(2, 2, {0, 0, 1, 1}));
                         },
                         [](Painting::PaintEngine& e) {
                             e.SetBitmapBrush(OnePixelOnly(4), Painting::BrushProperties::Pattern, false, true,
                                              {1, 0, 0, 1}, false, false, Filled(2, 2, {0, 0, 1, 1}));
                         }},
        ReplayImagesCase{"PatternLine", 4,
                         [](Painting::PaintEngine& e) {
                             e.SetLineBrush(3, 0, {0, 0, 1, 1}, Filled(2, 2, {0, 0, 1, 1}), nullptr);
                         },
                         [](Painting::PaintEngine& e) {
                             e.SetLineBrush(3, 0, {0, 0, 1, 1}, Filled(2, 2, {1, 0, 0, 1}), nullptr);
                         }},
        ReplayImagesCase{"LineEdge", 4,
                         [](Painting::PaintEngine& e) {
                             e.SetLineBrush(3, 2, {0, 0, 1, 1}, Filled(2, 2, {0, 0, 1, 1}),
                                            Filled(2, 2, {0, 1, 0, 1}));
                         },
                         [](Painting::PaintEngine& e) {
                             // Only the last image differs from the first brush, so a mismatch
                             // here points to that image alone.
                             e.SetLineBrush(3, 2, {0, 0, 1, 1}, Filled(2, 2, {0, 0, 1, 1}),
                                            Filled(2, 2, {1, 0, 0, 1}));
                         }}),
    [](const auto& info) { return std::string(info.param.name); });

// A manager added to a canvas that started and was painted on without one.
class LateUndo : public CanvasFixture {};

// The red circle was never recorded as a step, so undo must return to the canvas as the manager
// found it, red circle included, and not to the plain white texture.
TEST_F(LateUndo, ManagerAddedAfterTheCanvasStartedUndoesBackToThePictureItFound) {
    paint().SetDrawingTexture(Filled(32, 32, {1, 1, 1, 1}));
    paint().drawMode = Painting::DrawMode::Default;
    paint().useAdditiveColors = false;
    paint().brushSize = 3;
    paint().paintColor = kRed;
    Painting::Tools::VectorBrushesTools::DrawCircle(5, 5, paint());
    const std::vector<uint8_t> found = paint().pixels;
    auto& undo = paint().gameObject().AddComponent<PaintUndoManager>();
    ASSERT_TRUE(paint().undoEnabled);
    paint().paintColor = kBlue;
    Painting::Tools::VectorBrushesTools::DrawCircle(20, 20, paint());
    auto step = std::make_shared<UStep>();
    step->type = 1;
    step->SetStepPropertiesFromEngine(paint());
    step->drawCoordinates = {{20, 20}};
    undo.AddStep(step);
    undo.UndoLastStep();
    EXPECT_EQ(At(20, 20), kWhite);
    EXPECT_EQ(paint().pixels, found);
    undo.RedoLastStep();
    EXPECT_EQ(At(20, 20), kBlue);
}

TEST_F(Undo, ManagerFindsItsEngineAndEmptiesTheSnapshotFolder) {
    EXPECT_TRUE(paint().undoEnabled);
    EXPECT_EQ(paint().undoController.get(), &undo());
    Strokes(10);
    // This object has no paint engine, yet adding the manager still empties the folder, including
    // snapshot 1 written by the first manager.
    auto& other = Make("Other").AddComponent<PaintUndoManager>();
    EXPECT_FALSE(SnapshotExists(1));
    EXPECT_FALSE(other.paintEngine);
    EXPECT_TRUE(engine::Log::Contains("PAINT: PaintUndoManger Cant find paint engine!"));
}

}  // namespace
}  // namespace paint_tests
