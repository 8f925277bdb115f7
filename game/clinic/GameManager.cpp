/*
 * Runs a clinic level as one queue of tool steps collected from the tasks it wants. Start checks
 * the tables, resets the pictures, fills the queue and opens the first step. A finished step goes
 * through toolTaskCompleted, whose delayed routine raises CurruntTool and opens the next or ends
 * the level. Tasks advance separately in taskCompleted, which has to run before that delay ends,
 * because EnableTool takes its target from CurrentTask. The choice panels join the same path
 * through their scale-out callbacks.
 */
#include "game/clinic/GameManager.h"

#include <algorithm>
#include <array>

#include "engine/Engine.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessReset.h"
#include "engine/core/Singleton.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/animation/Tweens.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/RewardedVideoAdCaller.h"
#include "game/clinic/BracesSelection.h"
#include "game/clinic/ChoicePanel.h"
#include "game/clinic/GameManagerDragHandler.h"
#include "game/clinic/LevelTablesCheck.h"
#include "game/clinic/StepCompletionCheck.h"
#include "game/clinic/Minigame_PerfumeSelection.h"
#include "game/clinic/Minigame_teetheSelection.h"
#include "game/frontend/Loading.h"
#include "game/frontend/SelectionController.h"
#include "game/frontend/SoundManager.h"
#include "game/frontend/ToolAssamblyManager.h"
#include "platform/AppMetrica.h"

using engine::GameObject;

namespace {
// The children of the face overlay group that the four face tasks act on.
constexpr std::array kFacePictureOfTask{3, 1, 2, 0};
// These reach child 6 of the same group, so kFaceOverlayChildren must be at least 7 for the check
// in LevelTablesProblem to cover them.
constexpr size_t kWipedFaceChild = 6;
constexpr size_t kLeftMaskChild = 4;
constexpr size_t kRightMaskChild = 5;
const char* const kHomeScene = "Selection";

// The black tooth's shake at the first tap: half a second, fading out.
constexpr float kShakeSeconds = 0.5f;
constexpr float kShakeStrength = 90;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;
// The gravity under which a black tooth falls out at the second tap.
constexpr float kFallingToothGravity = 2;
constexpr float kBracesFadeSeconds = 1;

// Scene references may be left unset, and an unset one is passed over.
void SetActive(const GameManager::ObjectRef& object, bool active) {
    if (object) object->SetActive(active);
}

template <class C>
void Enable(GameObject& object, bool enabled) {
    if (auto* component = object.GetComponent<C>()) component->SetEnabled(enabled);
}

// ToolObject must be set: LevelTablesProblem ensures it for the level's own tasks, and
// AllTasksSettings tests it for the rest.
void EnableStepInput(const tool& step, bool enabled) {
    if (step.IsDragable)
        Enable<GameManagerDragHandler>(*step.ToolObject, enabled);
    else
        Enable<engine::Button>(*step.ToolObject, enabled);
}

engine::TweenAnimation* AnimationOf(const GameObject& object) { return object.GetComponent<engine::TweenAnimation>(); }

// A tool whose step is done stands as the scene laid it out, not at the angle its turning to and fro
// had reached: its idle motion goes back to its start and waits there for the tool's next step.
void StopIdleMotion(engine::TweenAnimation& animation) {
    animation.Restart();
    animation.Pause();
}

// Tools whose target is the current task's own picture, whose collider opens with the step.
bool TargetsTaskPicture(const std::string& toolName) {
    // Matched by object name, so renaming a tool in the scene can leave its target's collider
    // closed.
    return toolName == "holefiller" || toolName == "sucker" || toolName == "braces" || toolName.starts_with("tweezer_");
}

// Local x of each shown palette tool, by how many are shown.
std::vector<float> PaletteColumns(size_t shown) {
    switch (shown) {
        case 1: return {0};
        case 2: return {-200, 200};
        case 3: return {-350, 0, 350};
        // With no tool or more than three shown there is no layout, and the tools keep their
        // places.
        default: return {};
    }
}
}  // namespace

void GameManager::Awake() {
    // A duplicate that loses the claim leaves here and is turned away again in Start.
    if (!engine::ClaimSingleton(instance, *this)) return;
    // Both numbers are static values handed over by other screens; their range is checked in Start
    // before they index anything.
    SelectedCharacterNumber = SelectionController::CharacterNumber;
    LevelNumber = ToolAssamblyManager::LevelNumber;
}

void GameManager::Start() {
    if (instance.get() != this) return;
    if (const std::string problem = LevelTablesProblem(); !problem.empty()) {
        engine::Log::Error(LevelTablesCheck::Where(*this) + ": " + problem + "; the level does not start");
        return;
    }
    ReportUnfinishableSteps();
    Characters[static_cast<size_t>(SelectedCharacterNumber)]->SetActive(true);
    toolsPos.clear();
    for (size_t i = 0; i < toolParent->childCount(); ++i) toolsPos.emplace_back(toolParent->GetChild(i));
    // The order matters: this fills in the face pictures and resets every task, then levelSetting
    // marks the wanted ones. The other way round, the reset would hide them again.
    AllTasksSettings();
    levelSetting();
    // Rounds up to whole pages: at three per page, 7 tools give (7 + 2) / 3 = 3 pages and 6 tools
    // give 2.
    totalToolsIteration = (static_cast<int>(ListableTools.size()) + kToolsPerPage - 1) / kToolsPerPage;
    // Set before EnableTool, which looks up the first target through it.
    CurrentTask = static_cast<int>(CurrentLevel().TaskToPerform[static_cast<size_t>(CompletedTask)]);
    if (CurrentTask >= kFirstMouthTask) SetActive(OpenMouth, true);
    onTools(0);
    EnableTool(0);
}

std::string GameManager::HandOverProblem() const {
    if (LevelNumber < 0 || LevelNumber >= static_cast<int>(Levels.size()))
        return "level number " + std::to_string(LevelNumber) + " is out of range: the scene sets " +
               std::to_string(Levels.size()) + " levels";
    if (SelectedCharacterNumber < 0 || SelectedCharacterNumber >= static_cast<int>(Characters.size()) ||
        !Characters[static_cast<size_t>(SelectedCharacterNumber)])
        return "character number " + std::to_string(SelectedCharacterNumber) + " is out of range: the scene sets " +
               std::to_string(Characters.size()) + " characters";
    return "";
}

// Returns the first problem found, or an empty string. Later checks rely on earlier ones: the
// level and character numbers come first because CurrentLevel and FaceOverlayGroup index with
// them.
std::string GameManager::LevelTablesProblem() const {
    if (std::string problem = HandOverProblem(); !problem.empty()) return problem;
    const GameObject& character = *Characters[static_cast<size_t>(SelectedCharacterNumber)];
    if (character.childCount() == 0 || FaceOverlayGroup().childCount() < kFaceOverlayChildren)
        return "the face overlay group (the last child of '" + character.Path() + "') needs " +
               std::to_string(kFaceOverlayChildren) + " children";
    if (!toolParent) return "toolParent is not set";
    const auto& tasks = CurrentLevel().TaskToPerform;
    if (tasks.empty()) return "level " + std::to_string(LevelNumber) + " has no tasks";
    // Steps are queued in AllTask order while CurrentTask follows TaskToPerform, so a list in
    // another order would pair steps with the wrong pictures.
    const auto misordered =
        LevelTablesCheck::OrderProblems(tasks, "Levels[" + std::to_string(LevelNumber) + "].TaskToPerform");
    if (!misordered.empty()) return misordered.front();
    size_t steps = 0;
    for (TaskList value : tasks) {
        const auto index = static_cast<size_t>(value);
        if (index >= AllTask.size())
            return "task " + std::to_string(index) + " of level " + std::to_string(LevelNumber) +
                   " has no entry in AllTask (" + std::to_string(AllTask.size()) + " entries)";
        // Tasks 0 to 3 get their picture from the face group in AllTasksSettings, which runs after
        // this check, so an empty one is accepted here.
        const bool takesFacePicture = index < kFacePictureOfTask.size();
        if (!takesFacePicture && !AllTask[index].DefectedImage)
            return "AllTask[" + std::to_string(index) + "] has no DefectedImage";
        for (const tool& step : AllTask[index].RelatedTools)
            if (!step.ToolObject) return "a tool step of AllTask[" + std::to_string(index) + "] has no ToolObject";
        steps += AllTask[index].RelatedTools.size();
    }
    // Single tasks may have no steps, but Start opens step 0 and so needs at least one in total.
    if (steps == 0) return "the tasks of level " + std::to_string(LevelNumber) + " have no tool steps";
    return "";
}

// A step its scene leaves unfinishable is told as `dentist validate` tells it; the level still starts,
// since its other steps may be played.
void GameManager::ReportUnfinishableSteps() const {
    const engine::Scene& scene = engine::Engine::Current().activeScene();
    for (const std::string& problem : StepCompletionCheck::Problems(*this, scene, LevelTablesCheck::Where(*this)))
        engine::Log::Error(scene.file + ": " + problem);
}

GameObject& GameManager::FaceOverlayGroup() const {
    const GameObject& character = *Characters[static_cast<size_t>(SelectedCharacterNumber)];
    // Found by position, so a child added after the group would take its place. A character
    // without children would wrap the index; LevelTablesProblem rules that out first.
    return *character.GetChild(character.childCount() - 1);
}

// Resets every entry of AllTask, wanted or not: pictures show the cleared state and all step
// inputs are off. Tasks the level leaves out therefore look already done.
void GameManager::AllTasksSettings() {
    GameObject& face = FaceOverlayGroup();
    for (size_t i = 0; i < AllTask.size(); ++i) {
        Task& task = AllTask[i];
        if (i < kFacePictureOfTask.size()) {
            task.DefectedImage = face.GetChild(static_cast<size_t>(kFacePictureOfTask[i]));
            if (i == static_cast<size_t>(TaskList::SwellingLeft) || i == static_cast<size_t>(TaskList::SwellingRight))
                Enable<engine::BoxCollider2D>(*task.DefectedImage, false);
            if (i == static_cast<size_t>(TaskList::OuterSlive)) task.ClearedImage = face.GetChild(kWipedFaceChild);
        }
        SetActive(task.DefectedImage, false);
        SetActive(task.ClearedImage, true);
        for (const tool& step : task.RelatedTools)
            if (step.ToolObject) EnableStepInput(step, false);
    }
    LeftMask = face.GetChild(kLeftMaskChild);
    RightMask = face.GetChild(kRightMaskChild);
    Enable<engine::BoxCollider2D>(*LeftMask, false);
    Enable<engine::BoxCollider2D>(*RightMask, false);
}

void GameManager::levelSetting() {
    const auto& wanted = CurrentLevel().TaskToPerform;
    for (size_t t = 0; t < AllTask.size(); ++t) {
        // Matched by SelectTask, yet CurrentTask later passes the task's value to the same TaskAt
        // that takes the index here, so an entry's SelectTask has to equal its index.
        if (std::find(wanted.begin(), wanted.end(), AllTask[t].SelectTask) == wanted.end()) continue;
        EnableTask(static_cast<int>(t));
        ++totalTask;
        for (const tool& step : AllTask[t].RelatedTools) {
            UseabletoolsList.push_back(step);
            if (step.IistableTool) ListableTools.push_back(step.ToolObject);
        }
    }
}

void GameManager::EnableTask(int taskNumber) {
    Task& task = TaskAt(taskNumber);
    SetActive(task.DefectedImage, true);
    SetActive(task.ClearedImage, false);
}

// Takes a page number, not a tool index: at three per page, page 1 shows entries 3 to 5. Entries
// past the end are skipped, so the last page may be short.
void GameManager::onTools(int startingIndex) {
    for (const ObjectRef& object : ListableTools) SetActive(object, false);
    for (size_t i = 0; i < kToolsPerPage; ++i) {
        const size_t entry = static_cast<size_t>(startingIndex) * kToolsPerPage + i;
        if (entry < ListableTools.size()) SetActive(ListableTools[entry], true);
    }
    ArrangePalette();
}

void GameManager::ArrangePalette() {
    std::vector<GameObject*> shown;
    // Looks at what is visible under toolParent, so any active child there takes up a column,
    // whether or not it is in ListableTools.
    for (const ObjectRef& object : toolsPos)
        if (object && object->activeInHierarchy()) shown.push_back(object.get());
    const std::vector<float> columns = PaletteColumns(shown.size());
    // Bounded by the columns, not by the shown tools, so an empty layout moves nothing. Only x
    // changes.
    for (size_t j = 0; j < columns.size(); ++j) {
        engine::Vec3 position = shown[j]->transform().localPosition();
        position.x = columns[j];
        shown[j]->transform().SetLocalPosition(position);
    }
}

// Runs each time a step opens after the first. The counter is not checked for a change, so a
// step off the palette opened while it stands on a multiple of three turns the page as well.
void GameManager::UpdateToolPlate() {
    if (iteratebaleToolNumber % kToolsPerPage == 0 && CurrentToolsIteration < totalToolsIteration) {
        ++CurrentToolsIteration;
        onTools(CurrentToolsIteration);
    }
}

// A page turned by a step off the palette can leave the next palette tool on a hidden page,
// and the level could not be finished: a palette step always opens on the page that holds it.
// So does a step that taps a palette tool before that tool's listed step (the brush tapped for
// its toothpaste): the entry counted is that of the listed step after it.
void GameManager::ShowPageOfStep(int toolNum) {
    const auto before = UseabletoolsList.begin() + toolNum;
    const auto entry = std::count_if(UseabletoolsList.begin(), before, [](const tool& s) { return s.IistableTool; });
    // At three per page, a step with four listed steps before it is entry 4 and lies on page 4 / 3
    // = 1.
    const int page = static_cast<int>(entry) / kToolsPerPage;
    if (page == CurrentToolsIteration) return;
    CurrentToolsIteration = page;
    onTools(page);
}

bool GameManager::OnPalette(const tool& step) const {
    // Compares the objects, so a step not marked as listed still counts when another listed step
    // uses the same tool.
    return std::find(ListableTools.begin(), ListableTools.end(), step.ToolObject) != ListableTools.end();
}

// Opens one step: its input, the target's collider where the tool needs it, the stars and the
// hint. CurrentTask must already be the task this step belongs to.
void GameManager::EnableTool(int toolNum) {
    const tool& step = StepAt(toolNum);
    GameObject& object = *step.ToolObject;
    GameObject& taskPicture = *TaskAt(CurrentTask).DefectedImage;
    EnableStepInput(step, true);
    if (step.IsDragable) {
        if (auto* animation = AnimationOf(object)) animation->Play();
        if (TargetsTaskPicture(object.name())) Enable<engine::BoxCollider2D>(taskPicture, true);
        if (object.name() == "MaskSplash") SetActive(IndicationForMask, true);
    }
    // Remembered now because toolTaskCompleted plays its particles there, and by then CurrentTask
    // may have moved on.
    ParticlePos = taskPicture.transform().position();
    if (StarsParticle) {
        StarsParticle->transform().SetPosition(object.transform().position());
        StarsParticle->Play();
    }
    if (auto* sound = SoundManager::instance()) sound->PlayToolUnlockSound();
    if (CurrentTask >= kFirstMouthTask) SetActive(OpenMouth, true);
    // Every step, the first one too, points the child at its target as it opens.
    SetActive(step.ToolHint, true);
}

// Closes the current step's input, idle motion and hint. With Val false it stops there and the
// queue does not move; with true it also celebrates and schedules the next step.
void GameManager::toolTaskCompleted(bool Val) {
    const tool& step = StepAt(CurruntTool);
    EnableStepInput(step, false);
    if (step.IsDragable)
        if (auto* animation = AnimationOf(*step.ToolObject)) StopIdleMotion(*animation);
    SetActive(step.ToolHint, false);
    if (!Val) return;
    for (const Particles& particles : TaskCompleteParticles) {
        if (!particles) continue;
        particles->transform().SetPosition(ParticlePos);
        particles->Play();
    }
    if (auto* sound = SoundManager::instance()) sound->PlayParticleSound();
    // CurruntTool rises only after the routine's wait, so CountStepForAds below still sees the
    // step just finished.
    StartCoroutine("delayForNextTool", delayForNextTool());
    CountStepForAds();
}

// Counts the finished step towards an interstitial, by whether the next step uses a tool of the
// same name; the last step counts for nothing.
void GameManager::CountStepForAds() {
    const bool hasNext = CurruntTool < static_cast<int>(UseabletoolsList.size()) - 1;
    // hasNext is tested first, which keeps StepAt from reading past the last step.
    const bool sameTool = hasNext && StepAt(CurruntTool).ToolObject->name() == StepAt(CurruntTool + 1).ToolObject->name();
    if (hasNext && !sameTool)
        ++AdCounter_D;
    else if (hasNext)
        ++AdCounter_S;
    if (AdCounter_D == kStepsPerAd) StartCoroutine("ShowAd", ShowAd());
    // This counter can reach its limit during a run of same-named tools; >= holds the pause back
    // until the next step brings a different tool.
    if (hasNext && AdCounter_S >= kStepsPerAd && !sameTool) StartCoroutine("ShowAd", ShowAd());
}

void GameManager::taskCompleted() {
    const auto& tasks = CurrentLevel().TaskToPerform;
    // Only a task table whose tool steps complete more tasks than the level has gets here.
    if (CompletedTask >= static_cast<int>(tasks.size())) {
        engine::Log::Error(LevelTablesCheck::Where(*this) + ": a task was reported done after all " +
                           std::to_string(tasks.size()) + " tasks of level " + std::to_string(LevelNumber) +
                           " were; a task's tool steps in AllTask complete it more than once");
        return;
    }
    if (auto* sound = SoundManager::instance()) sound->PlayTaskCompletedSound();
    // CompletedTask is still the index of the task being finished, so the picture is hidden before
    // the count goes up.
    SetActive(TaskAt(static_cast<int>(tasks[static_cast<size_t>(CompletedTask)])).DefectedImage, false);
    ++CompletedTask;
    // After the last task CurrentTask keeps its value, so code that runs later still finds a valid
    // task.
    if (CompletedTask < totalTask) CurrentTask = static_cast<int>(tasks[static_cast<size_t>(CompletedTask)]);
}

engine::Routine GameManager::delayForNextTool() {
    co_await engine::WaitForSeconds{kNextToolDelay};
    // After the last step the index equals the queue's size, which ends the level and lets Eye
    // return to rest.
    ++CurruntTool;
    if (CurruntTool == static_cast<int>(UseabletoolsList.size()))
        CompleteLevel();
    else
        OpenNextStep();
}

void GameManager::CompleteLevel() {
    engine::Log::Info("LevelCompleted");
    platform::AppMetrica::ReportError("Level Complete:", "Level Complete Clinic Scene");
    if (OpenMouth)
        if (auto* animation = AnimationOf(*OpenMouth)) animation->PlayBackwards();
    if (ConfetiShower) ConfetiShower->Play();
    if (auto* sound = SoundManager::instance()) sound->PlaylevelWinYesSound();
    // Called by name, so the string and the method have to change together.
    Invoke("GoHomeDelay", kGoHomeDelay);
}

// Opens the step CurruntTool now points at. The page is settled first, because arranging the
// palette can move the tool and EnableTool places the stars at its position.
void GameManager::OpenNextStep() {
    const tool& step = StepAt(CurruntTool);
    if (step.IistableTool) ++iteratebaleToolNumber;
    UpdateToolPlate();
    if (step.IistableTool || OnPalette(step)) ShowPageOfStep(CurruntTool);
    EnableTool(CurruntTool);
}

engine::Routine GameManager::ShowAd() {
    co_await engine::WaitForSeconds{kAdDelay};
    SetActive(SimpleLoading, true);
    co_await engine::WaitForSeconds{kAdShownSeconds};
    SetActive(SimpleLoading, false);
    // Cleared only after both waits, so steps finished in the meantime are dropped from the count.
    AdCounter_D = 0;
    AdCounter_S = 0;
}

void GameManager::EnableIndicationForTool(bool Val) { SetActive(StepAt(CurruntTool).ToolHint, Val); }

void GameManager::playBtnSound() {
    if (auto* sound = SoundManager::instance()) sound->PlaySimpleSound();
}

void GameManager::Home() {
    // Set before the object is activated, so the target scene is in place when Loading becomes
    // active.
    if (auto* loading = LoadingObject->GetComponent<Loading>()) loading->sceneToLoad = kHomeScene;
    LoadingObject->SetActive(true);
}

void GameManager::GoHomeDelay() { Home(); }

// --- The selection panels ------------------------------------------------------------------------

void GameManager::onClickBlackteethButton(ObjectRef Obj) {
    // Each black tooth has its own counter; an object of another name only makes the tap sound.
    int* taps = Obj->name() == "UpperBlackTeeth" ? &UpperTeethClickCount
                : Obj->name() == "LowerBlackTeeth" ? &LowerTeethClickCount
                                                   : nullptr;
    if (taps) {
        // The value before this tap decides: 0 shakes the tooth, 1 drops it, and later taps only
        // play the sound.
        const int earlier = (*taps)++;
        if (earlier == 0)
            engine::Tweens::ShakeRotation(Obj->transform(), kShakeSeconds, kShakeStrength, kShakeVibrato,
                                          kShakeRandomness);
        else if (earlier == 1)
            DropTooth(*Obj);
    }
    if (auto* sound = SoundManager::instance()) sound->PlayTapTeethSound();
}

void GameManager::DropTooth(GameObject& tooth) {
    if (auto* body = tooth.GetComponent<engine::Rigidbody2D>()) body->gravityScale = kFallingToothGravity;
    // Only the hint goes away here; the step stays open until a tooth is chosen and
    // ReplaceTeethDelay completes it.
    EnableIndicationForTool(false);
    Invoke("PopTeethSelection", kTeethPanelDelay);
}

void GameManager::PopTeethSelection() {
    TeethSelectionPanel->SetActive(true);
    // Needed on every opening, because teethSelection disables the buttons when a choice is made.
    ChoicePanel::SetButtonsEnabled(Minigame_teetheSelection::instance->teethBtns, true);
    ChoicePanel::PopIn(*TeethSelectionPanel);
}

// Returns true when the choice is locked, telling the caller to drop it. The button is remembered
// before the video is requested, so that GrantReward knows which badge to remove.
bool GameManager::OfferVideoIfLocked(GameObject& button) {
    if (!ChoicePanel::IsLocked(button)) return false;
    RwardedObj = &button;
    if (auto& video = RewardedVideoAdCaller::instance) video->WatchRewardedVideo();
    return true;
}

void GameManager::PopOutThen(GameObject& panel, void (GameManager::*then)()) {
    // The scale-out may outlast this component; the Ref turns the callback into a no-op in that
    // case.
    engine::Ref<GameManager> self(this);
    ChoicePanel::PopOut(panel, [self, then] {
        if (self) (self.get()->*then)();
    });
}

void GameManager::GrantReward() {
    if (!RwardedObj) return;
    // Child 0 is the badge ChoicePanel::IsLocked reads. Nothing is chosen here: the player presses
    // the button again, and it then counts as unlocked.
    if (GameObject* badge = RwardedObj->GetChild(0)) badge->SetActive(false);
}

// Returns null when there is no picture object or it has no Image; in the second case the object
// is still shown.
engine::Image* GameManager::ShowChoiceOn(const ObjectRef& cleared, const std::string& sprite) {
    if (!cleared) return nullptr;
    auto* image = cleared->GetComponent<engine::Image>();
    if (image) image->sprite = sprite;
    cleared->SetActive(true);
    return image;
}

void GameManager::teethSelection(ObjectRef Obj) {
    // The number is checked before the lock, so a misnamed button never leads to a video.
    const auto choice = ChoicePanel::ChoiceNumber(*Obj, ToothList.size(), "ToothList");
    if (choice && !OfferVideoIfLocked(*Obj)) {
        PopOutThen(*TeethSelectionPanel, &GameManager::ReplaceTeethDelay);
        // Keeps a second press during the scale-out from making another choice.
        ChoicePanel::SetButtonsEnabled(Minigame_teetheSelection::instance->teethBtns, false);
        const auto task = CurrentLevel().TaskToPerform[static_cast<size_t>(CompletedTask)];
        ShowChoiceOn(TaskAt(static_cast<int>(task)).ClearedImage, ToothList[*choice]);
    }
    playBtnSound();
}

void GameManager::ReplaceTeethDelay() {
    TeethSelectionPanel->SetActive(false);
    // Both calls run back to back, so CurrentTask has moved on before the delayed next step looks
    // up its target.
    toolTaskCompleted(true);
    taskCompleted();
}

void GameManager::PerfumeSelection() {
    PerfumeSelectionMiniGame->SetActive(true);
    ChoicePanel::SetButtonsEnabled(Minigame_PerfumeSelection::instance->Buttons, true);
    ChoicePanel::PopIn(*PerfumeSelectionMiniGame);
    playBtnSound();
}

void GameManager::PerfumeSelection(ObjectRef Obj) {
    // The shorter list sets the limit, as one number indexes both: 5 bottles and 4 caps allow
    // choices 0 to 3.
    const auto choice = ChoicePanel::ChoiceNumber(*Obj, std::min(perfumeList.size(), perfumeCapList.size()),
                                                  "perfumeList and perfumeCapList");
    if (choice && !OfferVideoIfLocked(*Obj)) {
        PopOutThen(*PerfumeSelectionMiniGame, &GameManager::onCompletePerfumeSelection);
        ChoicePanel::SetButtonsEnabled(Minigame_PerfumeSelection::instance->Buttons, false);
        // The current step's tool must be the bottle, with an Image on itself and another on its
        // child 1 for the cap.
        GameObject& bottle = *StepAt(CurruntTool).ToolObject;
        bottle.GetComponent<engine::Image>()->sprite = perfumeList[*choice];
        bottle.GetChild(1)->GetComponent<engine::Image>()->sprite = perfumeCapList[*choice];
    }
    playBtnSound();
}

void GameManager::onCompletePerfumeSelection() {
    PerfumeSelectionMiniGame->SetActive(false);
    // Finishes the step only; the task itself is not reported done here.
    toolTaskCompleted(true);
}

void GameManager::Braces_Selection(ObjectRef Obj) {
    const auto choice = ChoicePanel::ChoiceNumber(*Obj, BracesList.size(), "BracesList");
    if (choice && !OfferVideoIfLocked(*Obj)) {
        PopOutThen(*BracesPopUp, &GameManager::onCompleteBraceSelection);
        ChoicePanel::SetButtonsEnabled(BracesSelection::instance->Buttons, false);
        BracesPopUp->SetActive(false);  // at once; the scale-out still runs and calls back
        if (engine::Image* braces = ShowChoiceOn(TaskAt(CurrentTask).ClearedImage, BracesList[*choice])) {
            braces->SetNativeSize();
            engine::Tweens::Fade(*braces, 1, kBracesFadeSeconds);
        }
        // Called at once instead of from the panel's callback, which only adds the stars and a
        // sound. The step's tool must therefore carry a drag handler.
        StepAt(CurruntTool).ToolObject->GetComponent<GameManagerDragHandler>()->onEndBraces();
    }
    playBtnSound();
}

// A second later the braces task is done, so the sparkle plays on whatever task is current then.
void GameManager::onCompleteBraceSelection() {
    const ObjectRef& cleared = TaskAt(CurrentTask).ClearedImage;
    // Without a cleared picture on the current task there is no place for the stars, and only the
    // sound plays.
    if (StarsParticle && cleared) {
        StarsParticle->transform().SetPosition(cleared->transform().position());
        StarsParticle->Play();
    }
    if (auto* sound = SoundManager::instance()) sound->PlayParticleSound();
}
