#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// The main menu. Its buttons are bound in the scene: play (which also shows the loading overlay
// that leads to the character selection), the germs to tap, and the privacy policy. A moment after
// the menu opens the water sucker stops and the germs come out.
class MainScene : public engine::Component {
public:
    static constexpr float kGermsAfterSeconds = 3.5f;

    std::vector<engine::Ref<engine::GameObject>> germ;
    engine::Ref<engine::GameObject> waterSuck;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("germ", &MainScene::germ)
            .field("waterSuck", &MainScene::waterSuck)
            .operation("PlayGame", &MainScene::PlayGame)
            .operation("GermTap", &MainScene::GermTap)
            .operation("PrivacyPolicy", &MainScene::PrivacyPolicy);
    }

    void Start() override;

    void PlayGame();
    void GermTap();
    // Opens the privacy-policy page, after the grown-ups' question.
    void PrivacyPolicy();

private:
    engine::Routine ShowGerms();
};
