#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/Preferences.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/frontend/Loading.h"
#include "engine/core/PointerEventData.h"
#include "game/frontend/PuzzleSceneDragHandler.h"
#include "game/frontend/ToolAssamblyManager.h"
#include "tests/frontend/FrontEndScene.h"

namespace {

// A puzzle of one level with `pieces` pieces, built in code as the scenes lay it out.
class PuzzleTest : public testing_support::FrontEndScene {
protected:
    ToolAssamblyManager& Build(int pieces) {
        auto& overlay = Make("LoadingObject");
        overlay.SetActive(false);
        overlay.AddComponent<Loading>();
        auto& level = Make("Level0");
        level.SetActive(false);
        Make("Board", &level);
        auto& palette = Make("Palette", &level);
        palette.transform().SetLocalPosition({0, -1160, 0});
        for (int i = 0; i < pieces; ++i) Make("Piece" + std::to_string(i), &palette).SetActive(false);
        auto& skip = Make("Skip");
        auto& managerObject = Make("Puzzle");
        managerObject.SetActive(false);
        auto& manager = managerObject.AddComponent<ToolAssamblyManager>();
        manager.Levels = {&level};
        manager.LoadingObject = &overlay;
        manager.skipbtn = &skip;
        managerObject.SetActive(true);
        Frames(1);
        return manager;
    }
    static float PaletteY(ToolAssamblyManager& manager) {
        return manager.Levels[0]->GetChild(1)->transform().localPosition().y;
    }
    static std::vector<int> Shown(ToolAssamblyManager& manager) {
        std::vector<int> shown;
        for (size_t i = 0; i < manager.ToolsPlace.size(); ++i)
            if (manager.ToolsPlace[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }
    // Game seconds until the puzzle shows its loading overlay (at most `limit`), or -1.
    float SecondsUntilOverlay(ToolAssamblyManager& manager, float limit) {
        for (float waited = 0; waited < limit; waited += engine::Engine::kFrameSeconds) {
            if (manager.LoadingObject->activeSelf()) return waited;
            Frames(1);
        }
        return -1;
    }
    void Place(ToolAssamblyManager& manager, int piece) {
        manager.ToolsPlace[static_cast<size_t>(piece)]->SetActive(false);
        manager.ToolCount();
    }
};

struct TouchCase {
    bool dragged;
    const char* tag;
    const char* name;
    bool placed;
};

class PuzzleTouchTest : public PuzzleTest, public ::testing::WithParamInterface<TouchCase> {};

// Only the outline of the piece's own name, tagged "Tool", touched while the piece is dragged takes
// it: the placed tool appears where the piece is, the piece leaves, and the puzzle counts it.
TEST_P(PuzzleTouchTest, OnlyItsOwnOutlineTakesADraggedPiece) {
    ToolAssamblyManager& manager = Build(2);
    engine::GameObject& piece = *manager.ToolsPlace[0];
    auto& handler = piece.AddComponent<PuzzleSceneDragHandler>();
    piece.transform().SetPosition({0.4f, 1.1f, 0});
    auto& outline = Make(GetParam().name);
    outline.SetTag(GetParam().tag);
    outline.transform().SetPosition({0.7f, 1.5f, 0});
    auto& collider = outline.AddComponent<engine::BoxCollider2D>();
    engine::GameObject& placed = Make("Placed", &outline);
    placed.SetActive(false);
    handler.isCollisionAllowed = GetParam().dragged;
    handler.OnTriggerEnter2D(collider);
    EXPECT_EQ(manager.ToolsCollected, GetParam().placed ? 1 : 0);
    EXPECT_EQ(piece.activeSelf(), !GetParam().placed);
    EXPECT_EQ(placed.activeSelf(), GetParam().placed);
    if (GetParam().placed) {
        EXPECT_NEAR(placed.transform().position().x, 0.4f, 1e-4f) << "where the piece is, not the outline";
        EXPECT_NEAR(placed.transform().position().y, 1.1f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Touches, PuzzleTouchTest,
                         ::testing::Values(TouchCase{true, "Tool", "Piece0", true},
                                           TouchCase{false, "Tool", "Piece0", false},  // resting or gliding back
                                           TouchCase{true, "Tool", "Piece1", false},   // another tool's outline
                                           TouchCase{true, "Untagged", "Piece0", false}));

TEST_F(PuzzleTest, SevenPiecesComeInThreeGroupsAndTheClinicFollowsTheLast) {
    ToolAssamblyManager& manager = Build(7);
    EXPECT_EQ(manager.TotalToolstoCollect, 7);
    EXPECT_EQ(manager.totalIterationsForUpdatePalate, 3);
    EXPECT_EQ(Shown(manager), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(manager.ToolsPlace[0]->transform().localPosition().x, 0);
    EXPECT_EQ(manager.ToolsPlace[1]->transform().localPosition().x, -350);
    EXPECT_EQ(manager.ToolsPlace[2]->transform().localPosition().x, 350);
    Seconds(1.1f);
    EXPECT_NEAR(PaletteY(manager), -760, 0.5f);
    for (int group = 0; group < 2; ++group) {
        for (int i = 0; i < 3; ++i) Place(manager, group * 3 + i);
        Seconds(0.45f);
        EXPECT_NEAR(PaletteY(manager), -760, 0.5f) << "the palette waits 0.5 s after group " << group;
        Seconds(0.55f);
        EXPECT_NEAR(PaletteY(manager), -960, 10) << "then sinks for 1 s";
        Seconds(1.55f);
        EXPECT_NEAR(PaletteY(manager), -760, 0.5f) << "and rises with group " << group + 1;
    }
    EXPECT_EQ(Shown(manager), (std::vector<int>{6}));
    EXPECT_EQ(manager.ToolsPlace[6]->transform().localPosition().x, 0);
    Place(manager, 6);
    EXPECT_NEAR(SecondsUntilOverlay(manager, 5), 1.5f, 0.02f);
    EXPECT_NEAR(PaletteY(manager), -760, 0.5f) << "no palette move after the last piece";
    EXPECT_EQ(engine::Preferences::GetInt("FirstPlay"), 1);
}

TEST_F(PuzzleTest, SixPiecesLoadTheClinicWithoutSinkingThePalette) {
    ToolAssamblyManager& manager = Build(6);
    Seconds(1.1f);
    for (int i = 0; i < 3; ++i) Place(manager, i);
    Seconds(2.6f);
    for (int i = 3; i < 6; ++i) Place(manager, i);
    Seconds(1.6f);
    EXPECT_NEAR(PaletteY(manager), -760, 0.5f);
    EXPECT_TRUE(manager.LoadingObject->activeSelf());
    EXPECT_EQ(manager.LoadingObject->GetComponent<Loading>()->sceneToLoad, "ClinicScene");
}

TEST_F(PuzzleTest, SkipShowsOnlyAfterAFinishedPuzzleAlsoAfterARestart) {
    ToolAssamblyManager& first = Build(1);
    EXPECT_FALSE(first.skipbtn->activeSelf());
    first.SkipGame();
    EXPECT_FALSE(engine::Preferences::HasKey("FirstPlay")) << "skipping is not finishing";
    Place(first, 0);
    Seconds(1.6f);
    engine::Preferences::Reload();  // the next run of the game reads the file again
    Load("ToolAssambly");
    Frames(1);
    EXPECT_TRUE(At("Canvas/SkipButton").activeSelf());
}

TEST_F(PuzzleTest, APieceGlidingBackCannotBeDraggedUntilItIsHome) {
    Load("ToolAssambly");
    Frames(70);
    PuzzleSceneDragHandler* piece = nullptr;
    for (auto* object : engine().ActiveObjects())
        if (object->activeInHierarchy())
            if (auto* found = object->GetComponent<PuzzleSceneDragHandler>()) piece = found;
    ASSERT_NE(piece, nullptr);
    const engine::Vec3 home = piece->transform().localPosition();
    engine::PointerEventData drag;
    piece->OnBeginDrag(drag);
    piece->transform().SetLocalPosition(home + engine::Vec3{0, 500, 0});
    piece->OnEndDrag(drag);
    Seconds(0.2f);
    piece->OnBeginDrag(drag);
    piece->OnDrag(drag);
    EXPECT_FALSE(piece->isCollisionAllowed) << "no drag while gliding back";
    piece->OnEndDrag(drag);
    Seconds(0.35f);
    EXPECT_TRUE(piece->DisableDrag) << "the second release glides on; the first glide does not unblock it";
    Seconds(0.2f);
    EXPECT_FALSE(piece->DisableDrag);
    EXPECT_NEAR(piece->transform().localPosition().y, home.y, 0.5f);
}

// The placed tool takes over from the piece where the piece touched its outline, and the scene's
// small colliders make that the outline's middle, not somewhere on the way up from the palette.
TEST_F(PuzzleTest, APlacedToolAppearsWhereThePieceTouchedItsOutlineOverItsMiddle) {
    Load("ToolAssambly");
    Seconds(1.1f);
    auto& manager = Component<ToolAssamblyManager>("ToolAssamblyManager");
    engine::GameObject& piece = *manager.ToolsPlace[0];
    engine::GameObject& outline = *manager.Levels[static_cast<size_t>(ToolAssamblyManager::LevelNumber)]
                                       ->GetChild(0)
                                       ->FindChild(piece.name());
    DragOnto(piece, outline);
    ASSERT_FALSE(piece.activeSelf()) << "placed";
    const engine::GameObject& placed = *outline.GetChild(0);
    EXPECT_TRUE(placed.activeSelf());
    EXPECT_NEAR(placed.transform().position().x, piece.transform().position().x, 1e-4f);
    EXPECT_NEAR(placed.transform().position().y, piece.transform().position().y, 1e-4f);
    EXPECT_LT(engine::Vec2::Distance(placed.transform().position().xy(), outline.transform().position().xy()), 0.45f)
        << "over the outline's middle";
}

// A flick onto the outline, let go in the frame of the move or the next, can end before any physics
// step has seen the piece there; the release places it all the same. One that ends beside the
// outline still sends it home.
TEST_F(PuzzleTest, AFlickOntoItsOutlinePlacesThePiece) {
    struct Case {
        int framesHeld;
        float missBy;  // world units right of the outline
        bool placed;
    };
    for (const Case& c : {Case{0, 0, true}, Case{1, 0, true}, Case{0, 1.5f, false}}) {
        Load("ToolAssambly");
        Seconds(1.1f);
        auto& manager = Component<ToolAssamblyManager>("ToolAssamblyManager");
        engine::GameObject& piece = *manager.ToolsPlace[0];
        const engine::GameObject& outline = *manager.Levels[static_cast<size_t>(ToolAssamblyManager::LevelNumber)]
                                                 ->GetChild(0)
                                                 ->FindChild(piece.name());
        const engine::Vec2 at = outline.transform().position().xy();
        Press(piece.transform().position().xy());
        Flick({at.x + c.missBy, at.y}, c.framesHeld);
        EXPECT_EQ(!piece.activeSelf(), c.placed) << "held " << c.framesHeld << " frames, " << c.missBy << " off";
        EXPECT_EQ(manager.ToolsCollected, c.placed ? 1 : 0);
        EXPECT_EQ(outline.GetChild(0)->activeSelf(), c.placed);
    }
}

// From the start a hand points at the first piece, so the child sees what to take; once the piece
// is dragged the hand moves onto its outline, and goes when the piece is let go.
TEST_F(PuzzleTest, AHandShowsTheFirstPieceThenItsOutline) {
    Load("ToolAssambly");
    Seconds(1.1f);
    auto& manager = Component<ToolAssamblyManager>("ToolAssamblyManager");
    const engine::GameObject& hand = *manager.HandAnimation;
    const engine::GameObject& piece = *manager.ToolsPlace[0];
    const engine::GameObject& outline = *manager.Levels[static_cast<size_t>(ToolAssamblyManager::LevelNumber)]
                                             ->GetChild(0)
                                             ->FindChild(piece.name());
    auto distance = [&](const engine::GameObject& to) {
        return engine::Vec2::Distance(hand.transform().position().xy(), to.transform().position().xy());
    };
    ASSERT_TRUE(hand.activeInHierarchy());
    EXPECT_LT(distance(piece), 0.6f) << "at the first piece";

    const engine::Vec2 from = piece.transform().position().xy();
    const engine::Vec2 aside{from.x + 1.5f, from.y + 2};  // away from every outline
    Press(from);
    MoveTo(from, aside);
    Seconds(0.2f);
    EXPECT_TRUE(hand.activeInHierarchy());
    EXPECT_LT(distance(outline), 0.01f) << "on the dragged piece's outline";
    Release(aside);
    EXPECT_FALSE(hand.activeInHierarchy());
}

// The puzzle has a layout for each clinic level, in the clinic's order, with a piece for each tool
// that the level's steps drag.
TEST_F(PuzzleTest, LevelsFollowTheClinicsLevels) {
    std::ifstream in(engine().ScenePath("ClinicScene")->string());
    const auto clinic = nlohmann::json::parse(in);
    size_t clinicLevels = 0;
    for (const auto& object : clinic["objects"])
        for (const auto& c : object.value("components", nlohmann::json::array()))
            if (c["type"] == "GameManager") clinicLevels = c["Levels"].size();
    Load("ToolAssambly");
    auto& manager = Component<ToolAssamblyManager>("ToolAssamblyManager");
    ASSERT_EQ(manager.Levels.size(), clinicLevels);
    for (const auto& level : manager.Levels) EXPECT_GT(level->GetChild(1)->childCount(), 0u) << level->name();
}

}  // namespace
