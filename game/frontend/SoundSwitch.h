#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// The main menu's sound button: shows whether sound is on and switches it, remembered between runs.
class SoundSwitch : public engine::Component {
public:
    // Element 0: the button's image; element 1: the sound-off mark.
    std::vector<engine::Ref<engine::GameObject>> soundIcon;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("soundIcon", &SoundSwitch::soundIcon).operation("SoundPlayAndStop", &SoundSwitch::SoundPlayAndStop);
    }

    void Start() override;
    void SoundPlayAndStop();
};
