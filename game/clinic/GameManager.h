#pragma once
#include <string>
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/base/Vec3.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "game/clinic/Level.h"
#include "game/clinic/Task.h"
#include "game/clinic/tool.h"

namespace engine {
class Image;
}

// Runs one clinic level: shows the chosen patient, turns the level's tasks into one flat list of
// tool steps, opens one step at a time and lays out the tool palette, three tools to a page.
// The tools' handlers report here when a step and a task are done; after the last step the level
// celebrates and returns to the character selection.
class GameManager : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using Particles = engine::Ref<engine::ParticleSystem>;

    static constexpr int kToolsPerPage = 3;
    static constexpr float kNextToolDelay = 0.5f;
    static constexpr float kAdDelay = 0.5f;
    static constexpr float kAdShownSeconds = 2.5f;
    static constexpr int kStepsPerAd = 3;
    static constexpr float kGoHomeDelay = 5.0f;
    // The pictures of a patient's face overlay group (its last child) that the face tasks use.
    static constexpr size_t kFaceOverlayChildren = 7;

    int AdCounter_D = 0;
    int AdCounter_S = 0;
    int SelectedCharacterNumber = 0;
    int LevelNumber = 0;
    int totalTask = 0;
    int CompletedTask = 0;
    int CurrentTask = 0;
    int TotalToothoff = 0;
    int CurruntTool = 0;
    int iteratebaleToolNumber = 0;
    int totalToolsIteration = 0;
    int CurrentToolsIteration = 0;
    int UpperTeethClickCount = 0;
    int LowerTeethClickCount = 0;
    int FillingMiniGameToShow = 0;
    ObjectRef RwardedObj;
    ObjectRef OpenMouth;
    ObjectRef IndicationForMask;
    ObjectRef LeftMask, LeftMaskIndicator, RightMask, RightMaskIndicator;
    // Choices of the selection panels, as art names.
    std::vector<std::string> ToothList, perfumeList, perfumeCapList, BracesList;
    ObjectRef TeethSelectionPanel, PerfumeSelectionMiniGame, BracesPopUp;
    ObjectRef MiniGameKillingGerms, MiniGamePlane, MiniGameTeethAssembling, InnerMouthMiniGame;
    ObjectRef waterSuckerobject, OxygenPipe, Pimples;
    Particles StarsParticle;
    std::vector<Particles> TaskCompleteParticles;
    engine::Vec3 ParticlePos{};
    Particles ConfetiShower;
    std::vector<ObjectRef> Characters;
    ObjectRef LoadingObject;
    ObjectRef SimpleLoading;
    ObjectRef toolParent;
    std::vector<ObjectRef> toolsPos;
    std::vector<tool> UseabletoolsList;
    std::vector<ObjectRef> ListableTools;
    std::vector<Level> Levels;
    std::vector<Task> AllTask;

    // The live controller.
    static inline engine::Ref<GameManager> instance;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("AdCounter_D", &GameManager::AdCounter_D)
            .field("AdCounter_S", &GameManager::AdCounter_S)
            .field("SelectedCharacterNumber", &GameManager::SelectedCharacterNumber)
            .field("LevelNumber", &GameManager::LevelNumber)
            .field("totalTask", &GameManager::totalTask)
            .field("CompletedTask", &GameManager::CompletedTask)
            .field("CurrentTask", &GameManager::CurrentTask)
            .field("TotalToothoff", &GameManager::TotalToothoff)
            .field("CurruntTool", &GameManager::CurruntTool)
            .field("iteratebaleToolNumber", &GameManager::iteratebaleToolNumber)
            .field("totalToolsIteration", &GameManager::totalToolsIteration)
            .field("CurrentToolsIteration", &GameManager::CurrentToolsIteration)
            .field("UpperTeethClickCount", &GameManager::UpperTeethClickCount)
            .field("LowerTeethClickCount", &GameManager::LowerTeethClickCount)
            .field("FillingMiniGameToShow", &GameManager::FillingMiniGameToShow)
            .optional("RwardedObj", &GameManager::RwardedObj)
            .field("OpenMouth", &GameManager::OpenMouth)
            .field("IndicationForMask", &GameManager::IndicationForMask)
            .field("LeftMask", &GameManager::LeftMask)
            .field("LeftMaskIndicator", &GameManager::LeftMaskIndicator)
            .field("RightMask", &GameManager::RightMask)
            .field("RightMaskIndicator", &GameManager::RightMaskIndicator)
            .field("ToothList", &GameManager::ToothList)
            .field("perfumeList", &GameManager::perfumeList)
            .field("perfumeCapList", &GameManager::perfumeCapList)
            .field("BracesList", &GameManager::BracesList)
            .field("TeethSelectionPanel", &GameManager::TeethSelectionPanel)
            .field("PerfumeSelectionMiniGame", &GameManager::PerfumeSelectionMiniGame)
            .field("BracesPopUp", &GameManager::BracesPopUp)
            .field("MiniGameKillingGerms", &GameManager::MiniGameKillingGerms)
            .field("MiniGamePlane", &GameManager::MiniGamePlane)
            .field("MiniGameTeethAssembling", &GameManager::MiniGameTeethAssembling)
            .field("InnerMouthMiniGame", &GameManager::InnerMouthMiniGame)
            .field("waterSuckerobject", &GameManager::waterSuckerobject)
            .field("OxygenPipe", &GameManager::OxygenPipe)
            .field("Pimples", &GameManager::Pimples)
            .field("StarsParticle", &GameManager::StarsParticle)
            .field("TaskCompleteParticles", &GameManager::TaskCompleteParticles)
            .field("ParticlePos", &GameManager::ParticlePos)
            .field("ConfetiShower", &GameManager::ConfetiShower)
            .field("Characters", &GameManager::Characters)
            .field("LoadingObject", &GameManager::LoadingObject)
            .field("SimpleLoading", &GameManager::SimpleLoading)
            .field("toolParent", &GameManager::toolParent)
            .field("toolsPos", &GameManager::toolsPos)
            .field("UseabletoolsList", &GameManager::UseabletoolsList)
            .field("ListableTools", &GameManager::ListableTools)
            .field("Levels", &GameManager::Levels)
            .field("AllTask", &GameManager::AllTask)
            .operation("toolTaskCompleted", &GameManager::toolTaskCompleted)
            .operation("taskCompleted", &GameManager::taskCompleted)
            .operation("EnableIndicationForTool", &GameManager::EnableIndicationForTool)
            .operation("EnableTool", &GameManager::EnableTool)
            .operation("EnableTask", &GameManager::EnableTask)
            .operation("levelSetting", &GameManager::levelSetting)
            .operation("playBtnSound", &GameManager::playBtnSound)
            .operation("Home", &GameManager::Home)
            .operation("GoHomeDelay", &GameManager::GoHomeDelay)
            .operation("onClickBlackteethButton", &GameManager::onClickBlackteethButton)
            .operation("PopTeethSelection", &GameManager::PopTeethSelection)
            .operation("teethSelection", &GameManager::teethSelection)
            .operation("PerfumeSelection", static_cast<void (GameManager::*)()>(&GameManager::PerfumeSelection))
            .operation("PerfumeSelection",
                       static_cast<void (GameManager::*)(ObjectRef)>(&GameManager::PerfumeSelection))
            .operation("Braces_Selection", &GameManager::Braces_Selection)
            .operation("GrantReward", &GameManager::GrantReward);
    }

    void Awake() override;
    void Start() override;

    // The open step is done (true), or paused for an intermediate action (false).
    void toolTaskCompleted(bool Val);
    // The current task is done.
    void taskCompleted();
    void EnableIndicationForTool(bool Val);
    void EnableTool(int toolNum);
    void EnableTask(int taskNumber);
    void levelSetting();
    void playBtnSound();
    void Home();
    void GoHomeDelay();

    // The selection panels. `Obj` is the tapped button's own object.
    // A black tooth tapped: the first tap shakes it, the second drops it and opens the teeth panel.
    void onClickBlackteethButton(ObjectRef Obj);
    void PopTeethSelection();
    void teethSelection(ObjectRef Obj);
    // Opens the perfume panel.
    void PerfumeSelection();
    void PerfumeSelection(ObjectRef Obj);
    void Braces_Selection(ObjectRef Obj);
    // The rewarded video was watched: the choice waiting for it is unlocked.
    void GrantReward();

    // What makes the level tables unplayable, or an empty text when they are sound.
    std::string LevelTablesProblem() const;
    // The part of it about the level and patient handed over (by the menus or the command line):
    // a number the scene has no level or patient for.
    std::string HandOverProblem() const;

private:
    const Level& CurrentLevel() const { return Levels[static_cast<size_t>(LevelNumber)]; }
    Task& TaskAt(int index) { return AllTask[static_cast<size_t>(index)]; }
    tool& StepAt(int index) { return UseabletoolsList[static_cast<size_t>(index)]; }
    engine::GameObject& FaceOverlayGroup() const;
    void ReportUnfinishableSteps() const;
    void AllTasksSettings();
    void TakeFacePictures(engine::GameObject& face);
    void onTools(int startingIndex);
    void ArrangePalette();
    void UpdateToolPlate();
    void ShowPageOfStep(int toolNum);
    bool OnPalette(const tool& step) const;
    void CountStepForAds();
    void CompleteLevel();
    void OpenNextStep();
    engine::Routine delayForNextTool();
    engine::Routine ShowAd();

    static constexpr float kTeethPanelDelay = 0.8f;
    // A locked choice offers the rewarded video instead of being chosen; true when it was locked.
    bool OfferVideoIfLocked(engine::GameObject& button);
    // The panel's body scales out; then `then` runs.
    void PopOutThen(engine::GameObject& panel, void (GameManager::*then)());
    void DropTooth(engine::GameObject& tooth);
    void ReplaceTeethDelay();
    void onCompletePerfumeSelection();
    void onCompleteBraceSelection();
    // The current task's healthy picture showing choice `sprite`.
    engine::Image* ShowChoiceOn(const ObjectRef& cleared, const std::string& sprite);
};
