/*
 * Drives the menu: Start launches a timed routine that brings out the germs, while the button
 * operations play a sound or go through the parental gate.
 */
#include "game/frontend/MainScene.h"

#include "game/frontend/ParentalGate.h"
#include "game/frontend/SoundManager.h"
#include "game/frontend/WebLinks.h"

void MainScene::Start() { StartCoroutine("ShowGerms", ShowGerms()); }

engine::Routine MainScene::ShowGerms() {
    co_await engine::WaitForSeconds{kGermsAfterSeconds};
    // Switches off at most the first two children; the object itself and its later children stay
    // as they are.
    if (waterSuck)
        for (size_t child = 0; child < 2 && child < waterSuck->childCount(); ++child)
            waterSuck->GetChild(child)->SetActive(false);
    for (const auto& g : germ)
        if (g) g->SetActive(true);
}

void MainScene::PlayGame() {
    if (auto* sound = SoundManager::instance()) sound->PlayMenuIconSound();
}

void MainScene::GermTap() {
    if (auto* sound = SoundManager::instance()) sound->PlayMonsterKillSound();
}

void MainScene::PrivacyPolicy() { ParentalGate::AskBeforeOpening(WebLinks::PrivacyPolicy()); }
