/*
 * Runs the puzzle as a cycle of piece groups on a moving palette. Start draws a level and collects
 * the children of its palette; UpdateToolsPalate then lays out a group and raises the palette.
 * Each placed piece calls ToolCount, which lowers the palette after a full group and has the next
 * group shown when that move ends. The last piece instead starts the delayed change to the clinic,
 * which finds the drawn level in the static LevelNumber.
 */
#include "game/frontend/ToolAssamblyManager.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessReset.h"
#include "engine/base/Preferences.h"
#include "engine/base/Random.h"
#include "engine/core/Singleton.h"
#include "engine/animation/Tweens.h"
#include "game/frontend/Loading.h"
#include "game/frontend/SoundManager.h"

namespace {
// A fresh game starts with the first level.
const engine::ProcessReset reset([] { ToolAssamblyManager::LevelNumber = 0; });
// Counted from 0, so this is the level's second child; Start refuses a level without it.
constexpr size_t kPaletteChild = 1;
// Local x of the pieces of a group: the first in the middle, then left, then right.
constexpr float kGroupColumns[ToolAssamblyManager::kPiecesPerGroup] = {0, -350, 350};
const char* const kClinicScene = "ClinicScene";
const char* const kSelectionScene = "Selection";

// Takes a pointer to a SoundManager method, so the check for a missing manager is written once.
template <class Play>
void Sound(Play play) {
    if (auto* sound = SoundManager::instance()) (sound->*play)();
}
}  // namespace

void ToolAssamblyManager::Awake() {
    engine::ClaimSingleton(Instance, *this);
    if (skipbtn) skipbtn->SetActive(engine::Preferences::GetInt(kFirstPlayKey) != 0);
}

void ToolAssamblyManager::Start() {
    // A copy that lost the claim must not go on, or it would draw again and overwrite LevelNumber.
    if (Instance.get() != this) return;
    if (Levels.empty()) {
        engine::Log::Error("ToolAssamblyManager on '" + gameObject().Path() + "': no Levels are set; the puzzle does not start");
        return;
    }
    LevelNumber = engine::Random::Range(0, static_cast<int>(Levels.size()) - 1);
    engine::GameObject* level = Levels[static_cast<size_t>(LevelNumber)].get();
    if (!level || level->childCount() <= kPaletteChild) {
        engine::Log::Error("ToolAssamblyManager on '" + gameObject().Path() + "': level " + std::to_string(LevelNumber) +
                           " has no palette (its child 1); the puzzle does not start");
        return;
    }
    level->SetActive(true);
    // Emptied first, so the list holds just the pieces of the drawn level, in child order, which
    // is also the order they appear in.
    ToolsPlace.clear();
    for (size_t i = 0; i < Palette()->childCount(); ++i) ToolsPlace.emplace_back(Palette()->GetChild(i));
    TotalToolstoCollect = static_cast<int>(ToolsPlace.size());
    // Rounds up so that a last, smaller group gets its turn: 7 pieces give 7 / 3 = 2, plus 1 for
    // the remainder, so 3 groups.
    totalIterationsForUpdatePalate =
        TotalToolstoCollect / kPiecesPerGroup + (TotalToolstoCollect % kPiecesPerGroup != 0 ? 1 : 0);
    UpdateToolsPalate();
}

// Valid only after Start has checked the level and its palette; nothing is checked here.
engine::GameObject* ToolAssamblyManager::Palette() const {
    return Levels[static_cast<size_t>(LevelNumber)]->GetChild(kPaletteChild);
}

void ToolAssamblyManager::UpdateToolsPalate() {
    if (CurrentIterationsForUpdatePalate >= totalIterationsForUpdatePalate) {
        engine::Log::Info("No tool To Show");
        return;
    }
    // The group is laid out before the rise begins, and the counter moves on afterwards because
    // onTools needs the index of the current group.
    onTools(CurrentIterationsForUpdatePalate);
    ++CurrentIterationsForUpdatePalate;
    engine::Transform& palette = Palette()->transform();
    engine::Tweens::MoveLocal(palette, palette.localPosition() + engine::Vec3{0, kPaletteRise, 0}, kPaletteMoveSeconds)
        .SetEase(engine::Ease::Linear);
}

void ToolAssamblyManager::onTools(int startingIndex) {
    for (int i = 0; i < kPiecesPerGroup; ++i) {
        // Group 1 holds pieces 3, 4 and 5; piece 5 has i = 2 and so goes to x = 350. A smaller
        // last group ends at the size check.
        const int index = startingIndex * kPiecesPerGroup + i;
        if (index >= static_cast<int>(ToolsPlace.size())) return;
        engine::GameObject* piece = ToolsPlace[static_cast<size_t>(index)].get();
        if (!piece) continue;
        engine::Vec3 local = piece->transform().localPosition();
        // Only x changes; the height and depth set in the scene stay.
        local.x = kGroupColumns[i];
        piece->transform().SetLocalPosition(local);
        piece->SetActive(true);
    }
}

void ToolAssamblyManager::ToolCount() {
    ++ToolsCollected;
    // Tested before the group check, so with 6 pieces the sixth starts the clinic and does not
    // lower the palette for a group that does not exist.
    if (ToolsCollected == TotalToolstoCollect) {
        Invoke("OnPlayGame", kPlayAfterLastPiece);
        return;
    }
    if (ToolsCollected % kPiecesPerGroup != 0) return;
    engine::Transform& palette = Palette()->transform();
    engine::Ref<ToolAssamblyManager> self(this);
    // Goes down by the same distance the palette rose, so each group starts from the same height.
    // The next group is shown only when the move has ended, since its own rise is measured from
    // the position reached.
    engine::Tweens::MoveLocal(palette, palette.localPosition() - engine::Vec3{0, kPaletteRise, 0}, kPaletteMoveSeconds)
        .SetDelay(kPaletteSinkDelay)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (self) self->UpdateToolsPalate();
        });
}

void ToolAssamblyManager::OnPlayGame() {
    Sound(&SoundManager::PlaylevelWinSound);
    Loading::Show(LoadingObject.get(), kClinicScene);
    // Stored only when the puzzle is finished; SkipGame leaves the preference untouched. Awake
    // reads it to decide whether the skip button shows.
    engine::Preferences::SetInt(kFirstPlayKey, 1);
    engine::Preferences::Save();
}

void ToolAssamblyManager::SkipGame() {
    Sound(&SoundManager::PlaylevelWinSound);
    Loading::Show(LoadingObject.get(), kClinicScene);
}

void ToolAssamblyManager::HomeBtn() {
    Sound(&SoundManager::PlayUISound);
    Loading::Show(LoadingObject.get(), kSelectionScene);
}

