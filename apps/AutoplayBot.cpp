/*
 * Plays the game by turning what is on screen into a queue of pointer actions in world units and
 * feeding them to the headless input, at most one press, move or release before each engine step.
 * When the queue runs dry, the current scene and its state choose the next few actions; an overlay
 * overrides that, clears the queue and is answered first. A level and patient count as finished
 * when the clinic gives way to the selection scene. A limit on game time turns a stuck scene or
 * step into a failure.
 */
#include "apps/AutoplayBot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "apps/ObjectPath.h"
#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/MeshCollider.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/HeadlessInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/clinic/ChoicePanel.h"
#include "game/clinic/GameManager.h"
#include "game/clinic/GameManagerDragHandler.h"
#include "game/clinic/Mask.h"
#include "game/frontend/PuzzleSceneDragHandler.h"
#include "game/frontend/SelectionDragHandler.h"
#include "game/minigames/GermManager.h"
#include "game/minigames/MiniGame_PasteMaking.h"
#include "game/minigames/PlainDrag.h"

using engine::GameObject;
using engine::Vec2;

namespace {
constexpr int kSettleFrames = 20;
constexpr int kApproachFrames = 12;
constexpr int kJiggleFrames = 24;
constexpr float kJiggle = 0.06f;  // world units
constexpr float kRetryHoldSeconds = 8;
constexpr int kPlaneStepFrames = 3;
constexpr float kPlaneStep = 0.08f;  // world units a frame: the plane keeps up with a falling germ
constexpr int kPourFrames = 140;     // an ingredient pours for 2 s, then glides home

Vec2 WorldOf(const GameObject& object) { return object.transform().position().xy(); }

// Where a dragged piece touches, from its middle, in world units: its collider's middle (the
// blaster's flash, the cotton bud's tip).
Vec2 ReachOf(const GameObject& piece) {
    const auto* collider = piece.GetComponent<engine::Collider2D>();
    if (!collider) return {};
    // TransformPoint applies the piece's scale and rotation to the offset, so the result is a
    // world distance that can be taken off a goal. Without a collider it is zero and the piece's
    // middle is aimed instead.
    return piece.transform().TransformPoint(engine::Vec3(collider->offset)).xy() - WorldOf(piece);
}

bool Clickable(const GameObject& object) {
    const auto* button = object.GetComponent<engine::Button>();
    return object.activeInHierarchy() && button && button->enabled() && button->interactable;
}

bool OnScreen(Vec2 world) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const float halfHeight = camera->orthographicSize;
    // The width is that of a 9:16 portrait view whatever the window's shape: an orthographicSize
    // of 5 gives a half width of 5 * 9 / 16 = 2.8125. A point exactly on the edge counts as off
    // screen.
    const float halfWidth = halfHeight * 9.0f / 16.0f;
    const Vec2 centre = camera->transform().position().xy();
    return std::abs(world.x - centre.x) < halfWidth && std::abs(world.y - centre.y) < halfHeight;
}

// The first binding of a button that calls `operation`, or nothing.
const engine::ClickBinding* BindingFor(const GameObject& object, const std::string& operation) {
    const auto* button = object.GetComponent<engine::Button>();
    if (!button) return nullptr;
    for (const auto& binding : button->onClick)
        if (binding.operation == operation) return &binding;
    return nullptr;
}

template <class T>
std::vector<T*> Live(engine::Engine& engine) {
    std::vector<T*> found;
    for (GameObject* object : engine.ActiveObjects())
        if (object->activeInHierarchy())
            if (T* c = object->GetComponent<T>()) found.push_back(c);
    return found;
}

// The places a tool works on: the target's parts that take contacts, else the target itself.
std::vector<Vec2> Spots(GameObject& target) {
    std::vector<Vec2> spots;
    for (GameObject* part : target.Subtree())
        if (part->activeInHierarchy() && part->GetComponent<engine::Collider2D>()) spots.push_back(WorldOf(*part));
    if (spots.empty()) spots.push_back(WorldOf(target));
    return spots;
}
// The object at a path from a root that is on screen now, or nullptr.
GameObject* Shown(const engine::World& world, std::string_view path) {
    GameObject* found = ObjectPath::Find(world, path);
    return found && found->activeInHierarchy() ? found : nullptr;
}

// "Rewarded video" -> "rewarded-video".
std::string PictureName(std::string title) {
    for (char& c : title) c = c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return title;
}
}  // namespace

// The bot crosses finished pairs off its own copy of the wanted set, so a listener may change the
// caller's set in the meantime.
AutoplayBot::AutoplayBot(engine::Engine& engine, engine::HeadlessInput& input, std::set<Pair> wanted,
                         Listener listener, ConsentAnswer consentAnswer)
    : engine_(engine),
      input_(input),
      wanted_(std::move(wanted)),
      listener_(std::move(listener)),
      consentAnswer_(consentAnswer) {}

void AutoplayBot::BeforeFrame() {
    ++frame_;
    if (Done()) return;
    if (engine_.activeScene().name != scene_) OnSceneChanged(engine_.activeScene().name);
    // The clinic under its banner once the first step is done, the patient in the chair.
    if (listener_.sight && scene_ == "ClinicScene" && step_ > 0 && Shown(engine_, "Test Ads/Banner"))
        listener_.sight("clinic-banner");
    // Overlays are looked for even with actions queued, while a new decision waits for an empty
    // queue. A decision may send its action at once through Feed and queue nothing, hence the
    // second check.
    if (!AttendToOverlays() && actions_.empty()) Decide();
    if (actions_.empty()) return;
    Feed(actions_.front());
    actions_.pop_front();
}

void AutoplayBot::OnSceneChanged(const std::string& scene) {
    // Leaving the clinic for the selection is the sign that the treatment is complete. erase
    // returns 0 for a pair not wanted or already counted, so a pair is reported once at most.
    if (scene_ == "ClinicScene" && scene == "Selection" && wanted_.erase({level_, patient_})) {
        if (listener_.finished) listener_.finished({level_, patient_});
    }
    scene_ = scene;
    actions_.clear();
    // The clear may have dropped a queued release, so a finger still down is lifted as the first
    // act in the new scene.
    if (down_) actions_.push_back({Touch::Up, pointer_});
    stage_ = scene;
    // The limit's clock restarts here and at each clinic step, not when stage_ merely changes its
    // text, so the menu, the selection and the puzzle each get one limit for the whole scene.
    stageStart_ = engine::Time::time();
    step_ = -1;
    rubbing_ = false;
    planeHeld_ = false;
    videoAskedFor_.clear();
    if (listener_.progress) listener_.progress(scene);
}

void AutoplayBot::Decide() {
    if (scene_ == "MainScene")
        PlayMenu();
    else if (scene_ == "Selection")
        PlaySelection();
    else if (scene_ == "ToolAssambly")
        PlayPuzzle();
    else if (scene_ == "ClinicScene")
        PlayClinic();
    else
        Wait(10);
    Bound(stage_);
}

// Returning true keeps Decide from running under an overlay. The interruption is handled once, on
// the first frame; after that the button is tapped again whenever the queue is empty and it still
// shows. Once the overlay has gone, settling frames left in the queue run out before play resumes.
bool AutoplayBot::AttendToOverlays() {
    const auto overlay = CoveringOverlay();
    if (!overlay) {
        attending_ = false;
        return false;
    }
    if (!attending_) {
        // What the bot was doing is cut short, as a child's hand is when something pops up.
        attending_ = true;
        actions_.clear();
        rubbing_ = false;
        if (down_) actions_.push_back({Touch::Up, pointer_});
        if (listener_.progress) listener_.progress(overlay->what);
        if (listener_.sight) listener_.sight(overlay->picture);
    }
    if (actions_.empty()) {
        if (overlay->button)
            Tap(*overlay->button, kSettleFrames);
        else
            Wait(5);
    }
    // Time under an overlay counts towards the stage it interrupted, so an ad that never shows a
    // button ends in a failure rather than an endless wait.
    Bound(stage_);
    return true;
}

std::optional<AutoplayBot::Overlay> AutoplayBot::CoveringOverlay() const {
    if (GameObject* ad = Shown(engine_, "Test Ads/Full Screen")) {
        const auto* title = ad->FindChild("Title");
        const std::string format = title ? title->GetComponent<engine::Text>()->text : "";
        Overlay overlay{"a full-screen ad: " + format, PictureName(format), std::nullopt};
        for (const char* name : {"Close", "Continue"})
            if (GameObject* button = ad->FindChild(name); button && button->activeInHierarchy())
                overlay.button = WorldOf(*button);
        return overlay;
    }
    const char* consentButton = consentAnswer_ == ConsentAnswer::AcceptAll ? "Accept all" : "Reject all";
    if (GameObject* button = Shown(engine_, std::string("Consent Form/Panel/Choices/") + consentButton))
        return Overlay{std::string("the consent form, answered \"") + consentButton + "\"", "consent-form",
                       WorldOf(*button)};
    if (GameObject* button = Shown(engine_, "AdsManager/PolicyPanel/Box/Accept"))
        return Overlay{"the privacy policy, accepted", "privacy-policy", WorldOf(*button)};
    if (GameObject* button = Shown(engine_, "AdsManager/NoInternet/Box/Retry"))
        return Overlay{"the no-internet popup, retried", "no-internet", WorldOf(*button)};
    return std::nullopt;
}

// Reads game time, so the limit does not depend on how fast the frames are run. It only records
// the failure; the loop that steps the engine must read it and stop.
void AutoplayBot::Bound(const std::string& stage) {
    if (engine::Time::time() - stageStart_ > kStageBoundSeconds)
        failure_ = Where() + ": " + stage + " did not finish within " + std::to_string(int(kStageBoundSeconds)) +
                   " s of game time";
}

std::string AutoplayBot::Where() const {
    return "level " + std::to_string(level_) + ", patient " + std::to_string(patient_);
}

void AutoplayBot::PlayMenu() {
    // stage_ equals the scene's name only until the button has been tapped, so later calls wait
    // instead of tapping twice.
    if (stage_ == "MainScene" && TapButtonFor("PlayGame"))
        stage_ = "menu: waiting for the selection";
    else
        Wait(10);
}

// The waiting room: a seated patient still to be treated is tapped; otherwise the patient at the
// door is dragged onto a free chair, and the next one comes in.
void AutoplayBot::PlaySelection() {
    if (stage_ != "Selection") return Wait(5);
    for (auto* button : Live<engine::Button>(engine_)) {
        GameObject& seated = button->gameObject();
        const engine::ClickBinding* choice = BindingFor(seated, "PlayBtn");
        if (!choice || !Clickable(seated) || !OnScreen(WorldOf(seated))) continue;
        const int patient = choice->argument.get<int>();
        // Only the patient can be checked here: the level is not known until the puzzle is drawn,
        // where PlayPuzzle may turn the pair down.
        if (std::none_of(wanted_.begin(), wanted_.end(), [&](const Pair& p) { return p.second == patient; })) continue;
        patient_ = patient;
        stage_ = "selection: leaving with patient " + std::to_string(patient);
        return Tap(WorldOf(seated), kSettleFrames);
    }
    for (auto* standing : Live<SelectionDragHandler>(engine_)) {
        if (standing->DisableDrag) continue;
        for (GameObject* chair : engine_.ActiveObjects()) {
            const auto* seat = chair->GetComponent<engine::Collider2D>();
            if (chair->activeInHierarchy() && chair->CompareTag("Chair") && seat && seat->enabled())
                return Drag(WorldOf(standing->gameObject()), WorldOf(*chair), 20, 3, kSettleFrames);
        }
    }
    Wait(5);
}

void AutoplayBot::PlayPuzzle() {
    std::vector<PuzzleSceneDragHandler*> pieces = Live<PuzzleSceneDragHandler>(engine_);
    if (pieces.empty() || stage_ == "puzzle: leaving") return Wait(10);
    // The level number is read from the hierarchy: a piece must sit two levels below its level
    // object, whose place among its siblings is the level. Regrouping the pieces in the scene
    // would change what is played and reported.
    GameObject* levelObject = pieces.front()->gameObject().parent()->parent();
    level_ = levelObject->GetSiblingIndex();
    if (!wanted_.contains({level_, patient_})) {
        stage_ = "puzzle: leaving";
        if (listener_.progress) listener_.progress("puzzle drew level " + std::to_string(level_) + ", drawn again");
        if (!TapButtonFor("HomeBtn")) Wait(10);
        return;
    }
    stage_ = "tool puzzle";
    for (auto* piece : pieces) {
        const Vec2 at = WorldOf(piece->gameObject());
        if (piece->DisableDrag || !OnScreen(at) || at.y < -4.1f) continue;  // still rising with the palette
        for (GameObject* outline : engine_.ActiveObjects())
            if (outline->activeInHierarchy() && outline->CompareTag("Tool") && outline->name() == piece->name())
                return Drag(at, WorldOf(*outline), 15, 3, kSettleFrames);
    }
    Wait(5);
}

void AutoplayBot::PlayClinic() {
    std::vector<GameManager*> clinics = Live<GameManager>(engine_);
    if (clinics.empty()) return Wait(5);
    GameManager& clinic = *clinics.front();
    // This test comes first because PlayStep indexes UseabletoolsList with CurruntTool; past the
    // last tool there is nothing to play and the bot waits for the scene to change.
    if (clinic.CurruntTool >= static_cast<int>(clinic.UseabletoolsList.size())) {
        if (down_) return Feed({Touch::Up, pointer_});
        stage_ = "clinic: the level's end";
        return Wait(30);
    }
    if (clinic.MiniGamePlane && clinic.MiniGamePlane->activeInHierarchy()) return PlayGermShooting();
    MiniGame_PasteMaking* paste = MiniGame_PasteMaking::instance.get();
    if (paste && paste->MiniGamePanel && paste->MiniGamePanel->activeInHierarchy()) return PlayPasteMaking();
    for (const auto& panel : {clinic.TeethSelectionPanel, clinic.PerfumeSelectionMiniGame, clinic.BracesPopUp,
                              clinic.MiniGameKillingGerms, clinic.MiniGameTeethAssembling, clinic.InnerMouthMiniGame})
        if (panel && panel->activeInHierarchy()) return PlayPanel(*panel);
    PlayStep(clinic);
}

void AutoplayBot::PlayStep(GameManager& clinic) {
    const int index = clinic.CurruntTool;
    const tool& step = clinic.UseabletoolsList[static_cast<size_t>(index)];
    // A change of tool index is how the bot notices that a step is done. Each step gets a fresh
    // time limit, and the finger is lifted so the next tool starts with a new press. The last step
    // is not reported as done, since PlayClinic stops before coming here.
    if (index != step_) {
        if (step_ >= 0 && listener_.progress)
            listener_.progress("step " + std::to_string(step_ + 1) + "/" +
                               std::to_string(clinic.UseabletoolsList.size()) + " done");
        step_ = index;
        rubbing_ = false;
        fingerOnTarget_ = false;
        stageStart_ = engine::Time::time();
        stage_ = "step " + std::to_string(index + 1) + " (" + (step.ToolObject ? step.ToolObject->name() : "?") + ")";
        if (down_) return Feed({Touch::Up, pointer_});
    }
    GameObject* toolObject = step.ToolObject.get();
    if (!toolObject || !toolObject->activeInHierarchy()) return Wait(5);
    if (!step.IsDragable) {
        if (Clickable(*toolObject)) return Tap(WorldOf(*toolObject), 30);
        return Wait(5);
    }
    auto* handler = toolObject->GetComponent<GameManagerDragHandler>();
    if (!handler || !handler->enabled()) {
        // A mask put on a swelling holds its step open until a finger has rubbed it off.
        if (GameObject* mask = MaskToRub()) return RubWithFinger(*mask);
        return Wait(5);
    }
    // The hold is checked only when the queue is empty. The limit is 8 * 60 = 480 frames; with 36
    // moves queued each time, checks fall 1, 37, ... 469 and 505 frames after the press, so an
    // unfinished tool is let go at 505, then pressed anew.
    if (rubbing_ && (handler->IsTaskCompleted || frame_ - rubbingSince_ > long(kRetryHoldSeconds * 60))) {
        rubbing_ = false;
        Feed({Touch::Up, pointer_});
        return Wait(10);
    }
    if (!rubbing_) {
        if (handler->DisableDrag || handler->ISDragPause) return Wait(3);
        // A tool with children is gripped at its first child, otherwise at its own middle. Only
        // the press is queued; the moves come from Rub at the next decision, when pointer_ stands
        // on the handle.
        GameObject* handle = toolObject->childCount() > 0 ? toolObject->GetChild(0) : toolObject;
        rubbing_ = true;
        rubbingSince_ = frame_;
        spot_ = 0;
        actions_.push_back({Touch::Down, WorldOf(*handle)});
        return;
    }
    Rub(clinic);
}

GameObject* AutoplayBot::MaskToRub() {
    for (Mask* mask : Live<Mask>(engine_)) {
        const auto* image = mask->GetComponent<engine::Image>();
        if (!mask->CallSent && image && image->enabled() && image->raycastTarget) return &mask->gameObject();
    }
    return nullptr;
}

void AutoplayBot::RubWithFinger(GameObject& target) {
    const Vec2 at = WorldOf(target);
    if (!fingerOnTarget_) {  // the finger that dragged the tool is lifted first
        if (down_) actions_.push_back({Touch::Up, pointer_});
        actions_.push_back({Touch::Down, at});
        fingerOnTarget_ = true;
    }
    Jiggle(at);
}

// A finger moving from one point to another and rubbing there.
void AutoplayBot::MoveAndJiggle(Vec2 from, Vec2 to) {
    for (int i = 1; i <= kApproachFrames; ++i) {
        const float t = static_cast<float>(i) / kApproachFrames;
        actions_.push_back({Touch::Move, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}});
    }
    Jiggle(to);
}

// Small moves about a point, as a finger rubs.
void AutoplayBot::Jiggle(Vec2 at) {
    // Offsets repeat every four moves: (-0.06, 0.06), (0.06, 0.06), (-0.06, 0), (0.06, 0). No two
    // moves in a row share a point, and after 24 the pointer rests 0.06 to the right of the
    // middle, where the next approach begins.
    for (int i = 0; i < kJiggleFrames; ++i)
        actions_.push_back({Touch::Move, {at.x + (i % 2 ? kJiggle : -kJiggle), at.y + (i % 4 < 2 ? kJiggle : 0)}});
}

void AutoplayBot::Rub(GameManager& clinic) {
    const Task& task = clinic.AllTask[static_cast<size_t>(clinic.CurrentTask)];
    GameObject* target = task.DefectedImage.get();
    const tool& step = clinic.UseabletoolsList[static_cast<size_t>(clinic.CurruntTool)];
    if (!target || !target->activeInHierarchy()) target = step.ToolHint.get();
    if (!target) return Wait(5);
    const std::vector<Vec2> spots = Spots(*target);
    // spot_ counts on through one hold and wraps round: with 3 spots it visits 0, 1, 2, 0. Spots
    // returns at least one place, so the remainder never divides by zero.
    const Vec2 spot = spots[spot_++ % spots.size()];
    MoveAndJiggle(pointer_, spot);
}

void AutoplayBot::PlayPanel(GameObject& panel) {
    if (down_) return Feed({Touch::Up, pointer_});
    std::vector<GameObject*> buttons;
    for (GameObject* part : panel.Subtree())
        if (Clickable(*part)) buttons.push_back(part);
    if (GameObject* choice = LockedChoiceToTap(buttons)) return Tap(WorldOf(*choice), 40);
    // What is still locked here has already had its video asked for in this scene, so it is
    // dropped and the other buttons are tapped in turn.
    std::erase_if(buttons, [](GameObject* button) { return ChoicePanel::IsLocked(*button); });
    if (!buttons.empty()) return Tap(WorldOf(*buttons[static_cast<size_t>(panelButton_++) % buttons.size()]), 40);
    if (GameObject* piece = FreePiece(panel)) return RubPieceOverPanel(*piece, panel);
    Wait(10);
}

// A locked choice is wanted first: pressed once it plays its video, and once the video has unlocked
// it, it is the one chosen. One whose video did not unlock it is left alone.
GameObject* AutoplayBot::LockedChoiceToTap(const std::vector<GameObject*>& buttons) {
    for (GameObject* button : buttons) {
        const bool locked = ChoicePanel::IsLocked(*button);
        // Being in the set means the video was asked for. Equal flags leave nothing to do: locked
        // and asked is still shut, unlocked and not asked is an ordinary button. When they differ,
        // the choice is tapped and the set updated, so the same tap is not repeated.
        if (locked == videoAskedFor_.contains(button)) continue;
        if (listener_.progress)
            listener_.progress(locked ? "a locked choice, its video asked for" : "the choice its video unlocked, chosen");
        if (locked)
            videoAskedFor_.insert(button);
        else
            videoAskedFor_.erase(button);
        return button;
    }
    return nullptr;
}

// A mini-game piece the player can drag now: the germ gun, the filler, a tooth piece, the cotton bud.
GameObject* AutoplayBot::FreePiece(GameObject& panel) {
    for (GameObject* part : panel.Subtree()) {
        auto* handler = part->GetComponent<GameManagerDragHandler>();
        if (part->activeInHierarchy() && handler && handler->enabled() && !handler->DisableDrag &&
            !handler->ISDragPause && !handler->IsTaskCompleted && !handler->DragObjectiveCompleted)
            return part;
    }
    return nullptr;
}

// Presses the piece and moves it over every place of the panel that takes contacts (and the paint
// canvas), a little while at each, then lets go: germs are shot, pimples rubbed, parts tried on
// their outlines, and the filler is held.
void AutoplayBot::RubPieceOverPanel(GameObject& piece, GameObject& panel) {
    std::vector<Vec2> spots;
    for (GameObject* part : panel.Subtree()) {
        if (!part->activeInHierarchy() || part->GetComponent<GameManagerDragHandler>()) continue;
        const auto* collider = part->GetComponent<engine::Collider2D>();
        if ((collider && collider->enabled()) || part->GetComponent<engine::MeshCollider>())
            spots.push_back(WorldOf(*part));
    }
    if (spots.empty()) return Wait(10);
    // The whole tour is planned at once, with the places read before the press: 3 places make 1 +
    // 3 * 36 + 1 + 20 = 130 frames. Each approach starts from the last queued point, since
    // pointer_ only changes when an action is fed.
    actions_.push_back({Touch::Down, WorldOf(piece)});
    const Vec2 reach = ReachOf(piece);
    for (const Vec2 place : spots) {
        // The press is at the piece's middle, so the pointer is set back by the reach: a place at
        // x = 2 and a reach of 0.5 send it to 1.5, which brings the collider's middle to 2.
        MoveAndJiggle(actions_.back().world, place - reach);
    }
    actions_.push_back({Touch::Up, actions_.back().world});
    Wait(kSettleFrames);
}

void AutoplayBot::PlayGermShooting() {
    GermManager* game = GermManager::instance.get();
    GameObject* plane = game ? game->DragablePlane.get() : nullptr;
    if (!plane || !plane->activeInHierarchy() || game->IsGameCompleted) {
        planeHeld_ = false;
        if (down_) return Feed({Touch::Up, pointer_});
        return Wait(10);
    }
    const Vec2 at = WorldOf(*plane);
    if (!planeHeld_) {  // the tool that opened the game may still be held: let go of it first
        if (down_) return Feed({Touch::Up, pointer_});
        planeHeld_ = true;
        actions_.push_back({Touch::Down, at});
        return Wait(2);
    }
    // With no germ to aim at, the goal is the plane's own x. When several are active the last in
    // the array wins, and its x is held within PlainDrag's limits.
    float goal = at.x;
    for (const auto& germ : game->germsArray) {
        const auto* box = germ ? germ->GetComponent<engine::Collider2D>() : nullptr;
        if (box && germ->activeInHierarchy() && box->enabled())
            goal = std::clamp(WorldOf(*germ).x, -PlainDrag::kClampX, PlainDrag::kClampX);
    }
    // The pointer moves at most 0.08 per decision, and the three moves queued below share that x:
    // from 0 towards a germ at 1 the batches go to 0.08, then 0.16. frame_ keeps the wobble
    // alternating from batch to batch, where i alone would give the same y twice running.
    const float x = pointer_.x + std::clamp(goal - pointer_.x, -kPlaneStep, kPlaneStep);
    // A little up and down, so that the pointer moves every frame and the drag goes on.
    for (int i = 0; i < kPlaneStepFrames; ++i)
        actions_.push_back({Touch::Move, {x, PlainDrag::kLineY + (frame_ + i) % 2 * 0.01f}});
}

void AutoplayBot::PlayPasteMaking() {
    MiniGame_PasteMaking& game = *MiniGame_PasteMaking::instance;
    if (down_) return Feed({Touch::Up, pointer_});
    GameObject* tube = game.EmptyPaste.get();
    auto* tubeHandler = tube ? tube->GetComponent<GameManagerDragHandler>() : nullptr;
    if (tubeHandler && tube->activeInHierarchy() && tubeHandler->enabled() && !tubeHandler->DisableDrag)
        return Drag(WorldOf(*tube), WorldOf(*game.Nozel), 20, 10, 40);
    if (game.OnButton && Clickable(*game.OnButton) && game.OnButton->GetChild(0)->activeSelf())
        return Tap(WorldOf(*game.OnButton), 30);
    if (game.ingredientsValue >= MiniGame_PasteMaking::kIngredients) return Wait(10);
    for (GameObject* ingredient : engine_.ActiveObjects()) {
        if (!ingredient->activeInHierarchy() || !ingredient->CompareTag("Ingredient")) continue;
        auto* handler = ingredient->GetComponent<GameManagerDragHandler>();
        if (!handler || handler->DisableDrag || handler->ISDragPause) continue;
        // An ingredient's place shares its name, so the ingredient itself must be excluded or it
        // could match. The drag takes 15 moves, 5 of hold and 140 idle frames, 162 in all with
        // press and release.
        for (GameObject* place : engine_.ActiveObjects()) {
            auto* box = place->GetComponent<engine::Collider2D>();
            if (place != ingredient && place->activeInHierarchy() && place->name() == ingredient->name() && box &&
                box->enabled())
                return Drag(WorldOf(*ingredient), WorldOf(*place), 15, 5, kPourFrames);
        }
    }
    Wait(10);
}

// True means a tap has been queued, not that the operation has run. On false nothing is queued, so
// callers add a wait of their own.
bool AutoplayBot::TapButtonFor(const std::string& operation) {
    for (auto* button : Live<engine::Button>(engine_))
        if (Clickable(button->gameObject()) && BindingFor(button->gameObject(), operation) &&
            OnScreen(WorldOf(button->gameObject()))) {
            Tap(WorldOf(button->gameObject()), kSettleFrames);
            return true;
        }
    return false;
}

void AutoplayBot::Tap(Vec2 world, int settleFrames) {
    actions_.push_back({Touch::Down, world});
    actions_.push_back({Touch::Up, world});
    Wait(settleFrames);
}

void AutoplayBot::Drag(Vec2 from, Vec2 to, int frames, int holdFrames, int settleFrames) {
    actions_.push_back({Touch::Down, from});
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / frames;
        actions_.push_back({Touch::Move, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}});
    }
    for (int i = 0; i < holdFrames; ++i) actions_.push_back({Touch::Move, to});
    actions_.push_back({Touch::Up, to});
    Wait(settleFrames);
}

// The frames are counted in the queue, so overlays and scene changes can still cut a wait short.
// The stored position is not used, since Feed returns early for Idle.
void AutoplayBot::Wait(int frames) {
    for (int i = 0; i < frames; ++i) actions_.push_back({Touch::Idle, pointer_});
}

// The one place that talks to the input, which keeps pointer_ and down_ in step with what the game
// was told. Without a main camera the action is dropped and neither changes, though BeforeFrame
// still takes it off the queue.
void AutoplayBot::Feed(const Action& action) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || action.touch == Touch::Idle) return;
    pointer_ = action.world;
    const Vec2 screen = camera->WorldToScreenPoint({action.world.x, action.world.y, 0}).xy();
    switch (action.touch) {
        case Touch::Down:
            input_.PointerDown(screen);
            down_ = true;
            break;
        case Touch::Move: input_.PointerMove(screen); break;
        case Touch::Up:
            input_.PointerUp(screen);
            down_ = false;
            break;
        case Touch::Idle: break;
    }
}
