/*
 * Opens the offscreen view, starts the game on the clinic scene from a filled-in CommandLine, and
 * finds objects under its canvas for the tests.
 */
#include "tests/desktop/OffscreenClinic.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "apps/CommandLine.h"
#include "apps/HeadlessRunner.h"
#include "engine/ui/Screen.h"

void OffscreenClinic::StartClinic(int character, int level) {
    std::string error;
    view_ = OffscreenView::Open(540, 960, engine().contentDirectory(), error);
    ASSERT_TRUE(view_) << error;
    CommandLine line;
    line.scene = (engine().contentDirectory() / "scenes" / "ClinicScene.json").string();
    line.character = character;
    line.level = level;
    line.dataDir = dataDir().string();
    ASSERT_TRUE(StartGame(engine(), line));
}

void OffscreenClinic::TearDown() {
    // The view goes while the engine is still up; Screen's state is static, so it is reset before
    // the next test.
    view_.reset();
    engine::Screen::Reset();
    EngineTest::TearDown();
}

engine::GameObject& OffscreenClinic::CanvasChild(const std::string& path) {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    engine::GameObject* found = canvas ? canvas->FindChild(path) : nullptr;
    // The function returns a reference, so it cannot use ASSERT macros, which need a void
    // function; GoogleTest reports the exception as a failure.
    if (!found) throw std::runtime_error("the clinic has no Canvas/" + path);
    return *found;
}
