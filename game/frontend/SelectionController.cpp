/*
 * Runs the waiting room around two separate flows. For the desk, CharEnterRandom draws a patient,
 * walks it in and shows its play button, and Next sends it off and draws again; PlayBtn then
 * stores the choice, StartFade plays that patient's exit, and StartNextScene shows the loading
 * overlay after a short delay. For the chairs, the drag handlers call OnNextPatient and
 * SitChampion. Both flows move the same `SittingCharacters` objects, so a tween from one can
 * disturb the other.
 */
#include "game/frontend/SelectionController.h"

#include "engine/audio/AudioListener.h"
#include "engine/ui/Button.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessReset.h"
#include "engine/base/Random.h"
#include "engine/core/Singleton.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/animation/Tweens.h"
#include "game/frontend/Loading.h"
#include "game/frontend/ParentalGate.h"
#include "game/frontend/SoundManager.h"
#include "game/frontend/SoundSetting.h"
#include "game/frontend/WebLinks.h"
#include "platform/AppMetrica.h"

namespace {
// A fresh game starts with the first patient and no arrivals counted.
const engine::ProcessReset reset([] {
    SelectionController::CharacterNumber = 0;
    SelectionController::activationCount = 0;
});
const char* const kPuzzleScene = "ToolAssambly";
const char* const kMenuScene = "MainScene";

// Gives null for an index out of range as well as for an empty reference, so callers need one test
// only.
engine::GameObject* At(const std::vector<SelectionController::ObjectRef>& objects, int index) {
    if (index < 0 || index >= static_cast<int>(objects.size())) return nullptr;
    return objects[static_cast<size_t>(index)].get();
}

// Takes a pointer to a SoundManager method and does nothing when there is no manager.
template <class Play>
void Sound(Play play) {
    if (auto* sound = SoundManager::instance()) (sound->*play)();
}
}  // namespace

void SelectionController::Awake() { engine::ClaimSingleton(Instance, *this); }

// The sound button shows the listener as it is: it may have been muted in another scene or run.
void SelectionController::Start() {
    // An instance that did not become `Instance` in Awake brings in no patient.
    if (Instance.get() != this) return;
    isSound = !engine::AudioListener::pause();
    SoundSetting::ShowOn(soundIcon, isSound);
    CharEnterRandom();
}

void SelectionController::CharEnterRandom() {
    // Draws until the patient differs from the last one. While `prevRandomNo` is still at its
    // default 0, patient 0 cannot come first.
    do {
        randomNo = engine::Random::Range(0, kPatients - 1);
        posRandomNo = engine::Random::Range(1, 2);
    } while (randomNo == prevRandomNo);
    WalkTo(randomNo, DeskPos);
    for (const auto& button : refPlayBtns)
        if (button) button->SetActive(false);
    // Shown after all the buttons are hidden, so only the desk patient's button remains.
    if (auto* button = At(refPlayBtns, randomNo)) button->SetActive(true);
    Invoke("AdsActive", kAdsAfterArrival);
    prevRandomNo = randomNo;
}

void SelectionController::WalkTo(int patient, const ObjectRef& point) {
    engine::GameObject* seated = At(SittingCharacters, patient);
    if (!seated || !point) return;
    engine::Tweens::Move(seated->transform(), point->transform().position(), kWalkSeconds)
        .SetEase(engine::Ease::Linear);
}

void SelectionController::Next() {
    // Must come before CharEnterRandom, which overwrites both `randomNo` and the side drawn for
    // this patient's exit.
    WalkTo(randomNo, posRandomNo == 1 ? OutPos : InPos);
    CharEnterRandom();
}

void SelectionController::Prev() { WalkTo(count, OutPos); }

void SelectionController::AdsActive() {
    ++activationCount;
    engine::Log::Info("activationCount:" + std::to_string(activationCount));
    // With kArrivalsPerAd at 3, the first two arrivals return here and the third goes on and
    // starts the count again. The count is static, so arrivals from an earlier visit to this scene
    // still count.
    if (activationCount % kArrivalsPerAd != 0) return;
    activationCount = 0;
    for (size_t i = 1; i < AdsObj.size(); ++i)
        if (AdsObj[i]) AdsObj[i]->SetActive(false);
    // The ad object is picked by the desk patient's index, so `AdsObj` has to follow the patients'
    // order.
    if (auto* ad = At(AdsObj, randomNo)) ad->SetActive(true);
}

void SelectionController::PlayBtn(int Num) {
    platform::AppMetrica::ReportEvent("Level Start", "Level Start:" + std::to_string(Num));
    Sound(&SoundManager::PlayMenuIconSound);
    // StartFade reads this to find whose exit to play, so it must be set first.
    CharacterNumber = Num;
    // With every seated patient's button off, no second patient can be picked through them while
    // the first one leaves.
    for (const auto& seated : SittingCharacters)
        if (seated)
            if (auto* button = seated->GetComponent<engine::Button>()) button->SetEnabled(false);
}

void SelectionController::StartFade() {
    if (auto* chosen = At(SittingCharacters, CharacterNumber))
        if (auto* exit = chosen->GetComponent<engine::TweenAnimation>()) exit->Play();
}

void SelectionController::StartNextScene() {
    Sound(&SoundManager::PlayCloseDoorSound);
    StartCoroutine("delay", delay());
}

engine::Routine SelectionController::delay() {
    co_await engine::WaitForSeconds{kLeaveDelay};
    // Without an overlay object Show returns at once and the game stays in this scene.
    Loading::Show(LoadingObject.get(), kPuzzleScene);
}


void SelectionController::HomeBtn() {
    Sound(&SoundManager::PlayUISound);
    Loading::Show(LoadingObject.get(), kMenuScene);
}

void SelectionController::PrivacyPolicy() { ParentalGate::AskBeforeOpening(WebLinks::PrivacyPolicy()); }
void SelectionController::RateUs() { ParentalGate::AskBeforeOpening(WebLinks::AppPage()); }
void SelectionController::MoreApp() { ParentalGate::AskBeforeOpening(WebLinks::DeveloperPage()); }

void SelectionController::SoundPlayAndStop() {
    isSound = !isSound;
    SoundSetting::Set(isSound);
    SoundSetting::ShowOn(soundIcon, isSound);
    // Comes last so that the click is played under the new setting.
    Sound(&SoundManager::PlaySimpleSound);
}

void SelectionController::OnNextPatient(int patientNumber) {
    offHandTutorial();
    // Number 0 draws the next patient at random; any other number moves on by one and wraps at the
    // end, so with five patients 3 leads to 4 and 4 to 0.
    if (patientNumber == 0)
        TotalPatientArrived = engine::Random::Range(0, 3);
    else
        TotalPatientArrived = TotalPatientArrived >= kPatients - 1 ? 0 : TotalPatientArrived + 1;
    if (auto* standing = At(StandingCharacters, TotalPatientArrived)) standing->SetActive(true);
}

void SelectionController::SitChampion(int num, engine::GameObject& chair) {
    engine::GameObject* seated = At(SittingCharacters, num);
    if (!seated) return;
    // The same seated form walks to the desk when it is the desk patient: a walk still under way
    // would carry the patient off the chair it was just given.
    engine::Tweens::Kill(*seated);
    // Read before the change of parent and written back after it, so the patient sits at the same
    // offset from the chair as it had from its old parent.
    const engine::Vec3 local = seated->transform().localPosition();
    seated->SetParent(&chair, true);
    seated->transform().SetLocalPosition(local);
    seated->SetActive(true);
    // The pulse has no end of its own; the Kill above also stops it when the patient is given
    // another chair.
    engine::Tweens::Scale(seated->transform(), kSeatedPulseScale, kSeatedPulseSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

// The first match wins, and an unknown name gives 0, the same as the first patient.
int SelectionController::getNumberofChampion(const std::string& name) const {
    for (size_t i = 0; i < StandingCharacters.size(); ++i)
        if (StandingCharacters[i] && StandingCharacters[i]->name() == name) return static_cast<int>(i);
    return 0;
}

void SelectionController::onHandTutorial() {
    if (HandTutorial) HandTutorial->SetActive(true);
}

void SelectionController::offHandTutorial() {
    if (HandTutorial) HandTutorial->SetActive(false);
}
