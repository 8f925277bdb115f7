#include "platform/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/ProcessReset.h"

extern char** environ;

namespace platform {
namespace {
struct State {
    Browser::Opener opener;
    std::vector<std::string> opened;
};
State& state() {
    static State s;
    return s;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

const engine::ProcessReset reset([] { Browser::Reset(); });

// The browser runs on its own; a waiting thread reaps xdg-open so it leaves no zombie.
void SpawnXdgOpen(const std::string& url) {
    std::string program = "xdg-open";
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        engine::Log::Warning("Browser: xdg-open could not be started for " + url);
        return;
    }
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}
}  // namespace

bool Browser::IsWebAddress(const std::string& url) {
    const bool web = StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://");
    const bool plain = std::none_of(url.begin(), url.end(), [](char c) {
        return std::iscntrl(static_cast<unsigned char>(c)) || std::isspace(static_cast<unsigned char>(c));
    });
    return web && plain && url.find("://") + 3 < url.size();
}

bool Browser::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        engine::Log::Warning("Browser: '" + url + "' is not an http or https address; not opened");
        return false;
    }
    state().opened.push_back(url);
    if (state().opener)
        state().opener(url);
    else
        engine::Log::Info("Browser: " + url);
    return true;
}

void Browser::UseSystemBrowser() { SetOpener(SpawnXdgOpen); }
void Browser::SetOpener(Opener opener) { state().opener = std::move(opener); }
const std::vector<std::string>& Browser::Opened() { return state().opened; }

void Browser::Reset() {
    state().opener = nullptr;
    state().opened.clear();
}

}  // namespace platform
