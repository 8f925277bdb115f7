/*
 * Asks a multiplication question and runs a stored callback when the typed digits match. The
 * static calls find the scene's gate through `current_`, and both kinds of request end in
 * AskQuestion, so a new question replaces one still open. Digit judges the answer, and Close wipes
 * the state.
 */
#include "game/frontend/ParentalGate.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "platform/Browser.h"

// The gate that woke last is the one the static calls reach.
void ParentalGate::Awake() { current_ = this; }

void ParentalGate::AskBeforeOpening(const std::string& url) {
    if (url.empty()) return;
    if (ParentalGate* gate = Current(url + " is not opened")) gate->Ask(url);
}

void ParentalGate::AskBeforeDoing(std::function<void()> grownUpsOnly) {
    if (ParentalGate* gate = Current("the grown-ups' setting does not open")) gate->AskQuestion(std::move(grownUpsOnly));
}

ParentalGate* ParentalGate::Current(const std::string& what) {
    if (!current_) engine::Log::Warning("No grown-ups' question in this scene: " + what);
    return current_.get();
}

void ParentalGate::Ask(const std::string& url) {
    AskQuestion([url] { platform::Browser::Open(url); });
    // Set after AskQuestion, which clears the address.
    pendingAddress = url;
}

void ParentalGate::AskQuestion(std::function<void()> onRightAnswer) {
    const int a = engine::Random::Range(kSmallestFactor, kLargestFactor);
    const int b = engine::Random::Range(kSmallestFactor, kLargestFactor);
    expectedAnswer = a * b;
    pendingAddress.clear();
    onRightAnswer_ = std::move(onRightAnswer);
    if (question) question->text = "Grown-ups only:\n" + std::to_string(a) + " \u00d7 " + std::to_string(b) + " = ?";
    if (typed) typed->text.clear();
    if (panel) panel->SetActive(true);
}

void ParentalGate::Digit(int digit) {
    if (!onRightAnswer_ || !typed) return;
    typed->text += std::to_string(digit);
    const std::string answer = std::to_string(expectedAnswer);
    // Judged as soon as enough digits are in, with no enter key: for 3 × 4 = 12 a "1" waits and
    // the next key decides, while for 3 × 3 = 9 the first key does.
    if (typed->text.size() < answer.size()) return;
    // The gate closes first: what the answer opens may cover the game.
    std::function<void()> answered;
    // Moved out before Close, which empties `onRightAnswer_`.
    if (typed->text == answer) answered = std::move(onRightAnswer_);
    Close();
    if (answered) answered();
}

void ParentalGate::Close() {
    pendingAddress.clear();
    onRightAnswer_ = nullptr;
    if (typed) typed->text.clear();
    if (panel) panel->SetActive(false);
}
