#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Vec2.h"

namespace engine {
class Engine;
class GameObject;
class HeadlessInput;
}  // namespace engine
class GameManager;

// Plays the game the way a child does, through the input layer only: it looks at what the current
// scene shows and presses, drags and releases the pointer at the screen points of those things.
// It walks from the splash through the menu to the character selection, and then, until every
// wanted pair of level and patient is finished, seats the patient, assembles the tools and treats
// the patient in the clinic. A puzzle that draws a level already finished for this patient is left
// by its home button, which draws again on the next visit.
//
// What is put over the game comes first, as it does for a family: a grown-up accepts the privacy
// policy and answers the consent form (accepting or rejecting all purposes), and every ad is sat
// through until it can be closed: an interstitial's close button after its countdown, a rewarded
// video watched to its reward, an app-open ad left at once.
class AutoplayBot {
public:
    using Pair = std::pair<int, int>;  // level, patient
    struct Listener {
        std::function<void(const std::string& what)> progress;  // a scene reached, a step done
        std::function<void(Pair finished)> finished;
        // Something worth a picture is on screen (an ad, the consent form, the clinic under a
        // banner), by a short name such as "rewarded-video"; told on every frame for a banner.
        std::function<void(const std::string& picture)> sight;
    };

    // A step, scene or puzzle that takes longer than this in game time is given up on.
    static constexpr float kStageBoundSeconds = 120;

    enum class ConsentAnswer { AcceptAll, RejectAll };

    AutoplayBot(engine::Engine& engine, engine::HeadlessInput& input, std::set<Pair> wanted, Listener listener,
                ConsentAnswer consentAnswer = ConsentAnswer::AcceptAll);

    // Looks at the scene and feeds the input for the coming frame.
    void BeforeFrame();
    bool Done() const { return wanted_.empty() || failure_.has_value(); }
    // What could not be finished: level, patient and step.
    const std::optional<std::string>& failure() const { return failure_; }
    const std::set<Pair>& remaining() const { return wanted_; }

private:
    enum class Touch { Down, Move, Up, Idle };
    struct Action {
        Touch touch;
        engine::Vec2 world;
    };

    void Decide();
    // Answers or waits out what covers the game; false when nothing does.
    bool AttendToOverlays();
    struct Overlay {
        std::string what;
        std::string picture;
        // The button to press, none while there is nothing to press yet (an ad's countdown).
        std::optional<engine::Vec2> button;
    };
    // What covers the game, if anything.
    std::optional<Overlay> CoveringOverlay() const;
    void OnSceneChanged(const std::string& scene);
    void PlayMenu();
    void PlaySelection();
    void PlayPuzzle();
    void PlayClinic();
    void PlayStep(GameManager& clinic);
    void PlayPanel(engine::GameObject& panel);
    // The germ shooting: the plane held under the falling germ until the bar is full.
    void PlayGermShooting();
    // The toothpaste machine: each ingredient taken to its place, the machine run, the tube filled.
    void PlayPasteMaking();
    engine::GameObject* LockedChoiceToTap(const std::vector<engine::GameObject*>& buttons);
    engine::GameObject* FreePiece(engine::GameObject& panel);
    void RubPieceOverPanel(engine::GameObject& piece, engine::GameObject& panel);
    void Rub(GameManager& clinic);
    engine::GameObject* MaskToRub();
    void RubWithFinger(engine::GameObject& target);
    void MoveAndJiggle(engine::Vec2 from, engine::Vec2 to);
    void Jiggle(engine::Vec2 at);

    void Tap(engine::Vec2 world, int settleFrames);
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames, int holdFrames, int settleFrames);
    void Wait(int frames);
    void Feed(const Action& action);
    bool TapButtonFor(const std::string& operation);
    void Bound(const std::string& stage);
    std::string Where() const;

    engine::Engine& engine_;
    engine::HeadlessInput& input_;
    std::set<Pair> wanted_;
    Listener listener_;
    ConsentAnswer consentAnswer_;
    bool attending_ = false;
    std::deque<Action> actions_;
    engine::Vec2 pointer_{};
    bool down_ = false;
    std::optional<std::string> failure_;

    std::string scene_;
    float stageStart_ = 0;
    std::string stage_;
    int patient_ = -1;
    int level_ = -1;
    // The clinic step being played and the rubbing over its target.
    int step_ = -1;
    bool rubbing_ = false;
    bool fingerOnTarget_ = false;  // a finger pressed on the target itself, not on the tool
    size_t spot_ = 0;
    long rubbingSince_ = 0;
    long frame_ = 0;
    int panelButton_ = 0;
    bool planeHeld_ = false;  // pressed on the germ shooting's plane
    // Locked choices pressed for their video, until the unlocked choice is chosen.
    std::set<const engine::GameObject*> videoAskedFor_;
};
