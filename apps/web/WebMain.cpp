// The game in a browser page: fixed frames of 1/60 s stepped on the page's animation frames, the
// scene drawn to the page's canvas (web/game.js), the mouse and the fingers taken from the page.
// With "?autoplay" in the address the autoplay bot plays one level through the same input layer.
#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/AutoplayBot.h"
#include "apps/CommandLine.h"
#include "apps/HeadlessRunner.h"
#include "apps/web/WebAudio.h"
#include "apps/web/WebCanvas.h"
#include "apps/web/WebStorage.h"
#include "engine/Engine.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/HeadlessInput.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace {

// Frames the engine may catch up after a stall (a hidden tab) before it lets the lost time go.
constexpr double kLongestCatchUp = 0.25;
// The autoplay does not wait for real time: this many frames a drawn frame.
constexpr int kAutoplayFramesPerDraw = 8;

struct WebGame {
    engine::Engine engine;
    engine::HeadlessInput* input = nullptr;
    std::optional<AutoplayBot> bot;
    WebCanvas canvas;
    WebAudio audio;
    WebStorage storage;
    double previous = 0, behind = 0;
};
WebGame* game = nullptr;

int FramesDue() {
    const double now = emscripten_get_now() / 1000;
    game->behind = std::min(game->behind + now - game->previous, kLongestCatchUp);
    game->previous = now;
    if (game->bot) return kAutoplayFramesPerDraw;
    const int due = static_cast<int>(game->behind / engine::Engine::kFrameSeconds);
    game->behind -= due * engine::Engine::kFrameSeconds;
    return due;
}

// Reports what one game frame costs: a step and a drawing.
void Frame() {
    double stepMilliseconds = 0;
    for (int due = FramesDue(); due > 0; --due) {
        if (game->bot && !game->bot->Done()) game->bot->BeforeFrame();
        const double start = emscripten_get_now();
        game->engine.Step();
        stepMilliseconds = emscripten_get_now() - start;
    }
    const double start = emscripten_get_now();
    game->canvas.Draw();
    game->storage.Keep();
    WebCanvas::ReportFrameMilliseconds(stepMilliseconds + emscripten_get_now() - start);
}

// The one level and patient the page's autoplay plays ("?autoplay&level=2&character=1"); none for
// anything but two plain numbers.
std::optional<AutoplayBot::Pair> AutoplayPair(const CommandLine& line) {
    const auto number = [](const std::string& text) -> std::optional<int> {
        if (text.empty()) return 0;
        if (text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9) return std::nullopt;
        return std::stoi(text);
    };
    const auto level = number(line.autoplayLevels), patient = number(line.autoplayCharacters);
    if (!level || !patient) return std::nullopt;
    return AutoplayBot::Pair{*level, *patient};
}

AutoplayBot::Listener AutoplayReports() {
    AutoplayBot::Listener listener;
    listener.progress = [](const std::string& what) { std::cout << "autoplay: " << what << std::endl; };
    listener.finished = [](AutoplayBot::Pair finished) {
        std::cout << "autoplay: finished level " << finished.first << " with patient " << finished.second << std::endl;
    };
    return listener;
}

}  // namespace

// The page's input, in drawable pixels with the origin at the top-left.
extern "C" {
EMSCRIPTEN_KEEPALIVE void dentist_resize(int width, int height) { engine::Screen::SetSize(width, height); }
EMSCRIPTEN_KEEPALIVE void dentist_pointer(int phase, float x, float y) {
    if (!game || game->bot) return;
    const engine::Vec2 at{x, static_cast<float>(engine::Screen::height()) - y};
    if (phase == 0) game->input->PointerDown(at);
    if (phase == 1) game->input->PointerMove(at);
    if (phase == 2) game->input->PointerUp(at);
}
EMSCRIPTEN_KEEPALIVE void dentist_touch(int finger, int phase, float x, float y) {
    if (!game || game->bot) return;
    const engine::Vec2 at{x, static_cast<float>(engine::Screen::height()) - y};
    if (phase == 0) game->input->TouchBegin(finger, at);
    if (phase == 1) game->input->TouchMove(finger, at);
    if (phase == 2) game->input->TouchEnd(finger, at);
    if (phase == 3) game->input->TouchCancel(finger, at);
}
}

namespace {

// Arguments come from the page's address: "?autoplay&level=2&character=1&seed=7".
int Start(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string message;
    int exitCode = 0;
    const auto line = CommandLine::Parse(arguments, message, exitCode);
    if (!line) {
        std::cerr << message << '\n';
        return exitCode;
    }
    game = new WebGame;  // lives as long as the page
    WebStorage::Restore();
    game->input = &engine::Input::UseHeadless();
    WebAudio::RegisterClipLengths();
    engine::AudioBackend::Use(&game->audio);
    WebCanvas::Resize();
    if (!StartGame(game->engine, *line)) return kCannotStart;
    if (line->mode == CommandLine::Mode::Autoplay) {
        const auto pair = AutoplayPair(*line);
        if (!pair) {
            std::cerr << "dentist: the page's autoplay plays one level with one patient: level='" << line->autoplayLevels
                      << "' character='" << line->autoplayCharacters << "' are not two numbers\n";
            return kCannotStart;
        }
        game->bot.emplace(game->engine, *game->input, std::set<AutoplayBot::Pair>{*pair}, AutoplayReports());
    }
    game->previous = emscripten_get_now() / 1000;
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Start(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "dentist: cannot start: " << e.what() << '\n';
        return kCannotStart;
    }
}
