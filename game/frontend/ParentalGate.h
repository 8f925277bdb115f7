#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Text.h"

// Stands between a child and every link out of the game and the grown-ups' settings: a
// multiplication question that a grown-up answers on a number pad and a young child cannot. Only the
// right answer opens the page (or does what was asked); a wrong one, or the close button, shuts the
// gate. The component sits on an active object of each scene with links; its `panel` is shown while
// the question is asked.
class ParentalGate : public engine::Component {
public:
    static constexpr int kSmallestFactor = 3;
    static constexpr int kLargestFactor = 9;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> question;
    engine::Ref<engine::Text> typed;
    int expectedAnswer = 0;
    std::string pendingAddress;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("panel", &ParentalGate::panel)
            .field("question", &ParentalGate::question)
            .field("typed", &ParentalGate::typed)
            .field("expectedAnswer", &ParentalGate::expectedAnswer)
            .field("pendingAddress", &ParentalGate::pendingAddress)
            .operation("Digit", &ParentalGate::Digit)
            .operation("Close", &ParentalGate::Close);
    }

    void Awake() override;

    // Asks the scene's gate to open `url` once a grown-up has answered; without a gate, or without
    // an address, nothing opens.
    static void AskBeforeOpening(const std::string& url);
    // Asks the scene's gate, and does `grownUpsOnly` once a grown-up has answered; without a gate
    // nothing is done.
    static void AskBeforeDoing(std::function<void()> grownUpsOnly);
    void Ask(const std::string& url);
    // A key of the number pad.
    void Digit(int digit);
    void Close();

private:
    static ParentalGate* Current(const std::string& what);
    void AskQuestion(std::function<void()> onRightAnswer);

    std::function<void()> onRightAnswer_;
    static inline engine::Ref<ParentalGate> current_;
};
