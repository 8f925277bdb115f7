#include "platform/SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/base/Log.h"

extern char** environ;

namespace platform {

// The browser runs on its own; a waiting thread reaps xdg-open so it leaves no zombie.
void SystemBrowser::OpenAddress(const std::string& url) {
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

}  // namespace platform
