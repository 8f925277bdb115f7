/*
 * Connects a button to the stored sound setting: Start draws the current state, and a press flips,
 * stores and redraws it.
 */
#include "game/frontend/SoundSwitch.h"

#include "game/frontend/SoundManager.h"
#include "game/frontend/SoundSetting.h"

void SoundSwitch::Start() { SoundSetting::ShowOn(soundIcon, SoundSetting::IsOn()); }

void SoundSwitch::SoundPlayAndStop() {
    const bool on = !SoundSetting::IsOn();
    SoundSetting::Set(on);
    SoundSetting::ShowOn(soundIcon, on);
    // Comes after Set, so when sound is switched on the listener has already resumed before the
    // click starts.
    if (auto* sound = SoundManager::instance()) sound->PlaySimpleSound();
}
