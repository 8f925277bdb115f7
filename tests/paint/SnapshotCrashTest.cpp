#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>

#include "engine/assets/Texture2D.h"
#include "game/paint/PaintUndoManager.h"
#include "tests/paint/CanvasFixture.h"
#include "tests/support/KillDuringSaves.h"

namespace paint_tests {
namespace {

using Painting::PaintUndoManager;
using testing_support::KillDuringSaves;

// Small, so the files each kill leaves are read back fast: a snapshot is still more than one page.
constexpr int kSide = 40;

// Every undo step writes a snapshot; save n paints the whole canvas with n's bytes first, so a
// snapshot file tells which save wrote it.
class SnapshotCrash : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        paint().undoEnabled = true;
        undo_ = &paint().gameObject().AddComponent<PaintUndoManager>();
        auto texture = std::make_shared<engine::Texture2D>(kSide, kSide);
        paint().SetDrawingTexture(texture);
        undo_->snapshotFrequency = 1;
    }

    void Save(int n) {
        paint().pixels = CanvasOf(n);
        undo_->AddStep(std::make_shared<Painting::UStep>());
        undo_->WaitForSnapshots();  // written off the game thread: the save is over once its file is
    }

    // A whole canvas of save n's bytes.
    static std::vector<uint8_t> CanvasOf(int n) {
        std::vector<uint8_t> canvas(size_t(kSide) * kSide * 4);
        for (size_t i = 0; i < canvas.size(); i += 4) std::memcpy(&canvas[i], &n, 4);
        return canvas;
    }

    // The save a snapshot file holds, or 0 when it is not one whole canvas of one save's bytes.
    static int SaveIn(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (bytes.size() != size_t(kSide) * kSide * 4) return 0;
        int n = 0;
        std::memcpy(&n, bytes.data(), 4);
        return bytes == CanvasOf(n) ? n : 0;
    }

    // Each child numbers its snapshots from 1: snapshot k of a round is save first + k - 1. Those
    // finished must be there; the one under way is new or as before; the rest are as before.
    KillDuringSaves::Tally Check(const KillDuringSaves::Round& round) {
        const int done = round.finished - round.first + 1;
        KillDuringSaves::Tally tally;
        std::map<int, int> now;
        for (const auto& entry : std::filesystem::directory_iterator(PaintUndoManager::SnapshotFolder())) {
            if (entry.path().extension() != ".bytes") continue;  // a temporary file nothing reads
            const int k = std::stoi(entry.path().stem().string());
            now[k] = SaveIn(entry.path());
            ++tally.filesChecked;
        }
        for (int k = 1; k <= std::max(done + 1, held_.empty() ? 0 : held_.rbegin()->first); ++k) {
            const int fresh = round.first + k - 1;
            const int before = held_.count(k) ? held_[k] : -1;
            const int found = now.count(k) ? now[k] : -1;
            const bool fine = k <= done ? found == fresh : k == done + 1 ? (found == fresh || found == before) : found == before;
            EXPECT_TRUE(fine) << "snapshot " << k << " holds save " << found << " after saves " << round.first << ".."
                              << round.finished;
            tally.broken += fine ? 0 : 1;
        }
        held_ = now;
        return tally;
    }

private:
    PaintUndoManager* undo_ = nullptr;
    std::map<int, int> held_;  // snapshot number -> the save it holds
};

TEST_F(SnapshotCrash, EverySnapshotLeftByAKilledSaveHoldsTheOldOrTheNewCanvas) {
    if (!KillDuringSaves::kRunsHere) GTEST_SKIP() << "ThreadSanitizer does not follow threads started in a forked child";
    const auto figures = KillDuringSaves::Run(
        200, [this](int n) { Save(n); }, [this](const KillDuringSaves::Round& round) { return Check(round); });
    std::cout << "paint snapshots: kills " << figures.kills << ", files checked " << figures.files.filesChecked
              << ", broken: " << figures.files.broken << "\n";
    EXPECT_EQ(figures.files.broken, 0);
}

}  // namespace
}  // namespace paint_tests
