#pragma once
#include <memory>
#include <string>

#include "apps/desktop/OffscreenView.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineTest.h"

// The clinic scene started for a patient and a level, drawn offscreen at 540 x 960 as
// `dentist --screenshot` draws it.
class OffscreenClinic : public testing_support::EngineTest {
protected:
    void TearDown() override;

    // Opens the view and starts the clinic; a test that cannot start it fails.
    void StartClinic(int character, int level);
    // The object at `path` under the clinic's canvas; a scene without it fails the test.
    static engine::GameObject& CanvasChild(const std::string& path);

    std::unique_ptr<OffscreenView> view_;
};
