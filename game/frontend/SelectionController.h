#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/animation/ParticleSystem.h"

// The character selection: the clinic's waiting room. A random patient walks to the desk with its
// own play button; the arrows send it away and call the next one. Standing patients can also be
// dragged onto the chairs of the waiting room. The chosen patient is handed to the clinic in
// `CharacterNumber`, and the loading overlay takes the player on to the tool puzzle.
class SelectionController : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    static constexpr int kPatients = 5;
    static constexpr float kWalkSeconds = 1.0f;
    static constexpr float kAdsAfterArrival = 0.5f;
    static constexpr int kArrivalsPerAd = 3;
    static constexpr int kChairs = 4;
    static constexpr float kSeatedPulseScale = 1.08f;
    static constexpr float kSeatedPulseSeconds = 1.0f;
    static constexpr float kLeaveDelay = 0.5f;

    // The chosen patient: an index into the clinic's characters. Lives for the whole process.
    static inline int CharacterNumber = 0;

    int TotalCharacterSettled = 0;
    int TotalPatientArrived = 0;
    std::vector<ObjectRef> SittingCharacters;
    std::vector<ObjectRef> StandingCharacters;
    std::vector<ObjectRef> AdsObj;
    std::vector<ObjectRef> refPlayBtns;
    ObjectRef DeskPos, OutPos, InPos;
    ObjectRef HandTutorial;
    ObjectRef LoadingObject;
    engine::Ref<engine::ParticleSystem> starsParticles;
    std::vector<ObjectRef> soundIcon;
    bool isSound = true;
    int count = 0;
    int randomNo = 0;
    int prevRandomNo = 0;
    int posRandomNo = 0;

    static inline engine::Ref<SelectionController> Instance;
    // Desk-patient arrivals since the last ad trigger; lives for the whole process.
    static inline int activationCount = 0;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("TotalCharacterSettled", &SelectionController::TotalCharacterSettled)
            .field("TotalPatientArrived", &SelectionController::TotalPatientArrived)
            .field("SittingCharacters", &SelectionController::SittingCharacters)
            .field("StandingCharacters", &SelectionController::StandingCharacters)
            .field("AdsObj", &SelectionController::AdsObj)
            .field("refPlayBtns", &SelectionController::refPlayBtns)
            .field("DeskPos", &SelectionController::DeskPos)
            .field("OutPos", &SelectionController::OutPos)
            .field("InPos", &SelectionController::InPos)
            .field("HandTutorial", &SelectionController::HandTutorial)
            .field("LoadingObject", &SelectionController::LoadingObject)
            .field("starsParticles", &SelectionController::starsParticles)
            .field("soundIcon", &SelectionController::soundIcon)
            .field("isSound", &SelectionController::isSound)
            .field("count", &SelectionController::count)
            .field("randomNo", &SelectionController::randomNo)
            .field("prevRandomNo", &SelectionController::prevRandomNo)
            .field("posRandomNo", &SelectionController::posRandomNo)
            .operation("PlayBtn", &SelectionController::PlayBtn)
            .operation("StartNextScene", &SelectionController::StartNextScene)
            .operation("Next", &SelectionController::Next)
            .operation("Prev", &SelectionController::Prev)
            .operation("HomeBtn", &SelectionController::HomeBtn)
            .operation("PrivacyPolicy", &SelectionController::PrivacyPolicy)
            .operation("RateUs", &SelectionController::RateUs)
            .operation("MoreApp", &SelectionController::MoreApp)
            .operation("SoundPlayAndStop", &SelectionController::SoundPlayAndStop)
            .operation("OnNextPatient", &SelectionController::OnNextPatient)
            .operation("AdsActive", &SelectionController::AdsActive)
            .operation("StartFade", &SelectionController::StartFade)
            .operation("onHandTutorial", &SelectionController::onHandTutorial)
            .operation("offHandTutorial", &SelectionController::offHandTutorial);
    }

    void Awake() override;
    void Start() override;

    // Bound to the scene's buttons and animation events.
    void PlayBtn(int Num);
    void StartNextScene();
    void Next();
    void Prev();
    void HomeBtn();
    void PrivacyPolicy();
    void RateUs();
    void MoreApp();
    void SoundPlayAndStop();

    // Called by the standing patients' drag handlers.
    void OnNextPatient(int patientNumber);
    void SitChampion(int num, engine::GameObject& chair);
    int getNumberofChampion(const std::string& name) const;

    // Played by the scene's animation events by name.
    void StartFade();
    void onHandTutorial();
    void offHandTutorial();
    void AdsActive();

private:
    void CharEnterRandom();
    void WalkTo(int patient, const ObjectRef& point);
    engine::Routine delay();
};
