/*
 * Checks that process-wide engine state does not leak from one engine into the next. A parameter
 * pairs a change with a reader that turns the state into text; one test body reads it on a new
 * engine, changes it, restarts the engine and compares the two texts. A further piece of state
 * needs just another entry in the list, with a reader whose text really differs after the change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/base/Application.h"
#include "engine/base/EventRecorder.h"
#include "engine/base/Preferences.h"
#include "engine/base/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "tests/support/EngineTest.h"

namespace {

// A piece of process-wide state: how a game leaves it changed, and how it reads.
struct StateCase {
    std::string name;
    std::function<void()> change;
    std::function<std::string()> read;
};

class ProcessState : public testing_support::EngineTest, public ::testing::WithParamInterface<StateCase> {};

// Whatever the game before left behind, a new engine starts where a fresh process starts.
TEST_P(ProcessState, ANewEngineStartsFromWhereAFreshProcessStarts) {
    const StateCase& state = GetParam();
    // The first restart makes the baseline independent of what earlier tests in this process left
    // behind.
    RestartEngine();
    // Reading is itself a draw in the random case, so nothing may draw between a restart and its
    // read, or the two texts could not match.
    const std::string fresh = state.read();
    state.change();
    // If the change did not show, the last comparison would pass without any reset having
    // happened, so the test stops here.
    ASSERT_NE(state.read(), fresh) << "the change must show in what is read";
    RestartEngine();
    EXPECT_EQ(state.read(), fresh);
}

std::string Text(bool value) { return value ? "yes" : "no"; }

INSTANTIATE_TEST_SUITE_P(
    Pieces, ProcessState,
    ::testing::Values(
        StateCase{"clock",
                  [] {
                      engine::Time::SetTimeScale(0.5f);
                      engine::Engine::Current().RunFrames(3);
                  },
                  [] {
                      return std::to_string(engine::Time::frameCount()) + " frames at " +
                             std::to_string(engine::Time::timeScale()) + ", " + std::to_string(engine::Time::time());
                  }},
        StateCase{"input",
                  [] {
                      // The pointer is pressed and not released, so a held button and a touch are
                      // still there when the engine restarts.
                      engine::Input::UseHeadless().PointerDown({10, 10});
                      engine::Engine::Current().RunFrames(1);
                  },
                  [] { return Text(engine::Input::GetMouseButton(0)) + std::to_string(engine::Input::touchCount()); }},
        StateCase{"listener", [] { engine::AudioListener::SetPause(true); },
                  [] { return Text(engine::AudioListener::pause()); }},
        StateCase{"recorder",
                  [] {
                      engine::EventRecorder::Sound tap;
                      tap.clip = "tap";
                      engine::EventRecorder::Record(tap);
                  },
                  [] { return std::to_string(engine::EventRecorder::sounds().size()); }},
        StateCase{"unsaved preferences", [] { engine::Preferences::SetInt("Level", 3); },
                  [] { return std::to_string(engine::Preferences::GetInt("Level", -1)); }},
        StateCase{"random numbers", [] { engine::Random::Seed(99); },
                  [] { return std::to_string(engine::Random::Range(0, 1000000)); }},
        StateCase{"screen", [] { engine::Screen::SetSize(300, 200); },
                  [] { return std::to_string(engine::Screen::width()) + "x" + std::to_string(engine::Screen::height()); }},
        StateCase{"quit", [] { engine::Application::Quit(); },
                  [] { return Text(engine::Application::quitRequested()); }}),
    [](const ::testing::TestParamInfo<StateCase>& info) {
        // gtest accepts only letters, digits and underscores in a parameter's name, so "random
        // numbers" becomes "random_numbers".
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

}  // namespace
