#include "game/frontend/ParentalGate.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "platform/Browser.h"

void ParentalGate::Awake() { current_ = this; }

void ParentalGate::AskBeforeOpening(const std::string& url) {
    if (url.empty()) return;
    if (!current_) {
        engine::Log::Warning("No grown-ups' question in this scene: " + url + " is not opened");
        return;
    }
    current_->Ask(url);
}

void ParentalGate::Ask(const std::string& url) {
    const int a = engine::Random::Range(kSmallestFactor, kLargestFactor);
    const int b = engine::Random::Range(kSmallestFactor, kLargestFactor);
    expectedAnswer = a * b;
    pendingAddress = url;
    if (question) question->text = "Grown-ups only:\n" + std::to_string(a) + " \u00d7 " + std::to_string(b) + " = ?";
    if (typed) typed->text.clear();
    if (panel) panel->SetActive(true);
}

void ParentalGate::Digit(int digit) {
    if (pendingAddress.empty() || !typed) return;
    typed->text += std::to_string(digit);
    const std::string answer = std::to_string(expectedAnswer);
    if (typed->text.size() < answer.size()) return;
    if (typed->text == answer) platform::Browser::Open(pendingAddress);
    Close();
}

void ParentalGate::Close() {
    pendingAddress.clear();
    if (typed) typed->text.clear();
    if (panel) panel->SetActive(false);
}
